// FastApplyUpdates: writes the cached changes of a data set into a named table with one array
// statement per batch of rows (1000 rows on PostgreSQL, 10000 on Oracle) instead of one
// statement per row: deletions first, then insertions, then modifications, each phase only
// when the earlier ones succeeded. The fields are the table's columns in order and the first
// one is the key. Failures are traced and give false; the change log is left to the caller.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::data {
class DataSet;
}

namespace qox::db {

class TQormSQLConnection;

enum class FastApplyPhase { Delete, Insert, Update };

// Rows per batch in the dialect in use.
int FastApplyBatchSize();

// The statement of a phase for the table (qualified by the caller on Oracle) and its fields,
// with the parameters :P0 ... (the update's key condition uses :Pn, n = the field count).
QString FastApplyStatementText(FastApplyPhase phase, const QString& tableName,
                               const QStringList& fieldNames, bool autonomous);

// True when every batch succeeded. The data set's change filter is back to its default at the
// end; its change log is untouched.
bool FastApplyUpdates(data::DataSet& dataSet, const QString& tableName,
                      TQormSQLConnection& connection, bool autonomous);

}  // namespace qox::db
