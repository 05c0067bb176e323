#include "framework/db/SearchTables.h"

namespace qox::db {
namespace {

bool LocateFirstColumn(data::DataSet& table, qint64 code) {
    if (!table.Active() || table.FieldCount() == 0) return false;
    return table.Locate(table.Fields(0).FieldName(), code);
}

}  // namespace

bool TQormDBSearchTable::LocateByPK(qint64 code) {
    return LocateFirstColumn(*this, code);
}

bool TQormDBDirectSearchTable::LocateByPK(qint64 code) {
    return LocateFirstColumn(*this, code);
}

TQormDBFilteredDirectSearchTable::TQormDBFilteredDirectSearchTable() = default;

void TQormDBFilteredDirectSearchTable::ComposeSQL() {
    const bool wasOpen = Active();
    if (wasOpen) Close();
    if (filtering_ && !filter_.trimmed().isEmpty())
        SetSQL("SELECT * FROM (" + base_ + ") QF WHERE " + filter_);
    else
        SetSQL(base_);
    if (wasOpen) Open();
}

void TQormDBFilteredDirectSearchTable::SetViewSQL(const QString& sql) {
    base_ = sql;
    ComposeSQL();
}

void TQormDBFilteredDirectSearchTable::SetSimpleSQLFilter(const QString& filter) {
    filter_ = filter;
    ComposeSQL();
}

void TQormDBFilteredDirectSearchTable::SetSQLFilteringEnabled(bool value) {
    if (value == filtering_) return;
    filtering_ = value;
    ComposeSQL();
}

void TQormDBFilteredDirectSearchTable::RefreshAtPK(const QString&, qint64 code, TQormDBNetState,
                                                   bool) {
    if (Active())
        Refresh();
    else
        Open();
    LocateByPK(code);
}

}  // namespace qox::db
