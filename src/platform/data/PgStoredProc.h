// Calls of server functions and procedures by name. Prepare reads the routine's parameters
// from the server's catalogue: for a function with a plain result, parameter 0 is "RESULT" and
// the arguments follow in declaration order; OUT and INOUT arguments are parameters whose
// values come back from the call. ExecProc runs the call once; Open takes the rows it returns,
// and when it returns a REFCURSOR, the rows of that cursor (fetched inside a transaction).
#pragma once

#include "platform/data/PgQuery.h"

namespace qox::data {

class PgStoredProc : public PgDataSet {
public:
    PgStoredProc();
    explicit PgStoredProc(PgConnection* connection);
    ~PgStoredProc() override;

    // "name" or "schema.name"; case is ignored when the name is looked up on the server.
    const QString& StoredProcName() const { return procName_; }
    void SetStoredProcName(const QString& name);
    void SetConnection(PgConnection* connection) override;

    void Prepare();  // reads the parameters; throws when the routine does not exist
    void Unprepare();
    bool Prepared() const { return prepared_; }
    void ExecProc();
    // The call text the server runs ($n for the arguments).
    QString CallText() const { return callText_; }

protected:
    void InternalOpen() override;
    void EnsureParams() override;

private:
    PgResult Run();
    void TakeOutputs(const PGresult* result);

    QString procName_;
    bool prepared_ = false;
    QString callText_;
    bool returnsCursor_ = false;
    std::vector<int> argumentParams_;  // params bound to $1, $2 ... in order
};

}  // namespace qox::data
