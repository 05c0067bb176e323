// The colour theme of the whole run (0 Normal, 1 Light, 2 Dark) and the colour rules that every
// painting routine follows with it: the themed colour of a designed surface (only greys change),
// the selection and grid-line shades of the dark mode, and a text colour readable on its
// background (the WCAG 2.0 contrast ratio). The mode is read once at start-up from the
// environment variable QOX_THEME or DESIGN.INI; a new choice takes effect at the next start.
#pragma once

#include <QString>
#include <vector>

#include "platform/gui/Color.h"

class QWidget;

namespace qox::forms {

using gui::TColor;

// 0 Normal, 1 Light, 2 Dark.
extern int ThemeMode;

// Loads the form colours and sets ThemeMode from ReadThemeMode; answers the mode.
int InitTheme();
// InitTheme once per run (the main window calls it before it paints).
void EnsureThemeInitialised();
int ReadThemeMode();
int ParseThemeMode(const QString& text, int defaultMode);
QString ThemeModeName(int mode);
// Writes the mode's name to DESIGN.INI [QOX_THEME] Mode and removes QOX_THEME from the
// environment; ThemeMode itself stays.
void SaveThemeMode(int mode);
bool ThemeActive();
inline bool IsThemeActive() { return ThemeActive(); }

// The themed surface colour (greys change; any other colour stays).
TColor ThemeColor(TColor color, bool templateFlag = false);
inline TColor ThemeAdjustColor(TColor color, int = 0) { return ThemeColor(color, false); }
TColor DarkColor(TColor color);
inline TColor DarkThemeColor(TColor color) { return DarkColor(color); }
TColor DarkSelectionColor(TColor color, bool strong);
inline TColor ThemeSelectionShade(TColor color, bool strong) { return DarkSelectionColor(color, strong); }
TColor DarkLineColor(TColor color);
// A text colour with at least minRatio contrast against back (4.5 when minRatio <= 0); the
// text colour itself in Normal mode.
TColor EnsureContrastColor(TColor text, TColor back, double minRatio = 0);
double RelativeLuminance(TColor color);
double ContrastRatio(TColor c1, TColor c2);

// Dark mode window helpers (the visual style is recorded on the window).
void DarkWindowTheme(QWidget* window);
inline void ApplyDarkWindowTheme(QWidget* window) { DarkWindowTheme(window); }
// A disabled control keeps its readable colours (input stays blocked).
void DarkPaintDisabled(QWidget* control);
// The text colour a dark-mode painter should use on back instead of fontColor.
TColor DarkTextColor(TColor fontColor, TColor back);
QString ThemeSubAppName();
inline QString ExplorerThemeName() { return ThemeSubAppName(); }

// The plain RGB colours users chose for forms, sorted, without greys or duplicates.
void LoadFormColors();
void AddFormColor(TColor color);
inline void AddFixedThemeColor(TColor color) { AddFormColor(color); }
const std::vector<TColor>& FormColors();
// The sorted set of the plain colours in use (greys included).
void AddUsedColor(TColor color);
const std::vector<TColor>& UsedColors();

}  // namespace qox::forms
