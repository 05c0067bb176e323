// The document printer of a list (TDocPrint): it holds the list's print settings, prepares the
// printer, lays the result out on pages and bands (a band is a vertical slice of a wide grid:
// the fixed columns and as many more as fit the paper), checks that number columns are wide
// enough, prints page by page and copy by copy, and draws one band of one page on any canvas:
// the printer's, a preview's or a PDF page's. The list's data set is its cursor: the layout
// and the drawing move through it and put it back.
//
// Lengths are device pixels of the destination (XRes, YRes per inch); millimetres of settings
// and paint lines, and screen pixels of grid columns and fonts, are converted on the way (see
// framework/print/PrintUnits.h). The parts live in DocPrint.cpp (printer, check, printing),
// DocPrintLayout.cpp (pages and bands), DocPrintPage.cpp (a page), DocPrintGrid.cpp (the grid's
// rows and cells) and DocPrintHeaderFooter.cpp (header and footer zones).
#pragma once

#include "framework/print/PrintCanvas.h"
#include "framework/print/VirtualPrinter.h"
#include "lists/ListTypes.h"
#include "lists/QormLista.h"
#include "platform/data/DataSet.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qox::lists {

class TPaintItem;
class TPaintLine;
class TPaintLines;
class TQormLGroupItem;
class TQormListColumn;

using TSetFontEvent = std::function<void(const TListFont& value)>;

class TDocPrint {
public:
    TDocPrint(db::TQormSQLConnection* aConnection = nullptr, session::TKConst* aKConst = nullptr);
    ~TDocPrint();
    TDocPrint(const TDocPrint&) = delete;
    TDocPrint& operator=(const TDocPrint&) = delete;

    // Binding and preparation.
    TQormLista* Lista() const { return FLista; }
    // Reads the list's print settings when the list changes.
    void SetLista(TQormLista* value);
    bool CanPrint() const { return FCanPrint; }
    bool QuietInit() const { return FQuietInit; }
    void SetQuietInit(bool value) { FQuietInit = value; }
    // Finds and prepares the printer, then lays the pages out; success shows in CanPrint.
    bool InitPrinting(bool ReRead);
    // The driver's own dialog does not exist here: the copies are kept and the printer is
    // prepared again.
    void OEMSetup(int Copies);
    // The printer setup dialog (PrinterSetupDialog, when installed); on OK the settings go to
    // the list and the printer is prepared again.
    void PrintSetup();
    // Widens number columns too narrow for their values, then lays the pages out again.
    bool CheckDocument();
    void PrintDocument(int StartPage, int EndPage, int Copies, bool OddPages, bool EvenPages);
    int RowsPerPage();
    void DocPrintToPDF(const QString&) {}
    void ReleasePrinterHandles();
    // Why the last preparation or layout failed (no band fits, header too high, an error);
    // empty when it did not. Warnings of the layout leave it empty.
    QString PrepareError;
    // The error of the last print job (shown as "Eroare la listare !" to a user); empty when
    // the job went well.
    QString PrintError;

    // Page layout (DocPrintLayout.cpp).
    bool CalcPageElements();
    bool CalcAllPages();
    void CalcPrintRowHeights();
    void CalcBands();
    int PaintLinesHeight(TPaintLines& zone);
    int CurrentRowHeight();
    int DocumentRowHeight();
    int ImageTagHeight(const QString& line);
    int GroupIndexFromCode(qint64 distance) const;
    void BackUpToBreak(int& count);

    // Copies, margins and fonts.
    TColor GetCopyColor(TColor color);
    void SetHorzMargins(bool Mirror);
    int LineStyleWidth(TLineStyle style) const;
    void SetInfoFont(const TListFont& font);
    void SetScaledFont(const TListFont& font);
    void SetTextModeFont(const TListFont& font);
    void SetPrinterFont(const TListFont& font);
    void SetPDFFont(const TListFont& font);

    // Page rendering (DocPrintPage.cpp).
    void ViewPage(gui::TCanvas& canvas, int width, int height, int page, int band, int copy,
                  int copies, double scale, bool pdf);
    void SetDestCanvas(gui::TCanvas* canvas) { DestCanvas = canvas; }
    void SetTextPreviewFont(double scale);
    void PrintPageBands();
    void DrawPageImage();
    void CalPagesForNoGrid();
    // Counts the pages of a list without grid by laying its list footer out once without
    // drawing (no canvas needed).
    void CountNoGridPages();

    // Grid painting (DocPrintGrid.cpp).
    int DrawRow(int row, int y, int pass);
    TQormLGroupItem* GetCodeInfo(qint64 code, bool& isHeader, bool& isFooter, bool& isLastGroup);
    int NextColumn(int c) const;
    TColor CellColor(bool line, TColor color);

    // Header and footer painting (DocPrintHeaderFooter.cpp).
    int PaintHeaderFooter(THFIndex zone, int top, int bottom, int start);
    // A picture path with its parameters and base folder resolved.
    QString ResolvePicturePath(const QString& path);
    // The text of a QR item with its parameters expanded.
    QString ExpandQRText(const QString& raw);

