#include "peers/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <functional>
#include <stdexcept>

namespace qox::test {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("test key");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || !X509_add_ext(certificate, extension, -1))
        throw std::runtime_error("test certificate extension");
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by `issuer` (itself when null).
CertPtr makeCertificate(EVP_PKEY* key, const QString& commonName, const QDateTime& notAfter,
                        X509* issuer, EVP_PKEY* issuerKey, long serial) {
    CertPtr certificate(X509_new(), X509_free);
    X509* c = certificate.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    ASN1_TIME_set(X509_getm_notAfter(c), time_t(notAfter.toSecsSinceEpoch()));
    X509_set_pubkey(c, key);
    const QByteArray name = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(name.constData()), -1, -1, 0);
    X509_set_issuer_name(c, X509_get_subject_name(issuer ? issuer : c));
    return certificate;
}

void sign(X509* certificate, EVP_PKEY* key) {
    if (!X509_sign(certificate, key, EVP_sha256())) throw std::runtime_error("test signature");
}

void writePem(const QString& fileName, const std::function<int(BIO*)>& write) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(fileName.toLocal8Bit(), "w"),
                                                  BIO_free);
    if (!bio || write(bio.get()) != 1) throw std::runtime_error("test PEM file");
}

}  // namespace

struct TestPki::Impl {
    KeyPtr caKey = newKey();
    CertPtr ca{nullptr, X509_free};
    long serial = 1;
};

TestPki::TestPki() : impl_(std::make_unique<Impl>()) {
    if (!folder_.isValid()) throw std::runtime_error("test folder");
    const QDateTime inTenYears = QDateTime::currentDateTimeUtc().addYears(10);
    impl_->ca = makeCertificate(impl_->caKey.get(), "Qox Test CA", inTenYears, nullptr, nullptr,
                                impl_->serial++);
    X509* ca = impl_->ca.get();
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca, ca, NID_subject_key_identifier, "hash");
    sign(ca, impl_->caKey.get());
    writePem(caFile(), [ca](BIO* b) { return PEM_write_bio_X509(b, ca); });

    KeyPtr serverKey = newKey();
    CertPtr server = makeCertificate(serverKey.get(), "127.0.0.1", inTenYears, ca,
                                     impl_->caKey.get(), impl_->serial++);
    addExtension(server.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca, NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    sign(server.get(), impl_->caKey.get());
    writePem(serverCertificateFile(),
             [&server](BIO* b) { return PEM_write_bio_X509(b, server.get()); });
    writePem(serverKeyFile(), [&serverKey](BIO* b) {
        return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TestPki::~TestPki() = default;

QString TestPki::caFile() const {
    return folder_.filePath("ca.pem");
}

QString TestPki::serverCertificateFile() const {
    return folder_.filePath("server.pem");
}

QString TestPki::serverKeyFile() const {
    return folder_.filePath("server.key");
}

QString TestPki::WritePkcs12(const QString& fileName, const QString& password,
                             const std::vector<Identity>& identities) const {
    const QByteArray pass = password.toUtf8();
    const int pbe = NID_pbe_WithSHA1And3_Key_TripleDES_CBC;
    STACK_OF(PKCS12_SAFEBAG)* certificates = nullptr;
    STACK_OF(PKCS12_SAFEBAG)* keys = nullptr;
    for (size_t i = 0; i < identities.size(); ++i) {
        KeyPtr key = newKey();
        CertPtr certificate =
            makeCertificate(key.get(), identities[i].commonName, identities[i].notAfter,
                            impl_->ca.get(), impl_->caKey.get(), impl_->serial++);
        addExtension(certificate.get(), impl_->ca.get(), NID_ext_key_usage, "clientAuth");
        sign(certificate.get(), impl_->caKey.get());
        const unsigned char id = static_cast<unsigned char>(i + 1);
        PKCS12_SAFEBAG* bag = PKCS12_add_cert(&certificates, certificate.get());
        PKCS12_SAFEBAG* keyBag = PKCS12_add_key(&keys, key.get(), 0, PKCS12_DEFAULT_ITER, pbe,
                                                pass.constData());
        if (!bag || !keyBag || !PKCS12_add_localkeyid(bag, const_cast<unsigned char*>(&id), 1) ||
            !PKCS12_add_localkeyid(keyBag, const_cast<unsigned char*>(&id), 1))
            throw std::runtime_error("test PKCS#12 bag");
    }
    if (!PKCS12_add_cert(&certificates, impl_->ca.get()))
        throw std::runtime_error("test PKCS#12 chain");
    STACK_OF(PKCS7)* safes = nullptr;
    if (!PKCS12_add_safe(&safes, certificates, pbe, PKCS12_DEFAULT_ITER, pass.constData()) ||
        !PKCS12_add_safe(&safes, keys, -1, 0, nullptr))
        throw std::runtime_error("test PKCS#12 safes");
    sk_PKCS12_SAFEBAG_pop_free(certificates, PKCS12_SAFEBAG_free);
    sk_PKCS12_SAFEBAG_pop_free(keys, PKCS12_SAFEBAG_free);
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(PKCS12_add_safes(safes, 0), PKCS12_free);
    sk_PKCS7_pop_free(safes, PKCS7_free);
    if (!p12 || !PKCS12_set_mac(p12.get(), pass.constData(), -1, nullptr, 0, PKCS12_DEFAULT_ITER,
                                nullptr))
        throw std::runtime_error("test PKCS#12");
    const QString path = folder_.filePath(fileName);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(path.toLocal8Bit(), "wb"),
                                                  BIO_free);
    if (!bio || i2d_PKCS12_bio(bio.get(), p12.get()) != 1)
        throw std::runtime_error("test PKCS#12 file");
    return path;
}

}  // namespace qox::test
