#include "framework/tools/PackageCall.h"

#include "framework/db/QormSQLConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <climits>

namespace qox::tools {

db::TQormSQLConnection* GetConnectionOrDefault(db::TQormSQLConnection* connection) {
    if (connection) return connection;
    if (db::TQormSQLConnection* app = db::AppConnection) return app;
    throw Error(QStringLiteral("Nu exista conexiunea aplicatiei"));
}

int CheckedInt32(qint64 value) {
    if (value < INT_MIN || value > INT_MAX) throw Error(QStringLiteral("Range check error"));
    return int(value);
}

PackageCall::PackageCall(const QString& name, db::TQormSQLConnection* connection) {
    proc_.SetSqlConnection(GetConnectionOrDefault(connection));
    proc_.SetProcName(name);
}

data::Param& PackageCall::At(int position) {
    data::Params& params = proc_.GetParams();
    if (position < 0 || position >= params.Count())
        throw Error(QStringLiteral("%1: parametrul %2 lipseste").arg(proc_.ProcName()).arg(position));
    return params[position];
}

PackageCall& PackageCall::Code(int position, qint64 value) {
    At(position).SetAsBcd(data::Bcd(value));
    return *this;
}

PackageCall& PackageCall::Number(int position, double value) {
    At(position).SetAsBcd(data::Bcd::FromString(
        rtl::FloatToStr(value, rtl::InvariantFormatSettings())));
    return *this;
}

PackageCall& PackageCall::Int(int position, qint64 value) {
    At(position).SetAsInteger(value);
    return *this;
}

PackageCall& PackageCall::Text(int position, const QString& value) {
    At(position).SetAsString(value);
    return *this;
}

PackageCall& PackageCall::Bool(int position, bool value) {
    At(position).SetAsBoolean(value);
    return *this;
}

void PackageCall::Exec() {
    proc_.ExecProc();
}

}  // namespace qox::tools
