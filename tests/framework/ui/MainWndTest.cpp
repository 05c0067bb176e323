#include "framework/ui/Designs.h"
#include "framework/ui/GlobalHelpers.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleForm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/gui/NonClient.h"
#include "platform/rtl/ProgramFolder.h"
#include "ProgramFolderFixture.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
using namespace qox::gui;

namespace {

struct MainFixture : ProgramFolderFixture {
    void TearDown() override {
        DesignObjs(TQormModuleKind::mDate).SetDesignValues(0, TQormModuleKind::mDate);
        ProgramFolderFixture::TearDown();
    }
    static void Activate(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Presses and releases at a point of the title band (window coordinates).
    static void ClickBand(TQormMainWnd& w, QPoint at) {
        QTest::mouseMove(&w, at);
        QTest::mousePress(&w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, at);
    }
};

}  // namespace

TEST_F(MainFixture, TitleBandTakesTheThemedDesignColours) {
    struct Case {
        int mode;
        TColor band;
    };
    // The dark design's inactive tab colour, DarkenColor(4276545, 5), is the grey (52, 52, 52).
    const Case cases[] = {{0, RGB(52, 52, 52)}, {1, RGB(154, 154, 154)}, {2, RGB(26, 26, 26)}};
    Write("DesignNew.ini", "[QOX_DESIGN]\nTIPDESIGN_DATE=0\n");
    for (const Case& c : cases) {
        ThemeMode = c.mode;
        ImageSource().InitNewDesign(TQormModuleKind::mDate, true);
        TQormMainWnd window(nullptr, TQormModuleKind::mDate);
        window.resize(1000, 500);
        const QImage band = window.RenderTitleBand();
        // Between the month arrows' right logo slice and the module switch, only the band shows.
        EXPECT_EQ(band.pixelColor(window.width() - 400, 40), ToQColor(c.band)) << c.mode;
        EXPECT_EQ(window.BckColor, c.band);
        // The client background is the design's background (one colour in the dark design).
        const TColor back = ThemeColor(RGB(94, 94, 94));
        EXPECT_EQ(window.BackgroundColorAt(100), back);
        const QImage shot = window.grab().toImage();
        EXPECT_EQ(shot.pixelColor(500, 300), ToQColor(back)) << c.mode;
    }
}

TEST_F(MainFixture, LayoutOfTheTitleItems) {
    TQormMainWnd window(nullptr, TQormModuleKind::mDate);
    const int logo = window.FSiglaQormImgL.width();
    const TTitleLayout& l = TitleLayout();  // the narrow values on a screen at most 1024 pixels wide
    EXPECT_EQ(window.FFirmaCB->FRect, QRect(logo + l.GapAfterLogo, 5, l.FirmaWidth, 28));
    EXPECT_EQ(window.FLunaCB->FRect.left(), window.FFirmaCB->FRect.right() + 1 + l.GapFirmaLuna);
    EXPECT_EQ(window.FLunaPrevCB->FRect.left(), window.FLunaCB->FRect.right() + 1 + 2);
    EXPECT_EQ(window.FLunaNextCB->FRect.width(), 40);
    EXPECT_EQ(window.FCloseBtn->RelRight, 5);
    EXPECT_EQ(window.FModulCB->RelRight, 5 + 40 + 30 + 32 + 10);
    EXPECT_EQ(window.TitleBarHeight(), 46);
    EXPECT_EQ(window.contentsRect().top(), 47);
}

TEST_F(MainFixture, CompanyMonthArrowsAndModuleCallTheirHandlers) {
    TQormMainWnd window(nullptr, TQormModuleKind::mDate);
    window.resize(1200, 500);
    QStringList calls;
    int month = 5;
    window.OnClickCombo = [&](QObject*, TComboType what) {
        switch (what) {
            case TComboType::ctFirma: calls << "firma"; break;
            case TComboType::ctLuna: calls << "luna"; break;
            case TComboType::ctLunaPrev: window.SetLuna(QString::number(--month)); break;
            case TComboType::ctLunaNext: window.SetLuna(QString::number(++month)); break;
            case TComboType::ctModul: calls << "modul"; break;
        }
    };
    Activate(window);
    const QPoint band(1, 1);
    ClickBand(window, window.FFirmaCB->FRect.center() + band);
    ClickBand(window, window.FLunaCB->FRect.center() + band);
    ClickBand(window, window.FLunaPrevCB->FRect.center() + band);
    EXPECT_EQ(window.LunaLabel, "4");
    ClickBand(window, window.FLunaNextCB->FRect.center() + band);
    ClickBand(window, window.FLunaNextCB->FRect.center() + band);
    EXPECT_EQ(window.LunaLabel, "6");
    ClickBand(window, window.FModulCB->WindowRect().center());
    EXPECT_EQ(calls, (QStringList{"firma", "luna", "modul"}));
    // The keyboard reaches the same items while no child window is open (once painted active).
    QTest::qWait(20);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(calls.last(), "firma");
    TQormTitleForm child(&window);
    window.AddChild(&child);
    QTest::qWait(20);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(calls.last(), "firma");
}

TEST_F(MainFixture, SystemButtonsAndCaptionMoveTheWindow) {
    TQormMainWnd window(nullptr, TQormModuleKind::mService);
    window.setGeometry(100, 100, 900, 500);
    Activate(window);
    const QPoint start = window.pos();
    ASSERT_EQ(window.NcHitTest(window.mapToGlobal(QPoint(400, 20))), HTCAPTION);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(400, 20));
    QTest::mouseMove(&window, QPoint(450, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(450, 60));
    EXPECT_EQ(window.pos(), start + QPoint(50, 40));
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(QPoint(899, 300))), HTRIGHT);
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(QPoint(450, 499))), HTBOTTOM);
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(QPoint(1, 300))), HTCLIENT);  // the left edge does not resize
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(window.FCloseBtn->WindowRect().center())), htClose);
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(window.FMaximizeBtn->WindowRect().center())), htMax);
    // Service windows show no company item: its place is caption.
    EXPECT_EQ(window.NcHitTest(window.mapToGlobal(window.FFirmaCB->FRect.center())), HTCAPTION);
    ClickBand(window, window.FMaximizeBtn->WindowRect().center());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(WindowAttribute(&window, DWMWA_WINDOW_CORNER_PREFERENCE), DWMWCP_DEFAULT);
    window.showNormal();
    EXPECT_EQ(WindowAttribute(&window, DWMWA_WINDOW_CORNER_PREFERENCE), DWMWCP_ROUND);
    ClickBand(window, window.FMinimizeBtn->WindowRect().center());
    EXPECT_TRUE(window.isMinimized());
    window.showNormal();
    Activate(window);
    ClickBand(window, window.FCloseBtn->WindowRect().center());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainFixture, ListsAndDocumentKindsHideTheirItems) {
    TQormMainWnd lists(nullptr, TQormModuleKind::mListe);
    lists.resize(1000, 400);
    Activate(lists);
    EXPECT_EQ(lists.NcHitTest(lists.mapToGlobal(lists.FMinimizeBtn->WindowRect().center())), HTCAPTION);
    TQormMainWnd document(nullptr, TQormModuleKind::mDocument);
    document.resize(1000, 400);
    Activate(document);
    EXPECT_EQ(document.NcHitTest(document.mapToGlobal(document.FFirmaCB->FRect.center())), HTCAPTION);
    EXPECT_EQ(document.NcHitTest(document.mapToGlobal(document.FCloseBtn->WindowRect().center())), htClose);
}

