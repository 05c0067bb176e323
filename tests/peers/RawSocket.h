// A raw client socket on 127.0.0.1 for the tests that send what a normal client never would.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>

namespace qox::test {

struct RawSocket {
    int fd = -1;
    explicit RawSocket(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~RawSocket() { ::close(fd); }
    void send(const QByteArray& data) {
        ::send(fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
    }
    // Everything until the peer closes (or nothing more comes for a long while).
    QByteArray readAll() {
        QByteArray all;
        char chunk[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return all;
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return all;
            all.append(chunk, n);
        }
    }
};

}  // namespace qox::test
