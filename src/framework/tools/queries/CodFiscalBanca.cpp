#include "framework/tools/queries/CodFiscalBanca.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/records/MonthReaders.h"
#include "platform/data/MemTable.h"

namespace qox::tools {

int SolveCodFiscalDoc(data::DataSet& adrese, data::DataSet& coduriFiscale, int codAgenda) {
    if (!adrese.Active()) adrese.Open();
    data::MemTable a, c;
    a.CloneCursor(adrese, false, false);
    c.CloneCursor(coduriFiscale, false, false);
    a.SetCachedUpdates(true);
    c.SetCachedUpdates(true);
    c.SetFilter(QStringLiteral("PRINCIPAL = 1"));
    c.SetFiltered(true);
    c.First();
    int cod = c.IsEmpty() ? 0 : c.Fields(0).AsInteger();
    if (a.Locate(QStringLiteral("CodAgenda"), codAgenda)) {
        if (a.FieldByName(QStringLiteral("SediuSocial")).AsInteger() == 1) {
            const qint64 coresp = a.FieldByName(QStringLiteral("CodCoresp")).AsLargeInt();
            if (coresp != 0 && a.Locate(QStringLiteral("CodAgenda"), coresp)) {
                const int propriu = a.FieldByName(QStringLiteral("Cod_CodFiscal")).AsInteger();
                if (propriu != 0) cod = propriu;
            }
        } else if (const int propriu = a.FieldByName(QStringLiteral("Cod_CodFiscal")).AsInteger()) {
            cod = propriu;
        }
    }
    return cod;
}

bool GetRecordIoBankLuna(int cod, int an, int luna, db::TQormDBSQLTable& record) {
    try {
        record.Close();
        record.SetSQLConnection(GetConnectionOrDefault(nullptr));
        record.SetSQL(TIoLunaReader::SqlRecordLuna(TIoLunaReader::Familie::Bank, cod, an * 12 + luna));
        record.Open();
        return record.Active() && !record.IsEmpty() && record.Fields(0).AsLargeInt() >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qox::tools
