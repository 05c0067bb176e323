#include "framework/tools/PackageCall.h"

#include "framework/db/QormDBSQLTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <climits>

namespace qox::tools {

db::TQormSQLConnection* GetConnectionOrDefault(db::TQormSQLConnection* connection) {
    return &session::ConnectionOrApp(connection);
}

void OpenQuery(db::TQormDBSQLTable& query, const QString& sql,
               db::TQormSQLConnection* connection) {
    query.SetSQLConnection(GetConnectionOrDefault(connection));
    query.SetSQL(sql);
    query.Open();
}

int CheckedInt32(qint64 value) {
    if (value < INT_MIN || value > INT_MAX) throw Error(QStringLiteral("Range check error"));
    return int(value);
}

PackageCall::PackageCall(const QString& name, db::TQormSQLConnection* connection, Kind kind)
    : TServerCall(connection, name, kind) {}

PackageCall& PackageCall::Code(int position, qint64 value) {
    Bcd(position, value);
    return *this;
}

PackageCall& PackageCall::Number(int position, double value) {
    P(position).SetAsBcd(
        data::Bcd::FromString(rtl::FloatToStr(value, rtl::InvariantFormatSettings())));
    return *this;
}

PackageCall& PackageCall::Int(int position, qint64 value) {
    TServerCall::Int(position, value);
    return *this;
}

PackageCall& PackageCall::Text(int position, const QString& value) {
    TServerCall::Text(position, value);
    return *this;
}

PackageCall& PackageCall::Bool(int position, bool value) {
    P(position).SetAsBoolean(value);
    return *this;
}

}  // namespace qox::tools
