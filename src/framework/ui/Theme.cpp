#include "framework/ui/Theme.h"

#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/gui/NonClient.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

namespace qox::forms {

using namespace gui;

int ThemeMode = 0;

namespace {

constexpr int grayThreshold = 8;
constexpr double defaultMinimumContrast = 4.5;
std::vector<TColor> formColors;
std::vector<TColor> usedColors;
bool themeInitialised = false;

QString DesignIniPath() {
    return rtl::ProgramFilePath(QStringLiteral("DESIGN.INI"));
}

bool IsGrey(TColor rgb) {
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    return std::max({r, g, b}) - std::min({r, g, b}) <= grayThreshold;
}

int Luminance(TColor rgb) {
    return (299 * GetRValue(rgb) + 587 * GetGValue(rgb) + 114 * GetBValue(rgb)) / 1000;
}

// The plain RGB value of a colour, or nothing for clNone, clDefault and what is no colour.
bool PlainOf(TColor color, TColor& rgb) {
    if (color == clNone || color == clDefault) return false;
    rgb = ColorToRGB(color);
    return IsPlainRGB(rgb);
}

void InsertSorted(std::vector<TColor>& list, TColor value) {
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

int InitTheme() {
    LoadFormColors();
    ThemeMode = ReadThemeMode();
    themeInitialised = true;
    return ThemeMode;
}

void EnsureThemeInitialised() {
    if (!themeInitialised) InitTheme();
}

int ReadThemeMode() {
    QString text = qEnvironmentVariable("QOX_THEME").trimmed();
    if (text.isEmpty() && QFile::exists(DesignIniPath()))
        text = rtl::IniFile(DesignIniPath()).ReadString(QStringLiteral("QOX_THEME"), QStringLiteral("Mode"));
    return ParseThemeMode(text, 0);
}

int ParseThemeMode(const QString& text, int defaultMode) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("Light"), Qt::CaseInsensitive) == 0) return 1;
    if (t.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0) return 2;
    if (t.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0)
        return 0;
    return defaultMode;
}

QString ThemeModeName(int mode) {
    if (mode == 1) return QStringLiteral("Light");
    if (mode == 2) return QStringLiteral("Dark");
    return QStringLiteral("Normal");
}

void SaveThemeMode(int mode) {
    try {
        rtl::IniWriteString(QStringLiteral("QOX_THEME"), QStringLiteral("Mode"), ThemeModeName(mode),
                            DesignIniPath());
    } catch (...) {
    }
    qunsetenv("QOX_THEME");
}

bool ThemeActive() {
    return ThemeMode != 0;
}

TColor ThemeColor(TColor color, bool) {
    TColor rgb;
    if (ThemeMode == 0 || !PlainOf(color, rgb) || !IsGrey(rgb)) return color;
    TColor result = rgb;
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    if (ThemeMode == 1) {
        result = RGB((r + 256) / 2, (g + 256) / 2, (b + 256) / 2);
    } else {
        const int y = Luminance(rgb);
        if (y <= 192) {
            result = RGB(r / 2, g / 2, b / 2);
        } else {
            const int m = 96 - ((y - 192) * 32) / 63;
            result = RGB(r * m / y, g * m / y, b * m / y);
        }
    }
    return result == rgb ? color : result;
}

TColor DarkColor(TColor color) {
    return ThemeMode == 2 ? ThemeColor(color) : color;
}

TColor DarkSelectionColor(TColor color, bool strong) {
    TColor rgb;
    if (ThemeMode != 2 || !PlainOf(color, rgb)) return color;
    const int p = strong ? 28 : 20;
    auto step = [&](int c) { return Luminance(rgb) <= 192 ? c + (255 - c) * p / 100 : c * (100 - p) / 100; };
    return RGB(step(GetRValue(rgb)), step(GetGValue(rgb)), step(GetBValue(rgb)));
}

