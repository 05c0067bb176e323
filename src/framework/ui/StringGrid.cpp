#include "framework/ui/StringGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <stdexcept>

#include "framework/ui/ModernHooks.h"
#include "framework/ui/Theme.h"

namespace qox::forms {

namespace {

// Draws a cell of several lines one under the other; a one-line cell as the grid does.
class MultiLineDelegate : public QStyledItemDelegate {
public:
    explicit MultiLineDelegate(TQormGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const int breaks = int(text.count(QLatin1Char('\r')));
        if (breaks == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem blank = option;
        initStyleOption(&blank, index);
        blank.text.clear();
        QStyledItemDelegate::paint(painter, blank, QModelIndex());
        const QStringList pieces = text.split(QLatin1Char('\r'));
        const int lineHeight = grid_->CellLineHeight(option.rect.height(), int(pieces.size()));
        painter->save();
        painter->setFont(option.font);
        for (int i = 0; i < pieces.size(); ++i) {
            const QRect band(option.rect.left(), option.rect.top() + i * lineHeight, option.rect.width(), lineHeight);
            painter->setClipRect(band);
            painter->drawText(band.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, pieces[i]);
        }
        painter->restore();
    }

private:
    TQormGrid* grid_;
};

}  // namespace

TQormGrid::TQormGrid(QWidget* owner) : QTableWidget(owner) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new MultiLineDelegate(this));
    SetModernCorners(this, -1, false, AllModernCorners, true);
    DarkWindowTheme(this);
}

QString TQormGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TQormGrid::SetCells(int col, int row, const QString& text) {
    if (row >= rowCount()) setRowCount(row + 1);
    if (col >= columnCount()) setColumnCount(col + 1);
    if (QTableWidgetItem* it = item(row, col)) it->setText(text);
    else setItem(row, col, new QTableWidgetItem(text));
}

int TQormGrid::Checked16(long long value) {
    if (value < 0 || value > 65535) throw std::out_of_range("TQormGrid: inaltime in afara intervalului");
    return int(value);
}

void TQormGrid::SetLinesPerRow(int value) {
    if (value == FLinesPerRow) return;
    FLinesPerRow = Checked16(value);
    if (FAutoCalcLineHeight) RecalcLineHeight();
    else if (FLineHeight != 0) SetRowHeight(Checked16(1LL * FLinesPerRow * FLineHeight));
}

void TQormGrid::SetLineHeight(int value) {
    if (FAutoCalcLineHeight || value == FLineHeight) return;
    FLineHeight = Checked16(value);
    if (FLinesPerRow != 0) SetRowHeight(Checked16(1LL * FLineHeight * FLinesPerRow));
}

void TQormGrid::SetLineExtraSpace(int value) {
    if (value == FLineExtraSpace) return;
    FLineExtraSpace = Checked16(value);
    if (FAutoCalcLineHeight) RecalcLineHeight();
}

void TQormGrid::SetAutoCalcLineHeight(bool value) {
    if (value == FAutoCalcLineHeight) return;
    FAutoCalcLineHeight = value;
    if (value) RecalcLineHeight();
}

void TQormGrid::SetRowHeight(int value) {
    if (value == FRowHeight) return;
    FRowHeight = Checked16(value);
    const int first = rowCount() > 0 ? rowHeight(0) : 0;
    verticalHeader()->setDefaultSectionSize(FRowHeight);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, FRowHeight);
    if (rowCount() > 0) setRowHeight(0, first);
}

void TQormGrid::SetFixedRowHeight(int value) {
    if (value == FFixedRowHeight) return;
    FFixedRowHeight = Checked16(value);
    if (rowCount() > 0) setRowHeight(0, FFixedRowHeight);
}

void TQormGrid::RecalcLineHeight() {
    const int pixel = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).ascent();
    FLineHeight = Checked16(std::abs(pixel) + FLineExtraSpace);
    if (FLineHeight == 0) return;
    SetRowHeight(Checked16(1LL * FLineHeight * FLinesPerRow));
}

int TQormGrid::CellLineHeight(int rowHeight, int lines) const {
    return (rowHeight - (FAutoCalcLineHeight ? FLineExtraSpace : 0)) / std::max(lines, 1);
}

void TQormGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && FAutoCalcLineHeight) RecalcLineHeight();
}

}  // namespace qox::forms
