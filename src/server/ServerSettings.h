// The settings of QoxWebServer.ini, section "Configurari", read at every start of the server and
// read by the methods and senders while it runs (they are written only when it starts). Besides
// the port and the mail limits they hold the SMS providers' addresses, the upload file and the
// bounds that keep the server safe on an open network (what a request may attach, which
// addresses outside calls may reach, how long they may take, how many run at once, the log's
// size). Each setting's name in the file is the member's name.
#pragma once

#include <QString>
#include <map>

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

    // Files a SendMail request may attach: folders separated by ";" (relative ones in the
    // program folder), at most this many files of at most this many megabytes together.
    QString AttachmentFolders = QStringLiteral("Attachments;data");
    int MaxAttachments = 20;
    int MaxAttachmentsMB = 25;
    // Exported tables stay in "Attachments" after their mail went (otherwise deleted).
    bool KeepExportedAttachments = false;
    // Schemas besides the company schemas whose tables "AttachTable" may send, separated by ";".
    QString AttachTableSchemas;

    // Outside calls: connect and whole-call time-outs in seconds (HTTP services, token
    // endpoints), the whole SMTP dialogue, and how many may run at once per method.
    int ConnectTimeout = 15;
    int CallTimeout = 30;
    int MailTimeout = 120;
    int MaxOutsideCalls = 8;
    // Keys "MaxOutsideCalls_" + method name override it for one method (names in lower case).
    std::map<QString, int> MaxOutsideCallsOf;
    int MaxOutsideCallsTotal = 24;  // all methods together; below the 32 workers
    // Hosts the VAT-payer query and the OAuth2 token request may reach, separated by ";".
    // Empty: any host whose addresses are public (no loopback, private or link-local ones).
    QString PlatitorTVAHosts;
    QString OAuth2Hosts;

    // Connections: at most this many open from one client address; the request head must come
    // whole within this many seconds.
    int MaxConnectionsPerClient = 64;
    int RequestHeadTimeout = 10;

    // The log file (log/QoxWebServer.log) is rotated at this size, keeping this many files.
    int LogFileMB = 10;
    int LogFiles = 10;
    // The company database of VerificariNMVS on PostgreSQL: port and database on the host that
    // the request names.
    QString NMVSPortPostgres = QStringLiteral("5432");
    QString NMVSBazaPostgres = QStringLiteral("postgres");
};

// Reads QoxWebServer.ini of the program folder when it exists, into the process-wide settings,
// and sets IsPostgreSQL from its "Postgres" key; returns the port. A missing file changes
// nothing and gives "8085".
QString CitesteSetari();

ServerSettings CurrentServerSettings();
// The limit of concurrent outside calls for one method (name matched without regard to case).
int MaxOutsideCallsFor(const ServerSettings& settings, const QString& method);
void SetServerSettings(const ServerSettings& settings);

// The server port text of the last start ("8085" before any).
QString ServerPortText();
void SetServerPortText(const QString& port);

int GetDelaySendMail();
int GetMaxNumarMail();
QString GetPrinDispozitiv();

}  // namespace qox::server
