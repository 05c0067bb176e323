#include "peers/SmtpSink.h"

#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

namespace qox::test {

namespace {

// One connection, in clear or over TLS once `ssl` is set.
struct Channel {
    int fd;
    SSL* ssl = nullptr;
    QByteArray buffer;
    ~Channel() { SSL_free(ssl); }
};

}  // namespace

SmtpSink::SmtpSink(Tls tls) : tls_(tls) {
    if (tls_ != Tls::None) identity_ = std::make_unique<TlsIdentity>();
}

std::vector<ReceivedMail> SmtpSink::mails() const {
    std::lock_guard lock(mailsMutex_);
    return mails_;
}

QList<QByteArray> SmtpSink::commands() const {
    std::lock_guard lock(mailsMutex_);
    return commands_;
}

QString SmtpSink::certificateFile() const {
    return identity_ ? identity_->certificateFile() : QString();
}

void SmtpSink::serve(int fd) {
    Channel channel{fd};
    auto send = [&](const QByteArray& data) {
        if (!channel.ssl) return sendAll(fd, data);
        return SSL_write(channel.ssl, data.constData(), int(data.size())) == int(data.size());
    };
    auto readLine = [&](QByteArray& line) {
        if (!channel.ssl) return TcpPeer::readLine(fd, channel.buffer, line);
        for (;;) {
            const qsizetype end = channel.buffer.indexOf('\n');
            if (end >= 0) {
                line = channel.buffer.left(end);
                if (line.endsWith('\r')) line.chop(1);
                channel.buffer.remove(0, end + 1);
                return true;
            }
            if (stopping_) return false;
            if (SSL_pending(channel.ssl) == 0) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0) continue;
            }
            char chunk[65536];
            const int n = SSL_read(channel.ssl, chunk, sizeof chunk);
            if (n <= 0) {
                if (SSL_get_error(channel.ssl, n) == SSL_ERROR_WANT_READ) continue;
                return false;
            }
            channel.buffer.append(chunk, n);
        }
    };
    auto reply = [&](const char* text) { return send(QByteArray(text) + "\r\n"); };

    ReceivedMail mail;
    bool authInClear = false;
    auto checkPassword = [&]() {
        return acceptedPassword.isEmpty() || mail.password == acceptedPassword;
    };
    if (tls_ == Tls::Implicit && !(channel.ssl = identity_->accept(fd))) return;
    if (!reply("220 sink.local ESMTP ready")) return;
    QByteArray line;
    while (readLine(line)) {
        if (stallAfterGreeting) continue;
        {
            std::lock_guard lock(mailsMutex_);
            commands_ << line;
        }
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("AUTH")) authInClear = !channel.ssl;
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            send(QByteArray("250-sink.local\r\n") +
                 (tls_ == Tls::StartTls && !channel.ssl ? "250-STARTTLS\r\n" : "") +
                 "250-AUTH LOGIN PLAIN XOAUTH2\r\n250-8BITMIME\r\n250 SIZE 100000000\r\n");
        } else if (upper == "STARTTLS" && tls_ == Tls::StartTls && !channel.ssl) {
            reply("220 2.0.0 Ready to start TLS");
            channel.buffer.clear();
            if (!(channel.ssl = identity_->accept(fd))) return;
            mail = ReceivedMail();
        } else if (upper.startsWith("AUTH LOGIN")) {
            mail.mechanism = "LOGIN";
            QByteArray user = line.mid(11).trimmed();
            if (user.isEmpty()) {
                reply("334 VXNlcm5hbWU6");
                if (!readLine(user)) return;
            }
            mail.user = QString::fromUtf8(QByteArray::fromBase64(user));
            reply("334 UGFzc3dvcmQ6");
            QByteArray password;
            if (!readLine(password)) return;
            mail.password = QString::fromUtf8(QByteArray::fromBase64(password));
            reply(checkPassword() ? "235 2.7.0 Authentication successful"
                                  : "535 5.7.8 Authentication credentials invalid");
        } else if (upper.startsWith("AUTH PLAIN")) {
            mail.mechanism = "PLAIN";
            QByteArray response = line.mid(11).trimmed();
            if (response.isEmpty()) {
                reply("334 ");
                if (!readLine(response)) return;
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
                if (!readLine(response)) return;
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
            while (readLine(dataLine) && dataLine != ".") {
                if (dataLine.startsWith("..")) dataLine.remove(0, 1);
                mail.dataBytes += dataLine.size() + 2;
                if (keepData) data += dataLine + "\r\n";
            }
            mail.data = data;
            if (channel.ssl && !authInClear) mail.tls = SSL_get_version(channel.ssl);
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
