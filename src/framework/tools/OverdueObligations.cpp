#include "framework/tools/OverdueObligations.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"

namespace qox::tools {

QString GetSQLObligatiiRestante(qint64 codPart, int moneda, const QString& data, qint64 codLocatie,
                                session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    const qint64 zileGratie = k.AsInteger(QStringLiteral("ZileGratie"));
    const qint64 centru = k.AsInteger(QStringLiteral("FactAbMajorariCCost"));
    const bool unSediu = k.AsInteger(QStringLiteral("FactAbMajorariSediu")) == 1;
    const bool dinLivrare = k.AsInteger(QStringLiteral("MajTermLivr")) == 2;
    const bool pg = db::IsPostgreSQL;
    const QString d = data;
    const QString g = "CASE WHEN COALESCE(O.GRATIE, 0) = 0 THEN " + QString::number(zileGratie) +
                      " ELSE O.GRATIE END";
    const QString primaLivrare =
        "COALESCE((SELECT MIN(DATALIVR) FROM <OWNER>.LIVR L WHERE L.CODIES = I.CODIES), " +
        QString(pg ? "I.DATADOC::DATE)" : "I.DATADOC)");
    const QString termenLivrare =
        pg ? "ADD_DAYS(" + primaLivrare + ", TRUNC(O.TERMEN - I.DATADOC::DATE)::INTEGER)"
           : primaLivrare + " + TRUNC(O.TERMEN - I.DATADOC)";
    const QString termen =
        dinLivrare ? " " + termenLivrare + " AS TERMEN," : QStringLiteral(" O.TERMEN,");
    QString restanta;
    if (pg)
        restanta = dinLivrare ? " AND ADD_DAYS(" + termenLivrare + ", (" + g + ")::INTEGER)  < " + d
                              : "  AND ADD_DAYS(O.TERMEN, (" + g + ")::INTEGER)  < " + d;
    else
        restanta = dinLivrare ? " AND " + termenLivrare + " +  " + g + "  < " + d
                              : "  AND O.TERMEN +  " + g + "  < " + d;
    const QString majorari =
        "FROM <OWNER>.IESIRI1 I1, <OWNER>.IESIRI I WHERE I1.CODIES = I.CODIES AND "
        "COALESCE(I1.CODOBLIGMAJORAT, 0) <> 0 AND I.DATADOC <= " + d +
        " GROUP BY I1.CODOBLIGMAJORAT";
    const QString zile = pg ? "(SELECT EXTRACT (DAY FROM " + d +
                                  " - COALESCE(DATA_LAST_FACTMAJ, TERMEN)))"
                            : "(" + d + " - COALESCE(DATA_LAST_FACTMAJ, TERMEN))";
    const QString penalitate = "ROUND((MAJORARI / 100) * (" + d +
                               " - COALESCE(DATA_LAST_FACTMAJ, TERMEN)" + db::SqlDate() +
                               ") * REST, 2)";

    QString sql = "SELECT * FROM (\r"
                  "SELECT OBL_LA_DATA.*,\r"
                  " CASE WHEN " + zile + " > GRATIE THEN " + zile + " ELSE 0 END AS ZILE,\r"
                  " " + penalitate + " AS VALMAJORARI,\r"
                  " " + penalitate + " AS VALMAJORARIINI\r"
                  "FROM (\r"
                  "SELECT O.CODOBLIGPIF, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.VALDOC,\r" +
                  termen + "\r"
                  " " + g + " AS GRATIE,\r"
                  " O.VALOARE - COALESCE((SELECT SUM(ST.VALOARE) FROM <OWNER>.STINGERE ST WHERE "
                  "ST.CODSTINSPIF = O.CODOBLIGPIF), 0) AS REST,\r"
                  " O.MAJORARI AS MAJORARI, 0" + db::SqlNumeric() + " AS PRELUAT, A.OBS AS "
                  "LOCATIE, S.DEN_SUBUNIT,\r"
                  " COALESCE(M1.MAJANTERIOARE, 0) MAJANTERIOARE, M2.DATA_LAST_FACTMAJ\r"
                  "FROM <OWNER>.OBLIGPIF O\r"
                  " LEFT JOIN (SELECT I1.CODOBLIGMAJORAT, SUM(I1.PU * I1.CANT) AS MAJANTERIOARE " +
                  majorari + ") M1 ON M1.CODOBLIGMAJORAT = O.CODOBLIGPIF\r"
                  " LEFT JOIN (SELECT I1.CODOBLIGMAJORAT, MAX(I.DATADOC) DATA_LAST_FACTMAJ " +
                  majorari + ") M2 ON M2.CODOBLIGMAJORAT = O.CODOBLIGPIF,\r"
                  " <OWNER>.GENERAL G,\r"
                  " <OWNER>.IESIRI I LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE,\r"
                  " <OWNER>.NSUBUNIT S\r"
                  "WHERE O.SEMNIFICATIE = 200\r"
                  "  AND O.CODPART = " + QString::number(codPart) + "\r";
    if (centru > 0)
        sql += " AND (CODCENTRU IS NULL OR CODCENTRU <> " + QString::number(centru) + ")\r";
    sql += "  AND COALESCE(G.MONEDA,0) = " + QString::number(moneda) + "\r"
           "  AND G.CODGENERAL = O.CODGENERAL\r"
           "  AND G.TIPDOC = I.TIPDOC\r"
           "  AND COALESCE(I.TIPFACTURA,0) <> 15\r"
           "  AND G.CODDOC = I.CODIES\r"
           "  AND COALESCE(O.MAJORARI, 0) <> 0\r"
           "  AND O.REST > 0\r";
    if (unSediu && codLocatie > 0) sql += " AND I.CODLOCATIE = " + QString::number(codLocatie) + "\r";
    sql += restanta + "\r"
           "  AND S.CODSUBUNIT = I.SUBUNITATEA\r"
           ") OBL_LA_DATA\r"
           ") A_PG\r"
           "WHERE   ZILE > 0 --VALMAJORARI > 0";
    return sql;
}

}  // namespace qox::tools
