#include "platform/net/TcpClient.h"

#include "platform/rtl/Exceptions.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qox::net {

namespace {
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

TcpClient::~TcpClient() {
    close();
}

void TcpClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

void TcpClient::connectTo(const QString& host, int port, int timeoutMs) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    const int status = getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found);
    if (status != 0)
        throw Error(
            QStringLiteral("%1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(status))));
    QString lastError;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            result = poll(&p, 1, timeoutMs);
            if (result == 0) {
                lastError = QStringLiteral("Connect timed out");
                ::close(fd);
                continue;
            }
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (result < 0 || error != 0) {
                lastError = systemError(error ? error : errno);
                ::close(fd);
                continue;
            }
        } else if (result != 0) {
            lastError = systemError(errno);
            ::close(fd);
            continue;
        }
        fd_ = fd;
        break;
    }
    freeaddrinfo(found);
    if (fd_ < 0) throw Error(lastError.isEmpty() ? QStringLiteral("Connect failed") : lastError);
}

void TcpClient::write(const QByteArray& data) {
    if (fd_ < 0) throw Error(QStringLiteral("Not connected"));
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd_, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd p{fd_, POLLOUT, 0};
                if (poll(&p, 1, 10000) <= 0) throw Error(QStringLiteral("Write timed out"));
                continue;
            }
            if (errno == EINTR) continue;
            throw Error(systemError(errno));
        }
        sent += n;
    }
}

std::optional<QByteArray> TcpClient::readLine(int timeoutMs) {
    if (fd_ < 0) throw Error(QStringLiteral("Not connected"));
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            QByteArray line = buffer_.left(end);
            buffer_.remove(0, end + 1);
            return line;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready == 0) return std::nullopt;
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw Error(systemError(errno));
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n == 0) throw Error(QStringLiteral("Connection closed gracefully."));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            throw Error(systemError(errno));
        }
        buffer_.append(chunk, n);
    }
}

}  // namespace qox::net
