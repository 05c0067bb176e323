#include "nomenclatures/ConstanteCategorie.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/session/ServerCall.h"
#include "platform/data/Bcd.h"

namespace qox::nomenclatures {

namespace {

// The package function on the connection's own schema.
session::TServerCall Call(db::TQormSQLConnection* connection, const QString& member) {
    db::TQormSQLConnection& c = session::ConnectionOrApp(connection);
    return session::TServerCall(&c, c.Admin() + QStringLiteral(".PKG_CATEGCONST.") + member,
                                session::TServerCall::Function);
}

QString TextResult(session::TServerCall& call) {
    call.Exec();
    return call.P(0).IsNull() ? QString() : call.P(0).AsString();
}

}  // namespace

QString GetValConstantaCategorie(const QString& simbol, int an, int luna,
                                 db::TQormSQLConnection* connection) {
    session::TServerCall call = Call(connection, QStringLiteral("GETVALCONSTANTA"));
    call.Text(1, simbol).Bcd(2, an).Bcd(3, luna);
    return TextResult(call);
}

QString GetValConstByCode(qint64 codConst, int an, int luna,
                          db::TQormSQLConnection* connection) {
    session::TServerCall call = Call(connection, QStringLiteral("GETVALCONSTBYCODE"));
    call.Bcd(1, codConst).Bcd(2, an).Bcd(3, luna);
    return TextResult(call);
}

qint64 GetCodConstBySimbol(const QString& simbol, db::TQormSQLConnection* connection) {
    session::TServerCall call = Call(connection, QStringLiteral("GETCODCONSTBYSIMBOL"));
    call.P(0).SetDataType(data::FieldType::Bcd);
    call.Text(1, simbol).Exec();
    return call.P(0).IsNull() ? 0 : call.P(0).AsLargeInt();
}

QString GetDenConstanta(const QString& simbol, db::TQormSQLConnection* connection) {
    session::TServerCall call = Call(connection, QStringLiteral("GETDENCONSTANTA"));
    call.Text(1, simbol);
    return TextResult(call);
}

}  // namespace qox::nomenclatures
