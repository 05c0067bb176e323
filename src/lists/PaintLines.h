// The header and footer mark-up of lists: a text of lines with style tags ("<al=c>",
// "<sf=b>", "<pt=x,y>"...), tokens ("<&_nu>" a company value, "<&_pa>" a page counter or list
// parameter, "<&denumire>" a field of the current record) and includes ("#include NAME"),
// parsed into paint lines of paint items in three alignment groups, plus image and QR items.
// Parsing fixes layout and formats; CalcText computes an item's text each time it is painted
// or exported. The document printer measures and places the items; exports read the texts.
#pragma once

#include "lists/ListTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace qox::lists {

class TQormLista;
class TPaintLine;
class TPaintLines;

enum class TPaintItemKind { pikText, pikParam, pikField, pikImage, pikQR };

// Alignment groups of a line, by the platform's alignment order.
enum TPaintGroup { pgLeft = 0, pgRight = 1, pgCenter = 2 };

class TPaintItem {
public:
    explicit TPaintItem(TPaintLine* line);

    TPaintLine* Line;
    TColor Color = clWhite;
    TListFont Font;  // Arial 8, no style, black
    TPaintItemKind Kind = TPaintItemKind::pikText;
    QString Data;
    QString Text;
    int BreakMM = 0;
    int RowNr = 0;
    int SpaceW = 0, height = 0, descent = 0, width = 0;
    int tab = 0;
    bool BreakWord = false;

    // Copies everything but the owning line.
    void OrphanFrom(const TPaintItem& item);
    // Sets Text for the list's current state (page counters of the owning lines, parameters,
    // the current record of the result).
    void CalcText(TQormLista* list);
    void Dump(QStringList& sl) const;
};

class TPaintLine {
public:
    explicit TPaintLine(TPaintLines* lines);

    TPaintLines* Lines;
    QPoint Pos;
    std::array<std::vector<std::unique_ptr<TPaintItem>>, 3> Items;
    QRect Rect;
    int height = 0, descent = 0;
    bool IsJustify = false;
    bool BreakRequested = false;

    void Clear();
    // Parses the first element of `s` into the line and returns the rest.
    QString ParseString(const QString& s, TQormLista* list);
    void Dump(QStringList& sl) const;

private:
    std::unique_ptr<TPaintItem> NewItem();
};

class TPaintLines {
public:
    TPaintLines() { SetDefaultFormat(); }

    bool CurIsJustify = false;
    bool HasFixedPos = false;
    TColor CurColor = clWhite;
    TListFont CurFont;
    TPaintGroup CurAlignment = pgLeft;
    QPoint CurPos;
    std::vector<std::unique_ptr<TPaintLine>> Lines;
    std::vector<std::unique_ptr<TPaintItem>> Images;
    int height = 0;
    TQormLista* SourceLista = nullptr;
    int pa = 0, ba = 1, tp = 0, tb = 0, cp = 0, tc = 0;
    int xoff = 0, yoff = 0;
    int curtab = 0;

    void Clear();
    void SetDefaultFormat();
    // Replaces the content by the parse of the text of kind x.
    void ParseStrings(THFIndex x, const QStringList& slc);
    void Dump(QStringList& sl) const;
};

// The run-time's name of a colour ("clWhite", or "$00BBGGRR").
QString ColorToString(TColor color);

}  // namespace qox::lists
