#include "framework/tools/SerialIntervals.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {

const char* const LockTables[8] = {"STOCLOCK",     "CMDCANTLOCK",  "DOCLOCK",
                                   "NRBONLOCK",    "NRINVLOCK",    "OBLIGPIFLOCK",
                                   "STOCLOCKEMUL", "AVIZCANTLOCK"};

namespace {

QString MasterCondition(qint64 codMaster, qint64 codObiect, const QString& prefix) {
    if (codMaster <= 0)
        return prefix +
               "CODMASTER IN (SELECT l.CODMASTER FROM INTERVALLINK l WHERE l.CODOBIECT = " +
               QString::number(codObiect) + ")";
    return prefix + "CODMASTER = " + QString::number(codMaster);
}

QString ObiectColumn(qint64 codMaster, qint64 codObiect) {
    return codMaster <= 0 ? QString::number(codObiect) + " AS CODOBIECT"
                          : QStringLiteral("CAST(NULL AS NUMERIC) AS CODOBIECT");
}

// The number of a serial: the digits after the prefix and the check digit.
const QString NumarSerie = QStringLiteral(
    "CAST(SUBSTR(ns.SERIE, COALESCE(LENGTH(i.PREFIX),0)+1+COALESCE(i.CIFRACONTROL,0), i.CIFRE) "
    "AS NUMERIC)");

QString Result(qint64 codMaster, qint64 codObiect, const QString& from, const QString& start,
               const QString& end) {
    return "SELECT i.CODINTERVAL, i.CODMASTER, " + ObiectColumn(codMaster, codObiect) +
           ", i.PREFIX, i.CIFRE, i.CIFRACONTROL, 1 AS SEL,\r"
           "       " + start + " AS DISPONIBIL_START, " + end + " AS DISPONIBIL_END, " + end +
           " - " + start + " + 1 AS NR_DISPONIBILE\r"
           "  FROM " + from + " JOIN INTERVALSERII i ON i.CODINTERVAL = r.CODINTERVAL\r"
           " ORDER BY i.CODINTERVAL, " + start;
}


}  // namespace

bool ExistaIntervaleSerii(qint64 codObiect) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT COUNT(*) FROM INTERVALSERII i JOIN INTERVALLINK l ON l.CODMASTER = "
             "i.CODMASTER WHERE l.CODOBIECT = " + QString::number(codObiect));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

QString GetSQLSeriiInStoc(qint64 codMaster, qint64 codObiect) {
    const bool ofObiect = codObiect != 0;
    return "WITH stock_series AS (\r"
           "  SELECT DISTINCT s.CODINTERVAL, " + NumarSerie + " AS NR_SERIE\r"
           "    FROM NIRSER s JOIN NSERII ns ON ns.CODSERIE = s.CODSERIE\r"
           "         JOIN INTERVALSERII i ON i.CODINTERVAL = s.CODINTERVAL\r" +
           (ofObiect ? QStringLiteral("         JOIN NIRSTOC st ON st.CODNIRSTOC = s.CODNIRSTOC\r")
                     : QString()) +
           "   WHERE " + MasterCondition(codMaster, codObiect, "i.") +
           " AND s.CODINTERVAL IS NOT NULL\r" +
           (ofObiect ? "     AND st.CODOBIECT = " + QString::number(codObiect) + "\r" : QString()) +
           "     AND (s.REST = 1 OR (s.REST = 0 AND EXISTS (SELECT 1 FROM TMP_LIVR1_INITIAL li "
           "WHERE li.CODNIRSER = s.CODNIRSER)))\r"
           "     AND NOT EXISTS (SELECT 1 FROM TMP_USEDNR u WHERE u.CODINTERVAL = s.CODINTERVAL "
           "AND u.NR = " + NumarSerie + ")),\r"
           "stock_islands AS (\r"
           "  SELECT CODINTERVAL, NR_SERIE, NR_SERIE - ROW_NUMBER() OVER (PARTITION BY "
           "CODINTERVAL ORDER BY NR_SERIE) AS GRP FROM stock_series),\r"
           "stock_ranges AS (\r"
           "  SELECT CODINTERVAL, GRP, MIN(NR_SERIE) AS STOC_START, MAX(NR_SERIE) AS STOC_END\r"
           "    FROM stock_islands GROUP BY CODINTERVAL, GRP)\r" +
           Result(codMaster, codObiect, "stock_ranges r", "r.STOC_START", "r.STOC_END");
}

