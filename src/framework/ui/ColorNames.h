// The suite's table of named colours (205 rows: its own colours, the run-time's standard and
// system colours, the web colours and the colours of the document modules) with the lookups
// between names and values, and the colour dialog that keeps the user's custom colours in
// "MyColors.dat" beside the program. The order of the rows is part of the table: every search
// by value answers the first row that has it. Routines here answer plain results, never raise.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;

struct TNamedColor {
    TColor Value;
    const char* Name;
};
constexpr int NamedColorCount = 205;
// Row i (from 0) of the table.
const TNamedColor& NamedColor(int index);

// "$" and hexadecimal digits, or a name of the first 204 rows (case ignored); white for any
// other text and for an invalid number.
TColor ColorFromName(const QString& name);
// The first of the first 204 rows with that value, else "$" and the value in hexadecimal.
QString ColorToName(TColor color);
inline QString ColorToNameStr(TColor color) { return ColorToName(color); }
// The identifier map of the colour type over all 205 rows.
bool IdentToNamedColor(const QString& ident, TColor& color);
bool NamedColorToIdent(TColor color, QString& ident);

// The colour dialog with the custom colours of "MyColors.dat" (saved back when there are any,
// also after a cancel); the start colour when cancelled, 1 for a negative (system) colour.
TColor ExecuteColorDialog(TColor start, QWidget* parent = nullptr);
inline TColor ChooseColorDlg(TColor start, QWidget* parent = nullptr) { return ExecuteColorDialog(start, parent); }
// The custom colours as the file keeps them ("ColorA=FFFFFF" ... one a line), and back; a
// damaged line is skipped.
QStringList CustomColorLines();
void LoadCustomColors(const QStringList& lines);

// The panels that hold a button take their parent's colour (two levels up).
void SetPanelsParentColor(QWidget* button);
// The title bar's colours pass through it when a form loads; it changes nothing.
inline TColor FilterColor(TColor color) { return color; }

}  // namespace qox::forms
