// A plain blocking TCP client for line dialogues (the telephone exchange's manager interface):
// connect with a time-out, write bytes, read one line with a time-out. Failures throw qox::Error.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qox::net {

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void connectTo(const QString& host, int port, int timeoutMs);
    void write(const QByteArray& data);
    // The next line without its line feed; nothing when no whole line came within the time-out.
    // Throws when the peer closed the connection and no whole line is left.
    std::optional<QByteArray> readLine(int timeoutMs);
    void close();

private:
    int fd_ = -1;
    QByteArray buffer_;
};

}  // namespace qox::net
