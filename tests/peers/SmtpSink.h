// A local SMTP server that accepts every mail and keeps it for the test to inspect. It offers
// AUTH LOGIN, PLAIN and XOAUTH2, can refuse logins or recipients, and can speak TLS (STARTTLS
// or from the first byte) with a certificate of its own that clients may trust.
#pragma once

#include "peers/TcpPeer.h"
#include "peers/TlsIdentity.h"

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

namespace qox::test {

struct ReceivedMail {
    QString mailFrom;
    QStringList recipients;
    QByteArray data;    // the message as sent, dot-stuffing undone (unless not kept)
    qint64 dataBytes = 0;
    QString mechanism;  // "LOGIN", "PLAIN", "XOAUTH2" or empty
    QString user;
    QString password;
    QByteArray xoauth2;  // the decoded XOAUTH2 initial response
    // The TLS version ("TLSv1.3") that carried the login (when there was one) and the message;
    // empty when any of them came in clear.
    QString tls;
};

class SmtpSink : public TcpPeer {
public:
    enum class Tls { None, StartTls, Implicit };
    SmtpSink() = default;
    explicit SmtpSink(Tls tls);
    ~SmtpSink() override { shutdown(); }
    std::vector<ReceivedMail> mails() const;
    // The PEM file of the sink's certificate (empty without TLS).
    QString certificateFile() const;
    QString acceptedPassword;  // when set, other passwords get 535
    bool refuseRecipients = false;
    bool stallAfterGreeting = false;  // greets, then reads and never answers
    bool keepData = true;             // false: only the size of each message is kept
    QList<QByteArray> commands() const;  // every command line received, in order

protected:
    void serve(int fd) override;

private:
    Tls tls_ = Tls::None;
    std::unique_ptr<TlsIdentity> identity_;
    mutable std::mutex mailsMutex_;
    std::vector<ReceivedMail> mails_;
    QList<QByteArray> commands_;
};

}  // namespace qox::test
