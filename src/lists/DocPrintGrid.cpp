// The grid of a printed page: title rows and data rows (ordinary, group header and group total
// rows) of the current band, cell by cell. A page is painted twice over the same rows: pass 0
// paints backgrounds and texts, pass 1 the lines, so that lines lie on top of the neighbouring
// cells' backgrounds.
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "framework/session/Rotunjire.h"
#include "lists/DocPrint.h"
#include "lists/ListExport.h"
#include "lists/QormLGrid.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Trace.h"

#include <QRegularExpression>

namespace qox::lists {

using print::MulDiv;

// The state of the row being painted, read by its cells.
struct TDocPrint::RowState {
    int row = -1;  // a title row, or -1 for the data row of the current record
    int pass = 0;
    TQormLGroupItem* group = nullptr;
    bool isHeader = false, isFooter = false, isLastGroup = false;
    TLineStyle rightStyle = TLineStyle::lsNone;
    TLineStyle bottomStyle = TLineStyle::lsNone;
    bool takeRight = true, takeBottom = true;
};

namespace {

// The colour a column or title keeps when nobody chose one.
constexpr TColor DefaultCellColor = 0xF0F0F0;

qint64 CodeOf(const data::DataSet& ds) {
    const data::Field* f = ds.FindField(QStringLiteral("NrCrt"));
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

}  // namespace

QStringList CellTextLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString t = text;
    t.remove('\f');
    QStringList lines = t.split(breaks);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int TDocPrint::NextColumn(int c) const {
    const int fixed = FLista && FLista->FGrid ? FLista->FGrid->FixedCols : 0;
    return c + 1 == fixed ? FStartCol : c + 1;
}

TQormLGroupItem* TDocPrint::GetCodeInfo(qint64 code, bool& isHeader, bool& isFooter,
                                        bool& isLastGroup) {
    print::TraceStep(QStringLiteral("GetCodeInfo(%1)").arg(code));
    isHeader = isFooter = isLastGroup = false;
    TQormLGrid& grid = *FLista->FGrid;
    if (code > 0 && code < FooterBound) return nullptr;
    if (code <= HeaderBound) {
        isHeader = true;
        const int index = GroupIndexFromCode(HeaderBound - code);
        isLastGroup = grid.GroupCount == index + 1;
        return grid.GroupOfLevel(index);
    }
    isFooter = true;
    const int index = GroupIndexFromCode(code - FooterBound);
    if (index >= 0 && index < grid.Groups().Count()) {
        isLastGroup = grid.GroupCount == index + 1;
        return grid.Groups()[index];
    }
    if (index == -1 || (grid.Groups().Count() == 0 && code == 0)) return &grid.TotalGeneral();
    return nullptr;
}

int TDocPrint::DrawRow(int row, int y, int pass) {
    if (PrintingCanceled) return 0;
    TQormLGrid& grid = *FLista->FGrid;
    data::DataSet& ds = *FLista->FDataSet;
    RowState s;
    s.row = row;
    s.pass = pass;
    if (row < 0) {
        ++CodeID;
        s.group = GetCodeInfo(CodeOf(ds), s.isHeader, s.isFooter, s.isLastGroup);
        if (s.isHeader || s.isFooter) {
            s.rightStyle = TLineStyle::lsNone;
            s.takeRight = s.takeBottom = false;
            if (s.isHeader) {
                s.bottomStyle = s.group ? s.group->TopStyle() : TLineStyle::lsNone;
            } else if (s.group == &grid.TotalGeneral()) {
                if (!s.group->HasFooter) return 0;
                s.bottomStyle = grid.MarginsStyle;
            } else {
                s.bottomStyle = s.group ? s.group->BottomStyle() : TLineStyle::lsNone;
            }
        } else {
            // The line under an ordinary row is the next row's when that one is a group row.
            ds.Next();
            bool h = false, f = false, last = false;
            TQormLGroupItem* next = GetCodeInfo(CodeOf(ds), h, f, last);
            if (!ds.Eof()) ds.Prior();
            if (h || f) {
                s.bottomStyle = next ? next->TopStyle() : TLineStyle::lsNone;
                s.takeBottom = false;
            }
        }
    }
    int x = LeftMargin + LineStyleWidth(grid.MarginsStyle);
    const int first = grid.FixedCols > 0 ? 0 : FStartCol;
    const int height = row >= 0 ? FTitleHeight[size_t(qMin(row, 4))] : CurrentRowHeight();
    const int bottom = y + height;
    FPrevWidth = -FDLineWidth;
    LastLineExist = false;
    const TQormListColumns& columns = grid.Columns();
    if (first < columns.Count()) {
        columns[first]->GroupHeaderPrinted = false;
        columns[first]->GroupFooterPrinted = false;
    }
    for (int c = first; c <= FLastCol && c < columns.Count(); c = NextColumn(c)) {
        TQormListColumn& column = *columns[c];
        if (FLista->Centralizat && s.isLastGroup && column.HasTotal)
            s.rightStyle = column.RightStyle;
        if (c == FLastCol) {
            s.rightStyle = grid.BorderStyle;
            s.takeRight = false;
        }
        const int right = x + MulDiv(column.Width, XRes, ScreenXRes);
        if (s.isHeader && s.group && s.group != &grid.TotalGeneral() && s.group->Header.isEmpty())
            s.rightStyle = column.RightStyle;
        DrawCell(s, column, x, y, right, bottom);
        FPrevWidth += right - x;
        x = right;
    }
    return height;
}

TColor TDocPrint::CellColor(bool line, TColor color) {
    TColor result = color;
    const bool zebra = FLista->FGrid->ZebraPrint;
    const bool odd = CodeID % 2 == 1;
    TColor columnZebra = 0;
    if (zebra && cellColumn_) {
        if (cellColumn_->FZebraColor == 0)
            cellColumn_->FZebraColor = DarkenColor(cellColumn_->Color, 10);
        columnZebra = cellColumn_->FZebraColor;
    }
    if (zebra) {
        const TColor zebraColor = cellGroup_ ? DarkenColor(color, 10) : columnZebra;
        if (!line && odd) result = zebraColor;
        if (line && !odd) result = columnZebra;
    }
    if (FColorField && !FColorField->IsNull()) {
        const QString text = FColorField->AsString();
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!text.isEmpty() && text != QLatin1String("9999999999999999999") && ok) {
            result = TColor(value);
            if (zebra && ((!line && odd) || (line && !odd))) result = DarkenColor(result, 10);
        }
    }
    return result;
}

QString TDocPrint::CellDisplayText(TQormListColumn& column) {
    data::Field* f = FLista->FGrid->FieldOf(column);
    if (!f) return {};
    const QString format = f->DisplayFormat();
    if (f->DataType() == data::FieldType::FMTBcd && !format.isEmpty() && !f->IsNull()) {
        const int dot = int(format.indexOf('.'));
        const int decimals = dot < 0 ? 0 : int(format.size()) - dot - 1;
        return rtl::FormatFloat(format, session::Rotunjire(f->AsFloat(), decimals));
    }
    return f->DisplayText();
}

void TDocPrint::DrawCell(RowState& s, TQormListColumn& column, int left, int top, int right,
                         int bottom) {
    if (PrintingCanceled) return;
    cellColumn_ = &column;
    cellGroup_ = s.group;
    gui::TCanvas& c = *DestCanvas;
    const gui::TRect cell(left, top, right, bottom);
    if (s.row >= 0) {
        const TQormLTitle& title = column.GetTitle(s.row);
        SelectFont(title.Font);
        c.Brush.Color = title.Color == TQormLTitle::DefaultColor() ? clWhite : title.Color;
        if (s.takeRight) s.rightStyle = title.RightStyle;
        s.bottomStyle = title.BottomStyle;
        const QString text = ColumnCaption(column, s.row);
        if (s.pass == 1)
            DrawCellLines(s, column, left, top, right, bottom);
        else
            DrawCellText(true, cell, 0, FDLineWidth, text, title.Alignment, column);
        return;
    }
    TQormLGrid& grid = *FLista->FGrid;
    if (s.takeRight) s.rightStyle = column.RightStyle;
    if (s.takeBottom) s.bottomStyle = column.BottomStyle;
    const bool columnLook =
        !s.group || (FLista->Centralizat && s.isLastGroup) ||
        (s.isHeader && s.group != &grid.TotalGeneral() && s.group->Header.isEmpty());
    if (columnLook) {
        SelectFont(column.Font);
        c.Brush.Color = column.Color == DefaultCellColor ? clWhite : CellColor(false, column.Color);
    } else {
        SelectFont(s.group->Font);
        c.Brush.Color = CellColor(false, s.group->Color);
    }
    if (s.pass == 1) {
        DrawCellLines(s, column, left, top, right, bottom);
        return;
    }
    data::Field* field = grid.FieldOf(column);
    QString text = field ? CellDisplayText(column) : QString();
    if (FLista->Centralizat && text == QLatin1String("0")) text = QStringLiteral(" ");
    if (s.isFooter && s.group) {
        SelectFont(s.group->Font);
        if (column.HasTotal) {
            DrawCellTextLines(s, column, cell, text);
            return;
        }
        QString group = grid.ReplaceMacros(s.group->Footer, s.group);
        if (group.isEmpty() && !column.NumericField) {
            DrawCellTextLines(s, column, cell, field ? field->DisplayText() : QString());
            return;
        }
        bool drawNormally = false;
        if (FLista->FOnCheckGroupCellDrawing)
            FLista->FOnCheckGroupCellDrawing(column, drawNormally, group);
        if (drawNormally) {
            DrawCellText(true, cell, FDLineWidth, FDLineWidth,
                         field ? field->DisplayText() : QString(), column.Alignment, column);
        } else {
            DrawCellText(false, cell, -FPrevWidth, FDLineWidth, group, TAlignment::taLeftJustify,
                         column);
            column.GroupFooterPrinted = true;
        }
    } else if (s.isHeader && s.group) {
        SelectFont(s.group->Font);
        DrawCellText(false, cell, -FPrevWidth, FDLineWidth,
                     grid.ReplaceMacros(s.group->Header, s.group), TAlignment::taLeftJustify,
                     column);
    } else {
        DrawCellTextLines(s, column, cell, text);
    }
}

void TDocPrint::DrawCellLines(RowState& s, TQormListColumn& column, int left, int top, int right,
                              int bottom) {
    gui::TCanvas& c = *DestCanvas;
    TColor rightColor = clBlack, bottomColor = clBlack;
    if (FLista->FGrid->ZebraPrint) {
        bottomColor = clWhite;
        rightColor = CellColor(true, column.Color);
    }
    c.Pen.Width = FLineWidth;
    if (s.rightStyle != TLineStyle::lsNone) {
        c.Pen.Color = GetCopyColor(rightColor);
        print::PageLine(c, right - 1, top, right - 1, bottom);
        if (s.rightStyle == TLineStyle::lsDouble) {
            const int x = right - (FLineWidth + 2);
            print::PageLine(c, x, top, x, bottom);
        }
    }
    if (s.bottomStyle != TLineStyle::lsNone) {
        c.Pen.Color = GetCopyColor(bottomColor);
        print::PageLine(c, left, bottom - 1, right, bottom - 1);
        if (s.bottomStyle == TLineStyle::lsDouble) {
            const int y = bottom - (FLineWidth + 2);
            print::PageLine(c, left, y, right, y);
        }
        LastLineExist = bottomColor != clWhite;
    }
}

void TDocPrint::DrawCellText(bool clip, const gui::TRect& rect, int dx, int dy, QString text,
                             TAlignment alignment, TQormListColumn& column) {
    if (column.NumericField && !column.AfisareZerouri() && text == column.sZero) text.clear();
    gui::TCanvas& c = *DestCanvas;
    const int w = print::TextWidth(c.Font, text);
    int x = rect.Left + dx;
    if (alignment == TAlignment::taRightJustify)
        x = rect.Right - w - 3;
    else if (alignment == TAlignment::taCenter)
        x = rect.Left + (rect.Right - rect.Left - w) / 2;
    const bool opaque = c.Brush.Color != clWhite;
    c.Brush.Clear = !opaque;
    print::TextRectOut(c, rect, x, rect.Top + dy, text.isEmpty() ? QStringLiteral(" ") : text, clip,
                       opaque);
}

void TDocPrint::DrawCellTextLines(RowState&, TQormListColumn& column, const gui::TRect& cell,
                                  const QString& text) {
    gui::TCanvas& c = *DestCanvas;
    if (c.Brush.Color != clWhite)
        c.Painter().fillRect(cell.ToQRect(), gui::ToQColor(c.Brush.Color));
    gui::TRect r = cell;
    r.Right -= FDLineWidth;
    SetInfoFont(column.Font);
    if (FLista->SpecialRowHeight() == 1) {
        if (!text.isEmpty())
            DrawCellText(true, r, FDLineWidth, FDLineWidth, text, column.Alignment, column);
        return;
    }
    if (text.isEmpty()) return;
    int y = r.Top;
    for (const QString& piece : CellTextLines(text)) {
        if (y > r.Bottom) break;
        if (piece.startsWith(QStringLiteral("<IM="), Qt::CaseInsensitive)) {
            y += DrawCellPicture(piece, gui::TRect(r.Left, y, r.Right, r.Bottom), column.Alignment);
        } else {
            DrawCellText(true, gui::TRect(r.Left, y, r.Right, y + FRowHeight), FDLineWidth,
                         FDLineWidth, piece, column.Alignment, column);
            y += FRowHeight;
        }
    }
}

int TDocPrint::DrawCellPicture(const QString& piece, const gui::TRect& rect, TAlignment alignment) {
    try {
        int h = -1;
        const QString name = print::SplitNameNumber(piece.mid(4, piece.size() - 5), h);
        const QImage picture = CellPicture(name);
        if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return 0;
        int w = 0;
        if (h >= 1) {
            w = MulDiv(picture.width() * h / picture.height(), XRes, ScreenXRes);
            h = MulDiv(h, XRes, ScreenXRes);
        } else {
            w = MulDiv(picture.width(), XRes, ScreenXRes);
            h = MulDiv(picture.height(), YRes, ScreenYRes);
        }
        int x = rect.Left + FDLineWidth;
        if (alignment == TAlignment::taRightJustify)
            x = rect.Right - w - 3;
        else if (alignment == TAlignment::taCenter)
            x = rect.Left + (rect.Right - rect.Left - w) / 2;
        if (x < 0) x = rect.Left + FDLineWidth;
        print::StretchBitmapToDC(*DestCanvas, x, rect.Top + FDLineWidth, w, h, picture);
        return h + 20;
    } catch (const std::exception&) {
        return 0;  // a picture that cannot be read or placed takes no room
    }
}

}  // namespace qox::lists
