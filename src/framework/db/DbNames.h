// Names of server objects: the PostgreSQL names of package members, schema-qualified names and
// the check of a company schema name before it is pasted into SQL. The schema comes from
// outside (requests, settings), so everything that pastes it takes a CheckedSkema's result.
#pragma once

#include <QString>

namespace qox::db {

// Rewrites package-qualified names for PostgreSQL: every identifier that begins with "pkg_" (any
// case) gets the prefix "PKG_", and the "." right after it becomes "_" (PKG_X.PROC names the
// function PKG_X_PROC). Nothing else changes: quoted literals such as '01.03.2024' or
// 'PKG_GLOBALS.X' and dots elsewhere in the text stay as they are.
QString PgPackageName(const QString& text);

// Schema-qualified name: Schema + "." + Name, or, when Name already holds a ".", Name with
// "<owner>" replaced by Schema and "<admin>" by QORMADMIN (any letter case).
QString QualifyDbName(const QString& schema, const QString& name);

// True for a plain SQL identifier: a letter or "_", then letters, digits, "_" or "$"; at most
// 63 characters.
bool IsSqlIdentifier(const QString& name);

// The company schema name when it is a plain SQL identifier; raises a clear error otherwise.
QString CheckedSkema(const QString& skema);

}  // namespace qox::db
