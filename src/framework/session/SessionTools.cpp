#include "framework/session/SessionTools.h"

#include "framework/session/ServerCall.h"
#include "framework/session/Subunitati.h"
#include "platform/rtl/Exceptions.h"

namespace qox::session {

TSessionTools& SessionTools() {
    static TSessionTools tools;
    return tools;
}

const CititorInregistrare& Cititor(const CititorInregistrare TSessionTools::*reader,
                                   const char* name) {
    const CititorInregistrare& hook = SessionTools().*reader;
    if (!hook)
        throw Error(QStringLiteral("Cititorul %1 al instrumentelor nu este instalat")
                        .arg(QLatin1String(name)));
    return hook;
}

void ClearTempTable(const QString& table, db::TQormSQLConnection* connection) {
    if (!SessionTools().ClearTempTable)
        throw Error(QStringLiteral("ClearTempTable al instrumentelor nu este instalat"));
    SessionTools().ClearTempTable(table, connection);
}

void SetSubunitateDocSesiune(qint64 subunit, db::TQormSQLConnection* connection) {
    if (SessionTools().SetSubunitateDocSesiune) {
        SessionTools().SetSubunitateDocSesiune(subunit, connection);
        return;
    }
    TServerCall call(connection, QStringLiteral("PKG_GLOBALS.SETSUBUNITATE_DOC"),
                     TServerCall::Procedure);
    call.Bcd(0, subunit).Exec();
    SubunitateAleasa = subunit;
}

QString GetDenSubunit(qint64 subunit) {
    if (SessionTools().GetDenSubunit) return SessionTools().GetDenSubunit(subunit);
    TServerCall call(nullptr, QStringLiteral("PKG_NOMSUBUNIT.GETDENSUBUNIT"),
                     TServerCall::Function);
    call.Bcd(1, subunit).Exec();
    return call.P(0).AsString();
}

}  // namespace qox::session
