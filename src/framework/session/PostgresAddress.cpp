#include "framework/session/PostgresAddress.h"

#include "framework/db/SqlDialect.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"

#include <QRegularExpression>

#include <netdb.h>
#include <sys/socket.h>

namespace qox::session {

namespace {
rtl::Guarded<PostgresAddress> current;
}  // namespace

PostgresAddress CurrentPostgresAddress() {
    return current.Get();
}

namespace {
const QString dbParamsFile = QStringLiteral("DBParams.ini");

struct HostPort {
    QString host, port;
};

// "host", "host:port", "[v6]" or "[v6]:port"; a text with more than one ":" and no brackets is
// an IPv6 address without a port.
HostPort SplitHostPort(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) return {t, {}};
        const QString rest = t.mid(close + 1);
        return {t.mid(1, close - 1), rest.startsWith(QLatin1Char(':')) ? rest.mid(1) : QString()};
    }
    if (t.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        return {t.left(colon), t.mid(colon + 1)};
    }
    return {t, {}};
}

QString PortOrDefault(const QString& port) {
    return port.trimmed().isEmpty() ? QStringLiteral("5432") : port.trimmed();
}

// The numeric addresses of a host, for the stream sockets a database connection uses.
QStringList Resolve(const QString& host) {
    QStringList addresses;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0) return addresses;
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0,
                        NI_NUMERICHOST) == 0 &&
            !addresses.contains(QString::fromLatin1(text)))
            addresses << QString::fromLatin1(text);
    }
    freeaddrinfo(found);
    return addresses;
}
}  // namespace

QString AllowedDatabaseServer(const QString& host, const QString& port) {
    const QString wanted = host.trimmed();
    if (wanted.isEmpty()) return {};
    const QString wantedPort = PortOrDefault(port);
    const QString key = rtl::IniReadString("POSTGRESQL", "ServerName", "?", dbParamsFile);
    const HostPort address =
        SplitHostPort(rtl::IniReadString("POSTGRESQL", key, "", dbParamsFile));
    QStringList allowed =
        rtl::IniReadString("POSTGRESQL", "AllowedServers", "", dbParamsFile)
            .split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts);
    if (allowed.isEmpty()) allowed << rtl::IniReadString("POSTGRESQL", key, "", dbParamsFile);
    QStringList allowedAddresses;
    for (const QString& text : allowed) {
        const HostPort entry = SplitHostPort(text);
        if (entry.host.isEmpty()) continue;
        const QString entryPort = entry.port.isEmpty() ? PortOrDefault(address.port) : entry.port;
        if (entryPort != wantedPort) continue;
        allowedAddresses << Resolve(entry.host);
    }
    for (const QString& candidate : Resolve(wanted))
        if (allowedAddresses.contains(candidate)) return candidate;
    return {};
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
