#include "framework/db/SqlDialect.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"

#include <QStringList>
#include <cstdint>

namespace qox::db {
namespace {

std::atomic<std::int32_t> aliasCounter{0};

QString Pick(const char* pg, const char* ora) {
    return QString::fromLatin1(IsPostgreSQL ? pg : ora);
}

}  // namespace

void SetDialectFromSetting(const QString& value) {
    IsPostgreSQL = value == QLatin1String("1");
}

void ReadDialectFromDBParams() {
    SetDialectFromSetting(rtl::IniReadString(QStringLiteral("DB"), QStringLiteral("POSTGRES"),
                                             QStringLiteral("0"), QStringLiteral("DBParams.ini")));
}

void ReadDialectFromServerSettings() {
    SetDialectFromSetting(rtl::IniReadString(QStringLiteral("Configurari"),
                                             QStringLiteral("Postgres"), QStringLiteral("0"),
                                             QStringLiteral("QoxWebServer.ini")));
}

QString SqlPkgSeparator() {
    return Pick("_", ".");
}
QString SqlAutonomousDeclare() {
    return Pick("", "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;");
}
QString SqlCommit() {
    return Pick("", "COMMIT;");
}
QString SqlGlobalTemporary() {
    return Pick("", "GLOBAL");
}
QString SqlRowNumber() {
    return Pick("row_number() over ()", "RowNum");
}
QString SqlFirstRowAnd() {
    return Pick("LIMIT 1 OFFSET 0", "AND RowNum = 1");
}
QString SqlFirstRowWhere() {
    return Pick("LIMIT 1 OFFSET 0", "WHERE RowNum = 1");
}
QString SqlRecursive() {
    return Pick("RECURSIVE", "");
}
QString SqlIfNotExists() {
    return Pick(" IF NOT EXISTS ", "");
}
QString SqlFromDual() {
    return Pick("", " FROM DUAL");
}
QString SqlAdminSchema() {
    return Pick("", "QORMADMIN.");
}
QString SqlCurrentDate() {
    return Pick("CURRENT_DATE", "SysDate");
}
QString SqlCurrentTimestamp() {
    return Pick("CURRENT_TIMESTAMP", "SysDate");
}
QString SqlVarchar() {
    return Pick("::varchar", "");
}
QString SqlDate() {
    return Pick("::date", "");
}
QString SqlNumeric() {
    return Pick("::numeric", "");
}
QString SqlInteger() {
    return Pick("::Integer", "");
}
QString SqlToTimestamp() {
    return Pick("TO_TIMESTAMP", "TO_DATE");
}
QString SqlNumericType() {
    return Pick("NUMERIC", "NUMBER");
}
QString SqlStrict() {
    return Pick("STRICT", "");
}

QString SqlSubqueryAlias() {
    if (!IsPostgreSQL) return {};
    // fetch_add returns the old value: increment and read are one atomic step.
    return QStringLiteral(" PG_") + QString::number(aliasCounter.fetch_add(1) + 1);
}

QString SqlAsNumeric(const QString& x) {
    return IsPostgreSQL ? x + "::numeric" : x;
}
QString SqlTypeCast(const QString& type) {
    return IsPostgreSQL ? "::" + type : QString();
}
QString SqlToNumber(const QString& x) {
    return IsPostgreSQL ? x + "::numeric" : "TO_NUMBER(" + x + ")";
}
QString SqlToChar(const QString& x) {
    return IsPostgreSQL ? x + "::varchar" : "TO_CHAR(" + x + ")";
}
QString SqlCastNumber(const QString& x) {
    return IsPostgreSQL ? x + "::numeric" : "cast(" + x + " as NUMBER(20))";
}
QString SqlCastVarchar(const QString& x, const QString& length) {
    return IsPostgreSQL ? x + "::varchar(" + length + ")"
                        : "cast(" + x + " as varchar2(" + length + "))";
}
QString SqlTruncDate(const QString& x) {
    return IsPostgreSQL ? "to_date(To_Char(" + x + ", 'DD.MM.YYYY'),'DD.MM.YYYY')"
                        : "trunc(" + x + ")";
}
QString SqlDateToText(const QString& x) {
    return IsPostgreSQL ? "To_Char(" + x + "::date, 'DD.MM.YYYY')" : x;
}
QString SqlIntToText(const QString& x) {
    return IsPostgreSQL ? "TRIM(TO_CHAR(" + x + ",'9999999999999999'))" : "TO_CHAR(" + x + ")";
}
QString SqlFormatAmount(const QString& x) {
    return IsPostgreSQL ? "TO_CHAR(" + x + ",'fm999G999G999G999G999G990D0099999')" : x;
}

QString SqlToCharArgs(const QString& list) {
    if (!IsPostgreSQL) return list;
    const QStringList pieces = list.split(QLatin1Char(','));
    if (pieces.size() < 2)
        throw Error(QStringLiteral("SqlToCharArgs: lista de argumente incompleta: %1").arg(list));
    return pieces[0] + ", " + pieces[1];
}

QString SqlRowLimitWhere(const QString& n) {
    return IsPostgreSQL ? "LIMIT " + n + " OFFSET 0" : "WHERE RowNum <= " + n;
}
QString SqlRowLimitAnd(const QString& n) {
    return IsPostgreSQL ? "LIMIT " + n + " OFFSET 0" : "AND RowNum <= " + n;
}
QString SqlBetween(const QString& x, const QString& low, const QString& high) {
    return IsPostgreSQL ? x + ">=" + low + " AND " + x + "<=" + high
                        : x + " BETWEEN " + low + " AND " + high;
}
QString SqlBitAnd(const QString& a, const QString& b) {
    return IsPostgreSQL ? "(CAST(" + a + " AS INTEGER) & " + b + ")"
                        : "BITAND(" + a + "," + b + ") ";
}
QString SqlStringAggComma(const QString& x) {
    return IsPostgreSQL ? "String_AGG(" + x + ", ',' )::varchar" : "STRAGG3200(" + x + ")";
}
QString SqlStringAgg(const QString& x, QChar separator) {
    return IsPostgreSQL ? "String_AGG(" + x + ", '" + separator + "')::varchar"
                        : "String_AGG(" + x + ")";
}
QString SqlDistinctList(const QString& x, const QString& orderBy) {
    const QString o = orderBy.isEmpty() ? QString() : " ORDER BY " + orderBy;
    return IsPostgreSQL
               ? "fnc_array_to_vc3200_dist(ARRAY_AGG(" + x + "::varchar " + o + "))"
               : "vc2_nt_to_vc3200_dist(CAST(COLLECT(vc2_obj(" + x + ").vc2 " + o + ") AS vc2_nt))";
}
QString SqlNextVal(const QString& sequence, const QString& schema) {
    const QString s = schema.isEmpty() ? QString() : schema + ".";
    return IsPostgreSQL ? "NEXTVAL('" + s + sequence + "')" : s + sequence + ".NEXTVAL";
}
QString SqlTableColumnsQuery(const QString& table, const QString& schema) {
    if (IsPostgreSQL)
        return "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
               schema.toLower() + "' AND TABLE_NAME = '" + table.toLower() +
               "' AND ORDINAL_POSITION > 2 ORDER BY ORDINAL_POSITION";
    return "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = '" + schema.toUpper() +
           "' AND TABLE_NAME = '" + table.toUpper() + "' AND COLUMN_ID > 2 ORDER BY COLUMN_ID";
}

QString SqlFunctiePersoana(const QString& alias) {
    const QString limit = "P1.ANSTART*12+P1.LUNASTART <= " + alias + ".AN*12+ " + alias + ".LUNA";
    if (IsPostgreSQL)
        return QStringList{
            "  ( SELECT ",
            "  MAX(DENUMIRE) FROM ",
            "  (SELECT denumire, DENSE_RANK() OVER (ORDER BY P1.ANSTART*12+P1.LUNASTART DESC) "
            "ORD  ",
            "      FROM NPERS1 P1 INNER JOIN FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE ",
            "       WHERE P1.CODPERS = U.CODPERS AND " + limit + ") sPG  ",
            "      WHERE ORD = 1 ",
            "  )::varchar FUNCTIE,"}
            .join(QLatin1Char('\r'));
    return QStringList{
        "  ( SELECT Max(F.DENUMIRE) KEEP (Dense_Rank LAST ORDER BY P1.ANSTART*12+P1.LUNASTART)",
        "    FROM NPERS1 P1 INNER JOIN FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE",
        "    WHERE P1.CODPERS = U.CODPERS AND " + limit, "  ) FUNCTIE,"}
        .join(QLatin1Char('\r'));
}

}  // namespace qox::db
