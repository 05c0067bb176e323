#include "peers/FakeExchange.h"

#include <chrono>
#include <thread>

namespace qox::test {

QList<QByteArray> FakeExchange::blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_;
}

void FakeExchange::serve(int fd) {
    ++connections_;
    QByteArray buffer, line;
    if (trickle) {
        while (!stopping_ && sendAll(fd, "x")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    if (flood || chatter) {
        const QByteArray piece = flood ? QByteArray(4096, 'x') : QByteArray("Response: Success\r\n");
        while (!stopping_ && sendAll(fd, piece)) {
        }
        return;
    }
    if (!silent) sendAll(fd, "Asterisk Call Manager/5.0.2\r\n");
    QList<QByteArray> block;
    while (readLine(fd, buffer, line)) {
        if (!line.isEmpty()) {
            block << line;
            continue;
        }
        if (block.isEmpty()) continue;
        {
            std::lock_guard lock(mutex_);
            blocks_ << block.join('\n');
        }
        const QByteArray action = block.first().toLower();
        block.clear();
        if (silent) continue;
        if (action == "action: login") {
            sendAll(fd, acceptLogin
                            ? "Response: Success\r\nMessage: Authentication accepted\r\n\r\n"
                            : "Response: Error\r\nMessage: Authentication failed\r\n\r\n");
        } else if (action == "action: smscommand") {
            sendAll(fd, commandSucceeds ? "Response: Follows\r\nPrivilege: Command\r\nSend SMS to "
                                          "0722 successfully\r\n--END COMMAND--\r\n\r\n"
                                        : "Response: Error\r\nMessage: Command output "
                                          "follows\r\nNo such GSM span\r\n--END COMMAND--\r\n\r\n");
        } else if (action == "action: logoff") {
            sendAll(fd, "Response: Goodbye\r\n\r\n");
            return;
        }
    }
}

}  // namespace qox::test
