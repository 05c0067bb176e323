#include "framework/ui/ModernDraw.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/rtl/ProgramFolder.h"

using namespace qox::forms;
using qox::gui::RGB;
using qox::gui::clBtnFace;
using qox::gui::clDefault;
using qox::gui::clNone;

namespace {

struct ThemeScope {
    explicit ThemeScope(int mode) : saved(ThemeMode) { ThemeMode = mode; }
    ~ThemeScope() { ThemeMode = saved; }
    int saved;
};

}  // namespace

TEST(ColorArithmetic, BlendTintShadeAndContrast) {
    struct Case {
        TColor got;
        TColor want;
    };
    const TColor x = RGB(10, 200, 30);
    const TColor y = RGB(250, 0, 90);
    const Case cases[] = {
        {BlendColor(x, y, 0), x},
        {BlendColor(x, y, 100), y},
        {BlendColor(x, y, 150), y},
        {BlendColor(x, y, -5), x},
        {BlendColor(RGB(0, 0, 0), RGB(255, 255, 255), 50), RGB(127, 127, 127)},
        {TintColor(RGB(0, 0, 0), 50), RGB(127, 127, 127)},
        {ShadeColor(RGB(200, 100, 0), 50), RGB(100, 50, 0)},
        // Truncation toward zero: 255 + 50 * (0 - 255) / 100 = 127.5 -> 128.
        {MixColors(RGB(255, 0, 0), RGB(0, 0, 255), 50), RGB(128, 0, 127)},
        {ContrastTextColor(RGB(140, 140, 140)), RGB(255, 255, 255)},
        {ContrastTextColor(RGB(141, 141, 141)), RGB(34, 34, 34)},
        {BlendColor(clBtnFace, clBtnFace, 0), RGB(240, 240, 240)},
        {LightenColor(0xFFFFFF, 10), 0xFFFFFF},
        {LightenColor(0x000000, 10), 0x191919},
        {DarkenColor(0, 5), 0},
        {DarkenColor(0xFFFFFF, 10), 0xE5E5E5},
        {LightenColor(0x123456, 0), 0x123456},
        {DarkenColor(0x123456, 0), 0x123456},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    EXPECT_EQ(ColorBrightness(RGB(255, 0, 0)), 76);
    EXPECT_EQ(ColorBrightness(RGB(0, 255, 0)), 149);
    EXPECT_EQ(ColorBrightness(RGB(0, 0, 255)), 29);
    EXPECT_TRUE(ColorsNear(RGB(10, 10, 10), RGB(14, 14, 14), 12));
    EXPECT_FALSE(ColorsNear(RGB(10, 10, 10), RGB(15, 14, 14), 12));
}

TEST(ColorArithmetic, RadiiFollowTheTokens) {
    EXPECT_EQ(ResolveRadius(-5), Tokens().RAD_TAB);
    EXPECT_EQ(ResolveRadius(-7), 0);
    EXPECT_EQ(ResolveRadius(3), 3);
    EXPECT_EQ(ModernRadius(-2), 8);
}

TEST(ColorArithmetic, TokenFileIsClampedAndThemeKeptWhenOutOfRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("QoxDesign.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[TOKENS]\nRAD_BTN=40\nBTN_SUNKEN=-3\nTHEME=2\n");
    file.close();
    const TModernTokens saved = Tokens();
    EXPECT_FALSE(LoadDesignTokens(""));
    EXPECT_FALSE(LoadDesignTokens(dir.filePath("missing.ini")));
    EXPECT_TRUE(LoadDesignTokens(path));
    EXPECT_EQ(Tokens().RAD_BTN, 24);
    EXPECT_EQ(Tokens().BTN_SUNKEN, 0);
    EXPECT_EQ(Tokens().THEME, 0);
    EXPECT_EQ(Tokens().RAD_PANEL, 8);
    Tokens() = saved;
}

TEST(ThemeRules, GreysFollowTheModeOtherColoursKeepTheirHue) {
    struct Case {
        int mode;
        TColor in;
        TColor out;
    };
    const Case cases[] = {
        {0, RGB(0, 0, 0), RGB(0, 0, 0)},
        {1, RGB(0, 0, 0), RGB(128, 128, 128)},
        {1, RGB(255, 255, 255), RGB(255, 255, 255)},
        {1, RGB(255, 0, 0), RGB(255, 0, 0)},
        {2, RGB(255, 255, 255), RGB(64, 64, 64)},
        {2, RGB(192, 192, 192), RGB(96, 96, 96)},
        {2, RGB(240, 240, 240), RGB(72, 72, 72)},
        {2, RGB(52, 52, 52), RGB(26, 26, 26)},
        {2, clNone, clNone},
        {2, clDefault, clDefault},
        {2, clBtnFace, RGB(72, 72, 72)},
        {1, RGB(100, 104, 108), RGB(178, 180, 182)},
    };
    for (const Case& c : cases) {
        ThemeScope scope(c.mode);
        EXPECT_EQ(ThemeColor(c.in), c.out) << c.mode << " " << c.in;
    }
    ThemeScope dark(2);
    EXPECT_EQ(DarkLineColor(RGB(200, 100, 50)), RGB(120, 60, 30));
    EXPECT_EQ(DarkSelectionColor(RGB(100, 100, 100), false), RGB(131, 131, 131));
    EXPECT_EQ(DarkSelectionColor(RGB(100, 100, 100), true), RGB(143, 143, 143));
}

TEST(ThemeRules, ContrastFollowsTheWcagRatio) {
    EXPECT_NEAR(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(255, 255, 255), RGB(255, 255, 255)), 1.0, 1e-9);
    EXPECT_NEAR(RelativeLuminance(RGB(255, 0, 0)), 0.2126, 1e-9);
    {
        ThemeScope normal(0);
        EXPECT_EQ(EnsureContrastColor(RGB(200, 200, 200), RGB(255, 255, 255)), RGB(200, 200, 200));
    }
    ThemeScope light(1);
    // A light grey on white becomes one darker grey: min((255 - Y) * 4 / 10 + 13, Y).
    EXPECT_EQ(EnsureContrastColor(RGB(200, 200, 200), RGB(255, 255, 255)), RGB(35, 35, 35));
    // Black on black: neither grey level reaches the ratio, the lighter extreme contrasts more.
    EXPECT_EQ(EnsureContrastColor(RGB(0, 0, 0), RGB(0, 0, 0)), RGB(242, 242, 242));
    EXPECT_EQ(EnsureContrastColor(clNone, RGB(0, 0, 0)), clNone);
    // A coloured text on a light background is darkened by tenths until the ratio holds.
    const TColor text = EnsureContrastColor(RGB(255, 200, 0), RGB(255, 255, 255), 4.5);
    EXPECT_GE(ContrastRatio(text, RGB(255, 255, 255)), 4.5);
    EXPECT_EQ(text, RGB(127, 100, 0));
    const TColor onDark = EnsureContrastColor(RGB(0, 0, 120), RGB(20, 20, 20), 7);
    EXPECT_GE(ContrastRatio(onDark, RGB(20, 20, 20)), 7.0);
}

