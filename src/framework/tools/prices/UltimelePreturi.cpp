#include "framework/tools/prices/UltimelePreturi.h"

#include "framework/db/VariabileSesiune.h"
#include "framework/tools/queries/PrimulRand.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

// The date is written into the statement: only a real "dd.mm.yyyy" date is taken.
QString DataVerificata(const QString& data) {
    if (!QDate::fromString(data, QStringLiteral("dd.MM.yyyy")).isValid())
        throw Error("Data invalida: " + data);
    return data;
}

// Partner, kinds, state, date and sub-unit conditions, then the order (the document link and
// exclusion come before, from the caller).
QString Conditii(qint64 codPart, const QString& legatura, const QString& tipuri, const QString& data) {
    QString sql;
    if (codPart > 0) sql += "  AND I.PARTENER  = " + N(codPart);
    sql += legatura + tipuri + "  AND I.OPERAT = 1 " + "  AND I.ANULAT = 0 " +
           "  AND I.DATADOC <= TO_DATE('" + DataVerificata(data) + "','dd.mm.yyyy')";
    const qint64 subunitate = db::GetVS_Subunitate();
    sql += subunitate > 1 ? " AND I.SUBUNITATEA = " + N(subunitate)
                          : QStringLiteral(" AND I.SUBUNITATEA IN (SELECT TMP.CODSUBUNIT from "
                                           "TMP_SUBUNITDEDICATE TMP)");
    return sql + " ORDER BY I.DATADOC DESC";
}

const QString TipuriIesire = QStringLiteral("  AND I.TIPDOC IN (19, 20, 21, 22, 26) ");

}  // namespace

double GetLastPUIntrare(qint64 codObiect, qint64 codPart, qint64 codIntrExclus, qint64 moneda,
                        const QString& data) {
    Prima p("SELECT  I1.PU FROM INTRARI1 I1, INTRARI I WHERE I1.CODOBIECT = " + N(codObiect) +
            Conditii(codPart,
                     "  AND I.CODINTR    = I1.CODINTR  AND I.CODINTR    <> " + N(codIntrExclus) +
                         "  AND coalesce(I.MONEDA, 0)  = " + N(moneda),
                     QStringLiteral("  AND I.TIPDOC IN (1, 2, 3, 4, 5) "), data));
    return p.Gasit() ? p.F(0).AsFloat() : -1;
}

double GetLastPUIesire(qint64 codObiect, qint64 codPart, qint64 codIesExclus, qint64 moneda,
                       const QString& data) {
    Prima p("SELECT  I1.PU FROM IESIRI1 I1, IESIRI I WHERE I1.CODOBIECT = " + N(codObiect) +
            Conditii(codPart,
                     "  AND I.CODIES    = I1.CODIES  AND I.CODIES    <> " + N(codIesExclus) +
                         "  AND coalesce(I.MONEDA, 0)  = " + N(moneda),
                     TipuriIesire, data));
    return p.Gasit() ? p.F(0).AsFloat() : -1;
}

double GetLastPUIesireInfo(qint64 codObiect, qint64 codPart, qint64 codIesExclus,
                           const QString& data, QString& dataDoc, QString& simbolMoneda) {
    Prima p("SELECT  I1.PU, TO_CHAR(I.DATADOC,'DD.MM.YYYY') DATADOC, M.SIMBOL FROM IESIRI1 I1, "
            "IESIRI I, NMONEDE M WHERE I1.CODOBIECT = " + N(codObiect) +
            Conditii(codPart,
                     "  AND I.CODIES    = I1.CODIES AND I.MONEDA = M.CODMONEDA  AND I.CODIES    <> " +
                         N(codIesExclus),
                     TipuriIesire, data));
    if (!p.Gasit()) return -1;
    dataDoc = p.F(1).AsString();
    simbolMoneda = p.F(2).AsString();
    return p.F(0).AsFloat();
}

}  // namespace qox::tools
