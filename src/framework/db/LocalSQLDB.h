// TDBLocalSql: the local lookup database, a data module whose memory tables hold the lookup
// lists that come from outside services (couriers' counties, localities and services, pick-up
// points, a telephony provider's calls, silo analyses, documents of import bases) and whose
// data views show them through an in-memory SQLite database, like any database view. The
// forms of those services define and fill a memory table, then open its view; the view loads
// its memory table alone into SQLite and runs its text there.
#pragma once

#include "framework/db/QormDBDataModule.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteDatabase.h"

#include <map>

namespace qox::db {

class TDBLocalSql;

// A view data set that runs its text on the local SQLite database.
class TQormDBLocalDataView : public data::MemTable, public IQormDBGenericDataView {
public:
    TQormDBLocalDataView(data::SqliteDatabase& database, data::MemTable& table,
                         const QString& tableName, const QString& sql);
    ~TQormDBLocalDataView() override;
    TQormDBDataViewProps& GetProps() override { return props_; }
    bool MoveToPK(qint64 code) override;
    const QString& SQL() const { return sql_; }

protected:
    // Registers the view's memory table alone and runs the text.
    void InternalOpen() override;

private:
    data::SqliteDatabase& database_;
    data::MemTable& table_;
    QString tableName_;
    QString sql_;
    TQormDBDataViewProps props_;
};

// A description of the local database: its views run on SQLite.
class TLocalSqlViewInfo : public TQormDBDataViewInfo {
public:
    TLocalSqlViewInfo(TDBLocalSql& module, const QString& tableName, const QString& sql);
    data::DataSet* CreateView(int ident) override;
    const QString& TableName() const { return tableName_; }

private:
    TDBLocalSql& module_;
    QString tableName_;
    QString sql_;
};

class TDBLocalSql : public TQormDBModule {
public:
    TDBLocalSql();
    ~TDBLocalSql() override;

    data::SqliteDatabase SqlLitConnection;
    // The memory tables (FanCourServicii, ... TransilvaniaLocalit) and the views (VServiciiFanCour,
    // ...) by name; nullptr for other names.
    data::MemTable* Table(const QString& name) const;
    TLocalSqlViewInfo* View(const QString& name) const;
    int TableCount() const { return int(tables_.size()); }
    int ViewCount() const { return int(views_.size()); }

private:
    std::map<QString, std::unique_ptr<data::MemTable>> tables_;
    std::map<QString, TLocalSqlViewInfo*> views_;
};

}  // namespace qox::db
