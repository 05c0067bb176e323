// A local stand-in for the telephone exchange's manager interface: greets, answers a login and
// an SMS command with the exchange's lines, and records every action block it received. It can
// also misbehave: say nothing, stream bytes without a line end, or talk lines without end.
#pragma once

#include "peers/TcpPeer.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <mutex>

namespace qox::test {

class FakeExchange : public TcpPeer {
public:
    explicit FakeExchange(int port = 0, quint32 address = 0x7F000001) : TcpPeer(port, address) {}
    ~FakeExchange() override { shutdown(); }
    bool acceptLogin = true;
    bool commandSucceeds = true;
    bool silent = false;               // says nothing at all
    bool flood = false;                // sends bytes without a line feed until the client leaves
    bool chatter = false;              // sends "Response: Success" lines until the client leaves
    bool trickle = false;              // sends one byte every 20 ms, never a line feed
    int connections() const { return connections_; }
    QList<QByteArray> blocks() const;  // each action block as received, lines joined by "\n"

protected:
    void serve(int fd) override;

private:
    mutable std::mutex mutex_;
    QList<QByteArray> blocks_;
    std::atomic<int> connections_{0};
};

}  // namespace qox::test
