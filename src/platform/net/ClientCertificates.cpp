#include "platform/net/ClientCertificates.h"

#include "platform/rtl/Exceptions.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <QFile>
#include <QTimeZone>
#include <memory>
#include <mutex>

namespace qox::net {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

struct Contents {
    std::vector<X509Ptr> certificates;
    std::vector<KeyPtr> keys;
};

// Files exported by older systems protect their certificates with ciphers of OpenSSL's legacy
// provider; it is loaded when the installation has it.
void loadLegacyCiphers() {
    static std::once_flag once;
    std::call_once(once, [] { OSSL_PROVIDER_try_load(nullptr, "legacy", 1); });
}

void readBags(const STACK_OF(PKCS12_SAFEBAG) * bags, const QByteArray& password, Contents& out) {
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_keyBag:
            if (EVP_PKEY* key = EVP_PKCS82PKEY(PKCS12_SAFEBAG_get0_p8inf(bag)))
                out.keys.emplace_back(key);
            break;
        case NID_pkcs8ShroudedKeyBag:
            if (PKCS8_PRIV_KEY_INFO* info =
                    PKCS12_decrypt_skey(bag, password.constData(), int(password.size()))) {
                if (EVP_PKEY* key = EVP_PKCS82PKEY(info)) out.keys.emplace_back(key);
                PKCS8_PRIV_KEY_INFO_free(info);
            }
            break;
        case NID_certBag:
            if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate)
                if (X509* certificate = PKCS12_SAFEBAG_get1_cert(bag))
                    out.certificates.emplace_back(certificate);
            break;
        case NID_safeContentsBag:
            readBags(PKCS12_SAFEBAG_get0_safes(bag), password, out);
            break;
        default:
            break;
        }
    }
}

QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, length);
}

QString commonName(X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0) return {};
    unsigned char* text = nullptr;
    const int length =
        ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    if (length < 0) return {};
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    OPENSSL_free(text);
    return name;
}

QDateTime expiry(X509* certificate) {
    tm end{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(certificate), &end) != 1) return {};
    return QDateTime(QDate(end.tm_year + 1900, end.tm_mon + 1, end.tm_mday),
                     QTime(end.tm_hour, end.tm_min, end.tm_sec), QTimeZone::utc());
}

}  // namespace

std::vector<ClientCertificate> ReadClientCertificates(const QString& fileName,
                                                      const QString& password) {
    loadLegacyCiphers();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nu pot citi fisierul de certificate %1: %2")
                        .arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(bytes.constData());
    Pkcs12Ptr p12(d2i_PKCS12(nullptr, &cursor, long(bytes.size())));
    if (!p12) {
        ERR_clear_error();
        throw Error(QStringLiteral("Fisierul %1 nu este un fisier de certificate PKCS#12")
                        .arg(fileName));
    }
    const QByteArray pass = password.toUtf8();
    if (PKCS12_mac_present(p12.get()) &&
        PKCS12_verify_mac(p12.get(), pass.constData(), int(pass.size())) != 1) {
        ERR_clear_error();
        throw Error(
            QStringLiteral("Parola fisierului de certificate %1 este gresita").arg(fileName));
    }
    Contents contents;
    STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12.get());
    for (int i = 0; safes && i < sk_PKCS7_num(safes); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes, i);
        STACK_OF(PKCS12_SAFEBAG)* bags = nullptr;
        const int kind = OBJ_obj2nid(safe->type);
        if (kind == NID_pkcs7_data)
            bags = PKCS12_unpack_p7data(safe);
        else if (kind == NID_pkcs7_encrypted)
            bags = PKCS12_unpack_p7encdata(safe, pass.constData(), int(pass.size()));
        if (bags) readBags(bags, pass, contents);
        sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    ERR_clear_error();

    // Certificates without a key are the chain of those with one.
    std::vector<const EVP_PKEY*> keyOf(contents.certificates.size(), nullptr);
    QByteArray chain;
    for (size_t c = 0; c < contents.certificates.size(); ++c) {
        for (const KeyPtr& key : contents.keys)
            if (X509_check_private_key(contents.certificates[c].get(), key.get()) == 1) {
                keyOf[c] = key.get();
                break;
            }
        ERR_clear_error();
        if (!keyOf[c]) {
            BioPtr pem(BIO_new(BIO_s_mem()));
            PEM_write_bio_X509(pem.get(), contents.certificates[c].get());
            chain += bioText(pem.get());
        }
    }
    std::vector<ClientCertificate> identities;
    for (size_t c = 0; c < contents.certificates.size(); ++c) {
        if (!keyOf[c]) continue;
        X509* certificate = contents.certificates[c].get();
        BioPtr certificatePem(BIO_new(BIO_s_mem()));
        BioPtr keyPem(BIO_new(BIO_s_mem()));
        PEM_write_bio_X509(certificatePem.get(), certificate);
        PEM_write_bio_PrivateKey(keyPem.get(), const_cast<EVP_PKEY*>(keyOf[c]), nullptr, nullptr,
                                 0, nullptr, nullptr);
        identities.push_back({commonName(certificate), expiry(certificate),
                              bioText(certificatePem.get()) + chain, bioText(keyPem.get())});
    }
    return identities;
}

}  // namespace qox::net
