// The client certificates of a PKCS#12 file: every identity in file order, with its name,
// expiry and chain; clear errors for a wrong password and for a file of another kind.
#include "peers/TestPki.h"
#include "platform/net/ClientCertificates.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

namespace qox::net {
namespace {

QDateTime Utc(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(8, 30), QTimeZone::utc());
}

TEST(ClientCertificates, EveryIdentityOfTheFileInOrder) {
    test::TestPki pki;
    const QString file = pki.WritePkcs12("id.p12", "pa rola", {{"5940000000001", Utc(2027, 1, 2)},
                                                              {"Farmacia Nouă", Utc(2030, 5, 6)}});
    const std::vector<ClientCertificate> identities = ReadClientCertificates(file, "pa rola");
    ASSERT_EQ(identities.size(), 2u);
    EXPECT_EQ(identities[0].CertName, "5940000000001");
    EXPECT_EQ(identities[0].Expiry, Utc(2027, 1, 2));
    EXPECT_EQ(identities[1].CertName, "Farmacia Nouă");
    EXPECT_EQ(identities[1].Expiry, Utc(2030, 5, 6));
    for (const ClientCertificate& c : identities) {
        // The certificate, then the authority's as its chain; the key alone.
        EXPECT_EQ(c.certificatePem.count("BEGIN CERTIFICATE"), 2);
        EXPECT_TRUE(c.keyPem.startsWith("-----BEGIN PRIVATE KEY-----"));
    }
}

TEST(ClientCertificates, UnreadableFilesGiveAClearError) {
    test::TestPki pki;
    const QString file = pki.WritePkcs12("id.p12", "corecta", {{"a", Utc(2027, 1, 2)}});
    QTemporaryDir folder;
    QFile other(folder.filePath("alt.p12"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("nu este PKCS#12");
    other.close();
    struct Case {
        QString file;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {file, "gresita", "Parola fisierului de certificate " + file + " este gresita"},
        {other.fileName(), "x",
         "Fisierul " + other.fileName() + " nu este un fisier de certificate PKCS#12"},
        {folder.filePath("lipsa.p12"), "x", "Nu pot citi fisierul de certificate"},
    };
    for (const Case& c : cases) {
        try {
            ReadClientCertificates(c.file, c.password);
            ADD_FAILURE() << c.file.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }
}

}  // namespace
}  // namespace qox::net
