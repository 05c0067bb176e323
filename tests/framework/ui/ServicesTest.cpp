#include "framework/ui/AlphaKeys.h"
#include "framework/ui/AutoCloseFrm.h"
#include "framework/ui/Browser.h"
#include "framework/ui/Globals.h"
#include "framework/ui/MsgHolder.h"
#include "framework/ui/OptObj.h"
#include "framework/ui/SmallWindows.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TitleForm.h"
#include "framework/ui/Traducere.h"
#include "framework/ui/TouchButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "peers/HttpFake.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
namespace ui = qox::ui;

namespace {

// A program folder of its own for one test.
class InFolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qox::rtl::ProgramFolder();
        qox::rtl::SetProgramFolder(dir_.path());
    }
    void TearDown() override {
        qox::rtl::SetProgramFolder(saved_);
        CurrentLanguage = "RO";
        TranslationOn = false;
        LexiconOn = false;
    }
    void Write(const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(dir_.filePath(name)).absolutePath());
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
    QString saved_;
};

class FrmProba : public TQormTitleForm {
public:
    FrmProba() {
        setObjectName("FrmProba");
        SetCaption("Proba");
        eticheta = new QLabel("Cantitate", this);
        eticheta->setObjectName("LCant");
        altaEticheta = new QLabel("Pret", this);
        altaEticheta->setObjectName("LPret");
    }
    QLabel* eticheta;
    QLabel* altaEticheta;
};

}  // namespace

using Translation = InFolder;

TEST_F(Translation, AFormTakesItsSecondLanguageAndKeepsRomanianWhereNothingIsStored) {
    Write("Multilang/EN/FrmProba.FDS", "QOX-TRADUCERE 1\nFrmProba\t1\tTrial\nLCant\t1\tQuantity\n");
    CurrentLanguage = "EN";
    TranslationOn = true;
    InstallTranslationStore();
    FrmProba form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Trial");
    EXPECT_EQ(form.eticheta->text(), "Quantity");
    EXPECT_EQ(form.altaEticheta->text(), "Pret");
}

TEST_F(Translation, NothingIsReadInRomanian) {
    Write("Multilang/RO/FrmProba.FDS", "QOX-TRADUCERE 1\nLCant\t1\tAltceva\n");
    InstallTranslationStore();
    FrmProba form;
    form.show();
    EXPECT_EQ(form.eticheta->text(), "Cantitate");
    EXPECT_FALSE(TranslateTextModule(Ml5()));
}

TEST_F(Translation, TheLexiconSkipsValuesThatAreNoTextAndSharesNormalizedKeys) {
    EXPECT_EQ(NormalizeLexiconKey("Salvare, date! (noi)"), "SALVAREDATENOI");
    EXPECT_EQ(NormalizeLexiconKey("ShowRecordCodeField=3"), "");
    TQormLexicon lexicon("RO", "Lexicon_EN", true, true);
    lexicon.Write("Salvare date", "Save data");
    lexicon.Write("x", "=");
    lexicon.Write("y", "%");
    lexicon.Write("z", "12,5");
    lexicon.Write("w", "");
    EXPECT_EQ(lexicon.Count(), 1);
    EXPECT_EQ(lexicon.Find("SALVARE   DATE.", "?"), "Save data");
    EXPECT_EQ(lexicon.Find("Altceva", "Altceva"), "Altceva");
    TQormXMLControlWriterT writer;
    writer.SetFileName(dir_.filePath("w.FDS"));
    writer.WriteProperty("E1", 1, "123");
    writer.WriteProperty("E2", 1, "123a");
    EXPECT_EQ(writer.Table().Rows().size(), 1u);
}

