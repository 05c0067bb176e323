#include "framework/session/PostgresAddress.h"

#include "framework/db/SqlDialect.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"

#include <QRegularExpression>

namespace qox::session {

namespace {
rtl::Guarded<PostgresAddress> current;
}  // namespace

PostgresAddress CurrentPostgresAddress() {
    return current.Get();
}

namespace {
const QString dbParamsFile = QStringLiteral("DBParams.ini");

QString AddressHost(const QString& address) {
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    return colon >= 0 ? address.left(colon) : address;
}
}  // namespace

bool IsAllowedDatabaseServer(const QString& host) {
    const QString wanted = host.trimmed();
    if (wanted.isEmpty()) return false;
    QStringList allowed =
        rtl::IniReadString("POSTGRESQL", "AllowedServers", "", dbParamsFile)
            .split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    if (allowed.isEmpty()) {
        const QString key = rtl::IniReadString("POSTGRESQL", "ServerName", "?", dbParamsFile);
        allowed << AddressHost(rtl::IniReadString("POSTGRESQL", key, "", dbParamsFile));
    }
    for (const QString& entry : allowed)
        if (!entry.trimmed().isEmpty() && entry.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ReadDBParams() {
    const QString& file = dbParamsFile;
    db::ReadDialectFromDBParams();
    if (!db::IsPostgreSQL) return true;
    PostgresAddress address;
    address.PGServerNameKey = rtl::IniReadString("POSTGRESQL", "ServerName", "?", file);
    address.PGServerAddress = rtl::IniReadString("POSTGRESQL", address.PGServerNameKey, "?", file);
    if (address.PGServerAddress == QLatin1String("?")) return false;
    const qsizetype colon = address.PGServerAddress.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        address.PGServerPort = address.PGServerAddress.mid(colon + 1);
        address.PGServerAddress.truncate(colon);
    }
    current.Set(address);
    return true;
}

}  // namespace qox::session
