// Typed constants on the demo company: lazy reads, resets, letter case, messages and the
// values by work month.
#include "SessionFixture.h"
#include "framework/session/KConst.h"

#include <QTimer>

namespace qox::session::test {
namespace {

class KConstTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        app->VS.AnLucru = 2024;
        app->VS.LunaLucru = 2;
        k = std::make_unique<TKConst>(nullptr, app.get());
    }
    void TearDown() override {
        k.reset();
        SessionFixture::TearDown();
    }
    std::unique_ptr<TKConst> k;
};

TEST_F(KConstTest, FirstReadMakesTwoServerCallsAndTheSecondNone) {
    StartTrace();
    EXPECT_EQ(k->AsInteger("TipPMP"), 2);
    EXPECT_EQ(Calls(), QStringList({"PKG_CATEGCONST_GETCODCONSTBYSIMBOL",
                                    "PKG_CATEGCONST_GETVALCONSTANTA"}));
    ui::TraceLog::Instance().Clear();
    EXPECT_EQ(k->AsInteger("TipPMP"), 2);
    EXPECT_TRUE(Calls().isEmpty());
    // The value read goes to the constants trace.
    EXPECT_TRUE(TraceLines().contains("TipPMP =2"));
}

TEST_F(KConstTest, CreationAndLookupsCostNoServerCall) {
    StartTrace();
    TKConst other(nullptr, app.get());
    TConstObj* c = other.GetConstObj("BlocajIesiri");
    EXPECT_EQ(c->Cod, -1);
    EXPECT_EQ(c->Valoare, "NULL");
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(KConstTest, LookupIgnoresLetterCaseAndCutsTo30Characters) {
    TConstObj* first = k->GetConstObj("TipPMP");
    EXPECT_EQ(k->GetConstObj("tippmp"), first);
    EXPECT_EQ(first->Simbol, "TipPMP");
    const QString longSymbol = QString(30, 'A') + "BCDEFGHIJK";
    TConstObj* cut = k->GetConstObj(longSymbol);
    EXPECT_EQ(cut->Simbol, QString(30, 'A'));
    EXPECT_EQ(k->GetConstObj(QString(30, 'a') + "zzz"), cut);
}

TEST_F(KConstTest, ResetValuesMakesTheNextReadAskAgain) {
    EXPECT_EQ(k->AsInteger("TipPMP"), 2);
    k->ResetValues();
    TConstObj* c = k->GetConstObj("TipPMP");
    EXPECT_EQ(c->Cod, -1);
    EXPECT_TRUE(c->Virgina);
    EXPECT_EQ(c->Valoare, "NULL");
    StartTrace();
    app->VS.LunaLucru = 1;  // the value of January
    EXPECT_EQ(k->AsInteger("TipPMP"), 1);
    EXPECT_EQ(Calls().size(), 2);
}

TEST_F(KConstTest, ResetValuesTakesTheProcessSettingsFromConstants) {
    QTimer keepAlive;
    TKConst withTimer(&keepAlive, app.get());
    withTimer.ResetValues();
    EXPECT_EQ(keepAlive.interval(), 2 * 60000);
    EXPECT_TRUE(keepAlive.isActive());
    const SetariDinConstante& s = SetariConstante();
    EXPECT_EQ(s.ZecimaleCalc, 2);
    EXPECT_EQ(s.ProcTVAMax, 19);
    EXPECT_EQ(s.ProcTVAMed, 9);
    EXPECT_EQ(s.ProcTVAMin, 5);
    EXPECT_EQ(s.CondDelimiter, QLatin1Char('|'));
    EXPECT_FALSE(s.AutoScreensaver);
    EXPECT_EQ(s.ScreensaverValoare, 0);
}

TEST_F(KConstTest, KeepAliveMinutesOutsideOneToThreeCountAsThree) {
    for (auto [value, minutes] : {std::pair{"0", 3}, {"-5", 3}, {"2", 2}, {"10", 3}}) {
        SetValoare(9, value);
        QTimer keepAlive;
        TKConst withTimer(&keepAlive, app.get());
        withTimer.ResetValues();
        EXPECT_EQ(keepAlive.interval(), minutes * 60000) << value;
    }
}

TEST_F(KConstTest, UnknownSymbolShowsItsMessageOnceAndIsAskedAgain) {
    TConstObj* c = k->GetConstObj("NuExista");
    ui->AnswerMessage(ui::ModalResult::Ok);  // message A of the code
    EXPECT_EQ(c->AsCode(), 0);
    EXPECT_EQ(c->AsString(), "");
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Nu exista constanta \"NuExista\"!\n\nActualizeaza constantele");
    EXPECT_EQ(ui->Messages()[0].caption, "*Constante generale DRAVIN");
    EXPECT_EQ(ui->Messages()[0].kind, ui::DialogKind::Error);
    StartTrace();
    c->AsString();
    EXPECT_EQ(Calls(), QStringList{"PKG_CATEGCONST_GETVALCONSTANTA"});  // asked at every read
    EXPECT_EQ(ui->Messages().size(), 1u);
    k->ResetMessages();
    ui->AnswerMessage(ui::ModalResult::Ok);
    c->AsString();
    ASSERT_EQ(ui->Messages().size(), 2u);
    // Message B: a blank before the exclamation mark.
    EXPECT_EQ(ui->Messages()[1].text,
              "Nu exista constanta \"NuExista\" !\n\nActualizeaza constantele");
}