TEST_F(Translation, TheFirstStartInALanguageBuildsItsFilesAndTheLexiconIsRebuilt) {
    Write("Multilang/RO/MLCtrl32.FDS", "QOX-TRADUCERE 1\nmlDa\t3\t&Da\nmlNu\t3\t&Nu\n");
    Write("Multilang/RO/FrmProba.FDS", "QOX-TRADUCERE 1\nLCant\t1\tCantitate\nLista.PickList\t3\tUnu\\nDoi\n");
    Write("Multilang/RO/Lexicon_EN.FDS", "QOX-LEXICON 1\nDA\t&Yes\nCANTITATE\tQuantity\n");
    Write("Multilang/EN/FrmProba.FDS", "QOX-TRADUCERE 1\nLCant\t1\tQty\n");
    CurrentLanguage = "EN";
    TranslationOn = true;
    auto previous = ui::SetUserInterface(std::make_shared<ui::ScriptedUserInterface>());
    EXPECT_TRUE(TranslateTextModule(MLCtrl32()));
    EXPECT_EQ(MLCtrl32().Text(u"mlDa"), "&Yes");
    EXPECT_EQ(MLCtrl32().Text(u"mlNu"), "&Nu");
    TTranslationTable built;
    ASSERT_TRUE(built.Load(dir_.filePath("Multilang/EN/FrmProba.FDS")));
    EXPECT_EQ(built.Find("LCant", 1)->Trad, "Quantity");

    auto* scripted = static_cast<ui::ScriptedUserInterface*>(ui::CurrentUserInterface().get());
    scripted->AnswerMessage(ui::ModalResult::Yes);
    Write("Multilang/EN/FrmProba.FDS", "QOX-TRADUCERE 1\nLCant\t1\tAmount\nLista.PickList\t3\tOne\n");
    GenerateLexicon();
    TQormLexicon rebuilt("RO", "Lexicon_EN", false, false);
    EXPECT_EQ(rebuilt.Find("Cantitate", "Cantitate"), "Amount");
    EXPECT_EQ(rebuilt.Find("Unu\nDoi", "x"), "Unu\nDoi");  // a pick list with a line less maps to itself
    EXPECT_EQ(scripted->Messages()[0].text, "Refaci lexiconul?");
    ui::SetUserInterface(previous);
    MLCtrl32().Item(u"mlDa").SetText("&Da");
    ApplyControlTexts();
}

using ViewOptions = InFolder;

TEST_F(ViewOptions, DefaultsPackedRecentActionsAndTheLanguage) {
    Write("Defaults.Ini", "[Qox]\nLANG=en\n");
    Write("QoOption.ini", "[ion]\nActionDate0=A\nActionDate1=USRMENUSEP3\nActionDate2=B\nMsgHolderW=800\n");
    ProgramKind = 13;
    {
        TOptObj options;
        EXPECT_EQ(CurrentLanguage, "EN");
        EXPECT_TRUE(TranslationOn);
        EXPECT_FALSE(LexiconOn);
        options.Initializare("ION", "");
        ASSERT_TRUE(options.InitializareOk);
        EXPECT_EQ(options.vectRecentActionD[0], "A");
        EXPECT_EQ(options.vectRecentActionD[1], "B");
        EXPECT_EQ(options.vectRecentActionD[9], "?");
        EXPECT_EQ(options.vectRecentActionD[10], "");
        EXPECT_EQ(options.BtnSenderTags[5], -1);
        EXPECT_EQ(options.TipFiltruLista, 1);
        EXPECT_EQ(MsgHolderOptions.Width, 800);
        options.Salvare("ION", "");
    }
    const qox::rtl::IniFile ini(dir_.filePath("QoOption.ini"));
    EXPECT_EQ(ini.ReadString("ion", "ActionDate0", ""), "A");
    EXPECT_EQ(ini.ReadString("ion", "ActionDate1", ""), "B");
    EXPECT_EQ(ini.ReadString("ion", "ActionDate9", ""), "?");
    EXPECT_FALSE(ini.ValueExists("ion", "ActionDate10"));
    EXPECT_EQ(qox::rtl::IniFile(dir_.filePath("Defaults.Ini")).ReadString("Qox", "LANG", ""), "EN");
    EXPECT_EQ(TOptObj::SectionOf("ION", 3), "iony");
}

TEST(OnScreenKeyboard, APromptReturnsTheTypedTextOnEnter) {
    QString text = "2";
    TFrmAlphaKeys::BeforeShowHook() = [](TFrmAlphaKeys& k) {
        QTimer::singleShot(0, &k, [&k] {
            k.Press(k.Key("5"));
            k.Press(k.Key("Enter"));
        });
    };
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, "", false), 1);
    EXPECT_EQ(text, "5");
    TFrmAlphaKeys::BeforeShowHook() = [](TFrmAlphaKeys& k) {
        QTimer::singleShot(0, &k, [&k] { k.Press(k.Key("Esc")); });
    };
    EXPECT_EQ(TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, nullptr, "", false), 2);
    EXPECT_EQ(text, "5");
    TFrmAlphaKeys::BeforeShowHook() = {};
}

