// Measurement, tab controls, the shaded renderer, corners, small controls, the font policy, the
// string grid, the theme journal and the menu bars (Parts 10.122-10.125, 10.142-10.144, 10.222,
// 10.225).
#include "framework/ui/ActionMenus.h"
#include "framework/ui/FontPolicy.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Perf.h"
#include "framework/ui/ShadeRender.h"
#include "framework/ui/SmallControls.h"
#include "framework/ui/StringGrid.h"
#include "framework/ui/TabCtrl.h"
#include "framework/ui/Theme.h"
#include "framework/ui/ThemeApply.h"
#include "framework/ui/TitleForm.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include "platform/gui/Canvas.h"
#include "platform/gui/Controls.h"

using namespace qox::forms;
using namespace qox::gui;

namespace {

int CountLines(const QString& path, const QString& prefix) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    QTextStream in(&file);
    int n = 0;
    while (!in.atEnd())
        if (in.readLine().startsWith(prefix)) ++n;
    return n;
}

}  // namespace

TEST(Perf, CountsMaximaReportsAndHeldKeys) {
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TEMP");
    qputenv("TEMP", temp.path().toLocal8Bit());
    SetPerfEnabled(true);
    PerfReset();
    for (int i = 0; i < 2; ++i) PerfEnd(QStringLiteral("pas"), PerfBegin());
    PerfEndObj(QStringLiteral("btn.draw."), nullptr, PerfBegin());
    const auto table = PerfTable();
    ASSERT_EQ(table.count(QStringLiteral("pas")), 1u);
    EXPECT_EQ(table.at(QStringLiteral("pas")).Count, 2);
    EXPECT_LE(table.at(QStringLiteral("pas")).Max, table.at(QStringLiteral("pas")).Ticks);
    EXPECT_EQ(table.count(QStringLiteral("btn.draw.?")), 1u);

    for (int i = 0; i < 100; ++i) PerfEnd(QStringLiteral("cheie.%1").arg(i, 3, 10, QLatin1Char('0')), PerfBegin());
    TPerfPoller poller;
    for (int i = 0; i < 7; ++i) poller.Tick(false, true);  // Ctrl+F12 held
    EXPECT_EQ(PerfReportFile(), temp.filePath(QStringLiteral("qox_perf.txt")));
    EXPECT_EQ(CountLines(PerfReportFile(), QStringLiteral("====")), 1);
    EXPECT_EQ(CountLines(PerfReportFile(), QStringLiteral("cheie.")) + CountLines(PerfReportFile(), QStringLiteral("pas")) +
                  CountLines(PerfReportFile(), QStringLiteral("btn.")),
              80);
    EXPECT_TRUE(PerfTable().empty());
    SetPerfEnabled(false);
    if (savedTemp.isNull()) qunsetenv("TEMP");
    else qputenv("TEMP", savedTemp);
}

TEST(TabCtrl, WidthsDisabledTabsAndTheMiddleColour) {
    TQormTabCtrl32 tabs;
    tabs.resize(300, 200);
    for (const char* caption : {"Unu", "Doi", "Trei"}) tabs.AddPage(QString::fromLatin1(caption));
    EXPECT_EQ(tabs.TabWidth(), 98);
    tabs.SetTabIndex(0);
    tabs.Page(2)->SetTabEnabled(false);
    EXPECT_FALSE(tabs.SelectPage(2));
    EXPECT_EQ(tabs.TabIndex(), 0);
    EXPECT_TRUE(tabs.SelectPage(1));
    EXPECT_EQ(tabs.TabIndex(), 1);

    SetColor(&tabs, RGB(200, 200, 200));
    tabs.SetMiddleColor(RGB(10, 20, 30));
    tabs.SetMisterColor(RGB(10, 20, 30));
    tabs.UpdateTabSizes();
    EXPECT_EQ(tabs.MiddleColor(), LightenColor(RGB(200, 200, 200), 30));
}

