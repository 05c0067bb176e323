// The settings of QoxWebServer.ini, section "Configurari", read at every start of the server and
// read by the methods and senders while it runs (they are written only when it starts). Besides
// the port and the mail limits they hold the SMS providers' addresses and the upload file.
#pragma once

#include <QString>

namespace qox::server {

struct ServerSettings {
    QString Port = QStringLiteral("8085");
    int DelaySendMail = 1;
    int MaxNumarMail = 100;
    QString PrinDispozitiv;
    QString UrlNotifica;  // base address with scheme; the paths are fixed by the senders
    QString UrlAdvert;
    QString UrlOrange;
    QString NotificaTimestamp;  // the Notifica account's ten-digit time stamp
    QString FisierUpload = QStringLiteral("data/upload.pdf");  // relative to the program folder
    // PEM file of the certificates the mail sender trusts for SMTP servers over TLS; empty: the
    // system's certificate store. Certificates are verified either way.
    QString MailCAFile;
};

// Reads QoxWebServer.ini of the program folder when it exists, into the process-wide settings,
// and sets IsPostgreSQL from its "Postgres" key; returns the port. A missing file changes
// nothing and gives "8085".
QString CitesteSetari();

ServerSettings CurrentServerSettings();
void SetServerSettings(const ServerSettings& settings);

// The server port text of the last start ("8085" before any).
QString ServerPortText();
void SetServerPortText(const QString& port);

int GetDelaySendMail();
int GetMaxNumarMail();
QString GetPrinDispozitiv();

}  // namespace qox::server
