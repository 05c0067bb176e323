// What every call to an outside service shares: made in a thread of the server, it ends early
// when the server stops (a call notes the abort generation when it starts and gives up once
// AbortRunningCalls has moved it on), and it may be held to certain addresses (AddressRule), checked on the address actually
// connected to, so neither a redirect nor a second resolution of the name can slip past.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct sockaddr;

namespace qox::net {

// Ends the outside calls (HTTP, SMTP, TCP dialogues) that threads of the server are making
// now; later calls go on.
void AbortRunningCalls();
// Makes the calling thread one of the server's: the HTTP server's workers, and the thread that
// starts the server (where jobs and alerts run). Calls of other threads are never aborted.
void MarkServerThread();

class AbortWatch {
public:
    AbortWatch();
    bool Aborted() const;

private:
    std::uint64_t generation_;
    bool server_;
};

// The error text of a call ended by AbortRunningCalls.
QString AbortedCallMessage();

// Loopback, private, link-local, shared, multicast, unspecified and reserved addresses (IPv4,
// IPv6 and IPv4 in IPv6) are not public.
bool IsPublicAddress(const sockaddr* address);
QString AddressText(const sockaddr* address);

// Thrown by a call whose every address the rule refused: nothing was sent.
class AddressRefused : public Error {
public:
    using Error::Error;
};

class AddressRule {
public:
    // `hosts`: names or addresses separated by ";" or ",", resolved now. Empty: any public
    // address. Otherwise exactly the addresses of those hosts, public or not.
    explicit AddressRule(const QString& hosts, QString refusalHint = {});
    bool Allows(const sockaddr* address) const;
    // "Adresa A nu este permisa" and the hint.
    QString Refusal(const QString& address) const;

private:
    bool anyPublic_ = true;
    std::vector<QByteArray> allowed_;  // the raw address bytes (4 or 16)
    QString hint_;
};

}  // namespace qox::net
