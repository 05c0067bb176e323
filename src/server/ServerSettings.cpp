#include "server/ServerSettings.h"

#include "framework/db/SqlDialect.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/NMVS.h"

#include <QFile>

namespace qox::server {

namespace {
rtl::Guarded<ServerSettings> current;
rtl::Guarded<QString> portText{QStringLiteral("8085")};

int integerOrZero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
}  // namespace

QString CitesteSetari() {
    const QString fileName = rtl::ProgramFilePath(QStringLiteral("QoxWebServer.ini"));
    if (!QFile::exists(fileName)) return QStringLiteral("8085");
    const rtl::IniFile ini = rtl::OpenMemIniFile(QStringLiteral("QoxWebServer"));
    const QString section = QStringLiteral("Configurari");
    ServerSettings s;
    s.Port = ini.ReadString(section, "Port", "8085");
    db::SetDialectFromSetting(ini.ReadString(section, "Postgres", "0"));
    s.DelaySendMail = integerOrZero(ini.ReadString(section, "DelaySendMail", "1"));
    s.MaxNumarMail = integerOrZero(ini.ReadString(section, "MaxNumarMail", "100"));
    s.PrinDispozitiv = ini.ReadString(section, "PrinDispozitiv", "");
    s.UrlNotifica = ini.ReadString(section, "UrlNotifica", "");
    s.UrlAdvert = ini.ReadString(section, "UrlAdvert", "");
    s.UrlOrange = ini.ReadString(section, "UrlOrange", "");
    s.NotificaTimestamp = ini.ReadString(section, "NotificaTimestamp", "");
    s.FisierUpload = ini.ReadString(section, "FisierUpload", "data/upload.pdf");
    s.MailCAFile = ini.ReadString(section, "MailCAFile", "");
    auto number = [&](const char* key, int& value, int lowest) {
        bool ok = false;
        const int read = ini.ReadString(section, key, QString()).trimmed().toInt(&ok);
        if (ok) value = std::max(read, lowest);
    };
    s.AttachmentFolders = ini.ReadString(section, "AttachmentFolders", s.AttachmentFolders);
    number("MaxAttachments", s.MaxAttachments, 0);
    number("MaxAttachmentsMB", s.MaxAttachmentsMB, 0);
    s.KeepExportedAttachments = ini.ReadString(section, "KeepExportedAttachments", "0").trimmed() ==
                                QLatin1String("1");
    s.AttachTableSchemas = ini.ReadString(section, "AttachTableSchemas", "");
    number("ConnectTimeout", s.ConnectTimeout, 1);
    number("CallTimeout", s.CallTimeout, 1);
    number("MailTimeout", s.MailTimeout, 1);
    number("MaxOutsideCalls", s.MaxOutsideCalls, 1);
    number("MaxOutsideCallsTotal", s.MaxOutsideCallsTotal, 1);
    const QString prefix = QStringLiteral("maxoutsidecalls_");
    for (const auto& [key, value] : ini.ReadSectionValues(section)) {
        bool ok = false;
        const int limit = value.trimmed().toInt(&ok);
        if (key.toLower().startsWith(prefix) && ok)
            s.MaxOutsideCallsOf[key.toLower().mid(prefix.size())] = std::max(limit, 1);
    }
    s.PlatitorTVAHosts = ini.ReadString(section, "PlatitorTVAHosts", "");
    s.OAuth2Hosts = ini.ReadString(section, "OAuth2Hosts", "");
    number("MaxConnectionsPerClient", s.MaxConnectionsPerClient, 1);
    number("RequestHeadTimeout", s.RequestHeadTimeout, 1);
    number("LogFileMB", s.LogFileMB, 1);
    number("LogFiles", s.LogFiles, 1);
    s.NMVSPortPostgres = ini.ReadString(section, "NMVSPortPostgres", s.NMVSPortPostgres);
    s.NMVSBazaPostgres = ini.ReadString(section, "NMVSBazaPostgres", s.NMVSBazaPostgres);
    ReadNMVSHubSettings(ini, section);
    SetServerSettings(s);
    return s.Port;
}

int MaxOutsideCallsFor(const ServerSettings& settings, const QString& method) {
    const auto found = settings.MaxOutsideCallsOf.find(method.toLower());
    return found != settings.MaxOutsideCallsOf.end() ? found->second : settings.MaxOutsideCalls;
}

ServerSettings CurrentServerSettings() {
    return current.Get();
}

void SetServerSettings(const ServerSettings& settings) {
    current.Set(settings);
}

QString ServerPortText() {
    return portText.Get();
}

void SetServerPortText(const QString& port) {
    portText.Set(port);
}

int GetDelaySendMail() {
    return CurrentServerSettings().DelaySendMail;
}
int GetMaxNumarMail() {
    return CurrentServerSettings().MaxNumarMail;
}
QString GetPrinDispozitiv() {
    return CurrentServerSettings().PrinDispozitiv;
}

}  // namespace qox::server
