#include "crm/CredentialeEmail.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ServerCall.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::crm {

namespace {

const QString kDbParams = QStringLiteral("DBParams.ini");

QString Text(const data::Param& p) {
    return p.IsNull() ? QString() : p.AsString();
}

qint64 Number(const data::Param& p) {
    return p.IsNull() ? 0 : p.AsLargeInt();
}

QString FromBase64(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

// The read of the stored settings; the positions are the package's.
void CitesteCredentialeMail(db::TQormSQLConnection& connection, TRecMail& rec) {
    session::TServerCall call(&connection,
                              QStringLiteral("QORMADMIN.PKG_USERFIRME.GET_USER_CREDENTIAL_FULL_EXT"),
                              session::TServerCall::Procedure);
    call.Bcd(0, rec.UserID).Bcd(1, rec.CodServer).Bcd(2, rec.CodFirma);
    call.Exec();
    rec.gUserName = Text(call.P(3));
    rec.gPassword = Text(call.P(4));
    rec.gFromAddress = Text(call.P(5));
    rec.gSemnatura = Text(call.P(6));
    rec.gPort = Number(call.P(7));
    rec.gServerMail = Text(call.P(8));
    rec.gDomain = Text(call.P(9));
    rec.gAuthType = int(Number(call.P(10)));
    rec.gUseTLS = int(Number(call.P(11)));
    const data::Params& params = call.Proc().GetParams();
    const bool resultSlot =
        params.Count() > 0 &&
        params[0].Name().compare(QLatin1String("qox_result"), Qt::CaseInsensitive) == 0;
    if (params.Count() - (resultSlot ? 1 : 0) <= 12) return;
    rec.gRefreshToken = Text(call.P(12));
    rec.goAuth2 = int(Number(call.P(13)));
    rec.gClientID = Text(call.P(14));
    rec.gClientSecret = Text(call.P(15));
    rec.gAuthEndPoint = Text(call.P(16));
    rec.gAccesTokenEndPoint = Text(call.P(17));
    rec.gLogOutEndPoint = Text(call.P(18));
    rec.gScopes = Text(call.P(19));
}

}  // namespace

QString DefaultSemnatura() {
    const QString link =
        rtl::IniReadString("MAIL", "SemnaturaLink", QStringLiteral("https://www.qox.ro"), kDbParams);
    const QString text =
        rtl::IniReadString("MAIL", "SemnaturaText", QStringLiteral("www.qox.ro"), kDbParams);
    return QStringLiteral(
               "<hr width=\"100%\" color=\"#000000\" size=\"1\">"
               "<table border=\"0\"><tr><td><font face=\"Segoe UI\" size=\"1\" "
               "color=\"#000099\"><b><a href=\"") +
           link.toHtmlEscaped() + QStringLiteral("\">") + text.toHtmlEscaped() +
           QStringLiteral("</a></b></font></td></tr></table>");
}

QString CheieCredentiale(const QString& user, qint64 userId) {
    const QString word =
        rtl::IniReadString("MAIL", "CuvantCheie", QStringLiteral("QOXMAILK"), kDbParams);
    return user.toUpper() + word + QString::number(userId) + user.toUpper();
}

void GetCredentialeEmail(db::TQormSQLConnection* connection, qint64 codServer, TRecMail& rec) {
    db::TQormSQLConnection& c = session::ConnectionOrApp(connection);
    if (!db::IsPostgreSQL && !(db::IsInteractive && &c == db::AppConnection.load())) {
        session::TServerCall unlock(&c, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETKEY"),
                                    session::TServerCall::Procedure);
        unlock.Text(0, CheieCredentiale(db::GetVS_sUser(&c), db::GetVS_UserID(&c))).Exec();
    }
    rec.CodServer = codServer;
    rec.UserID = db::GetVS_UserID(&c);
    rec.CodFirma = db::GetVS_FirmaCurenta(&c);
    rec.ct_semnatura = DefaultSemnatura();
    try {
        CitesteCredentialeMail(c, rec);
        if (rec.gUserName.isEmpty()) rec.gSemnatura = rec.ct_semnatura;
    } catch (const std::exception& e) {
        ui::TraceMsg(QStringLiteral("Get eMail credentials: "), MessageOf(e));
        if (db::IsInteractive)
            ui::MultiLangMsgDlg(QStringLiteral("Eroare"), QStringLiteral("Get eMail credentials"),
                                ui::DialogKind::Error, ui::TextAlignment::Center,
                                ui::DialogButton::Ok, ui::DialogButton::Ok);
    }
    if (db::IsPostgreSQL) {
        rec.gUserName = FromBase64(rec.gUserName);
        rec.gPassword = FromBase64(rec.gPassword);
        rec.gFromAddress = FromBase64(rec.gFromAddress);
    }
    ui::TraceMsg(QStringLiteral("Credentiale email"));
    ui::TraceMsg(QStringLiteral("   CodServer:"), QString::number(rec.CodServer));
    ui::TraceMsg(QStringLiteral("   UserID   :"), QString::number(rec.UserID));
    ui::TraceMsg(QStringLiteral("   CodFirma :"), QString::number(rec.CodFirma));
    ui::TraceMsg(QStringLiteral("-"), rec.gServerMail);
    ui::TraceMsg(QStringLiteral("-"), QString::number(rec.gPort));
    ui::TraceMsg(QStringLiteral("-"), rec.gFromAddress);
    ui::TraceMsg(QStringLiteral("-"), rec.gUserName);
    ui::TraceMsg(QStringLiteral("Auth-"), QString::number(rec.gAuthType));
    ui::TraceMsg(QStringLiteral("TLS-"), QString::number(rec.gUseTLS));
}

}  // namespace qox::crm
