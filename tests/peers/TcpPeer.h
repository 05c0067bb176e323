// Base of the local test peers: listens on 127.0.0.1 on a free port and serves each accepted
// connection in a thread of its own until the peer is destroyed.
#pragma once

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace qox::test {

class TcpPeer {
public:
    // On 127.0.0.1, or another loopback address (host order); port 0: a free one.
    explicit TcpPeer(int port = 0, quint32 address = 0x7F000001);
    virtual ~TcpPeer();
    int port() const { return port_; }

protected:
    // Serves one connection; returns when the dialogue ends. Called in the connection's thread.
    virtual void serve(int fd) = 0;
    // Stops accepting and joins the threads; derived destructors call it first.
    void shutdown();

    static bool sendAll(int fd, const QByteArray& data);
    // One line without CR LF; false when the peer closed or the peer is shutting down.
    bool readLine(int fd, QByteArray& buffer, QByteArray& line);

    std::atomic<bool> stopping_{false};

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<int> fds_;
};

}  // namespace qox::test
