// A local SMTP server that accepts every mail and keeps it for the test to inspect. It offers
// AUTH LOGIN, PLAIN and XOAUTH2 and can refuse logins or recipients.
#pragma once

#include "peers/TcpPeer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

namespace qox::test {

struct ReceivedMail {
    QString mailFrom;
    QStringList recipients;
    QByteArray data;    // the message as sent, dot-stuffing undone
    QString mechanism;  // "LOGIN", "PLAIN", "XOAUTH2" or empty
    QString user;
    QString password;
    QByteArray xoauth2;  // the decoded XOAUTH2 initial response
};

class SmtpSink : public TcpPeer {
public:
    ~SmtpSink() override { shutdown(); }
    std::vector<ReceivedMail> mails() const;
    QString acceptedPassword;  // when set, other passwords get 535
    bool refuseRecipients = false;

protected:
    void serve(int fd) override;

private:
    mutable std::mutex mailsMutex_;
    std::vector<ReceivedMail> mails_;
};

}  // namespace qox::test