TEST_F(MainFixture, ChildWindowsCascadeAndFollowTheMainWindow) {
    TQormMainWnd window(nullptr, TQormModuleKind::mDate);
    window.setGeometry(0, 0, 1000, 800);
    window.show();
    const QRect area = window.GetChildrenRect();
    TQormTitleForm first(&window), second(&window);
    first.resize(300, 200);
    second.resize(300, 200);
    window.AddChild(&first);
    window.AddChild(&second);
    EXPECT_EQ(first.pos(), area.topLeft() + QPoint(0, 5));
    EXPECT_EQ(second.pos(), area.topLeft() + QPoint(20, 25));
    window.AddChild(&first);
    EXPECT_EQ(window.ChildCount(), 2);
    TQormTitleForm tall(&window);
    tall.resize(300, 2000);
    window.AddChild(&tall);
    EXPECT_EQ(tall.y() + tall.height(), area.bottom() + 1);
    first.show();
    const QPoint before = first.pos();
    window.move(50, 0);
    EXPECT_EQ(first.pos(), before + QPoint(50, 0));
    window.RemoveChild(&tall);
    EXPECT_EQ(window.ChildCount(), 2);
    window.CloseAllChildren();
    EXPECT_EQ(window.ChildCount(), 0);
    EXPECT_EQ(window.GetChild(0), nullptr);
}

TEST_F(MainFixture, ThemeSelectorAsksAndRestarts) {
    TQormMainWnd window(nullptr, TQormModuleKind::mDate);
    window.resize(1000, 400);
    window.show();
    auto* dark = qobject_cast<QRadioButton*>(window.FindThemeRadio(2));
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(window.FindThemeRadio(0))->isChecked());
    EXPECT_EQ(dark->parentWidget()->x(), window.contentsRect().right() + 1 - 185 - 8);
    auto scripted = std::make_shared<qox::ui::ScriptedUserInterface>();
    auto previous = qox::ui::SetUserInterface(scripted);
    scripted->AnswerMessage(7);
    dark->click();
    QApplication::processEvents();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(window.FindThemeRadio(0))->isChecked());
    EXPECT_FALSE(RestartRequested);
    scripted->AnswerMessage(6);
    dark->click();
    qox::ui::SetUserInterface(previous);
    EXPECT_EQ(scripted->Messages().back().text,
              "Trebuie restartata aplicatia pentru aplicarea temei. Vrei sa o restartezi acum?");
    EXPECT_EQ(ReadThemeMode(), 2);
    EXPECT_TRUE(RestartRequested && RestartPending);
    EXPECT_FALSE(window.isVisible());
    // The restart runs the program itself with its own arguments.
    EXPECT_EQ(RestartCommand().first(), QCoreApplication::applicationFilePath());
    RestartRequested = RestartPending = false;
    qunsetenv("QOX_THEME");
}

TEST_F(MainFixture, WorkstationSizeAndFontSettings) {
    Write("Defaults.Ini", "[BigFont]\nSize=10\n[QOXSize]\nMaxWidth=1200\nMaxHeight=50\n");
    struct Window : TQormMainWnd {
        Window() : TQormMainWnd(nullptr, TQormModuleKind::mDate) {}
    };
    DefaultFontSize = 9;
    {
        TQormMainWnd window(nullptr, TQormModuleKind::mDate);
        EXPECT_EQ(DefaultFontSize, 10);
        EXPECT_EQ(window.maximumWidth(), 1200);
    }
    DefaultFontSize = 9;
    BigFontOn = false;
    Write("Defaults.Ini", "[BigFont]\nSize=x\n");
    TQormMainWnd other(nullptr, TQormModuleKind::mDate);
    EXPECT_EQ(DefaultFontSize, 9);
}
