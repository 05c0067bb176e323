#include "framework/ui/ActionRecorder.h"
#include "framework/ui/BaseForm.h"
#include "framework/ui/Designs.h"
#include "framework/ui/FormColors.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/TitleForm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/gui/NonClient.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

using namespace qox::forms;
using namespace qox::gui;

namespace {

class TFrmProba : public TQormTitleForm {
public:
    explicit TFrmProba(QWidget* owner = nullptr) : TQormTitleForm(owner) {
        setObjectName("FrmProba_3");
        SetCaption("Proba");
        resize(400, 300);
        BOk = new TQormNiceButton(this, TQormButtonKind::mkOK);
        BOk->setObjectName("BOk");
        SetBounds(BOk, 20, 200, 100, 30);
        BOff = new TQormNiceButton(this, TQormButtonKind::mkCancel);
        BOff->setObjectName("BOff");
        SetBounds(BOff, 140, 200, 100, 30);
        BOff->setEnabled(false);
    }
    TQormNiceButton* BOk;
    TQormNiceButton* BOff;
};

}  // namespace

TEST(BaseForm, RegistryIsMadeOnceAndNamesTheForm) {
    TFrmProba form;
    form.show();
    const size_t rows = form.ControlsTbl.size();
    EXPECT_EQ(form.SelfName, "FrmProba");
    EXPECT_EQ(form.Botoane->Count(), 2);
    EXPECT_FALSE(form.PrimaData);
    form.hide();
    form.show();
    EXPECT_EQ(form.ControlsTbl.size(), rows);
    EXPECT_EQ(form.Botoane->Count(), 2);
    EXPECT_EQ(form.ControlsTbl[0].ControlName, "FrmProba");
    EXPECT_EQ(form.ParentsTbl[0].Control.data(), &form);

    TFrmProba underscore;
    underscore.setObjectName("_Ascuns");
    underscore.show();
    EXPECT_EQ(underscore.SelfName, "_Ascuns");
}

TEST(BaseForm, DisablingTheWindowSavesAndRestoresItsButtons) {
    TFrmProba form;
    form.show();
    form.BOk->setFocus();
    QApplication::processEvents();
    form.setEnabled(false);
    EXPECT_FALSE(form.BOk->isEnabled());
    form.setEnabled(true);
    EXPECT_TRUE(form.BOk->isEnabled());
    EXPECT_FALSE(form.BOff->isEnabled());

    // A modal window over the form blocks it: its buttons look disabled meanwhile.
    bool seenDisabled = false;
    TQormTitleForm modal(&form);
    QTimer::singleShot(0, &modal, [&] {
        seenDisabled = !form.BOk->isEnabled();
        modal.SetModalResult(1);
    });
    EXPECT_EQ(modal.ShowModal(), 1);
    EXPECT_TRUE(seenDisabled);
    EXPECT_TRUE(form.BOk->isEnabled());

    form.SkipBotoane = true;
    form.setEnabled(false);
    EXPECT_TRUE(form.BOk->isEnabledTo(&form));
}

TEST(BaseForm, LoadedColourRulesAndTestModeMark) {
    TFrmProba grey;
    grey.SetColor(9474192);
    TestMode = true;
    grey.show();
    TestMode = false;
    EXPECT_EQ(grey.Color(), 8421504);
    EXPECT_EQ(grey.DesignColor(), 8421504);
    EXPECT_TRUE(grey.windowTitle().endsWith("**ReadyToGo"));

    TFrmProba silent;
    silent.TransparentColorValue = 999;
    TestMode = true;
    silent.show();
    TestMode = false;
    EXPECT_FALSE(silent.windowTitle().contains("ReadyToGo"));

    TFrmProba deflt;
    deflt.SetColor(clDefault);
    deflt.show();
    EXPECT_EQ(deflt.Color(), 9474192);
}

