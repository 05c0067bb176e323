// The mail settings of a job or alert run: the run's user's settings on the company's default
// mail server, checked (server, sender address and login are required), and the mail sender
// filled from them. The sender's name is the company's name of the run's session.
#pragma once

#include "crm/CredentialeEmail.h"

#include <QStringList>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::server {

class TSendMail;

// Reads the settings of the connection's user and company; false, with one line per missing
// setting added to `erori`, when the server, the sender address or the login is empty.
bool GetCredentialeMail(db::TQormSQLConnection& connection, QStringList& erori,
                        crm::TRecMail& credentiale);

// The sender's server, port, addresses, login, signature, authentication, TLS and OAuth2 fields.
void CompleteazaExpeditor(TSendMail& sender, const crm::TRecMail& credentiale,
                          const QString& fromName);

}  // namespace qox::server
