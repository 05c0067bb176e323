// TLocalSQLMod: the local SQL module of a document: an in-memory SQLite database (no file) in
// which memory-table copies of the document's tables are SQL tables under their names, so
// that configured checks and actions can join the document being edited before it is saved.
// A command changes the memory tables too: after it runs, every table is read back.
#pragma once

#include "platform/data/MemTable.h"
#include "platform/data/SqliteDatabase.h"

#include <memory>
#include <vector>

namespace qox::db {

// The fields of a data set as plain data columns (calculated kinds and required marks dropped),
// for memory tables that take copies of its rows.
data::FieldDefs DataFieldDefs(const data::DataSet& source);

class TLocalSQLMod {
public:
    TLocalSQLMod();
    ~TLocalSQLMod();
    TLocalSQLMod(const TLocalSQLMod&) = delete;
    TLocalSQLMod& operator=(const TLocalSQLMod&) = delete;

    // A memory table named numeTabela with a copy of all rows of `source`.
    data::MemTable& AddCursor(data::DataSet& source, const QString& numeTabela);
    // A memory table named numeTabela with the fields of `source` and one row: its current record.
    data::MemTable& CloneCursor(data::DataSet& source, const QString& numeTabela);
    void ClearCursors();
    int CursorCount() const { return int(cursors_.size()); }
    data::MemTable& Cursor(int index) const { return *cursors_.at(index); }

    // Runs a text on the local database ("Coalesce" read as "Nvl"): a command when asCmd, else
    // a query whose rows Query() holds.
    void RunSql(const QString& sql, bool asCmd);
    data::MemTable& Query() { return query_; }
    data::SqliteDatabase& Connection() { return connection_; }

private:
    void RegisterCursors();
    void ReadBackCursors();

    data::SqliteDatabase connection_;
    std::vector<std::unique_ptr<data::MemTable>> cursors_;
    data::MemTable query_;
};

}  // namespace qox::db
