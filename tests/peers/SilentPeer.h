// A peer that accepts connections, reads what comes and never answers: a host that hangs.
#pragma once

#include "peers/TcpPeer.h"

#include <atomic>

namespace qox::test {

class SilentPeer : public TcpPeer {
public:
    ~SilentPeer() override { shutdown(); }
    int connections() const { return connections_; }

protected:
    void serve(int fd) override;

private:
    std::atomic<int> connections_{0};
};

}  // namespace qox::test