TEST(BaseForm, RightClickAnswersTheActiveMessageForm) {
    struct MessageForm : TQormTitleForm {
        int enters = 0;
        TFormRole FormRole() const override { return TFormRole::Message; }
        void keyPressEvent(QKeyEvent* e) override {
            if (e->key() == Qt::Key_Return) ++enters;
        }
    };
    TFrmProba form;
    form.show();
    MessageForm box;
    box.show();
    QApplication::setActiveWindow(&box);
    QTest::mousePress(form.BOk, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(box.enters, 1);
}

TEST(BaseForm, PickListTextsDecodeTheirCharacterCodes) {
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {"Da|Nu#33", "Da\nNu!"},
        {"A#1B", QString("A") + QChar(1) + "B"},
        {"A#B", "AB"},
        {"A#1x2", QString("A") + QChar(1) + "x2"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodePickListText(c.stored), c.shown) << c.stored.toStdString();
}

TEST(TitleForm, OwnerCustomizersAndCaption) {
    TFrmProba main;
    SetApplicationMainForm(&main);
    TFrmProba hiddenMain;
    EXPECT_EQ(hiddenMain.parentWidget(), nullptr);
    main.show();
    TFrmProba owned;
    EXPECT_EQ(owned.parentWidget(), &main);
    SetApplicationMainForm(nullptr);

    struct Counter : TQormCustomizer {
        int calls = 0;
        void Customize(QWidget*) override { ++calls; }
    } a, b, c;
    owned.AddCustomizer(&a);
    owned.AddCustomizer(&a);
    owned.AddCustomizer(&b);
    owned.AddCustomizer(&c);
    EXPECT_EQ(owned.CustomizerCount(), 3);
    owned.RemoveCustomizer(&a);
    EXPECT_EQ(owned.GetCustomizer(0), &c);
    EXPECT_EQ(owned.GetCustomizer(5), nullptr);
    EXPECT_EQ(owned.GetCustomizer(-1), nullptr);
    owned.show();
    owned.setEnabled(false);
    EXPECT_TRUE(owned.TitleBar()->Grayed());
    owned.setEnabled(true);
    EXPECT_EQ(b.calls, 2);
    owned.RemoveAll(false);

    owned.setWindowTitle("Facturi");
    EXPECT_EQ(owned.GetCaption(), "Facturi");
}

TEST(TitleForm, TitleDragMovesAndEdgesResize) {
    TFrmProba form;
    form.move(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TQormTitleBar* bar = form.TitleBar();
    const QPoint start = form.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(bar, QPoint(160, 40));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(160, 40));
    EXPECT_EQ(form.pos(), start + QPoint(60, 30));
    // The palette corner of the bar is no caption.
    EXPECT_EQ(form.NcHitTest(bar->mapToGlobal(QPoint(10, 10))), HTCLIENT);
    EXPECT_EQ(form.NcHitTest(form.mapToGlobal(QPoint(399, 150))), HTRIGHT);
    EXPECT_EQ(form.NcHitTest(form.mapToGlobal(QPoint(399, 299))), HTBOTTOMRIGHT);

    const QSize size = form.size();
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(398, 150));
    QTest::mouseMove(&form, QPoint(448, 150));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(448, 150));
    EXPECT_EQ(form.size(), size + QSize(50, 0));

    TouchScreenMode = true;
    EXPECT_EQ(form.NcHitTest(bar->mapToGlobal(QPoint(100, 10))), HTCLIENT);
    SetTag(&form, 990);
    EXPECT_EQ(form.NcHitTest(bar->mapToGlobal(QPoint(100, 10))), HTCAPTION);
    TouchScreenMode = false;
}

