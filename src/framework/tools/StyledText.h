// A text of styled lines, the model that the windows' rich-edit controls render: each line has
// its text, left indent, colour, weight, underline, font size and bullet. The information texts
// of the tools write into it; a window paints the lines as they are.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace qox::tools {

struct StyledLine {
    QString text;
    int indent = 0;
    QColor color;
    bool bold = false;
    bool underline = false;
    int size = 8;
    bool bullet = false;
};

class StyledText {
public:
    void Clear() { lines_.clear(); }
    // A text with line breaks gives one line per piece, all in the same style.
    void Add(const QString& text, const StyledLine& style);
    const std::vector<StyledLine>& Lines() const { return lines_; }
    // The texts, one a line.
    QStringList Texts() const;
    int tabStop = 0;

private:
    std::vector<StyledLine> lines_;
};

}  // namespace qox::tools
