// A local stand-in for the telephone exchange's manager interface: greets, answers a login and
// an SMS command with the exchange's lines, and records every action block it received.
#pragma once

#include "peers/TcpPeer.h"

#include <QByteArray>
#include <QList>
#include <mutex>

namespace qox::test {

class FakeExchange : public TcpPeer {
public:
    ~FakeExchange() override { shutdown(); }
    bool acceptLogin = true;
    bool commandSucceeds = true;
    bool silent = false;               // says nothing at all
    QList<QByteArray> blocks() const;  // each action block as received, lines joined by "\n"

protected:
    void serve(int fd) override;

private:
    mutable std::mutex mutex_;
    QList<QByteArray> blocks_;
};

}  // namespace qox::test
