// The paint macros of a list's header and footer texts: each text is cut into runs of text with
// their drawing attributes (TPaintInfo), the parameter references it holds ("<&Name>", with the
// run and the place where the value belongs) and the picture names of its "im" macros; the
// company macros ("<&_nu>", the company's name...) are replaced by the company's data. The
// list keeps the results per text (HFInfo, HFParms, HFImages) and marks each line whose last
// format macro is a page or position macro. Text stays Unicode.
#pragma once

#include "lists/ListTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qox::db {
struct TVariabileSesiune;
}

namespace qox::lists {

class TQormLista;

// The drawing attributes of a run of header or footer text.
struct TPaintInfo {
    quint16 LineNo = 0;      // 0-based line of the text
    quint16 Alignment = 0;   // 0 left, 1 centred, 2 right
    TColor Color = clWhite;  // background; white means none
    TListFont Font;          // Arial 8, no style, black

    void SetDefaults() { *this = TPaintInfo(); }
    void Assign(const TPaintInfo& other) { *this = other; }
};

struct TMacroRun {
    QString Text;
    TPaintInfo Info;  // the attributes in force when the run ended
};

struct TMacroParm {
    QString Name;   // as written after the "&"
    quint32 Where;  // low 16 bits: index of the run; high 16 bits: 1-based position in it
    int RunIndex() const { return int(Where & 0xFFFF); }
    int Position() const { return int(Where >> 16); }
};

struct TMacroImage {
    QString Name;
    int LineNo = 0;
};

// What the macros of one text give.
struct TMacroResult {
    std::vector<TMacroRun> HFInfo;
    std::vector<TMacroParm> HFParms;
    std::vector<TMacroImage> HFImages;
    std::vector<int> LineFlags;  // per line: 65536 when the line is flagged, else 0
};

// Lines are handled up to this many characters; longer ones are cut in the text itself.
constexpr int MacroLineLimit = 1024;

// Parses the text (lines cut to MacroLineLimit in place) with the company values of `vs`. A
// size macro whose value is no whole number, or a colour macro without a value, raises an
// error; what was stored before stays in `result`.
void ParseMacroText(QStringList& text, const db::TVariabileSesiune& vs, TMacroResult& result);
// Parses one line with the attributes of `current` (changed by the line's format macros);
// returns the line's flag (0 or 1).
int ParseMacroLine(const QString& line, const db::TVariabileSesiune& vs, TMacroResult& result,
                   TPaintInfo& current);
// The list's text of the index into its HFInfo, HFParms, HFImages and line flags.
void ParseHeaderFooterMacros(TQormLista& list, THFIndex index);

}  // namespace qox::lists
