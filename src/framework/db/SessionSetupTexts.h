// The statements of a connection's session set-up, for both dialects. The connection runs
// them in order at every open with a company schema; they are kept apart so that the Oracle
// ones, which no server here can run, are checked as text. The schema is a checked identifier.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::db {

namespace SessionSetupTexts {

QString PgSearchPath(const QString& admin);
// Names the work tables' schema without creating them (SkipCreateTemps).
QString PgWorkTablesSchema(const QString& admin);
QString CreateTemps(const QString& admin);
QString PgSetSesiune();  // parameter :K
QString PgLocaleBlock();
QString PgDateStyle();

QString OracleCurrentSchema(const QString& admin);
QString OracleSecurizareQuery();
QString OracleRoleBlock(const QString& role);
QString OracleSetRoleAll();
QString OracleSetSesiune();  // parameter :K
// The NLS statements, then, unless traceSql is "?", the three trace statements.
QStringList OracleSessionSettings(const QString& traceSql, const QString& traceFileExt);

// The planner switches (PostgreSQL).
QString PlanCacheMode();
QString CursorTupleFraction();
QString EnableMergeJoin(bool flag);
QString EnableNestLoop(bool flag);
QString NestLoopQuery();

}  // namespace SessionSetupTexts

}  // namespace qox::db
