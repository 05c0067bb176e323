// Emptying and filling the per-connection work tables, and the edit state of a data set.
// TMP_MANEVRA (one column CODUNIC) carries lists of codes into server queries
// ("... IN (SELECT CODUNIC FROM TMP_MANEVRA)"). Work tables belong to one session: on
// PostgreSQL their rows are written in the caller's transaction, never in a session of their
// own (which would not see the caller's temporary tables).
#pragma once

#include <QString>
#include <functional>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// Takes a row when it answers true; called with the integer code of the row.
using ManevraFilter = std::function<bool(qint64 code)>;

// PKG_GLOBALS.CLEARTABLE and PKG_GLOBALS.CLEAR_TABLE_AND_COMMIT with the table's name.
void ClearTempTable(const QString& tableName, db::TQormSQLConnection* connection = nullptr);
void ClearTempTableAndCommit(const QString& tableName,
                             db::TQormSQLConnection* connection = nullptr);
// Calls a procedure whose first parameter is a Boolean.
void ExecProcBoolParam(const QString& procName, bool value,
                       db::TQormSQLConnection* connection = nullptr);
void DeleteFromTable(const QString& tableName, db::TQormSQLConnection* connection = nullptr);
// One row of one integer column, committed on its own (a work table: in the caller's
// transaction on PostgreSQL).
void InsertAutonomTranz(const QString& tableName, const QString& columnName, qint64 value,
                        db::TQormSQLConnection* connection = nullptr);

// Fills TMP_MANEVRA.CODUNIC from an integer field: emptied first unless append is set; without
// distinct only the current row's value, with distinct every distinct value of the rows the
// filter takes, sent in one statement. The data set is left where the walk ended.
void FillTmpManevra(data::DataSet& dataSet, const QString& fieldName, bool distinct, bool append,
                    const ManevraFilter& filter = {},
                    db::TQormSQLConnection* connection = nullptr);

// Puts the data set into edit state unless it is editing or inserting already.
void EnsureEditState(data::DataSet& dataSet);

// The texts sent by InsertAutonomTranz and by FillTmpManevra for one value.
QString InsertAutonomText(const QString& tableName, const QString& columnName, qint64 value);
QString InsertManevraText(qint64 value);

}  // namespace qox::tools

namespace qox::tools {

// Whether a table exists for the connection's session (a work table, or a table of the
// company schema that may be missing): PKG_LIST_STRUCT.TmpExists answers more than 0.
bool TmpTableExists(const QString& tableName, db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::tools