TEST(OnScreenKeyboard, CapsShiftAndTheTimeRow) {
    QString text;
    TFrmAlphaKeys::BeforeShowHook() = [](TFrmAlphaKeys& k) {
        QTimer::singleShot(0, &k, [&k] {
            k.CapsClick();
            EXPECT_NE(k.Key("Q"), nullptr);
            EXPECT_NE(k.Key("!"), nullptr);
            k.CapsClick();
            EXPECT_NE(k.Key("q"), nullptr);
            EXPECT_NE(k.Key("1"), nullptr);
            k.ShiftClick();
            k.Press(k.Key("A"));
            EXPECT_NE(k.Key("a"), nullptr);
            k.Press(k.Key("Enter"));
        });
    };
    EXPECT_EQ(TFrmAlphaKeys::Execute("", false, false, nullptr, nullptr, text, nullptr, "", false), 1);
    EXPECT_EQ(text, "A");
    TFrmAlphaKeys::BeforeShowHook() = {};
    TFrmAlphaKeys* keys = TFrmAlphaKeys::Window(TFrmAlphaKeys::TPad::Alpha);
    ASSERT_NE(keys, nullptr);
    keys->Minut = 50;
    keys->MinuteStep(-1);
    EXPECT_EQ(keys->Minut, 30);
    keys->Minut = 50;
    keys->MinuteStep(1);
    EXPECT_EQ(keys->Minut, 45);
}

TEST(InactivityScreen, ShownWhenIdleAndClosingTheApplicationAtTheShutdownMoment) {
    QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(10, 0, 0));
    const QDateTime lastAction = now;
    int forced = 0;
    TAutoCloseHooks& hooks = AutoCloseHooks();
    hooks.Now = [&] { return now; };
    hooks.LastUserAction = [&] { return lastAction; };
    hooks.ForcedClose = [&] { ++forced; };
    AutoScreenDelay = 0;
    AutoShutDownDelay = 15;
    TestMode = false;
    QDateTime openedAt;
    hooks.BeforeShow = [&](TAutoCloseFrm& shown) {
        QTimer::singleShot(0, &shown, [&] {
        TAutoCloseFrm& screen = shown;
        openedAt = now;
        EXPECT_EQ(AutoScreenDelay, 15);
        EXPECT_LE(std::abs(screen.IntrevalApocaliptic.secsTo(now)), 2);
        screen.KeepAliveTimer.stop();
        screen.Tick();
        EXPECT_EQ(forced, 0);
        now = now.addSecs(3);
        screen.Tick();
        });
    };
    now = now.addSecs(15 * 60);
    CheckAutoClose();  // 15 idle minutes: the screen waits for 16
    EXPECT_FALSE(openedAt.isValid());
    now = now.addSecs(61);
    CheckAutoClose();
    EXPECT_TRUE(openedAt.isValid());
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(AutoCloseTriggered);
    EXPECT_FALSE(AutoScreenShowing);
    ui::SetMessagesEnabled(true);
    AutoCloseTriggered = false;
    hooks = TAutoCloseHooks{};
    AutoScreenDelay = 5;
    AutoShutDownDelay = 0;
}

TEST(InactivityScreen, UserActivityClosesTheScreen) {
    QDateTime now = QDateTime(QDate(2025, 3, 5), QTime(10, 0, 0));
    QDateTime lastAction = now;
    TAutoCloseHooks& hooks = AutoCloseHooks();
    hooks.Now = [&] { return now; };
    hooks.LastUserAction = [&] { return lastAction; };
    AutoScreenDelay = 5;
    AutoShutDownDelay = 0;
    int result = -1;
    hooks.BeforeShow = [&](TAutoCloseFrm& shown) {
        QTimer::singleShot(0, &shown, [&] {
        TAutoCloseFrm& screen = shown;
        screen.KeepAliveTimer.stop();
        screen.Tick();
        EXPECT_TRUE(screen.isVisible());
        lastAction = now.addSecs(5);
        screen.Tick();
        result = screen.ModalResult();
        });
    };
    now = now.addSecs(6 * 60);
    CheckAutoClose();
    EXPECT_EQ(result, ui::ModalResult::Ok);
    hooks = TAutoCloseHooks{};
}

