// The client certificates a program may present over TLS, in place of the platform's personal
// certificate store: the identities (a certificate with its private key) of one PKCS#12 file,
// in file order. Certificates of the file without a key form the chain sent after each one.
// The keys leave the file only as PEM text in memory; nothing is written anywhere.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace qox::net {

struct ClientCertificate {
    QString CertName;  // the subject's common name
    QDateTime Expiry;  // end of validity, UTC
    QByteArray certificatePem;  // the certificate, then the chain
    QByteArray keyPem;
};

// Throws qox::Error naming the file when it cannot be read, the password is wrong or the
// content is no PKCS#12 file.
std::vector<ClientCertificate> ReadClientCertificates(const QString& fileName,
                                                      const QString& password);

}  // namespace qox::net
