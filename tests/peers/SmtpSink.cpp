#include "peers/SmtpSink.h"

namespace qox::test {

std::vector<ReceivedMail> SmtpSink::mails() const {
    std::lock_guard lock(mailsMutex_);
    return mails_;
}

void SmtpSink::serve(int fd) {
    QByteArray buffer, line;
    ReceivedMail mail;
    auto reply = [fd](const char* text) { return sendAll(fd, QByteArray(text) + "\r\n"); };
    auto checkPassword = [&]() {
        return acceptedPassword.isEmpty() || mail.password == acceptedPassword;
    };
    if (!reply("220 sink.local ESMTP ready")) return;
    while (readLine(fd, buffer, line)) {
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            sendAll(fd,
                    "250-sink.local\r\n250-AUTH LOGIN PLAIN XOAUTH2\r\n250-8BITMIME\r\n250 SIZE "
                    "100000000\r\n");
        } else if (upper.startsWith("AUTH LOGIN")) {
            mail.mechanism = "LOGIN";
            QByteArray user = line.mid(11).trimmed();
            if (user.isEmpty()) {
                reply("334 VXNlcm5hbWU6");
                if (!readLine(fd, buffer, user)) return;
            }
            mail.user = QString::fromUtf8(QByteArray::fromBase64(user));
            reply("334 UGFzc3dvcmQ6");
            QByteArray password;
            if (!readLine(fd, buffer, password)) return;
            mail.password = QString::fromUtf8(QByteArray::fromBase64(password));
            reply(checkPassword() ? "235 2.7.0 Authentication successful"
                                  : "535 5.7.8 Authentication credentials invalid");
        } else if (upper.startsWith("AUTH PLAIN")) {
            mail.mechanism = "PLAIN";
            QByteArray response = line.mid(11).trimmed();
            if (response.isEmpty()) {
                reply("334 ");
                if (!readLine(fd, buffer, response)) return;
            }
            const QList<QByteArray> parts = QByteArray::fromBase64(response).split('\0');
            mail.user = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString();
            mail.password = parts.size() > 2 ? QString::fromUtf8(parts[2]) : QString();
            reply(checkPassword() ? "235 2.7.0 Authentication successful"
                                  : "535 5.7.8 Authentication credentials invalid");
        } else if (upper.startsWith("AUTH XOAUTH2")) {
            mail.mechanism = "XOAUTH2";
            QByteArray response = line.mid(13).trimmed();
            if (response.isEmpty()) {
                reply("334 ");
                if (!readLine(fd, buffer, response)) return;
            }
            mail.xoauth2 = QByteArray::fromBase64(response);
            reply("235 2.7.0 Accepted");
        } else if (upper.startsWith("MAIL FROM:")) {
            const QByteArray from = line.mid(10).trimmed();
            mail.mailFrom = QString::fromUtf8(from.mid(1, from.indexOf('>') - 1));
            reply("250 2.1.0 Ok");
        } else if (upper.startsWith("RCPT TO:")) {
            if (refuseRecipients) {
                reply("550 5.1.1 Mailbox unavailable");
                continue;
            }
            mail.recipients << QString::fromUtf8(line.mid(8).trimmed()).remove('<').remove('>');
            reply("250 2.1.5 Ok");
        } else if (upper == "DATA") {
            reply("354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            QByteArray dataLine;
            while (readLine(fd, buffer, dataLine) && dataLine != ".") {
                if (dataLine.startsWith("..")) dataLine.remove(0, 1);
                data += dataLine + "\r\n";
            }
            mail.data = data;
            {
                std::lock_guard lock(mailsMutex_);
                mails_.push_back(mail);
            }
            reply("250 2.0.0 Ok: queued");
        } else if (upper == "QUIT") {
            reply("221 2.0.0 Bye");
            return;
        } else if (upper == "RSET" || upper == "NOOP") {
            reply("250 Ok");
        } else {
            reply("502 5.5.2 Command not recognized");
        }
    }
}

}  // namespace qox::test
