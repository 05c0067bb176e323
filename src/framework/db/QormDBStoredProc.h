// TQormDBStoredProc: the call of one server procedure or package member by name. The name gets
// the company schema in front (unless it names QORMADMIN or ForceSkema is set) and, on
// PostgreSQL, the package member's function name (PKG_X.M becomes PKG_X_M). Parameters are
// read from the server and filled by position: for a package member parameter 0 is the result
// slot and the arguments follow. Traces of a call never show the values of secret parameters.
#pragma once

#include "platform/data/PgStoredProc.h"

namespace qox::db {

class TQormSQLConnection;

// The trace of a call: "name(" then "param = value; " for each parameter, then ")"; values of
// parameters whose name speaks of a password, key, token or secret read "***".
QString ProcTraceText(const QString& name, const data::Params& params);
bool IsSecretParamName(const QString& name);

class TQormDBStoredProc : public data::PgStoredProc {
public:
    TQormDBStoredProc();
    ~TQormDBStoredProc() override;

    TQormSQLConnection* SqlConnection() const { return sqlConnection_; }
    // Binds the connection; bind it before naming the procedure.
    void SetSqlConnection(TQormSQLConnection* connection);

    const QString& ProcName() const { return procName_; }
    // Qualifies and rewrites the name for the connection and reads the parameters.
    void SetProcName(const QString& name);

    bool RunOnThread = false;  // run on a worker thread while the main thread keeps working
    bool ForceSkema = false;   // use the name as given (upper case), without the schema

    // The parameter of the index-th argument (0-based): after the result slot of a package
    // function ("QOX_RESULT", or "RESULT" of a plain function), else the index-th parameter.
    data::Param& Argument(int index);

    // Runs the procedure once (on a worker thread when RunOnThread is set).
    void ExecProc();
    // Runs it on a worker thread; the caller keeps processing its events every 10 ms. A failure
    // raises a plain error with the server's message.
    void ExecProcOnThread();

protected:
    void DoBeforeOpen() override;
    void DoAfterOpen() override;

private:
    TQormSQLConnection* sqlConnection_ = nullptr;
    QString procName_;
    qint64 openStarted_ = 0;
};

}  // namespace qox::db
