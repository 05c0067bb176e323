#include "peers/TlsIdentity.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <memory>
#include <stdexcept>

namespace qox::test {

namespace {

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || !X509_add_ext(certificate, extension, -1))
        throw std::runtime_error("test certificate extension");
    X509_EXTENSION_free(extension);
}

}  // namespace

TlsIdentity::TlsIdentity() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate) throw std::runtime_error("test key");
    X509* c = certificate.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(c, name);
    addExtension(c, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(c, NID_ext_key_usage, "serverAuth");
    addExtension(c, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (!X509_sign(c, key.get(), EVP_sha256())) throw std::runtime_error("test certificate");

    std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(pem.get(), c);
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(pem.get(), &bytes);
    QFile file(certificateFile());
    if (!folder_.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes, length) != length)
        throw std::runtime_error("test certificate file");

    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_ || SSL_CTX_use_certificate(context_, c) != 1 ||
        SSL_CTX_use_PrivateKey(context_, key.get()) != 1)
        throw std::runtime_error("test TLS context");
}

TlsIdentity::~TlsIdentity() {
    SSL_CTX_free(context_);
}

SSL* TlsIdentity::accept(int fd) const {
    SSL* ssl = SSL_new(context_);
    if (!ssl) return nullptr;
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        return nullptr;
    }
    return ssl;
}

}  // namespace qox::test