TEST(TitleForm, DoubleClickOnTheTitleMaximisesToTheMainFormAndRestores) {
    TFrmProba main;
    main.resize(900, 700);
    SetApplicationMainForm(&main);
    TFrmProba form;
    form.setGeometry(50, 60, 300, 200);
    form.show();
    QTest::mouseDClick(form.TitleBar(), Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_TRUE(form.Maximized());
    EXPECT_EQ(form.geometry(), QRect(0, 0, 900, 700));
    QTest::mouseDClick(form.TitleBar(), Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(form.geometry(), QRect(50, 60, 300, 200));
    SetApplicationMainForm(nullptr);
}

TEST(TitleForm, RoundedCornersLeaveTheCornerPixelsTransparent) {
    TFrmProba form;
    form.SetColor(RGB(200, 210, 220));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(WindowAttribute(&form, DWMWA_WINDOW_CORNER_PREFERENCE), DWMWCP_ROUND);
    EXPECT_EQ(WindowAttribute(&form, DWMWA_BORDER_COLOR), quint32(RGB(124, 131, 137)));
    const QImage image = form.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1).alpha(), 0);
    EXPECT_EQ(image.pixelColor(200, 150), QColor(200, 210, 220));

    SetTag(&form, 1234);
    form.repaint();
    EXPECT_EQ(form.grab().toImage().pixelColor(0, 0).alpha(), 255);
}

TEST(TitleForm, ClassicFrameWithGripOnTheOlderLook) {
    qputenv("QOX_WIN10", "1");
    ResetWindows11Look();
    TFrmProba form;
    form.SetColor(RGB(200, 200, 200));
    form.show();
    EXPECT_TRUE(form.FClassicFrame);
    EXPECT_EQ(WindowAttribute(&form, DWMWA_NCRENDERING_POLICY), 1u);
    qunsetenv("QOX_WIN10");
    ResetWindows11Look();
    TFrmProba modern;
    modern.show();
    EXPECT_FALSE(modern.FClassicFrame);
}

TEST(TitleBar, GrayedLayoutAndCaptionColours) {
    TQormTitleBar bar;
    bar.resize(300, 25);
    bar.AllowGrayed = false;
    bar.SetGrayed(true);
    EXPECT_FALSE(bar.Grayed());
    bar.Layout();
    EXPECT_EQ(bar.IconSpace, 20);
    TFrmProba form;
    bar.EditForm = &form;
    bar.Layout();
    EXPECT_EQ(bar.IconSpace, 50);
    EXPECT_EQ(bar.FWidth, 300 - 50 - 15);

    // A horizontal gradient between equal colours paints one colour.
    bar.SetIconStyle(TQormIconStyle::isHoriz);
    bar.SetStartColor(RGB(10, 80, 160));
    bar.SetEndColor(RGB(10, 80, 160));
    SetAlign(&bar, TAlign::alNone);
    bar.resize(300, 25);
    QImage image = bar.Render();
    EXPECT_EQ(image.pixelColor(150, 2), QColor(10, 80, 160));
    EXPECT_EQ(image.pixelColor(290, 2), QColor(10, 80, 160));
    // A gradient runs from start to end.
    bar.SetEndColor(RGB(210, 180, 60));
    image = bar.Render();
    EXPECT_EQ(image.pixelColor(150, 12).red(), 10 + (210 - 10) * 150 / 300);
    EXPECT_EQ(bar.FlatBackColor(), 1973790);
}

TEST(TitleBar, PaletteColoursTheWindowAndItsClass) {
    QTemporaryDir home;
    qox::rtl::SetProgramFolder(home.path());
    struct TFrmPaleta : TFrmProba {};
    TFrmPaleta form;
    form.SetColor(RGB(100, 110, 120));
    form.show();
    TQormTitleBar* bar = form.TitleBar();
    bar->EditForm = &form;
    bar->resize(bar->width(), 20);
    EXPECT_EQ(bar->PaletteCell(), 6);
    bar->resize(bar->width(), 26);
    EXPECT_EQ(bar->PaletteCell(), 8);
    // Column 1, row 1 of the built-in palette.
    EXPECT_EQ(bar->PickColor(3, 3), 8437480);
    EXPECT_EQ(bar->PickColor(12, 12), RGB(100, 110, 120));  // the centre shows the design colour
    EXPECT_EQ(bar->PickColor(40, 12), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(form.Color(), 8437480);
    EXPECT_EQ(qox::rtl::IniReadStringExeDir("QOX_FORMS_COLOR", "TFrmPaleta", "DESIGN.INI"), "8437480");
    // Choosing the design colour again stores "D".
    SaveClassColor(&form, RGB(100, 110, 120));
    EXPECT_EQ(qox::rtl::IniReadStringExeDir("QOX_FORMS_COLOR", "TFrmPaleta", "DESIGN.INI"), "D");
    EXPECT_EQ(GetClassColor(&form), RGB(100, 110, 120));
    // A right click on the bar's empty part opens the colour selector and colours the window only.
    SelectColorHook() = [](TColor) { return RGB(1, 2, 3); };
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(200, 10));
    EXPECT_EQ(form.Color(), RGB(1, 2, 3));
    EXPECT_EQ(FormsPalette, BuiltInFormsPalette());
    qox::rtl::SetProgramFolder({});
}

