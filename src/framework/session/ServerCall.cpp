#include "framework/session/ServerCall.h"

#include "framework/db/DbTrace.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::session {

db::TQormSQLConnection& ConnectionOrApp(db::TQormSQLConnection* connection) {
    if (connection) return *connection;
    if (db::TQormSQLConnection* app = db::AppConnection.load()) return *app;
    throw Error(QStringLiteral("Nu exista conexiunea aplicatiei"));
}

TServerCall::TServerCall(db::TQormSQLConnection* connection, const QString& name, Kind kind)
    : connection_(ConnectionOrApp(connection)) {
    proc_.SetSqlConnection(&connection_);
    proc_.SetProcName(name);
    const data::Params& params = proc_.GetParams();
    if (kind == Procedure && db::IsPostgreSQL && params.Count() > 0 &&
        (params[0].Name().compare(QLatin1String("qox_result"), Qt::CaseInsensitive) == 0 ||
         params[0].GetParamType() == data::ParamType::Result))
        offset_ = 1;
}

data::Param& TServerCall::P(int position) {
    const int index = position + offset_;
    if (index < 0 || index >= proc_.GetParams().Count())
        throw Error(QStringLiteral("%1: parametrul %2 nu exista")
                        .arg(proc_.ProcName())
                        .arg(position));
    return proc_.GetParams()[index];
}

TServerCall& TServerCall::Bcd(int position, qint64 value) {
    P(position).SetAsBcd(data::Bcd(static_cast<long long>(value)));
    return *this;
}

TServerCall& TServerCall::Int(int position, qint64 value) {
    P(position).SetAsInteger(value);
    return *this;
}

TServerCall& TServerCall::Text(int position, const QString& value) {
    P(position).SetAsString(value);
    return *this;
}

void TServerCall::Exec() {
    if (db::SQLTraceOn()) ui::TraceSQL(db::ProcTraceText(proc_.ProcName(), proc_.GetParams()));
    proc_.ExecProc();
}

void CommitIfOpen(db::TQormSQLConnection& connection) {
    if (connection.InTransaction()) connection.Commit();
}

QVariant QueryScalar(db::TQormSQLConnection& connection, const QString& sql) {
    db::TQormDBSQLTable query(&connection);
    query.SetSQL(sql);
    query.Open();
    if (query.IsEmpty() || query.FieldCount() == 0) return {};
    return query.Fields(0).Value();
}

}  // namespace qox::session
