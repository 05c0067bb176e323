// Month-record caches and work tables: LUNA_RECORDS_FLAGS holds one flag per cached family of
// month records, and a flag at 0 makes every user's readers rebuild that cache; the writers of
// those records clear it, in a transaction of its own, so the others see it at once.
// DeschideTabelaGoala empties a table and hands back an open query over it.
#pragma once

#include <QString>
#include <memory>

namespace qox::db {
class TQormDBSQLTable;
class TQormSQLConnection;
}  // namespace qox::db

namespace qox::tools {

// Whether a flag column has an accounting companion (the name followed by "_CONTA").
bool FlagCuPerecheContabila(const QString& flag);
// The autonomous block that clears the flag (and its companion), as it is sent.
QString ResetLunaRecordsFlagsText(const QString& flag);
// Clears the flag in every row of LUNA_RECORDS_FLAGS, committed on its own. The flag name is
// pasted into the statement: anything but a plain identifier is refused.
void ResetLunaRecordsFlags(const QString& flag, db::TQormSQLConnection* connection = nullptr);

// Deletes every row of the table in a transaction of its own (a per-session work table is
// emptied in the caller's session, where its rows live) and opens "SELECT * FROM " table on
// the application connection; the caller owns the query.
std::unique_ptr<db::TQormDBSQLTable> DeschideTabelaGoala(const QString& tableName);

}  // namespace qox::tools
