#include "lists/jobs/JobListe.h"

namespace qox::lists {

QString JobLineSQL(const QString& skema) {
    return QStringLiteral("SELECT J1.*, J.USERID, J.SUBUNITATEA, J.DENUMIRE, U.USERNAME, "
                          "S.DEN_SUBUNIT FROM ") +
           skema + QStringLiteral(".JOBLISTE1 J1 INNER JOIN ") + skema +
           QStringLiteral(".JOBLISTE J ON J.CODJOB = J1.CODJOB LEFT JOIN QORMADMIN.UTILIZATOR U "
                          "ON U.CODUTILIZATOR = J.USERID LEFT JOIN ") +
           skema +
           QStringLiteral(".NSUBUNIT S ON S.CODSUBUNIT = COALESCE(J.SUBUNITATEA, 1) "
                          "WHERE J1.CODJOB1 = :COD");
}

QString StatementsSQL(const QString& skema) {
    return QStringLiteral("SELECT SQL_EXEC FROM ") + skema +
           QStringLiteral(".VARIABILE_SESIUNE WHERE CODJOB1 = :COD AND UPPER(SQL_EXEC) NOT LIKE "
                          "'%PKG_GLOBALS%' ORDER BY ORDINE");
}

}  // namespace qox::lists
