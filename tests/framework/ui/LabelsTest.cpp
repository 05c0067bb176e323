#include "framework/ui/ActiveLabel.h"
#include "framework/ui/ColorNames.h"
#include "framework/ui/FormattedText.h"
#include "framework/ui/NamedColors.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/gui/Controls.h"
#include "platform/rtl/ProgramFolder.h"

using namespace qox::forms;
using namespace qox::gui;

namespace {

TFont BaseFont() {
    TFont font;
    font.Color = clBlack;
    return font;
}

QStringList Texts(const TFmtRow& row) {
    QStringList texts;
    for (const TFmtRun& run : row.Runs) texts << run.Text;
    return texts;
}

// How many pixels of the image are close to the colour.
int PixelsNear(const QImage& image, TColor color) {
    const QColor target = ToQColor(color);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - target.red()) < 40 && std::abs(c.green() - target.green()) < 40 &&
                std::abs(c.blue() - target.blue()) < 40)
                ++count;
        }
    return count;
}

}  // namespace

TEST(NamedColors, TheTableAnswersNamesAndValuesInItsOrder) {
    EXPECT_EQ(NamedColorCount, 205);
    EXPECT_STREQ(NamedColor(2).Name, "cl1");
    EXPECT_STREQ(NamedColor(204).Name, "clImplicitT");
    EXPECT_EQ(ColorFromName("CLPAPER"), 0xB6B6B6);
    EXPECT_EQ(ColorFromName("$FF"), 0x0000FF);
    EXPECT_EQ(ColorFromName("clNuExista"), 0xFFFFFF);
    EXPECT_EQ(ColorFromName("$xyz"), 0xFFFFFF);
    EXPECT_EQ(ColorFromName("clImplicitT"), 0xFFFFFF);
    EXPECT_EQ(ColorFromName("clWebTan"), 0x8CB4D2);
    EXPECT_EQ(ColorFromName("clWebDarkgreen"), 0x006400);
    EXPECT_EQ(ColorFromName("cl3"), 0xCFCFCF);
    TColor color = 0;
    EXPECT_TRUE(IdentToNamedColor("clImplicitT", color));
    EXPECT_EQ(color, 0xA4A4A4);
    EXPECT_FALSE(IdentToNamedColor("clAltceva", color));
    EXPECT_EQ(ColorToName(0xC0C0C0), "clSilver");
    EXPECT_EQ(ColorToName(0x123456), "$123456");
    EXPECT_EQ(ColorToName(0xA4A4A4), "$A4A4A4");
    EXPECT_EQ(ColorToName(TColor(0xFF000000u)), "clSystemColor");
    EXPECT_EQ(ColorToName(0x00FFFF), "clYellow");
    QString ident;
    EXPECT_TRUE(NamedColorToIdent(0xA4A4A4, ident));
    EXPECT_EQ(ident, "clImplicitT");
}

TEST(NamedColors, LighterAndDarkerShades) {
    EXPECT_EQ(LightenColor(RGB(200, 0, 100), 40), RGB(211, 6, 108));
    EXPECT_EQ(LightenColor(0, 10), 0x191919);
    EXPECT_EQ(LightenColor(RGB(85, 85, 85), 2), 0xFFFFFF);
    EXPECT_EQ(LightenColor(0xFFFFFF, 5), 0xFFFFFF);
    EXPECT_EQ(DarkenColor(0, 5), 0);
    EXPECT_EQ(DarkenColor(0xFFFFFF, 10), 0xE5E5E5);
    EXPECT_EQ(DarkenColor(RGB(200, 200, 200), 1), 0);
    EXPECT_EQ(LightenColor(0x123456, 0), 0x123456);
    EXPECT_EQ(DarkenColor(0x123456, 0), 0x123456);
    EXPECT_EQ(LightenColor(clBtnFace, 20) & 0xFF000000, 0);
}