TEST(MenuTabCtrl, CutsOnlyInsideTheMainWindow) {
    TQormMenuTabCtrl32 alone;
    alone.Ppi = 1.5;
    EXPECT_EQ(alone.TopCut(), 0);
    EXPECT_EQ(alone.SideCut(), 0);
    TQormMainWnd window(nullptr, TQormModuleKind::mDate);
    auto* menu = new TQormMenuTabCtrl32(&window);
    menu->Ppi = 1.5;
    EXPECT_EQ(menu->TopCut(), 23);
    EXPECT_EQ(menu->SideCut(), 3);
    auto* page = qobject_cast<TQormMenuTabSheet*>(menu->AddPage(QStringLiteral("Dravin")));
    ASSERT_NE(page, nullptr);
    page->SetMenuTabIndex(3);
    page->SetMenuTabIndex(7);
    EXPECT_EQ(page->MenuTabIndex(), 3);
    page->resize(300, 100);
    auto* panel = new TPanel(page);
    panel->setGeometry(0, 30, 100, 40);
    EXPECT_EQ(page->PanelHeight(), 40);
    EXPECT_EQ(panel->x(), 14);
    EXPECT_EQ(panel->width(), 274);

    // At 144 dots per inch a classic tab of 60 gives no cut; one of 80 gives 12.
    menu->SetClassicHeight(120);
    menu->SetTabHSize(60);
    EXPECT_EQ(menu->TabHeight(), 60);
    EXPECT_EQ(menu->AppliedCut(), 0);
    menu->SetTabHSize(80);
    EXPECT_EQ(menu->TabHeight(), 68);
    EXPECT_EQ(menu->AppliedCut(), 12);
    EXPECT_EQ(menu->height(), 108);
    EXPECT_EQ(menu->ClassicHeight(), 120);
}

TEST(ShadeRender, RimCoverageRadiiAndTinyButtons) {
    EXPECT_FLOAT_EQ(ShapeDistance(10, 0, 10, 5, 2, 2, 2, 2), 0.0f);
    EXPECT_LT(ShapeDistance(0, 0, 10, 5, 2, 2, 2, 2), 0.0f);

    TBitmap tiny = NewBitmap(5, 5, clWhite);
    {
        TCanvas canvas(tiny);
        ShadeButton(canvas, TRect(0, 0, 5, 5), RGB(1, 2, 3), RGB(200, 100, 50), 0, false);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) ASSERT_EQ(canvas.Pixel(x, y), RGB(1, 2, 3));
    }

    // Radii beyond half the smaller side act as that half; no shadow leaves the outside alone.
    TShadeParams p;
    p.Color = RGB(10, 200, 10);
    p.Face = RGB(120, 120, 200);
    p.Opacity = 100;
    p.Sheen = 40;
    p.Bevel = 50;
    TBitmap a = NewBitmap(40, 30, RGB(10, 200, 10)), b = a;
    {
        TCanvas ca(a), cb(b);
        ShadeShape(ca, TRect(0, 0, 40, 30), TRect(5, 5, 35, 25), 10, 10, 10, 10, p);
        ShadeShape(cb, TRect(0, 0, 40, 30), TRect(5, 5, 35, 25), 90, 90, 90, 90, p);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(ca.Pixel(x, y), cb.Pixel(x, y)) << x << "," << y;
                if (x < 3 || y < 3 || x > 36 || y > 26) {
                    ASSERT_EQ(ca.Pixel(x, y), RGB(10, 200, 10)) << x << "," << y;
                }
            }
    }
}

TEST(ModernCorners, MasksAndTheSmallestPaintedHeight) {
    const auto& outer = OuterMask(6);
    ASSERT_EQ(outer.size(), 36u);
    EXPECT_EQ(outer[0], 0);
    EXPECT_EQ(outer[5 * 6 + 5], 255);
    const auto& inner = InnerMask(6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(inner[size_t(i)], 0);
        EXPECT_EQ(inner[size_t(i * 6)], 0);
    }

    auto paint = [](int radius) {
        QImage image(200, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage before = image;
        PaintModernCorners(image, 200, 30, radius, RGB(0, 0, 0), AllModernCorners, {}, {});
        return image != before;
    };
    EXPECT_FALSE(paint(14));
    EXPECT_TRUE(paint(13));
    EXPECT_FALSE(paint(1));
    EXPECT_EQ(MixColors(RGB(255, 0, 0), RGB(0, 0, 255), 50), RGB(128, 0, 127));
}

TEST(SmallControls, EyesGeometryAndPupils) {
    TQormEyes eyes;
    eyes.resize(82, 32);
    QResizeEvent resize(QSize(82, 32), QSize());
    QCoreApplication::sendEvent(&eyes, &resize);
    EXPECT_EQ(eyes.A0, 20);
    EXPECT_EQ(eyes.B0, 15);
    EXPECT_EQ(eyes.R, 8);
    EXPECT_EQ(eyes.A, 11);
    EXPECT_EQ(eyes.B, 6);
    EXPECT_EQ(eyes.E, 21);
    EXPECT_EQ(eyes.PupilOffset(0, -100), QPoint(0, -6));
    EXPECT_EQ(eyes.PupilOffset(0, 0), QPoint(0, 0));
    const QPoint far = eyes.PupilOffset(300, 40);
    EXPECT_LE(6 * 6 * far.x() * far.x() + 11 * 11 * far.y() * far.y(), 11 * 11 * 6 * 6);
    EXPECT_GT(far.x(), 0);

    QImage target(82, 32, QImage::Format_RGB32);
    EXPECT_TRUE(eyes.PaintFor(QPoint(100, 100), target));
    EXPECT_FALSE(eyes.PaintFor(QPoint(100, 100), target));
}

TEST(FontPolicy, KeptNamesAndTheSuiteFont) {
    EXPECT_EQ(PolicyFontName(QStringLiteral("Arial")), QStringLiteral("Segoe UI"));
    EXPECT_EQ(PolicyFontName(QStringLiteral("  Wingdings 3")), QStringLiteral("  Wingdings 3"));
    EXPECT_EQ(PolicyFontName(QStringLiteral("Code128bWin")), QStringLiteral("Code128bWin"));
    EXPECT_EQ(PolicyFontName(QString()), QString());
    EXPECT_EQ(PolicyFontName(QStringLiteral("  ")), QStringLiteral("  "));
}

TEST(StringGrid, LineAndRowHeightsFromTheFont) {
    TQormGrid grid;
    grid.setRowCount(3);
    grid.setColumnCount(2);
    const int header = grid.rowHeight(0);
    grid.SetLineExtraSpace(4);
    grid.SetLinesPerRow(2);
    grid.SetAutoCalcLineHeight(true);
    QFont font = grid.font();
    font.setPixelSize(16);
    grid.setFont(font);
    EXPECT_EQ(grid.LineHeight(), 20);
    EXPECT_EQ(grid.RowHeight(), 40);
    EXPECT_EQ(grid.rowHeight(1), 40);
    EXPECT_EQ(grid.rowHeight(0), header);
    grid.SetLineHeight(33);
    EXPECT_EQ(grid.LineHeight(), 20);
    grid.SetLineExtraSpace(3);
    EXPECT_EQ(grid.CellLineHeight(60, 3), 19);
    grid.SetCells(1, 2, QStringLiteral("a\rb"));
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("a\rb"));
}

