// The drawing of one band of one page: watermark, list or page header, the grid's titles and
// rows with the frame around them, the application's name, and the page and list footers.
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "lists/DocPrint.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "platform/data/MemTable.h"

#include <QPainter>

namespace qox::lists {

using print::MmToPixels;

void TDocPrint::SetZoneCounters(int pa, int ba, int tp, int tb, int cp, int tc) {
    if (!FLista) return;
    for (int i = 0; i < HFCount; ++i) {
        TPaintLines& z = FLista->HFParsedOf(THFIndex(i));
        z.pa = pa;
        z.ba = ba;
        z.tp = tp;
        z.tb = tb;
        z.cp = cp;
        z.tc = tc;
    }
}

void TDocPrint::DrawPageImage() {
    const QString trace = QStringLiteral("DrawPageImage: %1/%2").arg(FPageNr).arg(FBandNr);
    DrawWallPaper();
    print::TraceBegin(trace);
    // The continuation lines of header and footer zones count in the drawing of one page only.
    HFHeights = HFBaseHeights;
    CalPagesForNoGrid();
    SBandNr = QString::number(FBandNr).left(5);
    SetZoneCounters(FPageNr, FBandNr, int(Pages.size()), int(Bands.size()), FCopyNr, FCopyCount);
    TQormLGrid* grid = FLista->FGrid;
    const int columns = grid ? grid->Columns().Count() : 0;
    const int band = Bands.empty() ? 0 : Bands[size_t(qBound(1, FBandNr, int(Bands.size())) - 1)];
    FStartCol = band & 0xFFFF;
    FLastCol = size_t(FBandNr) < Bands.size() ? (Bands[size_t(FBandNr)] & 0xFFFF) - 1 : columns - 1;
    FListWidth = band >> 16;
    SetFont(FOriginalFont);
    int y = TopMargin;
    PageHeader(y);
    const int headerBottom = y;
    CodeID = 0;
    data::DataSet& ds = *FLista->FDataSet;
    if (FLista->NoGrid || !grid) {
        DrawFooters(y);
    } else if (FPageLength != 0 || FBandNr != 1) {
        if (!ds.Eof()) {
            const int titles = qMin(grid->NewFixedRows(), 5);
            const int margin = LineStyleWidth(grid->MarginsStyle);
            y += margin;
            for (int r = 0; r < titles; ++r) y += DrawRow(r, y, 0);
            for (int i = 0; i < FPageLength && !ds.Eof(); ++i) {
                y += DrawRow(-1, y, 0);
                ds.Next();
            }
            FrameTopLeft(headerBottom, y);
            int y1 = headerBottom + margin;
            for (int r = 0; r < titles; ++r) y1 += DrawRow(r, y1, 1);
            if (ds.BookmarkValid(FPageStart)) ds.GotoBookmark(FPageStart);
            for (int i = 0; i < FPageLength && !ds.Eof(); ++i) {
                y1 += DrawRow(-1, y1, 1);
                ds.Next();
            }
            if (!LastLineExist || ds.Eof()) FrameBottom(y);
            DrawAppName(y);
        }
        DestCanvas->Brush.Color = clWhite;
        const bool atEnd = ds.Eof();
        if (!atEnd) ds.Prior();
        DrawFooters(y);
        if (!atEnd) ds.Next();
    } else {
        if (FLista->PFOnLastPage)
            PaintHeaderFooter(hfPageFooter, BottomMargin - HFHeights[hfPageFooter], BottomMargin,
                              0);
        PaintHeaderFooter(hfListFooter, y, BottomMargin, FNextPosInFooter);
    }
    DrawWallPaper();
    print::TraceEnd(trace);
}

void TDocPrint::PageHeader(int& y) {
    THFIndex zone = hfListHeader;
    if (FPageNr != 1) {
        const bool footerOnly = !FLista->NoGrid && FPageLength == 0 && FBandNr == 1;
        if (footerOnly) return;
        zone = hfPageHeader;
    }
    PaintHeaderFooter(zone, y, y + HFHeights[zone], 0);
    y += HFHeights[zone] - MmToPixels(FLista->HFParsedOf(zone).yoff, YRes);
}

void TDocPrint::DrawFooters(int y) {
    SetFont(FOriginalFont);
    int b = BottomMargin;
    const int pages = int(Pages.size());
    if (FPageNr < pages || (FPageNr == pages && FLista->PFOnLastPage)) {
        const int h = HFHeights[hfPageFooter];
        PaintHeaderFooter(hfPageFooter, b - h, b, 0);
        b -= h;
    }
    if (!FLista->NoGrid) {
        if (FPageNr == pages - 1 && Pages.back() == 0) {
            FNextPosInFooter = PaintHeaderFooter(hfListFooter, y + AppHeight, b, 0);
            return;
        }
        if (FPageNr != pages) return;
        y += AppHeight;
    }
    PaintHeaderFooter(hfListFooter, y, b, 0);
}

void TDocPrint::FrameTopLeft(int y1, int y2) {
    const TQormLGrid& grid = *FLista->FGrid;
    if (grid.BorderStyle == TLineStyle::lsNone || PrintingCanceled) return;
    gui::TCanvas& c = *DestCanvas;
    c.Pen.Color = GetCopyColor(grid.BorderColor);
    c.Pen.Width = FLineWidth;
    const int right = LeftMargin + FListWidth - 1;
    print::PageLine(c, LeftMargin, y1, LeftMargin, y2);
    print::PageLine(c, LeftMargin, y1, right, y1);
    if (grid.BorderStyle == TLineStyle::lsDouble) {
        const int inner = FLineWidth + 1;
        print::PageLine(c, LeftMargin, y1 + inner, right, y1 + inner);
        print::PageLine(c, right, y1 + inner, right, y1);
        print::PageLine(c, LeftMargin + inner, y1, LeftMargin + inner, y2);
    }
}

void TDocPrint::FrameBottom(int& y) {
    const TQormLGrid& grid = *FLista->FGrid;
    if (grid.BorderStyle == TLineStyle::lsNone || PrintingCanceled) return;
    gui::TCanvas& c = *DestCanvas;
    c.Pen.Color = GetCopyColor(grid.BorderColor);
    if (c.Pen.Color != clBlack) c.Pen.Color = 0x808080;
    c.Pen.Width = FLineWidth;
    const int right = LeftMargin + FListWidth - 1;
    print::PageLine(c, LeftMargin, y, right, y);
    if (grid.BorderStyle == TLineStyle::lsDouble) {
        const int h = FLineWidth + 1;
        print::PageLine(c, LeftMargin, y, LeftMargin, y + h);
        print::PageLine(c, LeftMargin, y + h, right, y + h);
        print::PageLine(c, right, y + h, right, y);
        y += h;
    }
}

void TDocPrint::DrawAppName(int y) {
    if (FLista->NoGrid || FLista->IsNoAppName() || PrintingCanceled) return;
    SetFont(AppFont);
    gui::TCanvas& c = *DestCanvas;
    const QSize size = print::TextExtent(c.Font, FAppName);
    const int w = size.width(), h = size.height();
    const int re = RightMargin + MmToPixels(Settings.RightMargin, XRes);
    const int be = BottomMargin + MmToPixels(FLista->HFParsedOf(hfListHeader).yoff, YRes) +
                   MmToPixels(Settings.BottomMargin, YRes);
    int x = LeftMargin + FListWidth - w;
    if (ConstText(QStringLiteral("AppNameDown")).trimmed() == QLatin1String("1")) {
        x = re - w;
        y = be - h;
    }
    if (x < 0 || x > re - w) x = re - w;
    if (y < 0 || y > be - h) y = be - h;
    c.Brush.Color = FLista->FGrid->BorderColor != clBlack ? 0x808080 : GetCopyColor(clBlack);
    c.Brush.Clear = false;
    c.Font.Color = clWhite;
    print::TextRectOut(c, gui::TRect(x, y, x + w, y + h), x, y, FAppName, false, true);
}

void TDocPrint::DrawWallPaper() {
    if (WallPaper.isEmpty() || PrintingCanceled || !DestCanvas) return;
    SetFont(WallFont);
    gui::TCanvas& c = *DestCanvas;
    c.Font.Color = clSilver;
    const QSize size = print::TextExtent(c.Font, WallPaper);
    const int top = TopMargin + 10;
    const int width = FPageWidth - LeftMargin;
    const int x = LeftMargin + (width - size.width()) / 2;
    print::TextRectOut(c, gui::TRect(LeftMargin, top, LeftMargin + width, top + size.height()), x,
                       top, WallPaper, false, false);
}

void TDocPrint::CalPagesForNoGrid() {
    if (!FLista || !FLista->NoGrid || !NoGridProvisional) return;
    NoGridProvisional = false;
    SetZoneCounters(0, 1, int(Pages.size()), 1, 1, 1);
    PaintHeaderFooter(hfListFooter, TopMargin, BottomMargin, FNextPosInFooter);
}

void TDocPrint::CountNoGridPages() {
    if (!FLista || !FLista->NoGrid || !NoGridProvisional) return;
    QImage surface(1, 1, QImage::Format_RGB32);
    gui::TCanvas dry(surface);
    gui::TCanvas* saved = DestCanvas;
    const TSetFontEvent savedFont = SetFont;
    DestCanvas = &dry;
    SetFont = [this](const TListFont& f) { SetPDFFont(f); };
    struct Restore {
        TDocPrint& p;
        gui::TCanvas* canvas;
        const TSetFontEvent& font;
        ~Restore() {
            p.DestCanvas = canvas;
            p.SetFont = font;
        }
    } restore{*this, saved, savedFont};
    CalPagesForNoGrid();
}

void TDocPrint::SetTextPreviewFont(double scale) {
    if (!SetFont) return;
    TListFont terminal{QStringLiteral("Terminal"), int(std::lround(scale * 12)), clBlack, 0};
    SetTextModeFont(terminal);
}

void TDocPrint::ViewPage(gui::TCanvas& canvas, int width, int height, int page, int band, int copy,
                         int copies, double scale, bool pdf) {
    DestCanvas = &canvas;
    LocalScaleFactor = scale;
    FPageNr = page;
    FCopyNr = copy;
    FCopyCount = copies;
    SPageNr = QString::number(page).left(5);
    if (page == 0 || Pages.empty() || page > int(Pages.size()) || !FLista || !FLista->FDataSet)
        return;
    FPageLength = Pages[size_t(page - 1)];
    FBandNr = band;
    if (pdf)
        SetFont = [this](const TListFont& f) { SetPDFFont(f); };
    else
        SetFont = [this](const TListFont& f) { SetScaledFont(f); };
    QPainter& painter = canvas.Painter();
    painter.save();
    print::SetIsotropicMapping(painter, QSize(FPageWidth, FPageHeight), QSize(width, height));
    data::DataSet& ds = *FLista->FDataSet;
    FPageStart = ds.GetBookmark();
    struct Back {
        TDocPrint& p;
        data::DataSet& ds;
        QPainter& painter;
        ~Back() {
            if (ds.BookmarkValid(p.FPageStart)) ds.GotoBookmark(p.FPageStart);
            p.FPageStart = {};
            painter.restore();
        }
    } back{*this, ds, painter};
    DrawPageImage();
}

void TDocPrint::PrintPageBands() {
    data::DataSet& ds = *FLista->FDataSet;
    SPageNr = QString::number(FPageNr).left(5);
    FBandNr = 0;
    FPageStart = ds.GetBookmark();
    try {
        while (FBandNr < int(Bands.size())) {
            ++FBandNr;
            if (PrintingCanceled) break;
            if (NotFirstPage || !FirstCopy) printer_->NewPage();
            NotFirstPage = true;
            DrawPageImage();
            if (FBandNr < int(Bands.size()) && ds.BookmarkValid(FPageStart))
                ds.GotoBookmark(FPageStart);
        }
    } catch (...) {
        if (ds.BookmarkValid(FPageStart)) ds.GotoBookmark(FPageStart);
        FPageStart = {};
        throw;
    }
    FPageStart = {};
}

}  // namespace qox::lists
