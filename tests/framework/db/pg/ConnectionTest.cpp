// Opening a company connection: the session set-up in its order and the company identity.
#include "PgFixture.h"
#include "framework/db/CompanyIdentity.h"
#include "platform/rtl/Exceptions.h"

namespace qox::db::test {
namespace {

using ConnectionTest = PgFixture;

// Index of the first trace line containing `text`, -1 when none.
int LineOf(const QStringList& lines, const QString& text) {
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text, Qt::CaseInsensitive)) return i;
    return -1;
}

TEST_F(ConnectionTest, CompanyOpenRunsTheSessionSetUpInOrder) {
    StartTrace();
    auto c = Connect("firma1");
    const QStringList lines = TraceLines();
    const QStringList steps = {"SET SEARCH_PATH TO PUBLIC, firma1,QormAdmin",
                               "CALL firma1.CREATE_QO_TEMPS()",
                               "FROM QORMADMIN.FIRMA F",
                               "SET LC_MESSAGES",
                               "SET datestyle TO GERMAN",
                               "SET plan_cache_mode TO auto",
                               "SET cursor_tuple_fraction"};
    int previous = -1;
    for (const QString& step : steps) {
        const int at = LineOf(lines, step);
        EXPECT_GT(at, previous) << step.toStdString() << "\n" << lines.join("\n").toStdString();
        previous = at;
    }
    EXPECT_EQ(Scalar(*c, "SHOW search_path"), "public, firma1, qormadmin");
    EXPECT_EQ(Scalar(*c, "SELECT to_regclass('pg_temp.tmp_npart') IS NOT NULL"), "t");
    EXPECT_EQ(Scalar(*c, "SHOW lc_messages"), "ro_RO.UTF-8");
    EXPECT_EQ(Scalar(*c, "SHOW DateStyle"), "German, DMY");
    EXPECT_EQ(Scalar(*c, "SHOW plan_cache_mode"), "auto");
}

TEST_F(ConnectionTest, CompanyIdentityIsReadAtOpen) {
    auto c = Connect("firma1");
    const TVariabileSesiune& vs = c->VS;
    EXPECT_EQ(vs.g_FirmaCurenta, 1);
    EXPECT_EQ(vs.g_DenFirmaPresc, "FIRMA1");
    EXPECT_EQ(vs.SysNumeFirma, "FIRMA DEMO SRL");
    EXPECT_EQ(vs.SysCodFiscal, "RO1234567");
    EXPECT_EQ(vs.SysNrRegCom, "J40/123/2001");
    EXPECT_EQ(vs.SysCodPostal, "001234");
    EXPECT_TRUE(vs.SysAdresa.endsWith(" CP.001234")) << vs.SysAdresa.toStdString();
    EXPECT_TRUE(vs.SysAdresa.startsWith("Str. Lalelelor, Nr. 10")) << vs.SysAdresa.toStdString();
    EXPECT_EQ(vs.SysOras, "BUCURESTI SECTOR 3");
    EXPECT_EQ(vs.SysJudet, "B");
    EXPECT_EQ(vs.SysTara, "RO");
    EXPECT_EQ(vs.SysAdmin, "POPESCU ION");
    EXPECT_EQ(vs.SysCapitalSocial, "1.234,5");
    EXPECT_EQ(vs.SysIDFirma, "FD01");
    EXPECT_EQ(vs.g_Subunitate, 1);
    EXPECT_EQ(vs.g_sUser, "?");
    EXPECT_EQ(vs.SysContBanca, "?");
    EXPECT_EQ(vs.SysContBancaTrez, "");
}

TEST_F(ConnectionTest, WorkTablesAreMadeOncePerSession) {
    auto c = Connect("firma1");
    c->ExecuteDirect("INSERT INTO tmp_npart (codpart, den_part) VALUES (1, 'lucru')");
    c->CreateTemps();
    EXPECT_EQ(Scalar(*c, "SELECT den_part FROM tmp_npart"), "lucru");
    auto other = Connect("firma1");
    EXPECT_EQ(Scalar(*other, "SELECT count(*) FROM tmp_npart"), "0");

    TQormSQLConnection named;
    SetTestParams(named);
    named.SetAdmin("firma1");
    named.SkipCreateTemps = true;
    named.Open();
    EXPECT_EQ(Scalar(named, "SELECT to_regclass('pg_temp.tmp_npart') IS NULL"), "t");
    EXPECT_EQ(Scalar(named, "SELECT current_setting('qo_pgtt.schema')"), "firma1");
}

