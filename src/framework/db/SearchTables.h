// The least of the search subsystem's tables that the data views stand on: a query that can be
// positioned on a primary key (its first column), a direct table of the same kind, and a
// filtered direct table whose rows pass an SQL filter (a condition written by the program).
// The search forms and their own tables come with the search subsystem and replace these.
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBTable.h"

namespace qox::db {

class TQormDBSearchTable : public TQormDBSQLTable {
public:
    enum class SearchType { stSQL, stTable };
    SearchType GetSearchType() const { return searchType_; }
    void SetSearchType(SearchType type) { searchType_ = type; }

    // Moves to the row whose first column is `code`; false (cursor unchanged) when none.
    bool LocateByPK(qint64 code);
    // The first and the last row of the view.
    bool IsBOF() const { return IsEmpty() || RecNo() <= 1; }
    bool IsEOF() const { return IsEmpty() || RecNo() >= RecordCount(); }

private:
    SearchType searchType_ = SearchType::stSQL;
};

class TQormDBDirectSearchTable : public TQormDBSQLTable {
public:
    bool LocateByPK(qint64 code);
    // The view's own text (filtered tables wrap it in their filter).
    virtual void SetViewSQL(const QString& sql) { SetSQL(sql); }
    virtual QString ViewSQL() const { return SQL(); }
};

class TQormDBFilteredDirectSearchTable : public TQormDBDirectSearchTable {
public:
    TQormDBFilteredDirectSearchTable();

    void SetSimpleSQLFilter(const QString& filter);
    const QString& SimpleSQLFilter() const { return filter_; }
    bool SQLFilteringEnabled() const { return filtering_; }
    // Switches the filter; an open table opens again.
    void SetSQLFilteringEnabled(bool value);
    // Refreshes the table at one primary key and stands on it.
    void RefreshAtPK(const QString& pattern, qint64 code, TQormDBNetState netState,
                     bool forceAppend);

    void SetViewSQL(const QString& sql) override;
    QString ViewSQL() const override { return base_; }

private:
    void ComposeSQL();

    QString base_;
    QString filter_ = QStringLiteral("1=0");
    bool filtering_ = true;
};

}  // namespace qox::db
