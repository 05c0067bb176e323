#include "framework/tools/queries/VolumeTranzactii.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/queries/PrimulRand.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

double Volum(qint64 codPart, bool client) {
    const session::TAnLuna initiala = session::LuniSesiune().LunaInitiala;
    const QString p = N(codPart);
    QString sql = QStringLiteral("SELECT SUM(VOLUM) FROM (SELECT COALESCE(%1, 0) AS VOLUM FROM NPART1 "
                                 "WHERE CODPART = %2 AND ANSTART = %3 AND LUNASTART = %4 "
                                 "UNION ALL SELECT SUM(S.%5) AS VOLUM FROM STINGERE S JOIN OBLIGPIF O "
                                 "ON S.CODSTINSPIF = O.CODOBLIGPIF WHERE O.CODPART = %2 "
                                 "UNION ALL SELECT SUM(REST) AS VOLUM FROM OBLIGPIF WHERE CODPART = %2 "
                                 "AND SEMNIFICATIE = %6")
                      .arg(client ? "VOLUMTRANZC" : "VOLUMTRANZF", p, N(initiala.An), N(initiala.Luna),
                           client ? "VALTRANZC" : "VALTRANZF", client ? "410" : "310");
    if (client)
        sql += " UNION ALL SELECT SUM(VALOARE) AS VOLUM FROM EMULARE WHERE CODPART = " + p +
               " AND CODPART > 0";
    Prima r(sql + ") A");
    return r.Gasit() ? r.F(0).AsFloat() : 0;
}

}  // namespace

double GetVolumTranzC(qint64 codPart) { return Volum(codPart, true); }

double GetVolumTranzF(qint64 codPart) { return Volum(codPart, false); }

void GetSQLCursIFRS(QString& sql, qint64 codPart, int moneda, int an, int luna) {
    const QString pana = " AND R.AN * 12 + R.LUNA <= " + N(qint64(an) * 12 + luna);
    const QString curs =
        db::IsPostgreSQL
            ? "SELECT C.CODGENERAL, Max(C.CURS) AS CURS, Max(C.CURS_IFRS) AS CURS_IFRS FROM "
              "(SELECT R1.CODGENERAL, R.CURS, R.CURS_IFRS, dense_rank() OVER (PARTITION BY "
              "R1.CODGENERAL ORDER BY R.AN desc, R.LUNA desc) AS RANG FROM REG R JOIN REG1 R1 ON "
              "R1.CODREG = R.CODREG WHERE R.TIPREG = 46" + pana +
                  ") C WHERE C.RANG = 1 GROUP BY C.CODGENERAL"
            : "SELECT R1.CODGENERAL, Max(R.CURS) KEEP (Dense_Rank LAST ORDER BY R.DATADOC) AS CURS, "
              "Max(R.CURS_IFRS) KEEP (Dense_Rank LAST ORDER BY R.DATADOC) AS CURS_IFRS FROM REG R "
              "JOIN REG1 R1 ON R1.CODREG = R.CODREG WHERE R.TIPREG = 46" + pana +
                  " GROUP BY R1.CODGENERAL";
    sql = "SELECT G.CODGENERAL, CASE WHEN coalesce(REG.CURS_IFRS, 0) <> 0 THEN REG.CURS_IFRS - "
          "REG.CURS ELSE 0 END AS DIF_CURS, REG.CURS_IFRS FROM OBLIGPIFLUNA OL JOIN OBLIGPIF O ON "
          "O.CODOBLIGPIF = OL.CODOBLIGPIF JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL LEFT "
          "OUTER JOIN (" + curs + ") REG ON REG.CODGENERAL = G.CODGENERAL WHERE OL.REST <> 0";
    if (codPart != 0) sql += " AND O.CODPART = " + N(codPart);
    sql += " AND G.MONEDA = " + N(moneda) + " AND OL.AN = " + N(an) + " AND OL.LUNA = " + N(luna) +
           " AND O.SEMNIFICATIE IN (100, 110, 120, 130, 140, 200, 210, 220, 240, 310, 330, 410, 430, "
           "1200, 1201, 1301, 1351, 1303)";
}

double GetCursRegProvizion(qint64 codRecord, int an, int luna) {
    PackageCall call(QStringLiteral("PKG_REGPART.GET_CURS_REG_PROVIZION"));
    call.Code(1, codRecord).Code(2, an).Code(3, luna).Exec();
    return call.Float(0);
}

void GetPuncteSiValoare(const QDate& data, double suma, double& puncte, double& valoare) {
    ProcedureCall call(QStringLiteral("PKG_PUNCTAJE.GET_PUNCTE_SI_VALOARE"));
    call.Text(0, data.toString(QStringLiteral("dd.MM.yyyy"))).Number(1, suma).Exec();
    puncte = call.Float(2);
    valoare = call.Float(3);
}

}  // namespace qox::tools