TEST_F(ConnectionTest, OpenWithoutCompanyRunsNoSetUp) {
    StartTrace();
    auto c = Connect("");
    EXPECT_TRUE(TraceLines().isEmpty()) << TraceLines().join("\n").toStdString();
    EXPECT_EQ(c->VS.g_FirmaCurenta, 0);
    EXPECT_EQ(Scalar(*c, "SELECT to_regclass('pg_temp.tmp_npart') IS NULL"), "t");
}

TEST_F(ConnectionTest, OpeningAgainRunsTheSetUpAgain) {
    auto c = Connect("firma1");
    c->VS.SysNumeFirma.clear();
    c->Open();
    EXPECT_EQ(c->VS.SysNumeFirma, "FIRMA DEMO SRL");
}

TEST_F(ConnectionTest, SchemaFromOutsideMustBeAnIdentifier) {
    TQormSQLConnection c;
    for (const QString bad : {"firma1; DROP SCHEMA firma1 CASCADE", "firma1,public", "x'y"})
        EXPECT_THROW(c.SetAdmin(bad), Error) << bad.toStdString();
    EXPECT_TRUE(c.Admin().isEmpty());
}

TEST_F(ConnectionTest, OracleConnectionsCannotBeOpened) {
    DialectScope oracle(false);
    TQormSQLConnection c;
    SetTestParams(c);
    c.SetAdmin("firma1");
    EXPECT_THROW(c.Open(), Error);
    EXPECT_FALSE(c.Connected());
}

TEST_F(ConnectionTest, SubunitIdentityIsReadOnDemand) {
    auto c = Connect("firma1");
    StartTrace();
    c->GetDateSubunitH(1, false, false);
    EXPECT_TRUE(TraceLines().isEmpty());
    c->GetDateSubunitH(2, false, false);
    const TVariabileSesiune& vs = c->VS;
    EXPECT_EQ(vs.SysNumeFirmaH, "FIRMA DEMO SRL PUNCT CLUJ");
    EXPECT_EQ(vs.SysSubNumePrescH, "CLUJ");
    EXPECT_EQ(vs.SysCodFiscalH, "RO7654321");
    EXPECT_EQ(vs.SysOrasH, "Cluj-Napoca");
    EXPECT_EQ(vs.SysJudetH, "CJ");
    EXPECT_EQ(vs.SysTaraH, "RO");
    EXPECT_EQ(vs.SysContBancaH, "RO49AAAA1B31007593840000");
    EXPECT_EQ(vs.SysDenBancaH, "BANCA DEMO");
    EXPECT_TRUE(vs.SysSTATCOMUNITARH);
    EXPECT_TRUE(vs.SysSubunitEFact);
    EXPECT_EQ(vs.Old_g_Subunitate, 2);
    const int queries = TraceLines().size();
    c->GetDateSubunitH(2, false, false);
    EXPECT_EQ(TraceLines().size(), queries);
}

TEST_F(ConnectionTest, FiscalRepresentativeIsReadWhenAskedFor) {
    auto c = Connect("firma1");
    c->VS.SysCodReprezentant = 100;
    c->VS.Reprez_Virgin = true;
    ReadDateReprezentant(c.get());
    EXPECT_EQ(c->VS.Reprez_NumeFirma, "REPREZENTANT FISCAL SRL");
    EXPECT_EQ(c->VS.Reprez_CodFiscal, "RO999");
    EXPECT_EQ(c->VS.Reprez_DEN_LOCALIT, "Cluj-Napoca");
    EXPECT_EQ(c->VS.Reprez_CodPostal, "400001");
    EXPECT_EQ(c->VS.Reprez_Den_Tara, "RO");
}

TEST_F(ConnectionTest, SessionValueKeyIsSentAtOpen) {
    SetSessionValueKey("sesiune-7");
    auto c = Connect("firma1");
    SetSessionValueKey({});
    EXPECT_EQ(Scalar(*c, "SELECT qox_result FROM qormadmin.pkg_qo_val_getsesiune(NULL)"),
              "sesiune-7");
}

TEST_F(ConnectionTest, PlannerSwitchesNeedAUser) {
    auto c = Connect("");
    c->SetNestedLoop(false);
    EXPECT_TRUE(c->GetNestedLoop());
    c->VS.g_sUser = "ion";
    c->SetNestedLoop(false);
    EXPECT_FALSE(c->GetNestedLoop());
    c->SetNestedLoop(true);
    EXPECT_TRUE(c->GetNestedLoop());
    c->SetEnable_MergeJoin(false);
    EXPECT_EQ(Scalar(*c, "SHOW enable_mergejoin"), "off");
}

}  // namespace
}  // namespace qox::db::test
