// One call of a server procedure or package member: the pattern of every session wrapper
// (create, bind the connection, name, fill by position, execute, free). Positions are those of
// the calling code: for a function position 0 is its result and the inputs follow; for a
// procedure position 0 is its first argument. On PostgreSQL every package member of the
// stand-in schema is a function whose first argument is the result slot (QOX_RESULT), so a
// procedure's positions are moved past that slot here, once.
#pragma once

#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <QVariant>

namespace qox::session {

// The given connection, else the application connection; an error when there is none.
db::TQormSQLConnection& ConnectionOrApp(db::TQormSQLConnection* connection);

class TServerCall {
public:
    enum Kind { Procedure, Function };

    TServerCall(db::TQormSQLConnection* connection, const QString& name, Kind kind);

    // The parameter at a position of the calling code.
    data::Param& P(int position);
    // A number bound as an exact decimal, as the wrappers pass codes.
    TServerCall& Bcd(int position, qint64 value);
    TServerCall& Int(int position, qint64 value);
    TServerCall& Text(int position, const QString& value);

    // Runs the call; while SQL is traced the call is traced first (secret values masked).
    void Exec();
    db::TQormDBStoredProc& Proc() { return proc_; }
    db::TQormSQLConnection& Connection() const { return connection_; }

private:
    db::TQormSQLConnection& connection_;
    db::TQormDBStoredProc proc_;
    int offset_ = 0;
};

// Commits the connection's open transaction, if any.
void CommitIfOpen(db::TQormSQLConnection& connection);

// Runs one SQL query on a connection and answers the first field of its first row (an invalid
// variant when there is no row). The text gets the data layer's placeholders filled.
QVariant QueryScalar(db::TQormSQLConnection& connection, const QString& sql);

}  // namespace qox::session
