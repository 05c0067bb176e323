// The mail settings of one user in one company: `TRecMail` carries the SMTP host and port, the
// login, the sender address, the domain, the authentication and TLS modes, the signature and the
// OAuth2 client settings; `GetCredentialeEmail` fills it for a connection from the
// administration schema (QORMADMIN.PKG_USERFIRME.GET_USER_CREDENTIAL_FULL_EXT). The password,
// the client secret and the refresh token are secrets: no trace line or log shows them.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::crm {

struct TRecMail {
    qint64 CodServer = 0;  // 0: the company's default mail server
    qint64 CodFirma = 0;
    qint64 UserID = 0;
    QString gUserName;
    QString gPassword;
    qint64 gPort = 0;
    QString gServerMail;
    QString gFromAddress;
    QString gDomain;
    int gAuthType = 0;  // 0 none, 1 the client's login, 2 SASL
    int gUseTLS = 0;    // 0 none, 1 explicit when offered, 2 implicit, 3 explicit required
    QString ct_semnatura;  // the default signature (HTML)
    QString gSemnatura;    // the signature appended to every mail (HTML)
    QString gRefreshToken;
    int goAuth2 = 0;
    QString gClientID;
    QString gClientSecret;
    QString gAuthEndPoint;
    QString gAccesTokenEndPoint;
    QString gLogOutEndPoint;
    QString gScopes;
};

// Fills `rec` for the connection's user and company and the mail server `codServer` (0: the
// company's default). On PostgreSQL the login, password and sender address come in Base64 and
// are decoded. A failure of the read leaves what was read (shown as "Eroare" in a program with
// a user interface); missing values are the callers' to refuse.
void GetCredentialeEmail(db::TQormSQLConnection* connection, qint64 codServer, TRecMail& rec);

// The default signature: a rule and a one-cell table with the publisher's link (DBParams.ini,
// section "MAIL", keys "SemnaturaLink" and "SemnaturaText").
QString DefaultSemnatura();

// The unlock key sent to the package on Oracle before the read: the session user's name in
// upper case, the installation's key word (DBParams.ini, section "MAIL", key "CuvantCheie"),
// the user id and the name again.
QString CheieCredentiale(const QString& user, qint64 userId);

}  // namespace qox::crm
