// The work month of the session: changes, the server calls they make, the month lock and
// whether a month may still be worked in.
#include "SessionFixture.h"
#include "platform/rtl/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

namespace qox::session::test {
namespace {

class LuniTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 1)");
        app->VS.g_FirmaCurenta = 1;
        TLuniSesiune& luni = LuniSesiune();
        luni.LunaInitiala = {2024, 1};
        luni.LunaCurenta = {2024, 2};
        luni.LunaMaxima = {2024, 2};
    }
};

TEST_F(LuniTest, ChangingToTheCurrentWorkMonthMakesNoCall) {
    TLuniSesiune& luni = LuniSesiune();
    int events = 0;
    luni.OnLunaLucruChange = [&](const TAnLuna&) { ++events; };
    luni.SchimbaLunaLucru({2024, 2});
    EXPECT_EQ(events, 1);
    EXPECT_EQ(AnLucru, 2024);
    StartTrace();
    luni.SchimbaLunaLucru({2024, 2});
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(events, 1);
    luni.SchimbaLunaLucru({2024, 1});
    EXPECT_EQ(Calls(), QStringList({"PKG_GLOBALS_SETLUNALUCRU",
                                    "PKG_STOC_GENERARE_FACTURI_MAKE_CONFIG_LUNA"}));
    EXPECT_EQ(Scalar("SELECT QOX_RESULT FROM pkg_globals_getlunalucru(NULL)"), "1");
    EXPECT_EQ(TextLunaLucru(), "2024/01");
}

TEST_F(LuniTest, FaraActualizareRecordsTheMonthOnly) {
    TLuniSesiune& luni = LuniSesiune();
    luni.FaraActualizare = true;
    StartTrace();
    luni.SchimbaLunaLucru({2024, 3});
    EXPECT_EQ(luni.LunaLucru, (TAnLuna{2024, 3}));
    EXPECT_EQ(AnLucru, 0);
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(TextLunaLucru(), "2024/03");
}

TEST_F(LuniTest, NothingIsSentWithoutACompanyOrAMonth) {
    auto noCompany = Connect("");
    db::AppConnection = noCompany.get();
    StartTrace();
    LuniSesiune().SchimbaLunaLucru({2024, 1});
    EXPECT_TRUE(Calls().isEmpty());
    db::AppConnection = app.get();
    LuniSesiune().LunaLucru = {2024, 0};
    LuniSesiune().SetLunaLucruServer(nullptr, false);
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(LuniTest, SavingAnUnsetCurrentMonthAlwaysWarns) {
    TLuniSesiune& luni = LuniSesiune();
    luni.FaraMesaje = true;
    luni.LunaCurenta = {0, 0};
    ui->AnswerMessage(ui::ModalResult::Ok);
    luni.SalveazaLunaCurenta();
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Nu pot seta luna de lucru pentru firma selectata");
}

TEST_F(LuniTest, ReadingTheMonthsOfTheCompany) {
    TLuniSesiune& luni = LuniSesiune();
    luni.Reset();
    luni.CitesteLunaInitiala();
    luni.CitesteLunaMaxima();
    luni.CitesteLunaCurenta(true);
    EXPECT_EQ(luni.LunaInitiala, (TAnLuna{2024, 1}));
    EXPECT_EQ(luni.LunaMaxima, (TAnLuna{2024, 2}));
    EXPECT_EQ(luni.LunaCurenta, (TAnLuna{2024, 2}));
    EXPECT_EQ(luni.LunaLucru, (TAnLuna{2024, 2}));
    // Without ForceLuna a work month already chosen is kept.
    AnLucru = 2024;
    LunaLucru = 1;
    luni.CitesteLunaCurenta(true);
    EXPECT_EQ(luni.LunaLucru, (TAnLuna{2024, 1}));
    ForceLuna = true;
    luni.CitesteLunaCurenta(true);
    EXPECT_EQ(luni.LunaLucru, (TAnLuna{2024, 2}));
}

TEST_F(LuniTest, MayTheUserWorkInAMonth) {
    TLuniSesiune& luni = LuniSesiune();
    luni.LunaLucru = {2024, 2};
    luni.AnLunaBlocata = {0, 0};
    SetDrepturiUserID(2);  // ana: no right AccesLaLunaBlocata
    EXPECT_FALSE(LunaBlocata(0, 2024, 1));
    EXPECT_TRUE(LunaBlocata(0, 2024, 2));
    EXPECT_TRUE(LunaBlocata(0, 2024, 5));
    luni.AnLunaBlocata = {2024, 3};
    EXPECT_FALSE(LunaBlocata(0, 2024, 3));
    EXPECT_TRUE(LunaBlocata(0, 2024, 4));
    EXPECT_FALSE(LunaBlocata(0, 2024, 1));
    // Inside the lock only the master user who has the right.
    FreeDrepturi();
    SetDrepturiUserID(1);
    EXPECT_FALSE(LunaBlocata(0, 2024, 3));
    EsteMaster = true;
    EXPECT_TRUE(LunaBlocata(0, 2024, 3));
    // The company's locked month equal to the reference month refuses at once.
    Change("UPDATE qormadmin.firma SET lunablocata = 24290",
           "UPDATE qormadmin.firma SET lunablocata = 0");
    EXPECT_FALSE(LunaBlocata(0, 2024, 5));
}

TEST_F(LuniTest, TheMonthLockHasOneHolder) {
    TLuniSesiune& luni = LuniSesiune();
    EXPECT_TRUE(luni.TryAcquireBlocaj({2024, 1}));
    EXPECT_EQ(luni.AnLunaBlocata, (TAnLuna{2024, 1}));
    auto other = Connect();
    other->ExecSQL("SELECT pkg_globals_setuserid(NULL, 2)");
    db::AppConnection = other.get();
    TLuniSesiune second;
    EXPECT_FALSE(second.TryAcquireBlocaj({2024, 2}));
    EXPECT_EQ(second.AnLunaBlocata, (TAnLuna{0, 0}));
    db::AppConnection = app.get();
    luni.CitesteAnLunaBlocata();
    EXPECT_EQ(luni.AnLunaBlocata, (TAnLuna{2024, 1}));
    luni.SetAnLunaBlocata({0, 0});
    db::AppConnection = other.get();
    EXPECT_TRUE(second.TryAcquireBlocaj({2024, 2}));
    second.SetAnLunaBlocata({0, 0});
    db::AppConnection = app.get();
}

TEST_F(LuniTest, TodayComesFromTheCompanysDayFile) {
    QTemporaryDir home;
    rtl::SetProgramFolder(home.path());
    app->VS.g_DenFirmaPresc = "FIRMA1";
    DataAzi = {};
    {
        QFile f(home.filePath("AziFIRMA1.Dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(" 31.01.2024 \n");
    }
    EXPECT_EQ(GetDataAzi(), QDate(2024, 1, 31));
    QFile::remove(home.filePath("AziFIRMA1.Dat"));
    EXPECT_EQ(GetDataAzi(), QDate(2024, 1, 31));  // read once per run
    DataAzi = {};
    QFile empty(home.filePath("AziFIRMA1.Dat"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(GetDataAzi(), QDate::currentDate());
    DataAzi = {};
    rtl::SetProgramFolder({});
}

}  // namespace
}  // namespace qox::session::test
