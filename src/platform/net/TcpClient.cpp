#include "platform/net/TcpClient.h"

#include "platform/rtl/Exceptions.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
    abort_ = AbortWatch();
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd_, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (abort_.Aborted()) throw Error(AbortedCallMessage());
                if (std::chrono::steady_clock::now() > deadline)
                    throw Error(QStringLiteral("Write timed out"));
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            if (errno == EINTR) continue;
            throw Error(systemError(errno));
        }
        sent += n;
    }
}

std::optional<QByteArray> TcpClient::readLine(int timeoutMs, qsizetype maxLine) {
    if (fd_ < 0) throw Error(QStringLiteral("Not connected"));
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            if (end > maxLine) throw Error(QStringLiteral("Linie mai lunga de %1 octeti").arg(maxLine));
            QByteArray line = buffer_.left(end);
            buffer_.remove(0, end + 1);
            return line;
        }
        if (buffer_.size() > maxLine)
            throw Error(QStringLiteral("Linie mai lunga de %1 octeti").arg(maxLine));
        if (abort_.Aborted()) throw Error(AbortedCallMessage());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        // Short waits, so that a stop of the server is seen soon.
        const int ready = poll(&p, 1, int(std::min<qint64>(left.count(), 100)));
        if (ready == 0) continue;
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