TEST(ThemeRules, ModeComesFromTheEnvironmentBeforeDesignIni) {
    QTemporaryDir home;
    qox::rtl::SetProgramFolder(home.path());
    QFile ini(home.filePath("DESIGN.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QOX_THEME]\nMode=Dark\n[QOX_FORMS_COLOR]\nTFrmA=255\nTFrmB=D\nTFrmC=8421504\n");
    ini.close();
    struct Case {
        const char* text;
        int mode;
    };
    for (const Case& c : {Case{"auto", 0}, Case{"DARK ", 2}, Case{"Light", 1}, Case{"verde", 0}, Case{"", 0}})
        EXPECT_EQ(ParseThemeMode(c.text, 0), c.mode) << c.text;
    qputenv("QOX_THEME", "Light");
    EXPECT_EQ(ReadThemeMode(), 1);
    SaveThemeMode(2);
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("QOX_THEME"));
    EXPECT_EQ(ReadThemeMode(), 2);
    LoadFormColors();
    // "D" counts as no colour and greys are left out.
    EXPECT_EQ(FormColors(), std::vector<TColor>{255});
    AddFormColor(255);
    AddFormColor(RGB(10, 10, 12));
    AddFormColor(100);
    EXPECT_EQ(FormColors(), (std::vector<TColor>{100, 255}));
    qox::rtl::SetProgramFolder({});
}
