// One HTML mail through an SMTP server. The caller fills the public fields and calls
// DoSendMail, which answers whether the server accepted the mail and leaves the reason of a
// failure in _ErrorMail. Authentication by user name and password, or by an OAuth2 access token
// (XOAUTH2) fetched from the refresh token just before connecting; the numeric settings keep
// their meaning (AuthType 0 none, 1 login, 2 SASL; UseTLS 0 none, 1 explicit, 2 implicit,
// 3 explicit required; server certificates verified against the MailCAFile setting or the
// system store; other values fail the mail). Addresses are parsed: the envelope gets the bare
// address, the header the display name. Attached files are read and encoded while the message
// is sent, never held whole. Errors after the connection other than a refusing reply are raised.
// Given a company connection, the mail and its attachments are also written to the session's
// work tables TMP_MAILURI and TMP_MAILURI1 and handed to PKG_MAIL_UTILS.PostRecord_mail.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::server {

class TSendMail {
public:
    QString _ErrorMail;
    QString SM_ServerMail;
    QString SM_Message;
    QString SM_Semnatura;  // plain text, lines separated by CR LF
    QString SM_FromAddress;
    QString SM_FromName;
    QString SM_AttachMents;  // paths separated by ";"
    QString SM_ToAddress;    // addresses separated by ";"
    QString SM_UserName;
    QString SM_Password;
    QString SM_Domain;
    QString SM_Subject;
    QString SM_ClientID;
    QString SM_ClientSecret;
    QString SM_RefreshToken;
    QString SM_AccessTokenEndpoint;
    int SM_AuthType = 0;
    int SM_UseTLS = 0;
    int SM_OAuth2 = 0;
    bool SM_PasswordEncrypted = false;
    int SM_PortServer = 0;
    db::TQormSQLConnection* SM_Connection = nullptr;  // not owned; none: nothing is recorded

    bool DoSendMail(db::TQormSQLConnection* aConnection = nullptr);

    // The pieces of the message, for the sender and its tests.
    static QStringList SplitRecipients(const QString& addresses);
    QString MessageIdDomain() const;
    // Why the fields cannot make a mail (an unknown UseTLS or AuthType value, an address that
    // is none); empty when they can.
    QString Refusal() const;
    // The message as it is sent: headers and text, then each existing file of SM_AttachMents
    // read and encoded piece by piece.
    class MessageStream;
    std::unique_ptr<MessageStream> BuildMessage(const QString& messageId) const;
    // The whole message at once (tests).
    QByteArray MessageText(const QString& messageId) const;

private:
    bool ConnectAndSend(MessageStream& message);
    bool FetchAccessToken(QString& token);
};

// Quoted-printable text of UTF-8 bytes, CR LF line ends kept as hard breaks.
QByteArray QuotedPrintable(const QByteArray& data);

}  // namespace qox::server
