#include "framework/tools/StyledText.h"

#include <QRegularExpression>
#include <QStringList>

namespace qox::tools {

void StyledText::Add(const QString& text, const StyledLine& style) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& piece : text.split(lineBreak)) {
        StyledLine line = style;
        line.text = piece;
        lines_.push_back(line);
    }
}

QStringList StyledText::Texts() const {
    QStringList texts;
    for (const StyledLine& line : lines_) texts << line.text;
    return texts;
}

}  // namespace qox::tools
