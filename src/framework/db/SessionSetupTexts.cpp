#include "framework/db/SessionSetupTexts.h"

namespace qox::db::SessionSetupTexts {

QString PgSearchPath(const QString& admin) {
    return "SET SEARCH_PATH TO PUBLIC, " + admin + ",QormAdmin";
}

QString PgWorkTablesSchema(const QString& admin) {
    QString quoted = admin.toLower();
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return "do language plpgsql $$ BEGIN  PERFORM set_config('qo_pgtt.schema','" + quoted +
           "',false); END;$$;";
}

QString CreateTemps(const QString& admin) {
    return "CALL " + admin + ".CREATE_QO_TEMPS()";
}

QString PgSetSesiune() {
    return QStringLiteral("SELECT qormadmin.pkg_qo_val_setsesiune(:K)");
}

QString PgLocaleBlock() {
    return QStringLiteral(
        "DO LANGUAGE plpgsql $$ BEGIN\r"
        "  SET LC_MESSAGES TO 'Romanian_Romania.1250';\r"
        "  SET LC_NUMERIC TO 'Romanian_Romania.1250';\r"
        "  SET LC_TIME TO 'Romanian_Romania.1250';\r"
        "  SET LC_MONETARY TO 'Romanian_Romania.1250';\r"
        "EXCEPTION WHEN OTHERS THEN\r"
        "  SET LC_MESSAGES TO 'ro_RO.UTF-8';\r"
        "  SET LC_NUMERIC TO 'ro_RO.UTF-8';\r"
        "  SET LC_TIME TO 'ro_RO.UTF-8';\r"
        "  SET LC_MONETARY TO 'ro_RO.UTF-8';\r"
        "END $$;");
}

QString PgDateStyle() {
    return QStringLiteral("SET datestyle TO GERMAN");
}

QString OracleCurrentSchema(const QString& admin) {
    return "ALTER SESSION SET CURRENT_SCHEMA = " + admin;
}

QString OracleSecurizareQuery() {
    return QStringLiteral(
        "SELECT NVL(MAX(TO_NUMBER(TRIM(VALOARE))), 0) FROM QORMADMIN.QO_SETARI WHERE CHEIE = "
        "'SECURIZARE_ROLURI'");
}

QString OracleRoleBlock(const QString& role) {
    return "BEGIN   IF SYS_CONTEXT('USERENV', 'SESSION_USER') NOT IN ('SYS', 'SYSTEM') THEN     "
           "EXECUTE IMMEDIATE q'[BEGIN QORMADMIN.PKG_QO_ROLES.SET_FIRMA_ROLE('" +
           role +
           "'); END;]'; "
           "  END IF; "
           "EXCEPTION WHEN OTHERS THEN "
           "  IF SQLCODE IN (-6550, -201, -4068, -942, -6598) THEN NULL; ELSE RAISE; END IF; "
           "END;";
}

QString OracleSetRoleAll() {
    return QStringLiteral(
        "BEGIN DBMS_SESSION.SET_ROLE('ALL'); EXCEPTION WHEN OTHERS THEN NULL; END;");
}

QString OracleSetSesiune() {
    return QStringLiteral("BEGIN QORMADMIN.PKG_QO_VAL.SetSesiune(:K); END;");
}

QStringList OracleSessionSettings(const QString& traceSql, const QString& traceFileExt) {
    QStringList out{
        "ALTER SESSION SET NLS_TERRITORY = \"ROMANIA\"",
        "ALTER SESSION SET NLS_LANGUAGE = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_DATE_LANGUAGE = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = \".,\"",
        "ALTER SESSION SET NLS_DATE_FORMAT = \"DD.MM.YYYY\"",
        "ALTER SESSION SET NLS_SORT = \"BINARY\"",
    };
    if (traceSql == QLatin1String("?")) return out;
    out << "ALTER SESSION SET TRACEFILE_IDENTIFIER = '" + traceFileExt + "'"
        << "ALTER SESSION SET TIMED_STATISTICS = TRUE "
        << "ALTER SESSION SET EVENTS ' 10046 trace name context forever, level " + traceSql + "'";
    return out;
}

QString PlanCacheMode() {
    return QStringLiteral("SET plan_cache_mode TO auto");
}
QString CursorTupleFraction() {
    return QStringLiteral("SET cursor_tuple_fraction =  1.0");
}
QString EnableMergeJoin(bool flag) {
    return flag ? QStringLiteral("SET ENABLE_MERGEJOIN TO TRUE")
                : QStringLiteral("SET ENABLE_MERGEJOIN TO FALSE");
}
QString EnableNestLoop(bool flag) {
    return flag ? QStringLiteral("SET ENABLE_NESTLOOP TO TRUE")
                : QStringLiteral("SET ENABLE_NESTLOOP TO FALSE");
}
QString NestLoopQuery() {
    return QStringLiteral("SELECT Upper(setting) FROM pg_settings where name = 'enable_nestloop'");
}

}  // namespace qox::db::SessionSetupTexts
