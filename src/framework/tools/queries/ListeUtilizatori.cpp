#include "framework/tools/queries/ListeUtilizatori.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/PackageCall.h"

#include <algorithm>

namespace qox::tools {
namespace {

std::unique_ptr<TQormListDlg> Lista(const QString& caption, const QString& sql,
                                    const QString& procedura, qint64 codFirma) {
    auto dlg = std::make_unique<TQormListDlg>();
    dlg->WantSort = true;
    dlg->Caption = caption;
    // The Oracle procedures (procedura) have no counterpart here: the server is PostgreSQL.
    Q_UNUSED(procedura);
    Q_UNUSED(codFirma);
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) dlg->Add(q.Fields(1).AsString(), q.Fields(0).AsInteger(), true);
    dlg->VisibleItems = dlg->GetCount() < 12 ? dlg->GetCount() + 1 : 12;
    return dlg;
}

}  // namespace

std::unique_ptr<TQormListDlg> GetDlgGrupuriUtilizatori() {
    return Lista(QStringLiteral("Grupuri utilizatori"), QStringLiteral("SELECT * FROM QORMADMIN.GRUPUSER"),
                 QStringLiteral("QORMADMIN.PKG_USERFIRME.GETGRUPS"), -1);
}

std::unique_ptr<TQormListDlg> GetDlgUtilizatoriFirma(qint64 codFirma) {
    return Lista(QStringLiteral("Utilizarori"),
                 "SELECT u.codutilizator, u.username\n"
                 "FROM QORMADMIN.RESTRICTUSER r INNER JOIN QORMADMIN.utilizator u ON r.coduser = "
                 "u.codutilizator\nWHERE r.codfirma = " + QString::number(codFirma),
                 QStringLiteral("QORMADMIN.PKG_USERFIRME.GETUSERBYCODFIRMA"), codFirma);
}

}  // namespace qox::tools