TEST_F(KConstTest, QuietLookupsAndQuietObjectsShowNothing) {
    EXPECT_EQ(k->GetConstObj("NuExista", true)->AsString(), "");
    k->QuietMode = true;
    EXPECT_EQ(k->GetConstObj("AltaLipsa")->AsString(), "");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(KConstTest, ReadersOfTheTexts) {
    struct Case {
        const char* valoare;
        qint64 integer;
        double number;
        bool boolean;
    };
    const Case cases[] = {{"7", 7, 7, false},       {"", 0, 0, false},
                          {"NULL", 0, 0, false},    {"1,5", 0, 1.5, false},
                          {"2.5", 0, 0, false},     {"99999999999", 0, 99999999999.0, false},
                          {"1", 1, 1, true},        {"2", 2, 2, false}};
    for (const Case& c : cases) {
        SetValoare(3, c.valoare);
        k->ResetValues();
        TConstObj* constant = k->GetConstObj("BlocajIesiri", true);
        EXPECT_EQ(constant->AsInteger(), c.integer) << c.valoare;
        EXPECT_DOUBLE_EQ(constant->AsFloat(), c.number) << c.valoare;
        EXPECT_EQ(constant->AsBoolean(), c.boolean) << c.valoare;
    }
}

TEST_F(KConstTest, AccountConstantOfZeroOpensTheEditorOnlyThroughTheConstant) {
    ModInteractiv = true;
    SetValoare(15, "0");
    int opened = 0;
    SetEditorConstante({[](qint64 cod) { return cod == 14; }, [&](qint64) { ++opened; }});
    EXPECT_EQ(k->AsCont("CerePret"), 0);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(ui->Messages().empty());
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(k->GetConstObj("CerePret")->AsCont(), 0);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].kind, ui::DialogKind::Warning);
    EXPECT_EQ(ui->Messages()[0].text,
              "\"Cere pret\" \n\nConstanta nu a fost initializata\n\nLansez macheta editare.");
    SetEditorConstante({});
    ModInteractiv = false;
}

TEST_F(KConstTest, PerUserCategoryAnswersTheSessionUsersValue) {
    app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 2)");
    EXPECT_EQ(k->AsString("ImprimantaUser"), "EPSON-ANA");
    TKConst admin(nullptr, app.get());
    app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 1)");
    EXPECT_EQ(admin.AsString("ImprimantaUser"), "HP-ADMIN");
}

TEST_F(KConstTest, SkemaTaskuriByDialect) {
    EXPECT_EQ(k->SkemaTaskuri(true), "");
    EXPECT_EQ(k->SkemaTaskuri(false), "firma1.");
}

TEST_F(KConstTest, DoubleClickOnTheConstantsTrace) {
    SetGlobalKConst(k.get());
    int opened = 0;
    SetEditorConstante({[](qint64 cod) { return cod == 1; }, [&](qint64) { ++opened; }});
    k->EditconstFromMsgHolder("TipPMP =1");
    EXPECT_EQ(opened, 1);
    k->EditconstFromMsgHolder("FLAG: TipPMP =1");
    k->EditconstFromMsgHolder("TipPMP");
    EXPECT_EQ(opened, 1);
    SetEditorConstante({});
    SetGlobalKConst(nullptr);
}

TEST_F(KConstTest, ResetOneOfAMaterialsSymbolEmptiesTheMaterialsCollection) {
    struct {
        int64_t cod;
        uint8_t value;
    } __attribute__((packed)) rec{601, 1};
    k->GlobalMatColl.AddRecSearch(&rec);
    k->GlobalMifixColl.AddRecSearch(&rec);
    k->ResetOne("cmatprime");
    EXPECT_EQ(k->GlobalMatColl.Count(), 0);
    EXPECT_EQ(k->GlobalMifixColl.Count(), 0);  // emptied by the nest invalidation
}

TEST_F(KConstTest, PrelComInchiseLuni) {
    SetGlobalKConst(k.get());
    EXPECT_EQ(PrelComInchiseLuni(), 4);
    SetValoare(23, "0");
    k->ResetValues();
    EXPECT_EQ(PrelComInchiseLuni(), 1);
    SetValoare(22, "2");
    k->ResetValues();
    EXPECT_EQ(PrelComInchiseLuni(), 1);
    SetGlobalKConst(nullptr);
}

TEST_F(KConstTest, AlegeTipMarfa) {
    ui->AnswerChoice(-1);
    EXPECT_EQ(AlegeTipMarfa(0), 1);
    ASSERT_EQ(ui->Choices().size(), 1u);
    EXPECT_EQ(ui->Choices()[0].caption, "Tip marfa");
    EXPECT_EQ(ui->Choices()[0].offered, 0);
    EXPECT_EQ(ui->Choices()[0].options.at(0), "1.Ridicata  ");
    ui->AnswerChoice(3);
    EXPECT_EQ(AlegeTipMarfa(2), 4);
}

}  // namespace
}  // namespace qox::session::test
