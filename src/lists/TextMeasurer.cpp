#include "lists/TextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <mutex>

namespace qox::lists {

namespace {

QFont QtFont(const TListFont& font) {
    QFont f(font.Name);
    // Points at 96 dots per inch, as the screen of the suite measures them.
    f.setPixelSize(qMax(1, int(std::lround(font.Size * 96.0 / 72.0))));
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

std::mutex gMutex;
std::shared_ptr<TextMeasurer> gMeasurer;

}  // namespace

int QtTextMeasurer::TextHeight(const TListFont& font) {
    QFontMetricsF m(QtFont(font));
    return int(std::ceil(m.height()));
}

int QtTextMeasurer::TextWidth(const TListFont& font, const QString& text) {
    QFontMetricsF m(QtFont(font));
    return int(std::ceil(m.horizontalAdvance(text)));
}

int FixedTextMeasurer::TextHeight(const TListFont& font) {
    return lineHeight_ + qMax(0, font.Size - 8);
}

int FixedTextMeasurer::TextWidth(const TListFont&, const QString& text) {
    return charWidth_ * int(text.size());
}

TextMeasurer& CurrentTextMeasurer() {
    std::lock_guard lock(gMutex);
    if (gMeasurer) return *gMeasurer;
    // Qt measures fonts only under a GUI application (the server runs one, offscreen); a
    // process without one gets the fixed sizes of an 8-point Arial.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        static FixedTextMeasurer fixed(6, 14);
        return fixed;
    }
    gMeasurer = std::make_shared<QtTextMeasurer>();
    return *gMeasurer;
}

std::shared_ptr<TextMeasurer> SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    std::lock_guard lock(gMutex);
    auto old = gMeasurer;
    gMeasurer = measurer ? std::move(measurer) : std::make_shared<QtTextMeasurer>();
    return old;
}

QString WrapText(TextMeasurer& measurer, const TListFont& font, const QString& text, int width) {
    QStringList out;
    for (const QString& paragraph : text.split('\r')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (line.isEmpty() || measurer.TextWidth(font, candidate) <= width) {
                line = candidate;
            } else {
                out << line;
                line = word;
            }
            // A word wider than the line is cut where it no longer fits.
            while (line.size() > 1 && measurer.TextWidth(font, line) > width) {
                int n = int(line.size()) - 1;
                while (n > 1 && measurer.TextWidth(font, line.left(n)) > width) --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out.join('\r');
}

}  // namespace qox::lists
