#include "server/ServerSettings.h"

#include "framework/db/SqlDialect.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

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
    SetServerSettings(s);
    return s.Port;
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
