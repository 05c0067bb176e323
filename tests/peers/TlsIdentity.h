// A self-signed certificate for 127.0.0.1 and localhost, made when the object is created, and
// the server side of TLS for the peers. The certificate's PEM file lets a client trust it.
#pragma once

#include <QString>
#include <QTemporaryDir>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace qox::test {

class TlsIdentity {
public:
    TlsIdentity();  // throws std::runtime_error
    ~TlsIdentity();
    TlsIdentity(const TlsIdentity&) = delete;
    TlsIdentity& operator=(const TlsIdentity&) = delete;

    QString certificateFile() const { return folder_.filePath(QStringLiteral("peer.pem")); }
    // Runs the server handshake on an accepted socket; null when it fails.
    SSL* accept(int fd) const;

private:
    QTemporaryDir folder_;
    SSL_CTX* context_ = nullptr;
};

}  // namespace qox::test
