// Small shared routines of the server methods and the data-set export: column choice and
// captions, row colours, GUID texts, the invariant formats of exports and the program's file.
#pragma once

#include <QString>

namespace qox::server {

// The text without the blanks and control characters (code 32 and below) at both ends.
QString TrimBlanks(const QString& text);
// The text with its first character upper-cased when it is a letter a to z.
QString UpperFirst(const QString& text);
// False for MAILTO, SMSTO, TASKTO, MESSTO, REZULTAT and for names found as "," + NAME + "," in
// the list (the name upper-cased, the list as given).
bool IsDataColumn(const QString& columnName, const QString& hiddenList);
// Colours hold red in the low byte, then green, then blue; each component c becomes c - c/d.
int DarkenColor(int color, int divisor);
// "rgb(r,g,b)", darkened with divisor 20 on striped odd rows (even ones with the parity flag).
QString ColorToRGBText(int color, int row, bool striped, bool parity);
QString StripGuidChars(const QString& text);
// The server's date and number formats, process-wide.
void SetServerFormats();
// The full file name of the running program.
QString ServerExeFileName();

}  // namespace qox::server
