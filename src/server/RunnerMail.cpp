#include "server/RunnerMail.h"

#include "framework/db/QormSQLConnection.h"
#include "server/SendMail.h"

#include <algorithm>

namespace qox::server {

bool GetCredentialeMail(db::TQormSQLConnection& connection, QStringList& erori,
                        crm::TRecMail& credentiale) {
    credentiale = crm::TRecMail{};
    credentiale.UserID = connection.VS.g_UserID;
    credentiale.CodFirma = connection.VS.g_FirmaCurenta;
    crm::GetCredentialeEmail(&connection, 0, credentiale);
    bool ok = true;
    if (credentiale.gServerMail.isEmpty()) {
        erori << QStringLiteral("Nu ai setat parametrul  ServerMail ");
        ok = false;
    }
    if (credentiale.gFromAddress.isEmpty()) {
        erori << QStringLiteral("Nu ai setat parametrul FromAddress ");
        ok = false;
    }
    if (credentiale.gUserName.isEmpty()) {
        erori << QStringLiteral("Nu ai setat parametrul UserName");
        ok = false;
    }
    return ok;
}

void CompleteazaExpeditor(TSendMail& sender, const crm::TRecMail& c, const QString& fromName) {
    sender.SM_ServerMail = c.gServerMail;
    sender.SM_PortServer = int(std::clamp<qint64>(c.gPort, -1, 65536));  // refused by the sender
    sender.SM_FromAddress = c.gFromAddress;
    sender.SM_FromName = fromName;
    sender.SM_Domain = c.gDomain;
    sender.SM_UserName = c.gUserName;
    sender.SM_Password = c.gPassword;
    sender.SM_Semnatura = c.gSemnatura;
    sender.SM_AuthType = c.gAuthType;
    sender.SM_UseTLS = c.gUseTLS;
    sender.SM_OAuth2 = c.goAuth2;
    sender.SM_ClientID = c.gClientID;
    sender.SM_ClientSecret = c.gClientSecret;
    sender.SM_RefreshToken = c.gRefreshToken;
    sender.SM_AccessTokenEndpoint = c.gAccesTokenEndPoint;
    sender.SM_PasswordEncrypted = false;
}

}  // namespace qox::server
