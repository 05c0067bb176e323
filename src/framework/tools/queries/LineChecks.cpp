#include "framework/tools/queries/LineChecks.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"

#include <algorithm>

namespace qox::tools {
namespace {

db::TQormDBSQLTable& Open(db::TQormDBSQLTable& q, const QString& sql) {
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    return q;
}

qint64 Count(const QString& sql) {
    db::TQormDBSQLTable q;
    Open(q, sql);
    return q.IsEmpty() ? 0 : q.Fields(0).AsLargeInt();
}

}  // namespace

bool ArticolInContract(int tipDoc, qint64 codObiect, qint64 codPart, const QDate& data) {
    const QString d = data.toString(QStringLiteral("dd.MM.yyyy"));
    return Count("SELECT COUNT(*) FROM CONTRACT C, CONTRACT1 C1 WHERE C.PARTENER = " +
                 QString::number(codPart) + " AND C.DATASTART <= TO_DATE('" + d +
                 "','dd.mm.yyyy') AND C.DATASTOP  >= TO_DATE('" + d +
                 "','dd.mm.yyyy') AND C1.CODCONTRACT = C.CODCONTRACT AND C.TIPDOC = " +
                 QString::number(tipDoc) + " AND C1.CODOBIECT = " + QString::number(codObiect)) >
           0;
}

bool IntervaleSeSuprapun(int a, int b, int c, int d) {
    return std::min(a, b) <= std::max(c, d) && std::min(c, d) <= std::max(a, b);
}

bool ExistaRezervariLinie(qint64 codComanda1) {
    return Count("SELECT COUNT(*) AS NR FROM REZERVATS WHERE   CodComanda1 = " +
                 QString::number(codComanda1)) > 0;
}

bool ObiectFaraAtribute(qint64 codObiect) {
    const QString c = QString::number(codObiect);
    db::TQormDBSQLTable q;
    Open(q, "SELECT (SELECT COUNT(*) FROM NATROBJ WHERE CODOBIECT = " + c +
                ") AS OBIECTCUATRIBUTE, (SELECT COUNT(*) FROM NARTOBJ O, NARTOBJ O1, NATROBJ "
                "AO1 WHERE O.CODOBIECT = " + c +
                " AND O1.CODARTICOL = O.CODARTICOL AND AO1.CODOBIECT = O1.CODOBIECT) AS "
                "ARTICOLCUATRIBUTE" + db::SqlFromDual());
    return q.FieldByName(QStringLiteral("ARTICOLCUATRIBUTE")).AsLargeInt() >= 1 &&
           q.FieldByName(QStringLiteral("OBIECTCUATRIBUTE")).AsLargeInt() == 0;
}

}  // namespace qox::tools
