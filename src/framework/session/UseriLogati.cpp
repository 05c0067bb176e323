#include "framework/session/UseriLogati.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/ServerCall.h"
#include "platform/ui/Dialogs.h"

namespace qox::session {

namespace {

bool taskPollBusy = false;
bool messagePollBusy = false;

int Poll(bool& busy, db::TQormSQLConnection* connection, const std::function<int()>& call,
         const QString& failure) {
    if (busy || !connection || !connection->Connected()) return -1;
    busy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    try {
        return call();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(failure, {}, ui::DialogKind::Error, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        if (OpresteTimerPreluare) OpresteTimerPreluare();
        return 0;
    }
}

}  // namespace

int PreluareTaskuriNoi(const QString& userName) {
    db::TQormSQLConnection* c = ConexiuneTertiara.load();
    return Poll(
        taskPollBusy, c,
        [&] {
            TServerCall call(c, GetKConst().SkemaTaskuri(false) + "PKG_SETTASK.TASKURI_NOI",
                             TServerCall::Function);
            call.Text(1, userName).Exec();
            return call.P(0).AsInteger();
        },
        QStringLiteral("Probleme la preluare taskuri.#Preluare suspendata temporar#``"));
}

int PreluareMesajeNoi(const QString& userName) {
    db::TQormSQLConnection* c = ConexiuneSecundara.load();
    return Poll(
        messagePollBusy, c,
        [&] {
            TServerCall call(c, QStringLiteral("QORMADMIN.PKG_MESAJE.GET_MESAJE_NOI"),
                             TServerCall::Function);
            call.Text(1, userName).Text(2, db::GetVS_DenFirmaPresc().toUpper()).Exec();
            return call.P(0).AsInteger();
        },
        QStringLiteral("Probleme la preluare mesaje.#Preluare suspendata temporar#``"));
}

QString GetCurrentUserMail(db::TQormSQLConnection& connection) {
    if (db::IsPostgreSQL) return {};
    try {
        TServerCall call(&connection, QStringLiteral("PKG_MAIL_UTILS.GETCURRENTUSERMAIL"),
                         TServerCall::Function);
        call.Exec();
        return call.P(0).AsString();
    } catch (const std::exception&) {
        return QStringLiteral("?");
    }
}

void GetHostNameServer(db::TQormSQLConnection& connection) {
    if (db::IsPostgreSQL || !HostNameServer.isEmpty()) return;
    try {
        HostNameServer = QueryScalar(connection, QStringLiteral("SELECT HOST_NAME FROM V$INSTANCE"))
                             .toString();
    } catch (const std::exception&) {
        HostNameServer = QStringLiteral("...");
    }
}

}  // namespace qox::session
