// The process-wide switches and settings of the window framework, each under the one name that
// every form, control and routine of the suite reads. They are plain values written at start-up
// or by the main window and the session; the switches that worker threads may read are atomic.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>

#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;

// The program parts: main window kinds and the index of their appearance designs.
enum class TQormModuleKind { mDate = 0, mListe = 1, mDocument = 2, mService = 3, mRetail = 4, mRestaurant = 5 };
constexpr int ModuleKindCount = 6;

// An interactive user interface is present (false at start and always in the server).
extern std::atomic<bool> InteractiveUI;
// The GUI test mode ("Testare.dat" when the main window is made, or the action recorder).
extern std::atomic<bool> TestMode;
extern bool GenerareMode;
extern bool TestViewMode;
extern bool TouchScreenMode;
// Forms are translated into CurrentLanguage ("RO" is the language they are designed in).
extern bool TranslationOn;
extern bool LexiconOn;
extern QString CurrentLanguage;
// The translation editor of the main window is active.
extern bool TranslationMode;
extern bool FormDesignActive;
extern bool EditFormClosed;
extern bool RightClickAllowed;
extern bool IdleCheckOff;

// The run-time form designer (written by the designer).
extern bool DesignMode;
extern bool DesignSingleSelect;
extern int DesignNewObjectKind;

// Set together when the user accepts a restart for a new theme; the program then starts itself
// again when it ends.
extern bool RestartRequested;
extern bool RestartPending;

// The program of the suite that runs (this server is 13) and its kind for the designs.
extern int CodProgram;
extern int ProgramKind;
extern int ProgramIndex;
QString ProgramName(int index);
extern QString CurrentUserName;

// Pixel sizes for the screen: entry n is n pixels at scale 1 (index 1 to 50).
extern std::array<int, 51> ScaledSizes;
void ResetScaledSizes();
extern int PanelSpacing;
extern int DefaultFontSize;
extern bool BigFontOn;
extern int BigFontSize;

// The panel colours of the main window kinds 0 and 1.
extern std::array<TColor, 2> KindPanelColors;
// Whether the action menus take their colours from the designs.
extern bool DesignsInUse;
// The hot text colour of menu buttons when the designs are not in use.
extern TColor AccentColor;

// The folder of the test tool's files ("PGActions" marks), and the mark it writes.
extern QString TestFolder;
extern QString TestMark;

}  // namespace qox::forms