TColor DarkLineColor(TColor color) {
    TColor rgb;
    if (ThemeMode != 2 || !PlainOf(color, rgb)) return color;
    return RGB(3 * GetRValue(rgb) / 5, 3 * GetGValue(rgb) / 5, 3 * GetBValue(rgb) / 5);
}

double RelativeLuminance(TColor color) {
    const TColor rgb = ColorToRGB(color);
    auto linear = [](int channel) {
        const double x = channel / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(rgb)) + 0.7152 * linear(GetGValue(rgb)) + 0.0722 * linear(GetBValue(rgb));
}

double ContrastRatio(TColor c1, TColor c2) {
    const double a = RelativeLuminance(c1);
    const double b = RelativeLuminance(c2);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor EnsureContrastColor(TColor text, TColor back, double minRatio) {
    TColor fore, background;
    if (ThemeMode == 0 || !PlainOf(text, fore) || !PlainOf(back, background)) return text;
    const double minimum = minRatio <= 0 ? defaultMinimumContrast : minRatio;
    if (ContrastRatio(fore, background) >= minimum) return text;
    const bool darkBack = RelativeLuminance(background) < 0.179;
    TColor result = fore;
    if (IsGrey(fore)) {
        const int y = Luminance(fore);
        const int g = darkBack ? std::max(242 - (4 * y) / 10, y) : std::min((255 - y) * 4 / 10 + 13, y);
        result = RGB(g, g, g);
    } else {
        for (int i = 1; i <= 10; ++i) {
            auto step = [&](int c) { return darkBack ? c + (255 - c) * i / 10 : c * (10 - i) / 10; };
            result = RGB(step(GetRValue(fore)), step(GetGValue(fore)), step(GetBValue(fore)));
            if (ContrastRatio(result, background) >= minimum) break;
        }
    }
    if (ContrastRatio(result, background) < minimum) {
        const TColor light = RGB(242, 242, 242);
        const TColor dark = RGB(16, 16, 16);
        result = ContrastRatio(light, background) >= ContrastRatio(dark, background) ? light : dark;
    }
    return result;
}

void DarkWindowTheme(QWidget* window) {
    if (ThemeMode == 2 && window) SetWindowTheme(window, QStringLiteral("DarkMode_Explorer"));
}

void DarkPaintDisabled(QWidget* control) {
    if (ThemeMode != 2 || !control || control->isEnabled()) return;
    QPalette palette = control->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        palette.setColor(QPalette::Disabled, QPalette::ColorRole(role),
                         palette.color(QPalette::Active, QPalette::ColorRole(role)));
    }
    control->setPalette(palette);
}

TColor DarkTextColor(TColor fontColor, TColor back) {
    return ThemeMode == 2 ? EnsureContrastColor(fontColor, back) : fontColor;
}

QString ThemeSubAppName() {
    return ThemeMode == 2 ? QStringLiteral("DarkMode_Explorer") : QStringLiteral("explorer");
}

void LoadFormColors() {
    formColors.clear();
    if (!QFile::exists(DesignIniPath())) return;
    const rtl::IniFile ini(DesignIniPath());
    for (const char* section : {"QOX_FORMS_COLOR", "QOX_FORMS_PALETTE"}) {
        for (const auto& [key, value] : ini.ReadSectionValues(QString::fromLatin1(section))) {
            bool ok = false;
            const int color = value.trimmed().toInt(&ok);
            if (ok && color >= 0) AddFormColor(color);
        }
    }
}

void AddFormColor(TColor color) {
    TColor rgb;
    if (!PlainOf(color, rgb) || rgb >= 0x1000000 || IsGrey(rgb)) return;
    InsertSorted(formColors, rgb);
}

const std::vector<TColor>& FormColors() {
    return formColors;
}

void AddUsedColor(TColor color) {
    if (color == clNone || color == clDefault || IsSystemColor(color) || !IsPlainRGB(color)) return;
    InsertSorted(usedColors, color);
}

const std::vector<TColor>& UsedColors() {
    return usedColors;
}

}  // namespace qox::forms