QString GetSQLIntervaleLibere(qint64 codMaster, qint64 codObiect) {
    const QString masterI = MasterCondition(codMaster, codObiect, "i.");
    const QString intervale =
        "(SELECT CODINTERVAL FROM INTERVALSERII WHERE " +
        MasterCondition(codMaster, codObiect, QString()) + ")";
    const QString notExcluded =
        "NOT EXISTS (SELECT 1 FROM TMP_EXCLUS_CMD x WHERE x.CODCMDINTSER = c.CODCMDINTSER)";
    return "WITH stock_series AS (\r"
           "  SELECT DISTINCT s.CODINTERVAL, " + NumarSerie + " AS NR_SERIE\r"
           "    FROM NIRSER s JOIN NSERII ns ON ns.CODSERIE = s.CODSERIE\r"
           "         JOIN INTERVALSERII i ON i.CODINTERVAL = s.CODINTERVAL\r"
           "   WHERE " + masterI + " AND s.CODINTERVAL IS NOT NULL\r"
           "     AND NOT (EXISTS (SELECT 1 FROM TMP_NIRSERINI a WHERE a.CODNIRSER = s.CODNIRSER)\r"
           "              AND NOT EXISTS (SELECT 1 FROM TMP_NIRSERINI_CUR b WHERE b.CODNIRSER = "
           "s.CODNIRSER))),\r"
           "consumed_raw AS (\r"
           "  SELECT c.CODINTERVAL, c.STARTNR, c.ENDNR FROM CMDINTERVALSERII c\r"
           "   WHERE c.CODINTERVAL IN " + intervale + " AND " + notExcluded + "\r"
           "  UNION ALL\r"
           "  SELECT u.CODINTERVAL, u.NR, u.NR FROM TMP_USEDNR u WHERE u.CODINTERVAL IN " +
           intervale + "\r"
           "  UNION ALL\r"
           "  SELECT s.CODINTERVAL, s.NR_SERIE, s.NR_SERIE FROM stock_series s\r"
           "   WHERE NOT EXISTS (SELECT 1 FROM CMDINTERVALSERII c WHERE c.CODINTERVAL = "
           "s.CODINTERVAL\r"
           "                        AND s.NR_SERIE BETWEEN c.STARTNR AND c.ENDNR AND " +
           notExcluded + ")),\r"
           "consumed_prev_max AS (\r"
           "  SELECT CODINTERVAL, STARTNR, ENDNR, MAX(ENDNR) OVER (PARTITION BY CODINTERVAL ORDER "
           "BY STARTNR, ENDNR ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS PREV_MAX_END\r"
           "    FROM consumed_raw),\r"
           "consumed_flagged AS (\r"
           "  SELECT CODINTERVAL, STARTNR, ENDNR, CASE WHEN PREV_MAX_END IS NULL OR STARTNR > "
           "PREV_MAX_END + 1 THEN 1 ELSE 0 END AS NEW_GRP FROM consumed_prev_max),\r"
           "consumed_grouped AS (\r"
           "  SELECT CODINTERVAL, STARTNR, ENDNR, SUM(NEW_GRP) OVER (PARTITION BY CODINTERVAL "
           "ORDER BY STARTNR, ENDNR) AS GRP FROM consumed_flagged),\r"
           "consumed_merged AS (\r"
           "  SELECT CODINTERVAL, GRP, MIN(STARTNR) AS STARTNR, MAX(ENDNR) AS ENDNR\r"
           "    FROM consumed_grouped GROUP BY CODINTERVAL, GRP),\r"
           "consumed_with_next AS (\r"
           "  SELECT CODINTERVAL, STARTNR, ENDNR, LEAD(STARTNR) OVER (PARTITION BY CODINTERVAL "
           "ORDER BY STARTNR) AS NEXT_START FROM consumed_merged),\r"
           "gaps AS (\r"
           "  SELECT i.CODINTERVAL, i.STARTNR AS DISPONIBIL_START, m.MIN_START - 1 AS "
           "DISPONIBIL_END\r"
           "    FROM INTERVALSERII i JOIN (SELECT CODINTERVAL, MIN(STARTNR) AS MIN_START FROM "
           "consumed_merged GROUP BY CODINTERVAL) m ON m.CODINTERVAL = i.CODINTERVAL\r"
           "   WHERE " + masterI + " AND i.STARTNR < m.MIN_START\r"
           "  UNION ALL\r"
           "  SELECT w.CODINTERVAL, w.ENDNR + 1, w.NEXT_START - 1\r"
           "    FROM consumed_with_next w JOIN INTERVALSERII i ON i.CODINTERVAL = w.CODINTERVAL\r"
           "   WHERE " + masterI + " AND w.NEXT_START IS NOT NULL AND w.ENDNR + 1 < w.NEXT_START\r"
           "  UNION ALL\r"
           "  SELECT i.CODINTERVAL, m.MAX_END + 1, i.ENDNR\r"
           "    FROM INTERVALSERII i JOIN (SELECT CODINTERVAL, MAX(ENDNR) AS MAX_END FROM "
           "consumed_merged GROUP BY CODINTERVAL) m ON m.CODINTERVAL = i.CODINTERVAL\r"
           "   WHERE " + masterI + " AND m.MAX_END < i.ENDNR\r"
           "  UNION ALL\r"
           "  SELECT i.CODINTERVAL, i.STARTNR, i.ENDNR FROM INTERVALSERII i\r"
           "   WHERE " + masterI + " AND NOT EXISTS (SELECT 1 FROM consumed_merged c WHERE "
           "c.CODINTERVAL = i.CODINTERVAL))\r" +
           Result(codMaster, codObiect, "gaps r", "r.DISPONIBIL_START", "r.DISPONIBIL_END");
}