TEST(NamedColors, CustomColorsSurviveADamagedFile) {
    QTemporaryDir dir;
    const QString saved = qox::rtl::ProgramFolder();
    qox::rtl::SetProgramFolder(dir.path());
    QFile damaged(dir.filePath("MyColors.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("ColorA=00FF00\n\x01\x02 gunoi\nColorZ=123456\nColorB=nu\n");
    damaged.close();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(w)) dialog->reject();
    });
    EXPECT_EQ(ExecuteColorDialog(clRed), clRed);
    EXPECT_EQ(QColorDialog::customColor(0), QColor(0, 255, 0));
    QFile written(dir.filePath("MyColors.dat"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(written.readAll());
    EXPECT_TRUE(content.startsWith("ColorA=00FF00\n")) << content.toStdString();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(w)) dialog->reject();
    });
    EXPECT_EQ(ExecuteColorDialog(clBtnFace), 1);
    qox::rtl::SetProgramFolder(saved);
}

TEST(ActiveLabelText, TagsBecomeRunsAndUnknownTagsStayText) {
    TFmtText t = ParseActiveLabelText("@20~Atentie !~@11 gata", BaseFont());
    ASSERT_EQ(t.Rows.size(), 1u);
    ASSERT_EQ(Texts(t.Rows[0]), QStringList({"Atentie !", " gata"}));
    EXPECT_EQ(t.Rows[0].Runs[0].Font.Color, NamedColor(20).Value);
    EXPECT_TRUE(t.Rows[0].Runs[0].Blinking);
    EXPECT_EQ(t.Rows[0].Runs[1].Font.Color, NamedColor(11).Value);
    EXPECT_FALSE(t.Rows[0].Runs[1].Blinking);

    t = ParseActiveLabelText("50%", BaseFont());
    EXPECT_EQ(Texts(t.Rows[0]), QStringList({"50%"}));

    t = ParseActiveLabelText("$1Gros$5Simplu^12Mare^aX", BaseFont());
    ASSERT_EQ(Texts(t.Rows[0]), QStringList({"Gros", "Simplu", "Mare", "aX"}));
    EXPECT_TRUE(t.Rows[0].Runs[0].Font.Bold);
    EXPECT_FALSE(t.Rows[0].Runs[1].Font.Bold);
    EXPECT_EQ(t.Rows[0].Runs[2].Font.Size(), 12);

    t = ParseActiveLabelText("@204Ultima@205Tot@999Tot", BaseFont());
    ASSERT_EQ(t.Rows[0].Runs.size(), 3u);
    EXPECT_EQ(t.Rows[0].Runs[0].Font.Color, 0xA4A4A4);
    EXPECT_EQ(t.Rows[0].Runs[1].Font.Color, 0xA4A4A4);
    EXPECT_EQ(t.Rows[0].Runs[2].Font.Color, 0xA4A4A4);

    t = ParseActiveLabelText("Pret \\$ si \\\\ &Total", BaseFont());
    EXPECT_EQ(Texts(t.Rows[0]), QStringList({"Pret $ si \\ ", "Total"}));
    EXPECT_EQ(t.ShortcutRow, 0);
    EXPECT_EQ(t.ShortcutWord, 1);

    t = ParseActiveLabelText("Sus\r\rJos", BaseFont());
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(Texts(t.Rows[0]), QStringList({"Sus"}));
    EXPECT_EQ(Texts(t.Rows[1]), QStringList({" ", " "}));
    EXPECT_EQ(Texts(t.Rows[2]), QStringList({" ", "Jos"}));
}

TEST(ActiveLabelText, TheLabelGrowsToItsRowsAndDrawsTheirColours) {
    TQormActiveLabel label;
    label.resize(20, 10);
    SetColor(&label, clWhite);
    label.SetIsFormated(true);
    label.SetCaption("@51Rosu mare de tot\rDoi\rTrei");
    const TFmtText& layout = label.Layout();
    ASSERT_EQ(layout.Rows.size(), 3u);
    EXPECT_EQ(label.height(), layout.Height);
    EXPECT_GE(label.width(), layout.Width);
    EXPECT_EQ(layout.Height, layout.Rows[0].Height + layout.Rows[1].Height + layout.Rows[2].Height);
    const QImage image = label.grab().toImage();
    EXPECT_GT(PixelsNear(image, clRed), 10);
    EXPECT_EQ(label.calculatedHeight(), layout.Height);
    // A wider label keeps its width.
    label.resize(900, label.height());
    label.SetCaption("x");
    EXPECT_EQ(label.width(), 900);
}

