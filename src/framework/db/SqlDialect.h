// The SQL dialect of the process and the small text helpers that write each construct in the
// form of the server in use, so that callers compose one text for both Oracle and PostgreSQL.
// Every helper reads IsPostgreSQL when it is called; they check and quote nothing: their
// arguments are SQL fragments written by the program. The alias counter is the only state.
#pragma once

#include <QString>
#include <atomic>

namespace qox::db {

// Dialect of the whole process: false (Oracle) until start-up sets it.
inline std::atomic<bool> IsPostgreSQL{false};

// The rule of both settings files: the text "1" means PostgreSQL, anything else Oracle.
void SetDialectFromSetting(const QString& value);
// Start-up: "DBParams.ini", section "DB", key "POSTGRES" (default "0").
void ReadDialectFromDBParams();
// The server, when shown and at every switch-on: "QoxWebServer.ini", section "Configurari",
// key "Postgres" (default "0").
void ReadDialectFromServerSettings();

QString SqlPkgSeparator();
QString SqlAutonomousDeclare();
QString SqlCommit();
QString SqlGlobalTemporary();
QString SqlRowNumber();
QString SqlFirstRowAnd();
QString SqlFirstRowWhere();
QString SqlRecursive();
QString SqlIfNotExists();
QString SqlFromDual();
QString SqlAdminSchema();
QString SqlCurrentDate();
QString SqlCurrentTimestamp();
QString SqlVarchar();
QString SqlDate();
QString SqlNumeric();
QString SqlInteger();
QString SqlToTimestamp();
QString SqlNumericType();
QString SqlStrict();
// " PG_" and a number unique in the process on PostgreSQL (atomic); empty on Oracle.
QString SqlSubqueryAlias();

QString SqlAsNumeric(const QString& x);
QString SqlTypeCast(const QString& type);
QString SqlToNumber(const QString& x);
QString SqlToChar(const QString& x);
QString SqlCastNumber(const QString& x);
QString SqlCastVarchar(const QString& x, const QString& length);
QString SqlTruncDate(const QString& x);
QString SqlDateToText(const QString& x);
QString SqlIntToText(const QString& x);
QString SqlFormatAmount(const QString& x);
// Drops the third argument of an Oracle TO_CHAR list on PostgreSQL; raises with fewer than two.
QString SqlToCharArgs(const QString& list);
QString SqlRowLimitWhere(const QString& n);
QString SqlRowLimitAnd(const QString& n);
QString SqlBetween(const QString& x, const QString& low, const QString& high);
QString SqlBitAnd(const QString& a, const QString& b);
QString SqlStringAggComma(const QString& x);
QString SqlStringAgg(const QString& x, QChar separator);
QString SqlDistinctList(const QString& x, const QString& orderBy);
QString SqlNextVal(const QString& sequence, const QString& schema);
QString SqlTableColumnsQuery(const QString& table, const QString& schema);
QString SqlFunctiePersoana(const QString& alias);

}  // namespace qox::db
