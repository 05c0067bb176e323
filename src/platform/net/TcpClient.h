// A plain blocking TCP client for line dialogues (the telephone exchange's manager interface):
// connect with a time-out, write bytes, read one line with a time-out and a length limit.
// A stop of the server (AbortRunningCalls) ends it. Failures throw qox::Error.
#pragma once

#include "platform/net/OutsideCall.h"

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
    // The next line without its line feed; nothing when no whole line came within the time-out,
    // however much else came. Throws when the peer closed the connection and no whole line is
    // left, or when more than maxLine bytes came without a line feed.
    std::optional<QByteArray> readLine(int timeoutMs, qsizetype maxLine = 4096);
    void close();

private:
    int fd_ = -1;
    QByteArray buffer_;
    AbortWatch abort_;
};

}  // namespace qox::net
