// One call of a server package member, the pattern of every wrapper of the tools, on the
// session's call object: bound to a connection (the application connection when none is
// given), named package.member, filled by position as the calling code counts them (a
// function's result at 0 and its arguments from 1, a procedure's arguments from 0), executed
// once and freed with the call object, also on error. Codes and quantities go as exact
// decimals; a 32-bit argument out of range fails before the call.
#pragma once

#include "framework/session/ServerCall.h"

#include <QString>

namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

// The given connection, or the application connection; an error when there is neither.
db::TQormSQLConnection* GetConnectionOrDefault(db::TQormSQLConnection* connection);

// Opens the query text on the connection (the application connection when none is given).
void OpenQuery(db::TQormDBSQLTable& query, const QString& sql,
               db::TQormSQLConnection* connection = nullptr);

// The value as a 32-bit integer; "Range check error" when it does not fit.
int CheckedInt32(qint64 value);

namespace sqltext {
// A code written into a query text: its decimal digits.
inline QString N(qint64 value) {
    return QString::number(value);
}
}  // namespace sqltext

class PackageCall : public session::TServerCall {
public:
    explicit PackageCall(const QString& name, db::TQormSQLConnection* connection = nullptr,
                         Kind kind = Function);

    // Exact decimals: a code as it is, a quantity through its text of 15 significant digits.
    PackageCall& Code(int position, qint64 value);
    PackageCall& Number(int position, double value);
    PackageCall& Int(int position, qint64 value);
    PackageCall& Text(int position, const QString& value);
    PackageCall& Bool(int position, bool value);

    bool IsNull(int position = 0) { return P(position).IsNull(); }
    double Float(int position = 0) { return P(position).AsFloat(); }
    int Integer(int position = 0) { return P(position).AsInteger(); }
    qint64 Large(int position = 0) { return P(position).AsLargeInt(); }
    QString Str(int position = 0) { return P(position).AsString(); }
};

// A package procedure: its arguments from position 0.
class ProcedureCall : public PackageCall {
public:
    explicit ProcedureCall(const QString& name, db::TQormSQLConnection* connection = nullptr)
        : PackageCall(name, connection, Procedure) {}
};

}  // namespace qox::tools
