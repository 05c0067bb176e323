// The mail settings of a user read through QORMADMIN.PKG_USERFIRME.GET_USER_CREDENTIAL_FULL_EXT:
// the company's default server, the Base64 texts of PostgreSQL decoded, the OAuth2 settings,
// the default signature of a user without a login, the trace without secrets, the Oracle key.
#include "TestDatabase.h"
#include "crm/CredentialeEmail.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/ui/Trace.h"

#include <gtest/gtest.h>

namespace qox::crm {
namespace {

class Credentiale : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        qox::test::TestDatabase::Get().SetConnectionParams(c);
        c.SetAdmin("firma1");
        c.Open();
        c.VS.g_FirmaCurenta = 1;
    }
    TRecMail Read(qint64 user, qint64 server = 0) {
        c.VS.g_UserID = user;
        TRecMail rec;
        GetCredentialeEmail(&c, server, rec);
        return rec;
    }
    db::TQormSQLConnection c;
};

TEST_F(Credentiale, TheUsersSettingsOnTheCompanysDefaultServer) {
    auto& trace = ui::TraceLog::Instance();
    trace.Clear();
    trace.SetActive(true);
    trace.SetTraceMode(true);
    trace.SetSqlMode(true);
    const TRecMail rec = Read(420);
    trace.SetActive(false);
    EXPECT_EQ(rec.UserID, 420);
    EXPECT_EQ(rec.CodFirma, 1);
    EXPECT_EQ(rec.CodServer, 0);
    EXPECT_EQ(rec.gUserName, "rapoarte@firma-demo.ro");
    EXPECT_EQ(rec.gPassword, "parola-demo");
    EXPECT_EQ(rec.gFromAddress, "rapoarte@firma-demo.ro");
    EXPECT_EQ(rec.gServerMail, "smtp.firma-demo.ro");
    EXPECT_EQ(rec.gPort, 587);
    EXPECT_EQ(rec.gDomain, "firma-demo.ro");
    EXPECT_EQ(rec.gAuthType, 1);
    EXPECT_EQ(rec.gUseTLS, 1);
    EXPECT_EQ(rec.gSemnatura, "<p>Rapoarte automate</p>");
    EXPECT_EQ(rec.ct_semnatura, DefaultSemnatura());
    EXPECT_EQ(rec.goAuth2, 0);
    const QString lines = trace.Lines().join('\n');
    EXPECT_TRUE(lines.contains("Credentiale email")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("smtp.firma-demo.ro"));
    EXPECT_FALSE(lines.contains("parola-demo"));
    EXPECT_FALSE(lines.contains("cGFyb2xhLWRlbW8="));  // nor its Base64 form
}

TEST_F(Credentiale, OAuthSettingsAndAUserWithoutSettings) {
    c.ExecuteDirect("INSERT INTO qormadmin.usermail (userid, codservmail, codfirma, username, "
                    "fromaddress, authtype, usetls, oauth2, clientid, clientsecret, refreshtoken, "
                    "accestokenendpoint, scopes) VALUES (2, 2, 0, 'ana@x.ro', 'ana@x.ro', 2, 2, 1, "
                    "'client', 'secret', 'refresh', 'https://login/token', 'mail.send')");
    const TRecMail ana = Read(2, 2);
    c.ExecuteDirect("DELETE FROM qormadmin.usermail WHERE userid = 2");
    EXPECT_EQ(ana.gServerMail, "smtp2.firma-demo.ro");
    EXPECT_EQ(ana.gPort, 465);
    EXPECT_EQ(ana.goAuth2, 1);
    EXPECT_EQ(ana.gClientID, "client");
    EXPECT_EQ(ana.gClientSecret, "secret");
    EXPECT_EQ(ana.gRefreshToken, "refresh");
    EXPECT_EQ(ana.gAccesTokenEndPoint, "https://login/token");
    EXPECT_EQ(ana.gScopes, "mail.send");
    EXPECT_EQ(ana.gPassword, "");
    // Nothing stored: empty texts, zero numbers and the default signature.
    const TRecMail nimic = Read(4);
    EXPECT_EQ(nimic.gUserName, "");
    EXPECT_EQ(nimic.gServerMail, "");
    EXPECT_EQ(nimic.gPort, 0);
    EXPECT_EQ(nimic.gSemnatura, DefaultSemnatura());
    EXPECT_TRUE(DefaultSemnatura().startsWith("<hr width=\"100%\" color=\"#000000\" size=\"1\">"));
    EXPECT_TRUE(DefaultSemnatura().contains("<font face=\"Segoe UI\" size=\"1\" color=\"#000099\"><b><a href="));
}

TEST(CheieCredentiale, NameKeyWordIdAndNameAgain) {
    EXPECT_EQ(CheieCredentiale("ana", 2), "ANAQOXMAILK2ANA");
}

}  // namespace
}  // namespace qox::crm