    // The printer (virtual; see framework/print/VirtualPrinter.h).
    print::TPrinter& Printer() { return *printer_; }
    // The printer setup dialog of the window layer: edits the settings, answers OK and whether
    // another printer was chosen.
    static inline std::function<bool(TPrintSetupSettings& settings, bool& printerChanged)>
        PrinterSetupDialog;

    // Fields (the layout's results and the drawing's state).
    int ListColCount = 0;
    int FPageWidth = 0;
    int FPageHeight = 0;
    int FPageLength = 0;
    std::array<int, HFCount> HFHeights{};
    std::array<int, 5> FTitleHeight{};
    int FLineWidth = 1;
    int FDLineWidth = 2;
    int FNextPosInFooter = 0;
    bool LastLineExist = false;
    int FPageNr = 0;
    int FBandNr = 0;
    int FStartCol = 0;
    int FLastCol = 0;
    int FListWidth = 0;
    data::Bookmark FPageStart;
    int FResolution = 0;
    int FCopyNr = 1;
    int FCopyCount = 1;
    int FRowHeight = 0;
    int FullTitleHeight = 0;
    bool NotFirstPage = false;
    bool FirstCopy = true;
    gui::TCanvas* DestCanvas = nullptr;  // not owned
    int XRes = 96, YRes = 96;
    int ScreenXRes = 96, ScreenYRes = 96;
    int LeftMargin = 0, RightMargin = 0;
    int TopMargin = 0, BottomMargin = 0;
    QString SPageNr, SBandNr, STotalPages, STotalBands;
    TListFont FOriginalFont;  // Arial 8
    TListFont FPrevFont;
    int FTextFontHeight = 0, FTextFontWidth = 0;
    TListFont WallFont{QStringLiteral("Arial"), 48, clBlack, fsBold};
    TListFont AppFont{QStringLiteral("Arial"), 6, clBlack, fsBold};
    int AppHeight = 0, AppLeading = 0;
    TQormLista* FLista = nullptr;  // not owned
    data::Field* FColorField = nullptr;
    bool FCanPrint = false;
    bool FQuietInit = false;
    print::TMeasureCanvas InfoCanvas;
    int FPrevWidth = 0;
    TColor OldGetCopiesColor = 0;
    int CodeID = 0;
    db::TQormSQLConnection* FConnection = nullptr;
    session::TKConst* FKConst = nullptr;
    QString WallPaper;
    std::vector<int> Pages;
    std::vector<int> Bands;
    QString FAppName;
    double PageRatio = 0;
    bool RedGreenChecked = false;
    bool PrintingCanceled = false;
    bool Printing = false;  // a PDF export draws
    TPrintSetupSettings Settings;
    TSetFontEvent SetFont;
    double LocalScaleFactor = 1;
    QString NumeLista;
    int CurrentPageNoGrid = 0;
    // The zone heights as laid out, before the continuation lines of a drawing.
    std::array<int, HFCount> HFBaseHeights{};
    // The 100 pages of a list without grid are provisional until its footer was counted.
    bool NoGridProvisional = false;

private:
    struct RowState;
    struct ZoneState;
    int PageLength(int page) const;
    QString ConstText(const QString& name) const;
    // The font of a list font at the destination's resolution (height from screen pixels).
    gui::TFont ScaledFont(const TListFont& font) const;
    void SelectFont(const TListFont& font);  // through SetFont, with the copy colour rule
    void CheckPage(bool& result);
    bool CheckBand();
    void PageHeader(int& y);
    void DrawFooters(int y);
    void FrameTopLeft(int y1, int y2);
    void FrameBottom(int& y);
    void DrawAppName(int y);
    void DrawWallPaper();
    void SetZoneCounters(int pa, int ba, int tp, int tb, int cp, int tc);
    void DrawCell(RowState& s, TQormListColumn& column, int left, int top, int right, int bottom);
    void DrawCellLines(RowState& s, TQormListColumn& column, int left, int top, int right,
                       int bottom);
    void DrawCellText(bool clip, const gui::TRect& rect, int dx, int dy, QString text,
                      TAlignment alignment, TQormListColumn& column);
    void DrawCellTextLines(RowState& s, TQormListColumn& column, const gui::TRect& cell,
                           const QString& text);
    int DrawCellPicture(const QString& piece, const gui::TRect& rect, TAlignment alignment);
    QString CellDisplayText(TQormListColumn& column);
    QImage CellPicture(const QString& name);
    void PaintLine(ZoneState& z, int index, bool skip);
    void PaintItem(ZoneState& z, TPaintItem& item, const gui::TRect& rect, TPaintLine& line,
                   bool skip);
    void MeasureItem(TPaintItem& item);
    void ExpandTable(ZoneState& z, int index);
    void DrawZonePicture(ZoneState& z, TPaintItem& item, bool skip);
    bool ListParam(const QString& name, QString& value) const;
    std::unique_ptr<print::TPrinter> printer_;
    TQormListColumn* cellColumn_ = nullptr;  // the cell being painted
    TQormLGroupItem* cellGroup_ = nullptr;
};

// The lines of a cell's text: cut at every line break (CR LF, CR or LF), form feeds removed; a
// break at the very end adds no line.
QStringList CellTextLines(const QString& text);

}  // namespace qox::lists
