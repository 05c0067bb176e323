#include "framework/tools/ListMenus.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"

namespace qox::tools {
namespace {

void FaEditabil(data::DataSet& d) {
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).SetReadOnly(false);
}

bool PrimaColoanaPozitiva(data::DataSet& d) {
    return !d.Fields(0).IsNull() && d.Fields(0).AsLargeInt() >= 0;
}

}  // namespace

bool GetMeniuListe(data::MemTable& target, int codProgram) {
    db::TQormSQLConnection* connection = GetConnectionOrDefault(nullptr);
    target.Close();
    if (db::IsPostgreSQL) {
        db::TQormDBSQLTable query;
        OpenQuery(query,
                  QStringLiteral("  SELECT * FROM QORMADMIN.MENULISTE X order by Modul, Menu, "
                                 "Coalesce(Ordine, CodMenu)"),
                  connection);
        target.CopyDataSet(query);
    } else {
        db::TQormDBStoredProc proc;
        proc.SetSqlConnection(connection);
        proc.SetProcName(QStringLiteral("QORMADMIN.PKG_MENULISTE.GETMENU"));
        proc.Open();
        target.CopyDataSet(proc);
    }
    if (!target.Active()) return false;
    FaEditabil(target);

    target.First();
    if (target.FieldCount() >= 8 && !target.Eof() && PrimaColoanaPozitiva(target)) {
        while (!target.Eof()) {
            const qint64 program = target.Fields(7).AsLargeInt();
            if (program == codProgram || (program == 0 && codProgram == 1))
                target.Next();
            else
                target.Delete();
        }
    }

    if (!connection->Admin().isEmpty()) {
        db::TQormDBSQLTable dash;
        OpenQuery(dash,
                  QStringLiteral("SELECT CODMENUDASH CODMENU, CAPTION, MODUL, MENU, -(") +
                      QString::number(BazaListIdDashboard) +
                      QStringLiteral(" + CODMENUDASH) LISTID, 0 ORDINE, 999 DIALOG, Prog, Uni "
                                     "FROM  MenuDash WHERE PROG = ") +
                      QString::number(codProgram),
                  connection);
        const int coloane = std::min(dash.FieldCount(), target.FieldCount());
        for (dash.First(); !dash.Eof(); dash.Next()) {
            target.Append();
            for (int i = 0; i < coloane; ++i) target.Fields(i).SetValue(dash.Fields(i).Value());
            target.Post();
        }
    }

    for (target.First(); !target.Eof(); target.Next())
        if (PrimaColoanaPozitiva(target)) return true;
    return false;
}

}  // namespace qox::tools