TEST(WebPages, OnlyWebPagesAndTheProgramsFilesOpen) {
    EXPECT_TRUE(IsAllowedPage(QUrl("https://example.test/a")));
    EXPECT_TRUE(IsAllowedPage(QUrl("http://127.0.0.1:8080/")));
    EXPECT_FALSE(IsAllowedPage(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(IsAllowedPage(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(IsAllowedPage(QUrl("ftp://example.test/")));
    TWebBrowserXE7 browser;
    EXPECT_THROW(browser.Navigate("file:///etc/passwd"), qox::Error);
}

TEST(WebPages, WithoutTheEmbeddedBrowserThePageOpensOutside) {
    SetWebEngineAllowed(false);
    QUrl opened;
    SystemBrowserHook() = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    TWebBrowserXE7 browser;
    EXPECT_FALSE(browser.Embedded());
    browser.Navigate("https://example.test/status");
    EXPECT_EQ(browser.ReadyState(), 4);
    browser.show();
    QTest::mouseClick(browser.OpenOutside(), Qt::LeftButton);
    EXPECT_EQ(opened, QUrl("https://example.test/status"));
    SetWebEngineAllowed(true);
}

TEST(WebPages, ALocalPageLoadsAndComesBackWhenTheWindowIsMadeAgain) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!WebEngineAvailable()) GTEST_SKIP() << "built without the embedded browser";
    qox::test::HttpFake peer([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "text/html", "<html><head><title>Status</title></head><body>ok</body></html>"};
    });
    TWebBrowserXE7 browser;
    browser.resize(400, 300);
    browser.show();
    browser.Navigate(peer.url() + "/status.html");
    QTRY_COMPARE_WITH_TIMEOUT(browser.ReadyState(), 4, 20000);
    QString title;
    browser.RunJavaScript("document.title", [&](const QString& t) { title = t; });
    QTRY_COMPARE_WITH_TIMEOUT(title, QString("Status"), 10000);
    browser.RecreateWnd();
    EXPECT_TRUE(browser.LocationURL().endsWith("/status.html"));
    QTRY_COMPARE_WITH_TIMEOUT(browser.ReadyState(), 4, 20000);
}

TEST(Balloon, OneAtATimeAndAClickPressesTheButton) {
    QWidget host;
    auto* edit = new QPushButton("Edit", &host);
    host.show();
    int clicked = 0;
    QObject::connect(edit, &QPushButton::clicked, [&] { ++clicked; });
    ShowTimeMessage(1, edit, QPoint(10, 10), 140, 30);
    TQormTimeMessageForm* balloon = CurrentBalloon();
    ASSERT_NE(balloon, nullptr);
    ShowTimeMessage(1, edit, QPoint(50, 50), 140, 30);
    EXPECT_EQ(CurrentBalloon(), balloon);
    QTest::mouseClick(balloon, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(CurrentBalloon() == nullptr, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(clicked, 1, 3000);
    const QRect fitted = TQormTimeMessageForm::ComposeRect(QPoint(1900, 10), 140, 30, 120, 0, QRect(0, 0, 1920, 1040));
    EXPECT_LE(fitted.right(), 1919);
}

TEST(ActionCentre, CalculatorRoutines) {
    EXPECT_EQ(CalcFormatNumber(2.5), "2,5");
    EXPECT_EQ(CalcFormatNumber(7), "7");
    EXPECT_EQ(CalcFormatNumber(0.125), "0,125");
    QComboBox box;
    box.setEditable(true);
    QLineEdit result, error;
    box.setEditText("1/3");
    EXPECT_TRUE(CalcKeyPress(&box, &result, &error, 4, '='));
    EXPECT_EQ(result.text(), "0,3333");
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "0,3333");
    box.setEditText("4/0");
    EXPECT_FALSE(CalcCompute(&box, &result, &error, 4));
    EXPECT_EQ(error.text(), "Impartire la zero !...");
    EXPECT_EQ(result.text(), "0,3333");
    EXPECT_TRUE(CalcKeyPress(&box, &result, &error, 4, 'x'));
    EXPECT_FALSE(CalcKeyPress(&box, &result, &error, 4, 'e'));
}

TEST(MemoEditor, PipesBecomeLineBreaksAndBack) {
    QLineEdit edit("Linia 1|Linia 2");
    edit.show();
    EditMemoHook() = [](TEditMemo& w) {
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_EQ(w.Memo->toPlainText(), "Linia 1\nLinia 2");
            w.Memo->appendPlainText("Linia 3");
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    EXPECT_EQ(EditMemoText(&edit, edit.font(), true, "Observatii"), 3);
    EXPECT_EQ(edit.text(), "Linia 1|Linia 2|Linia 3");
    EditMemoHook() = [](TEditMemo& w) { QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.BCancel, Qt::LeftButton); }); };
    EXPECT_EQ(EditMemoText(&edit, edit.font(), true, "Observatii"), 0);
    EXPECT_EQ(InputMemo("Motiv", "Scrie motivul"), "");
    EditMemoHook() = {};
}
