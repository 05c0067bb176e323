// The page layout of the document printer: the printable area, line widths, the heights of
// data, title, group and header and footer rows, the bands of a wide grid, and how many
// records of the result go on each page.
#include "framework/db/QormSQLConnection.h"
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "lists/DocPrint.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace qox::lists {

using print::MmToPixels;
using print::MulDiv;
using print::TraceBegin;
using print::TraceEnd;
using print::TraceStep;

namespace {

void LayoutMessage(const QString& text, ui::DialogKind kind) {
    if (!db::IsInteractive) return;
    ui::MultiLangMsgDlg(text, QString(), kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

qint64 CodeOf(const data::DataSet& ds) {
    const data::Field* f = ds.FindField(QStringLiteral("NrCrt"));
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

const TListFont TitleFont{QStringLiteral("Arial"), 8, clBlack, fsBold};

}  // namespace

bool TDocPrint::CalcPageElements() {
    TraceBegin(QStringLiteral("CalcPageElements"));
    PrepareError.clear();
    FPageWidth = printer_->PageWidth();
    FPageHeight = printer_->PageHeight();
    PageRatio = FPageWidth > 0 ? double(FPageHeight) / FPageWidth : 0;
    FResolution = printer_->DevMode.PrintQuality > 0 ? printer_->DevMode.PrintQuality : ScreenYRes;
    XRes = printer_->XRes();
    YRes = printer_->YRes();
    const TPaintLines* listHeader = FLista ? &FLista->HFParsedOf(hfListHeader) : nullptr;
    const int yoff = listHeader ? MmToPixels(listHeader->yoff, YRes) : 0;
    TopMargin = MmToPixels(Settings.TopMargin, YRes) - yoff;
    BottomMargin = FPageHeight - MmToPixels(Settings.BottomMargin, YRes) - yoff;
    SetHorzMargins(false);
    FLineWidth = qMax(1, MulDiv(1, XRes, ScreenXRes));
    FDLineWidth = 2 * FLineWidth;
    SetInfoFont(AppFont);
    const print::TTextMetric app = InfoCanvas.Metrics();
    AppLeading = app.InternalLeading + app.ExternalLeading + 1;
    AppHeight = app.Ascent + AppLeading;
    FullTitleHeight = 0;
    Bands.clear();
    CalcPrintRowHeights();
    if (!FLista || FLista->NoGrid || !FLista->FGrid) {
        Bands.push_back(0);
    } else {
        for (int i = 0; i < qMin(FLista->FGrid->NewFixedRows(), 5); ++i)
            FullTitleHeight += FTitleHeight[size_t(i)];
        CalcBands();
    }
    if (Bands.empty()) {
        const QString text = QStringLiteral(
            "Formatul paginii de hartie este prea mic,#lista nu incape in pagina.#Alege un alt "
            "format de pagina !");
        PrepareError = text;
        LayoutMessage(text, ui::DialogKind::Error);
    }
    for (int j = 0; j < HFCount; ++j) {
        HFHeights[size_t(j)] = FLista ? PaintLinesHeight(FLista->HFParsedOf(THFIndex(j))) : 0;
        TraceStep(QStringLiteral("Calculated HFHeights[%1]=%2").arg(j).arg(HFHeights[size_t(j)]));
        if (FLista && j < int(FLista->HFUserHeights.size()) &&
            FLista->HFUserHeights[size_t(j)] != 0)
            HFHeights[size_t(j)] = MmToPixels(FLista->HFUserHeights[size_t(j)], YRes);
        TraceStep(QStringLiteral("Final HFHeights[%1]=%2").arg(j).arg(HFHeights[size_t(j)]));
    }
    HFBaseHeights = HFHeights;
    data::DataSet* ds = FLista ? FLista->FDataSet.get() : nullptr;
    if (ds) ds->DisableControls();
    struct Enable {
        data::DataSet* ds;
        ~Enable() {
            if (ds) ds->EnableControls();
        }
    } enable{ds};
    CalcAllPages();
    CountNoGridPages();
    TraceEnd(QStringLiteral("CalcPageElements"));
    return false;
}

int TDocPrint::PaintLinesHeight(TPaintLines& zone) {
    int sum = 0;
    for (auto& line : zone.Lines) {
        line->height = 0;
        line->descent = 0;
        for (auto& part : line->Items)
            for (auto& item : part) {
                SetInfoFont(item->Font);
                const print::TTextMetric m = InfoCanvas.Metrics();
                item->height = m.Height + m.ExternalLeading;
                item->descent = m.Descent;
                line->height = qMax(line->height, item->height);
                line->descent = qMax(line->descent, item->descent);
            }
        if (line->Pos == QPoint(0, 0)) sum += line->height;
    }
    if (sum > 65535) throw qox::Error("Range check error");
    zone.height = sum;
    return sum;
}

void TDocPrint::CalcPrintRowHeights() {
    const int W = 3 * FLineWidth;
    auto H = [this](const TListFont& font) {
        SetInfoFont(font);
        return InfoCanvas.TextHeight(QStringLiteral("Wg"));
    };
    const TListFont gridFont;
    FRowHeight = 0;
    FTitleHeight.fill(0);
    TQormLGrid* grid = FLista ? FLista->FGrid : nullptr;
    if (grid) {
        TQormLGroupItem& total = grid->TotalGeneral();
        total.PrintHeight =
            total.HasFooter ? W + H(total.Font) + LineStyleWidth(grid->MarginsStyle) : 0;
    }
    if (!grid || FLista->NoGrid) {
        FRowHeight = W + H(gridFont);
        return;
    }
    const int titleRows = qMin(grid->NewFixedRows(), 5);
    for (const auto& column : grid->Columns()) {
        const int h = H(column->Font);
        const int a = LineStyleWidth(column->BottomStyle);
        FRowHeight = qMax(FRowHeight, a != 0 ? a + W + h : h + FDLineWidth);
        for (int i = 0; i < titleRows; ++i) {
            const TQormLTitle& title = column->GetTitle(i);
            const int b = LineStyleWidth(title.BottomStyle) + W + H(title.Font);
            FTitleHeight[size_t(i)] = qMax(FTitleHeight[size_t(i)], b);
        }
    }
    for (const auto& group : grid->Groups())
        group->PrintHeight = W + H(group->Font) + LineStyleWidth(group->BottomStyle());
    if (FRowHeight == 0) FRowHeight = W + H(gridFont);
    for (int i = 0; i < titleRows; ++i)
        if (FTitleHeight[size_t(i)] == 0) FTitleHeight[size_t(i)] = W + H(TitleFont);
}

void TDocPrint::CalcBands() {
    Bands.clear();
    TQormLGrid& grid = *FLista->FGrid;
    const TQormListColumns& columns = grid.Columns();
    auto width = [&](int c) { return MulDiv(columns[c]->Width, XRes, ScreenXRes); };
    const int fixed = qBound(0, grid.FixedCols, columns.Count());
    int b = LineStyleWidth(grid.MarginsStyle);
    for (int c = 0; c < fixed; ++c) b += width(c);
    const int w = RightMargin - LeftMargin;
    if (b >= w) return;
    int col = fixed;
    while (col < columns.Count()) {
        const int start = col;
        int c = b;
        while (col < columns.Count() && c <= w) c += width(col++);
        if (c > w) c -= width(--col);
        if (col == start || c <= b) {
            Bands.clear();
            return;
        }
        Bands.push_back((c << 16) | start);
    }
}

int TDocPrint::GroupIndexFromCode(qint64 distance) const {
    const int groups = FLista && FLista->FGrid ? FLista->FGrid->GroupCount : 0;
    return distance < 0 ? 0 : GroupRowLevel(FooterBound + distance, groups);
}

int TDocPrint::CurrentRowHeight() {
    data::DataSet& ds = *FLista->FDataSet;
    TQormLGrid* grid = FLista->FGrid;
    const qint64 code = CodeOf(ds);
    TQormLGroupItem* group = nullptr;
    const bool header = IsHeaderRow(code);
    if (grid && header)
        group = grid->GroupOfLevel(GroupIndexFromCode(HeaderBound - code));
    else if (grid && IsFooterRow(code))
        group = grid->GroupOfLevel(GroupIndexFromCode(code - FooterBound));
    if (header && group && group != &grid->TotalGeneral() && group->Header.isEmpty()) return 0;
    if (group && group->Grup) return group->PrintHeight;
    if (FLista->FIsDocument == 1) return DocumentRowHeight();
    return FLista->SpecialRowHeight() * FRowHeight;
}

int TDocPrint::DocumentRowHeight() {
    int tallest = 0;
    TQormLGrid* grid = FLista->FGrid;
    if (!grid) return FRowHeight;
    for (const auto& column : grid->Columns()) {
        data::Field* f = grid->FieldOf(*column);
        if (!f) continue;
        const QString text = f->DisplayText();
        if (text.isEmpty()) continue;
        int h = 0;
        if (FLista->SpecialRowHeight() == 1) {
            h = FRowHeight;
        } else {
            for (const QString& line : CellTextLines(text))
                h += line.startsWith(QStringLiteral("<IM="), Qt::CaseInsensitive)
                         ? ImageTagHeight(line)
                         : FRowHeight;
        }
        tallest = qMax(tallest, h);
    }
    return tallest;
}

QImage TDocPrint::CellPicture(const QString& name) {
    QString source = name;
    const int lt = int(name.indexOf('<'));
    const int gt = lt >= 0 ? int(name.indexOf('>', lt + 2)) : -1;
    if (lt >= 0 && gt > lt + 1) {
        source = name.mid(lt + 1, gt - lt - 1);
        if (source.startsWith(QStringLiteral("&_"))) {
            data::DataSet* ds = FLista->FDataSet.get();
            data::Field* f = ds ? ds->FindField(source.mid(2, 255)) : nullptr;
            if (!f || f->IsNull()) return {};
            if (f->DataType() == data::FieldType::Blob) return print::LoadPictureBlob(f->AsBytes());
            source = f->DisplayText();
        }
    }
    return print::LoadPictureFile(source);
}

int TDocPrint::ImageTagHeight(const QString& line) {
    QString t = line;
    while (t.endsWith('\r') || t.endsWith('\n')) t.chop(1);
    t = t.mid(4);
    t.chop(1);
    int height = -1;
    QImage picture;
    try {
        const QString name = print::SplitNameNumber(t, height);
        picture = CellPicture(name);
    } catch (const std::exception&) {
        return 0;  // an unreadable tag or picture adds nothing
    }
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return 0;
    if (height >= 1) return MulDiv(height, XRes, ScreenXRes) + 20;
    // Without a height the picture keeps its own, as the cell painter draws it.
    return MulDiv(picture.height(), YRes, ScreenYRes) + 20;
}

void TDocPrint::BackUpToBreak(int& count) {
    data::DataSet& ds = *FLista->FDataSet;
    auto kind = [&](bool (*test)(qint64)) { return test(CodeOf(ds)); };
    if (!ds.Eof()) ds.Prior();
    if (!FLista->Centralizat)
        while (kind(IsFooterRow)) {
            ds.Prior();
            --count;
            if (ds.Bof()) break;
        }
    if (count < 0) return;
    ds.Prior();
    --count;
    if (count < 0) return;
    if (!FLista->Centralizat)
        while (kind(IsHeaderRow)) {
            ds.Prior();
            --count;
            if (ds.Bof()) break;
        }
}

bool TDocPrint::CalcAllPages() {
    TraceBegin(QStringLiteral("CalcAllPages"));
    Pages.clear();
    FColorField = nullptr;
    data::DataSet* set = FLista ? FLista->FDataSet.get() : nullptr;
    if (!set || !set->Active()) {
        TraceEnd(QStringLiteral("CalcAllPages"));
        return false;
    }
    data::DataSet& ds = *set;
    FColorField = ds.FindField(QStringLiteral("Color"));
    ds.First();
    int retry = 0;
    if (FLista->NoGrid || !FLista->FGrid) {
        Pages.assign(100, 0);
        NoGridProvisional = true;
        SetZoneCounters(0, 1, 100, 1, 1, 1);
        ds.First();
        TraceEnd(QStringLiteral("CalcAllPages"));
        return false;
    }
    TQormLGrid& grid = *FLista->FGrid;
    const int pageFooter = HFHeights[hfPageFooter];
    const int listFooter = HFHeights[hfListFooter];
    bool firstPage = true;
    do {
        int count = 0, e = 0;
        bool placed = false, pageBreak = false;
        const data::Bookmark pageStart = ds.GetBookmark();
        const int top = TopMargin + HFHeights[firstPage ? hfListHeader : hfPageHeader];
        int d = BottomMargin - pageFooter -
                (top + LineStyleWidth(grid.MarginsStyle) + FullTitleHeight) - AppHeight;
        const int d0 = d;
        if (d < 0) {
            const QString text = QStringLiteral("Dimensiune header prea mare");
            PrepareError = text;
            LayoutMessage(text, ui::DialogKind::Warning);
            TraceEnd(QStringLiteral("CalcAllPages"));
            return false;
        }
        while (!ds.Eof() && e <= d) {
            e += CurrentRowHeight();
            const qint64 code = CodeOf(ds);
            TQormLGroupItem* group = IsHeaderRow(code)
                                         ? grid.GroupOfLevel(GroupIndexFromCode(HeaderBound - code))
                                         : nullptr;
            if (group && group->PageBreak() && placed) {
                e = d + 1;  // the group begins the next page
                pageBreak = true;
            } else {
                ds.Next();
                ++count;
                placed = true;
            }
        }
        if (e > d && placed && !pageBreak) {
            if (FLista->PFOnLastPage) {
                BackUpToBreak(count);
            } else {
                // The last page may use the page footer's room for its records.
                const int limit = d + pageFooter - (FLista->LFBreakable ? 0 : listFooter);
                const data::Bookmark from = ds.GetBookmark();
                const bool fromEnd = ds.Eof();
                int sum = e, more = 0;
                while (!ds.Eof()) {
                    sum += CurrentRowHeight();
                    if (sum > limit) break;
                    ds.Next();
                    ++more;
                }
                if (ds.Eof() && sum <= limit) {
                    count += more;
                    e = sum;
                } else {
                    // Going back keeps the end of the data when the look-ahead began there.
                    if (!fromEnd && ds.BookmarkValid(from)) ds.GotoBookmark(from);
                    BackUpToBreak(count);
                }
            }
            if (count < 1) {
                // A record higher than the page's body stands alone on its page (with the
                // group headers before it), so that the layout always moves on.
                ds.GotoBookmark(pageStart);
                count = 1;
                while (IsHeaderRow(CodeOf(ds)) && ds.RecNo() < ds.RecordCount()) {
                    ds.Next();
                    ++count;
                }
            }
        }
        int e0 = e;
        if (ds.Eof()) {
            if (!FLista->PFOnLastPage) d += pageFooter;
            if (!FLista->LFBreakable) e += listFooter;
            if (listFooter > d0) {
                LayoutMessage(QStringLiteral("Dimensiune footer prea mare"),
                              ui::DialogKind::Warning);
            } else if (e > d && placed) {
                if (retry <= 25) {
                    ++retry;
                    BackUpToBreak(count);
                    if (count < 1) {
                        ds.GotoBookmark(pageStart);
                        count = 1;
                    }
                } else {
                    LayoutMessage(QStringLiteral("Dimensiune prea mare (linie + footer)!!!"),
                                  ui::DialogKind::Warning);
                }
            }
        }
        Pages.push_back(count);
        if (ds.Eof() && e0 + listFooter > d) Pages.push_back(0);
        if (placed && !pageBreak) ds.Next();
        firstPage = false;
    } while (!ds.Eof());
    ds.First();
    TraceEnd(QStringLiteral("CalcAllPages"));
    return false;
}

}  // namespace qox::lists
