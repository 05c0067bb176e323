#include "platform/net/OutsideCall.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace qox::net {

namespace {

std::atomic<std::uint64_t> abortGeneration{0};
thread_local bool serverThread = false;

// The IPv4 address of an IPv4 or IPv4-mapped IPv6 address, as a host-order number.
bool ipv4Of(const sockaddr* address, quint32& v4) {
    if (address->sa_family == AF_INET) {
        v4 = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return true;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a) || IN6_IS_ADDR_V4COMPAT(&a)) {
            v4 = quint32(a.s6_addr[12]) << 24 | quint32(a.s6_addr[13]) << 16 |
                 quint32(a.s6_addr[14]) << 8 | a.s6_addr[15];
            return true;
        }
    }
    return false;
}

bool publicV4(quint32 a) {
    struct Range {
        quint32 base, bits;
    };
    static const Range closed[] = {
        {0x00000000, 8},   {0x0A000000, 8},  {0x64400000, 10}, {0x7F000000, 8},
        {0xA9FE0000, 16},  {0xAC100000, 12}, {0xC0000000, 24}, {0xC0000200, 24},
        {0xC0A80000, 16},  {0xC6120000, 15}, {0xC6336400, 24}, {0xCB007100, 24},
        {0xE0000000, 4},   {0xF0000000, 4}};
    for (const Range& r : closed)
        if ((a >> (32 - r.bits)) == (r.base >> (32 - r.bits))) return false;
    return true;
}

QByteArray rawAddress(const sockaddr* address) {
    quint32 v4 = 0;
    if (ipv4Of(address, v4)) {
        const quint32 n = htonl(v4);
        return QByteArray(reinterpret_cast<const char*>(&n), 4);
    }
    if (address->sa_family == AF_INET6)
        return QByteArray(
            reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr),
            16);
    return {};
}

}  // namespace

void AbortRunningCalls() {
    ++abortGeneration;
}

void MarkServerThread() {
    serverThread = true;
}

AbortWatch::AbortWatch() : generation_(abortGeneration.load()), server_(serverThread) {}

bool AbortWatch::Aborted() const {
    return server_ && abortGeneration.load() != generation_;
}

QString AbortedCallMessage() {
    return QStringLiteral("Apelul a fost intrerupt: serverul se opreste");
}

bool IsPublicAddress(const sockaddr* address) {
    quint32 v4 = 0;
    if (ipv4Of(address, v4)) return publicV4(v4);
    if (address->sa_family != AF_INET6) return false;
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a) ||
        IN6_IS_ADDR_SITELOCAL(&a) || IN6_IS_ADDR_MULTICAST(&a))
        return false;
    if ((a.s6_addr[0] & 0xFE) == 0xFC) return false;  // unique local fc00::/7
    if (a.s6_addr[0] == 0x20 && a.s6_addr[1] == 0x01 && a.s6_addr[2] == 0x0D &&
        a.s6_addr[3] == 0xB8)
        return false;  // documentation 2001:db8::/32
    if (a.s6_addr[0] == 0x00 && a.s6_addr[1] == 0x64 && a.s6_addr[2] == 0xFF &&
        a.s6_addr[3] == 0x9B)
        return false;  // NAT64 64:ff9b::/96 reaches IPv4 addresses of any kind
    return (a.s6_addr[0] & 0xE0) == 0x20;  // global unicast 2000::/3
}

QString AddressText(const sockaddr* address) {
    char text[NI_MAXHOST] = {};
    const socklen_t length =
        address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return QString::fromLatin1(text);
}

AddressRule::AddressRule(const QString& hosts, QString refusalHint) : hint_(std::move(refusalHint)) {
    const QStringList names =
        hosts.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.trimmed().isEmpty()) continue;
        anyPublic_ = false;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(name.trimmed().toUtf8().constData(), nullptr, &hints, &found) != 0)
            continue;
        for (addrinfo* a = found; a; a = a->ai_next) allowed_.push_back(rawAddress(a->ai_addr));
        freeaddrinfo(found);
    }
}

bool AddressRule::Allows(const sockaddr* address) const {
    if (anyPublic_) return IsPublicAddress(address);
    const QByteArray raw = rawAddress(address);
    return !raw.isEmpty() && std::find(allowed_.begin(), allowed_.end(), raw) != allowed_.end();
}

QString AddressRule::Refusal(const QString& address) const {
    QString text = QStringLiteral("Adresa %1 nu este permisa").arg(address);
    if (!hint_.isEmpty()) text += QStringLiteral(" (") + hint_ + QLatin1Char(')');
    return text;
}

}  // namespace qox::net