int CalculCifraControl(const QString& code) {
    if (code.size() != 11)
        throw Error(QStringLiteral("Codul trebuie sa contina exact 11 cifre"));
    int sum = 0;
    for (int i = 0; i < 11; ++i) {
        const int digit = rtl::StrToInt(code.mid(i, 1));
        sum += i % 2 == 0 ? digit * 3 : digit;
    }
    return (10 - sum % 10) % 10;
}

namespace {

// One statement committed on its own, whatever transaction the application connection holds.
void ExecuteAutonom(db::TQormSQLConnection& connection, const QString& statement) {
    connection.ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;BEGIN \r" + statement +
                             "COMMIT;END;");
}

void RollbackQuietly(db::TQormSQLConnection& connection) {
    if (connection.Connected() && connection.InTransaction()) connection.RollbackQuietly();
}

}  // namespace

bool BlocheazaArticolSerii(qint64 codObiect) {
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    try {
        ExecuteAutonom(app, "INSERT INTO LOCK_ART_INTSERII (CODOBIECT, USERID) VALUES (" +
                                QString::number(codObiect) + ", " +
                                QString::number(db::GetVS_UserID()) + ");");
    } catch (const std::exception&) {
        RollbackQuietly(app);
        ui::MultiLangMsgDlg(QStringLiteral("``Articolul este blocat de un alt user  "), QString(),
                            ui::DialogKind::Warning, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        return false;
    }
    return true;
}

void DeblocheazaArticolSerii(qint64 codObiect) {
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    try {
        ExecuteAutonom(app, "DELETE FROM LOCK_ART_INTSERII WHERE CODOBIECT = " +
                                QString::number(codObiect) +
                                " AND USERID = " + QString::number(db::GetVS_UserID()) + ";");
    } catch (const std::exception&) {
        RollbackQuietly(app);
    }
}

bool EstePostRetailLiber(int codPostRetail) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT COUNT(*) FROM LOCKPOSTRETAIL WHERE CODPOSTRETAIL = " +
             QString::number(codPostRetail) +
             " AND USERID <> " + QString::number(db::GetVS_UserID()));
    q.Open();
    return q.Fields(0).AsInteger() == 0;
}

bool ElibereazaBlocarileUtilizatorului() {
    db::TQormSQLConnection* app = db::AppConnection;
    if (!app || app->Admin().isEmpty()) return false;
    const QString user = QString::number(db::GetVS_UserID(app));
    try {
        if (db::IsPostgreSQL) app->StartTransaction();
        for (const char* table : LockTables)
            app->ExecuteDirect(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                               " WHERE COALESCE(USERID," + user + ") = " + user);
        if (db::IsPostgreSQL)
            app->Commit();
        else
            app->ExecuteDirect(QStringLiteral("COMMIT"));
    } catch (const std::exception&) {
        if (db::IsPostgreSQL) RollbackQuietly(*app);
        return false;
    }
    return true;
}

}  // namespace qox::tools
