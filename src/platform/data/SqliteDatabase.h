// An in-memory SQLite database for local SQL over memory tables: data sets are loaded as SQL
// tables under a name, queries come back as data sets. The functions that local SQL texts use
// beside SQLite's own are registered on open: NVL, NVL2, DECODE, IIF, CONCAT, TRUNC.
#pragma once

#include "platform/data/DataSet.h"

#include <QString>
#include <QVariant>

struct sqlite3;

namespace qox::data {

class MemTable;

class SqliteDatabase {
public:
    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Open();  // in memory, no file
    void Close();
    bool Connected() const { return db_ != nullptr; }

    // Copies the visible rows of `source` into a new table `name` (an existing one is replaced).
    // The name must be an identifier.
    void LoadTable(DataSet& source, const QString& name);
    void DropTable(const QString& name);
    QStringList TableNames() const;

    // Runs statements; named parameters (":NAME") are bound from a QVariantMap (by name) or a
    // QVariantList (by position). Returns the rows changed by the last statement.
    qint64 Exec(const QString& sql, const QVariant& params = {});
    // Runs a query into `target` (closed first); the data set then holds the rows.
    void Query(const QString& sql, MemTable& target, const QVariant& params = {});
    QVariant Scalar(const QString& sql, const QVariant& params = {});

    sqlite3* Handle() const { return db_; }

private:
    void CheckOpen() const;
    [[noreturn]] void Fail(const QString& sql) const;

    sqlite3* db_ = nullptr;
};

}  // namespace qox::data
