// A certificate authority of the tests, made when the object is created, and the certificates
// it signs: a server certificate for 127.0.0.1 and localhost, and client identities with a
// chosen common name and expiry written into one PKCS#12 file. Files live in a temporary folder.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace qox::test {

class TestPki {
public:
    TestPki();  // throws std::runtime_error
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    QString caFile() const;  // PEM of the authority
    // PEM files of a server certificate (127.0.0.1, localhost) and its key.
    QString serverCertificateFile() const;
    QString serverKeyFile() const;

    struct Identity {
        QString commonName;
        QDateTime notAfter;
    };
    // A PKCS#12 file in the folder holding one key and certificate per identity, in order,
    // then the authority's certificate; encrypted and signed with the password.
    QString WritePkcs12(const QString& fileName, const QString& password,
                        const std::vector<Identity>& identities) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    QTemporaryDir folder_;
};

}  // namespace qox::test