TEST(ActiveLabelText, BlinkingWordsTakeTheBackgroundColourEveryOtherTick) {
    TQormActiveLabel label;
    SetColor(&label, clWhite);
    label.SetIsFormated(true);
    label.SetCaption("@51~ALARMA~");
    label.resize(200, 30);
    label.SetBlinkingInterval(60000);  // the ticks are the test's own
    label.SetBlinkingEnabled(true);
    EXPECT_GT(PixelsNear(label.grab().toImage(), clRed), 10);
    label.BlinkTick();
    ASSERT_TRUE(label.BlinkingHidden());
    EXPECT_EQ(PixelsNear(label.grab().toImage(), clRed), 0);
}

TEST(FmtLabelText, SegmentsOfTheInfoLabel) {
    TFmtText t = ParseFmtLabelText("@0[Move selectate: @6Ctrl+Sageti@0] [Resize selectate: @6Shift+Sageti@0]",
                                   BaseFont());
    ASSERT_EQ(t.Rows.size(), 1u);
    ASSERT_EQ(Texts(t.Rows[0]),
              QStringList({"[Move selectate: ", "Ctrl+Sageti", "] [Resize selectate: ", "Shift+Sageti", "]"}));
    EXPECT_EQ(t.Rows[0].Runs[0].Font.Color, clBlack);
    EXPECT_EQ(t.Rows[0].Runs[1].Font.Color, clTeal);
    EXPECT_EQ(t.Rows[0].Runs[2].Font.Color, clBlack);
    EXPECT_EQ(t.Rows[0].Runs[3].Font.Color, clTeal);

    t = ParseFmtLabelText("$2Titlu", BaseFont());
    ASSERT_EQ(t.Rows[0].Runs.size(), 1u);
    EXPECT_TRUE(t.Rows[0].Runs[0].Font.Bold);

    t = ParseFmtLabelText("$x gata\\", BaseFont());
    EXPECT_EQ(Texts(t.Rows[0]), QStringList({"x gata\\"}));
    t = ParseFmtLabelText("a\\b \\$ \\@", BaseFont());
    EXPECT_EQ(Texts(t.Rows[0]), QStringList({"a\\b $ @"}));
    t = ParseFmtLabelText("Unu\rDoi&14", BaseFont());
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(Texts(t.Rows[1]), QStringList({"Doi", ""}));
    EXPECT_EQ(t.Rows[1].Runs[1].Font.Size(), 14);
    t = ParseFmtLabelText("%Umbra%Fara", BaseFont());
    ASSERT_EQ(t.Rows[0].Runs.size(), 2u);
    EXPECT_TRUE(t.Rows[0].Runs[0].Shadow);
    EXPECT_FALSE(t.Rows[0].Runs[1].Shadow);
}

TEST(FmtLabelText, TheInfoLabelGrowsAndPlacesItself) {
    QWidget parent;
    parent.resize(300, 100);
    TQormFmtLabel label(&parent);
    label.resize(100, 5);
    label.SetCaption("Unu\rDoi");
    label.SetAlign(TQormAlign::alMRight);
    label.Arrange();
    const TFmtText layout = label.Layout();
    EXPECT_EQ(label.height(), layout.Rows[0].Height + layout.Rows[1].Height);
    EXPECT_EQ(label.x(), 300 - label.width() - 2);
    TQormFmtLabel wide(&parent);
    wide.resize(100, 40);
    wide.SetCaption("x");
    wide.SetAlign(TQormAlign::alMRight);
    wide.Arrange();
    EXPECT_EQ(wide.x(), 198);
}