namespace {

// Stored translations of one form, counting what is read.
struct StoredTranslations : TTranslationReader {
    QMap<QPair<QString, int>, QString> values;
    QStringList* reads = nullptr;
    QString ReadValue(const QString& name, int kind, const QString& defaultValue) override {
        *reads << name;
        return values.value({name, kind}, defaultValue);
    }
};

}  // namespace

TEST(FormTranslation, ComponentsTakeTheirStoredTextsOutsideRomanian) {
    const bool savedOn = TranslationOn;
    const QString savedLanguage = CurrentLanguage;
    auto savedHook = TranslationReaderHook();
    QStringList opened, reads;
    TranslationReaderHook() = [&](const QString& form) -> std::unique_ptr<TTranslationReader> {
        opened << form;
        auto reader = std::make_unique<StoredTranslations>();
        reader->reads = &reads;
        reader->values = {{{"FrmTest", 1}, "Test window"}, {{"LNume", 1}, "Name"}, {{"CbTip", 3}, "kind"},
                          {{"CbTip.PickList", 3}, "one\ntwo"}, {{"CbFel", 3}, "sort"},
                          {{"CbFel.PickList", 3}, "x\ny"}};
        return reader;
    };
    TranslationOn = true;

    TQormTitleForm form;
    form.setObjectName(QStringLiteral("FrmTest"));
    form.setWindowTitle(QStringLiteral("Fereastra de test"));
    auto* label = new QLabel(QStringLiteral("Nume"), &form);
    label->setObjectName(QStringLiteral("LNume"));
    auto* fromData = new QComboBox(&form);
    fromData->setObjectName(QStringLiteral("CbTip"));
    fromData->setEditable(true);
    fromData->addItems({QStringLiteral("[SHOWRECORD]"), QStringLiteral("A")});
    auto* plain = new QComboBox(&form);
    plain->setObjectName(QStringLiteral("CbFel"));
    plain->addItems({QStringLiteral("unu"), QStringLiteral("doi")});
    auto* panel = new TPanel(&form);
    panel->setObjectName(QStringLiteral("PSus"));
    auto* bar = new TQormTitleBar(panel);
    bar->setObjectName(QStringLiteral("BarPanou"));

    CurrentLanguage = QStringLiteral("RO");
    form.Retranslate();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fereastra de test"));

    CurrentLanguage = QStringLiteral("EN");
    form.Retranslate();
    EXPECT_EQ(opened, QStringList{QStringLiteral("FrmTest")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Test window"));
    EXPECT_EQ(form.TitleBar()->Caption(), QStringLiteral("Test window"));
    EXPECT_EQ(bar->Caption(), QStringLiteral("Test window"));
    EXPECT_EQ(label->text(), QStringLiteral("Name"));
    EXPECT_EQ(fromData->count(), 2);
    EXPECT_EQ(fromData->itemText(0), QStringLiteral("[SHOWRECORD]"));
    EXPECT_EQ(fromData->currentText(), QStringLiteral("kind"));
    EXPECT_EQ(plain->itemText(0), QStringLiteral("x"));
    EXPECT_EQ(plain->itemText(1), QStringLiteral("y"));
    EXPECT_FALSE(reads.contains(QStringLiteral("CbTip.PickList")));

    TranslationReaderHook() = savedHook;
    TranslationOn = savedOn;
    CurrentLanguage = savedLanguage;
}
