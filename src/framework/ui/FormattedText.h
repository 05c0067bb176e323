// The two small mark-ups of the suite's labels, parsed into rows of runs that a painter draws.
// The active label's mark-up ("$1" bold, "@20" the 21st named colour, "^12" size 12, "%" shadow,
// "~" blinking, "&" the accelerator, a carriage return a new row that starts with a space) and
// the formatted info label's ("$2" bold, "&12" size 12, "@6" the teal of its 37-colour table,
// "%" shadow) differ; both show an unknown tag as text. Parsing needs no window; measuring and
// drawing use the fonts of the runs.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/gui/Canvas.h"

namespace qox::forms {

struct TFmtRun {
    QString Text;
    gui::TFont Font;
    bool Shadow = false;
    bool Blinking = false;
    // Filled by MeasureFmtText.
    int Width = 0;
    int Ascent = 0;
    int Height = 0;
    int PozX = 0;  // offset in its row
};

struct TFmtRow {
    std::vector<TFmtRun> Runs;
    int MaxAscent = 0;
    int Height = 0;
    int Width = 0;
};

struct TFmtText {
    std::vector<TFmtRow> Rows;
    // The accelerator's row and word (-1 when none).
    int ShortcutRow = -1;
    int ShortcutWord = -1;
    int Height = 0;
    int Width = 0;
};

// The active label's mark-up.
TFmtText ParseActiveLabelText(const QString& caption, const gui::TFont& font);
// The formatted info label's mark-up.
TFmtText ParseFmtLabelText(const QString& caption, const gui::TFont& font);
// Widths, ascents and heights of the runs and rows, and the size of the whole.
void MeasureFmtText(TFmtText& text);
// The colour of entry n of the info label's "@" table (the 16 standard colours, then the
// system colours 0 to 20); none beyond 36.
std::optional<gui::TColor> FmtLabelColor(int n);

}  // namespace qox::forms
