// TQormDBSQLTable: the query of the business code. Bound to a TQormSQLConnection, it fills the
// owner placeholder for the dialect (PostgreSQL drops "<owner>." since the schema is on the
// search path), traces its text, fetches every row at open and, on PostgreSQL, closes the
// transaction that opening began. Parameters are bound, never pasted into the text.
#pragma once

#include "platform/data/PgQuery.h"

#include <functional>

namespace qox::db {

class TQormSQLConnection;

// Fills "<owner>" of a query text for the dialect in use.
QString FillQueryOwner(const QString& sql, const QString& admin, bool conectatLaOracle);

class TQormDBSQLTable : public data::PgQuery {
public:
    TQormDBSQLTable();
    explicit TQormDBSQLTable(TQormSQLConnection* connection);
    ~TQormDBSQLTable() override;

    TQormSQLConnection* SQLConnection() const { return sqlConnection_; }
    void SetSQLConnection(TQormSQLConnection* connection);

    // Fired before open and before refresh, so that the owner can adjust the SQL text.
    Notify OnCustomizeSqlText;
    // Kept for the users of the query (bind their parameters).
    std::function<void(TQormDBSQLTable&, data::Params&)> OnBindParams;

    bool Tranzactional = false;     // PostgreSQL: open inside a transaction of its own
    bool ConectatLaOracle = false;  // runs on an Oracle connection in PostgreSQL mode
    bool KeepOracleSyntax = true;   // the text is never translated

protected:
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeRefresh() override;
    void DoBeforeExecute() override;
    void DoAfterClose() override;
    // A failed open rolls back the transaction that Tranzactional began for it.
    void InternalOpen() override;

private:
    void FillOwner();

    TQormSQLConnection* sqlConnection_ = nullptr;
    bool txInainteDeOpen_ = false;  // a transaction was open when the open began
    bool txProprie_ = false;        // Tranzactional began a transaction for this open
    qint64 openStarted_ = 0;
};

}  // namespace qox::db
