// `TQormGrid`, the plain text grid of windows that show texts without a data set: cells of
// several lines (separated by carriage returns), a row height derived from the font (or a fixed
// line height) times a number of lines per row, a header row (row 0) whose height is kept apart,
// rounded corners and, in the dark theme, dark scroll bars.
#pragma once

#include <QTableWidget>

namespace qox::forms {

class TQormGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TQormGrid(QWidget* owner = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    int LinesPerRow() const { return FLinesPerRow; }
    void SetLinesPerRow(int value);
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int value);
    int LineExtraSpace() const { return FLineExtraSpace; }
    void SetLineExtraSpace(int value);
    bool AutoCalcLineHeight() const { return FAutoCalcLineHeight; }
    void SetAutoCalcLineHeight(bool value);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int value);
    void RecalcLineHeight();
    // The line height a cell of n lines is drawn with in a row of that height.
    int CellLineHeight(int rowHeight, int lines) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    static int Checked16(long long value);
    int FRowHeight = 0;
    int FLineHeight = 0;
    int FLinesPerRow = 0;
    int FLineExtraSpace = 0;
    bool FAutoCalcLineHeight = false;
    int FFixedRowHeight = 0;
};

}  // namespace qox::forms
