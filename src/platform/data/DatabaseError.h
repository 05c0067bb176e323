// A failure reported by a database server: the server's message with its SQLSTATE code, detail
// and hint, so that callers can map codes to their own texts. Connection failures carry the
// SQLSTATE class "08".
#pragma once

#include "platform/data/DataSet.h"

namespace qox::data {

class DatabaseError : public DataError {
public:
    DatabaseError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
                  const QString& hint = {})
        : DataError(message), sqlState_(sqlState), detail_(detail), hint_(hint) {}

    const QString& SqlState() const { return sqlState_; }
    const QString& Detail() const { return detail_; }
    const QString& Hint() const { return hint_; }
    // The row of an array execution that failed (-1: not an array execution).
    int RowIndex() const { return rowIndex_; }
    void SetRowIndex(int index) { rowIndex_ = index; }

private:
    QString sqlState_, detail_, hint_;
    int rowIndex_ = -1;
};

}  // namespace qox::data