TEST(ThemeApply, JournalTakesTheThemeOffExactly) {
    const int savedMode = ThemeMode;
    TQormTitleForm form;
    auto* panel = new TPanel(&form);
    panel->SetColor(clWhite);
    auto* inherits = new TPanel(panel);
    inherits->SetColor(clWhite);
    SetParentColor(inherits, true);
    auto* mister = new TQormTabCtrl32(&form);
    SetColor(mister, clBlack);
    mister->SetMiddleColor(RGB(200, 100, 50));
    ASSERT_EQ(mister->MisterColor(), clBlack);

    ThemeMode = 0;
    ApplyThemeToForm(&form);
    EXPECT_EQ(ThemeMarkOf(&form), nullptr);

    ThemeMode = 2;
    ApplyThemeToForm(&form);
    ASSERT_NE(ThemeMarkOf(&form), nullptr);
    EXPECT_EQ(panel->Color(), RGB(64, 64, 64));
    for (const TThemeEntry& entry : ThemeMarkOf(&form)->Journal())
        EXPECT_FALSE(entry.Ctl == inherits && entry.Prop == QLatin1String("Color"));  // follows its parent
    EXPECT_EQ(mister->MisterColor(), clBlack);
    const auto journal = ThemeMarkOf(&form)->Journal().size();
    ApplyThemeToForm(&form);
    EXPECT_EQ(ThemeMarkOf(&form)->Journal().size(), journal);

    auto* gone = new TPanel(&form);
    gone->SetColor(clWhite);
    RemoveThemeFromForm(&form);
    ApplyThemeToForm(&form);
    delete gone;
    RemoveThemeFromForm(&form);
    EXPECT_EQ(panel->Color(), clWhite);

    ApplyThemeToForm(&form);
    EXPECT_EQ(panel->Color(), RGB(64, 64, 64));
    form.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(FormBaseColor(&form), RGB(1, 2, 3));
    RemoveThemeFromForm(&form);

    ExcludeFromTheme(QStringLiteral("qox::gui::TPanel"));
    ApplyThemeToForm(&form);
    EXPECT_EQ(panel->Color(), clWhite);
    RemoveThemeFromForm(&form);
    ThemeMode = savedMode;
}

TEST(ActionMenus, BarsTakeTheDesignOfTheirWindow) {
    TQormActionMainMenuBar loose;
    EXPECT_EQ(loose.Kind(), TQormModuleKind::mDate);
    TQormMainWnd lists(nullptr, TQormModuleKind::mListe);
    auto* bar = new TQormActionMainMenuBar(&lists);
    EXPECT_EQ(bar->Kind(), TQormModuleKind::mListe);
    QMenu* menu = bar->AddMenu(QStringLiteral("&Fisier"));
    EXPECT_EQ(menu->style(), bar->style());
    EXPECT_EQ(SeparatorShade(RGB(200, 200, 200), 10, 2), LightenColor(RGB(200, 200, 200), 10));
    EXPECT_EQ(SeparatorShade(RGB(20, 20, 20), 10, 2), DarkenColor(RGB(20, 20, 20), 2));
}
