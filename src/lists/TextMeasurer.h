// Measuring text in a list's fonts, for row heights, word wrap and picture lines. The server
// has no screen, so the grid and the layout levels measure through this interface: the Qt
// implementation measures with the installed fonts (fonts-liberation2 gives "Arial" the
// metrics of Arial) under any Qt platform, the offscreen one included; the fixed one gives
// simple, predictable sizes for tests.
#pragma once

#include "lists/ListTypes.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace qox::lists {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Height in pixels of one line of text in the font (the height of "Wg").
    virtual int TextHeight(const TListFont& font) = 0;
    // Width in pixels of the text in the font.
    virtual int TextWidth(const TListFont& font, const QString& text) = 0;
};

// Measures with QFontMetricsF at 96 dots per inch.
class QtTextMeasurer : public TextMeasurer {
public:
    int TextHeight(const TListFont& font) override;
    int TextWidth(const TListFont& font, const QString& text) override;
};

// Every character `charWidth` pixels wide; a line is `lineHeight` pixels high plus the font
// size in points beyond 8 (so larger fonts measure taller).
class FixedTextMeasurer : public TextMeasurer {
public:
    FixedTextMeasurer(int charWidth = 6, int lineHeight = 13)
        : charWidth_(charWidth), lineHeight_(lineHeight) {}
    int TextHeight(const TListFont& font) override;
    int TextWidth(const TListFont& font, const QString& text) override;

private:
    int charWidth_;
    int lineHeight_;
};

// The measurer of the process: the Qt one unless another is installed (fixed sizes in a
// process without a GUI application).
TextMeasurer& CurrentTextMeasurer();
// Installs a measurer (none: back to the Qt one) and returns the one it replaces.
std::shared_ptr<TextMeasurer> SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer);

// Breaks a text into lines that each fit `width` pixels in the font: at blanks where it can,
// inside a word only when the word alone is wider; existing line breaks (carriage returns)
// stay. Lines are joined by carriage returns.
QString WrapText(TextMeasurer& measurer, const TListFont& font, const QString& text, int width);

}  // namespace qox::lists
