// The document printer: creation, the list's settings, preparing the printer, the check of
// number columns, the print job, and the copy colours, margins and font setters.
#include "lists/DocPrint.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "framework/session/KConst.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

using print::MmToPixels;
using print::MulDiv;

namespace {

// A message of the printer: shown only when the program has a user.
void PrintMessage(const QString& text, ui::DialogKind kind, const QString& caption = {}) {
    if (!db::IsInteractive) return;
    ui::MultiLangMsgDlg(text, caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

// The data set's controls are disabled while the printer walks it.
struct ControlsOff {
    data::DataSet* ds;
    explicit ControlsOff(data::DataSet* d) : ds(d) {
        if (ds) ds->DisableControls();
    }
    ~ControlsOff() {
        if (ds) ds->EnableControls();
    }
};

bool IsWidenedKind(data::FieldType t) {
    using data::FieldType;
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::Float || t == FieldType::Currency;
}

// A stored font without a name or size (columns saved without their font) prints in the
// base font's name and size, as the printer's default font would.
TListFont WithDefaults(TListFont font) {
    const TListFont base;
    if (font.Name.trimmed().isEmpty()) font.Name = base.Name;
    if (font.Size == 0) font.Size = base.Size;
    return font;
}

gui::TFont DeviceFont(const TListFont& font, int height) {
    gui::TFont f;
    f.Name = font.Name;
    f.Height = height;
    f.Bold = font.Style & fsBold;
    f.Italic = font.Style & fsItalic;
    f.Underline = font.Style & fsUnderline;
    f.StrikeOut = font.Style & fsStrikeOut;
    f.Color = font.Color;
    return f;
}

}  // namespace

TDocPrint::TDocPrint(db::TQormSQLConnection* aConnection, session::TKConst* aKConst)
    : FConnection(aConnection), FKConst(aKConst), printer_(std::make_unique<print::TPrinter>()) {
    ScreenXRes = ScreenYRes = printer_->ScreenResolution();
    XRes = YRes = ScreenXRes;
    session::TKConst* k = FKConst ? FKConst : session::GlobalKConst();
    RedGreenChecked = k && k->GetConstObj(QStringLiteral("RedGreenCopies"), true)->AsBoolean();
    FAppName = QStringLiteral(" Qorvalis Enterprise ") + "v" + QStringLiteral("26.112");
    SetFont = [this](const TListFont& f) { SetScaledFont(f); };
}

TDocPrint::~TDocPrint() = default;

void TDocPrint::SetLista(TQormLista* value) {
    if (value == FLista) return;
    FLista = value;
    if (FLista) FLista->GetPrintSettings(Settings);
}

QString TDocPrint::ConstText(const QString& name) const {
    session::TKConst* k = FKConst ? FKConst : session::GlobalKConst();
    return k ? k->GetConstObj(name, true)->AsString() : QString();
}

void TDocPrint::ReleasePrinterHandles() {
    // The virtual printer holds no handles; its measuring canvas needs no context.
}

bool TDocPrint::InitPrinting(bool ReRead) {
    FCanPrint = false;
    PrepareError.clear();
    ControlsOff off(FLista ? FLista->FDataSet.get() : nullptr);
    QString error;
    try {
        ReleasePrinterHandles();
        ListColCount = FLista && FLista->FGrid ? FLista->FGrid->Columns().Count() : 0;
        ui::TraceMsg(QStringLiteral("Caut imprimanta: "), Settings.PrinterName);
        const QStringList printers = printer_->Printers();
        for (int i = 0; i < printers.size(); ++i)
            ui::TraceMsg(QString::number(i), QStringLiteral("    ") + printers[i]);
        int index = -1;
        for (int i = 0; i < printers.size(); ++i)
            if (printers[i].compare(Settings.PrinterName, Qt::CaseInsensitive) == 0) index = i;
        ui::TraceMsg(QStringLiteral("am identificat index printer= "), QString::number(index));
        printer_->SetPrinterIndex(index);
        if (index < 0) Settings.PrinterName = printer_->PrinterName();
        ui::TraceMsg(QStringLiteral("Imprimanta identificata: "), printer_->PrinterName());
        ui::TraceMsg(QStringLiteral("Driver: "), QStringLiteral("PDF"));
        ui::TraceMsg(QStringLiteral("DEVICE: "), printer_->PrinterName());
        ui::TraceMsg(QStringLiteral("Port: "),
                     printer_->IsVirtual() ? QStringLiteral("-") : QStringLiteral("lp"));
        if (ReRead) {
            ui::TraceMsg(QStringLiteral(" ReRead printer "));
            for (int v : {Settings.PaperSize, Settings.PaperTray})
                if (v < -32768 || v > 32767) throw qox::Error("Range check error");
            printer_->DevMode.Orientation = Settings.Landscape ? 2 : 1;
            printer_->DevMode.PaperSize = Settings.PaperSize;
            printer_->DevMode.DefaultSource = Settings.PaperTray;
            ui::TraceMsg(QStringLiteral(" InfoHandle "), QStringLiteral("1"));
            FCanPrint = true;
        }
    } catch (const std::exception& e) {
        FCanPrint = false;
        error = MessageOf(e).replace('\n', QStringLiteral("\r\r"));
    }
    if (FCanPrint) {
        try {
            CalcPageElements();
        } catch (const std::exception& e) {
            FCanPrint = false;
            ui::TraceMsg(QStringLiteral(" CalcPageElements ESUAT "),
                         QStringLiteral("CanPrint=False"));
            const QString text = QStringLiteral(
                "Eroare la paginare !#Verificati dimensiunea hartiei si marginile !");
            PrepareError = text + "# " + MessageOf(e);
            if (!FQuietInit) PrintMessage(text, ui::DialogKind::Error);
        }
        return false;
    }
    ui::TraceMsg(QStringLiteral(" InitPrinting ESUAT "), QStringLiteral("CanPrint=False ") + error);
    const QString text = QStringLiteral(
                             "Nu poti lista la imprimanta aleasa pentru acest document !#Nu exista "
                             "driver sau este o versiune incorecta") +
                         "\r\r" + error;
    PrepareError = text;
    if (!FQuietInit) PrintMessage(text, ui::DialogKind::Error);
    return false;
}

void TDocPrint::OEMSetup(int Copies) {
    if (!FCanPrint) return;
    if (Copies < -32768 || Copies > 32767) throw qox::Error("Range check error");
    printer_->DevMode.Copies = Copies;
    InitPrinting(true);
}

void TDocPrint::PrintSetup() {
    if (!PrinterSetupDialog || !FLista) return;
    bool printerChanged = false;
    if (!PrinterSetupDialog(Settings, printerChanged)) return;
    FLista->SetModified(printerChanged);
    FLista->SetPrintSettings(Settings);
    InitPrinting(true);
}

// ---------------------------------------------------------------- the column check

bool TDocPrint::CheckDocument() {
    bool result = false;
    if (!FLista || !FLista->FDataSet || !FLista->FDataSet->Active()) return false;
    data::DataSet& ds = *FLista->FDataSet;
    const data::Bookmark mark = ds.GetBookmark();
    {
        ControlsOff off(&ds);
        STotalPages = QString::number(Pages.size()).left(5);
        STotalBands = QString::number(Bands.size()).left(5);
        QImage surface(1, 1, QImage::Format_RGB32);
        gui::TCanvas measuring(surface);
        struct Restore {
            TDocPrint& p;
            ~Restore() { p.DestCanvas = nullptr; }
        } restore{*this};
        DestCanvas = &measuring;
        XRes = ScreenXRes;
        YRes = ScreenYRes;
        SetFont = [this](const TListFont& f) { SetScaledFont(f); };
        FColorField = ds.FindField(QStringLiteral("Color"));
        ds.First();
        FPageNr = 1;
        NotFirstPage = false;
        for (size_t p = 0; p < Pages.size(); ++p, ++FPageNr) {
            FPageLength = Pages[p];
            bool pageResult = false;
            CheckPage(pageResult);
            if (pageResult) result = true;
        }
    }
    if (ds.BookmarkValid(mark)) ds.GotoBookmark(mark);
    CalcPageElements();
    return result;
}

void TDocPrint::CheckPage(bool& result) {
    data::DataSet& ds = *FLista->FDataSet;
    SPageNr = QString::number(FPageNr).left(5);
    FBandNr = 0;
    FPageStart = ds.GetBookmark();
    for (size_t b = 0; b < Bands.size(); ++b) {
        ++FBandNr;
        result = CheckBand();
        if (b + 1 < Bands.size() && ds.BookmarkValid(FPageStart)) ds.GotoBookmark(FPageStart);
    }
    FPageStart = {};
}

bool TDocPrint::CheckBand() {
    data::DataSet& ds = *FLista->FDataSet;
    TQormLGrid& grid = *FLista->FGrid;
    SBandNr = QString::number(FBandNr).left(5);
    FStartCol = Bands[size_t(FBandNr - 1)] & 0xFFFF;
    FListWidth = Bands[size_t(FBandNr - 1)] >> 16;
    FLastCol = size_t(FBandNr) < Bands.size() ? (Bands[size_t(FBandNr)] & 0xFFFF) - 1
                                              : grid.Columns().Count() - 1;
    SetFont(FOriginalFont);
    if (FPageLength == 0 || ds.Eof()) return false;
    bool result = false, warned = false;
    for (int r = 0; r < FPageLength && !ds.Eof(); ++r) {
        for (int c = grid.FixedCols > 0 ? 0 : FStartCol;
             c <= FLastCol && c < grid.Columns().Count(); c = NextColumn(c)) {
            TQormListColumn& column = *grid.Columns()[c];
            data::Field* f = grid.FieldOf(column);
            const QString text = f ? f->DisplayText() : QString();
            const int textWidth = print::TextWidth(DestCanvas->Font, text);
            const int cell = MulDiv(column.Width, XRes, ScreenXRes);
            ui::TraceMsg(QStringLiteral("TxtLength=%1, CellWidth=%2").arg(textWidth).arg(cell));
            if (cell < textWidth && f && IsWidenedKind(f->DataType())) {
                if (!warned)
                    PrintMessage(QStringLiteral("Unele coloane numerice sunt prea mici#pentru "
                                                "dimensiunea informatiei!#Ajustez automat..."),
                                 ui::DialogKind::Warning, QStringLiteral("Formatare..."));
                warned = true;
                column.Width = MulDiv(textWidth, ScreenXRes, XRes) + 8;
                grid.SetModified(true);
                result = true;
            }
        }
        ds.Next();
    }
    return result;
}

// ---------------------------------------------------------------- printing

int TDocPrint::PageLength(int page) const {
    return page >= 1 && page <= int(Pages.size()) ? Pages[size_t(page - 1)] : 0;
}

void TDocPrint::PrintDocument(int StartPage, int EndPage, int Copies, bool OddPages,
                              bool EvenPages) {
    PrintError.clear();
    if (!FLista || !FLista->FDataSet) return;
    data::DataSet& ds = *FLista->FDataSet;
    const data::Bookmark original = ds.Active() ? ds.GetBookmark() : data::Bookmark{};
    try {
        struct Finally {
            TDocPrint& p;
            data::DataSet& ds;
            const data::Bookmark& original;
            ~Finally() {
                ds.EnableControls();
                ui::StopProgres();
                p.PrintingCanceled = false;
                p.FPageStart = {};
                if (ds.Active() && ds.BookmarkValid(original)) ds.GotoBookmark(original);
                p.DestCanvas = nullptr;
                if (p.printer_->Printing()) p.printer_->Abort();
            }
        } finally{*this, ds, original};
        ds.DisableControls();
        if (Copies < 0 || Copies > 65535) throw qox::Error("Range check error");
        FLista->Copies = Copies;
        PrintingCanceled = false;
        const bool oneParity = !(OddPages && EvenPages);
        STotalPages = QString::number(Pages.size()).left(5);
        STotalBands = QString::number(Bands.size()).left(5);
        printer_->Title = FLista->FDisplayName;
        printer_->BeginDoc();
        DestCanvas = &printer_->Canvas();
        XRes = printer_->XRes();
        YRes = printer_->YRes();
        SetFont = [this](const TListFont& f) { SetPrinterFont(f); };
        ui::StartProgres(FLista->FDisplayName, true);
        ui::InitProgres(QStringLiteral("Pagina %1").arg(StartPage), StartPage - 1, EndPage, " ");
        FColorField = ds.FindField(QStringLiteral("Color"));
        ds.First();
        int skip = 0;
        for (int p = 1; p < StartPage && p <= int(Pages.size()); ++p) skip += Pages[size_t(p - 1)];
        if (skip > 0) ds.MoveBy(skip);
        const data::Bookmark start = ds.GetBookmark();
        FCopyCount = Copies;
        for (FCopyNr = 1; FCopyNr <= Copies && !PrintingCanceled; ++FCopyNr) {
            FirstCopy = FCopyNr == 1;
            if (!FirstCopy)
                ui::StartProgres(FLista->FDisplayName + "(Copia " + QString::number(FCopyNr) + ")",
                                 true);
            if (ds.BookmarkValid(start)) ds.GotoBookmark(start);
            FPageNr = StartPage;
            NotFirstPage = false;
            while (FPageNr <= EndPage && !PrintingCanceled) {
                FPageLength = PageLength(FPageNr);
                if (!ui::StepProgres(QStringLiteral("Pagina %1").arg(FPageNr))) {
                    PrintingCanceled = true;
                    break;
                }
                const bool odd = FPageNr % 2 == 1;
                if (odd ? OddPages : EvenPages) {
                    const bool mirror = !odd && oneParity;
                    if (mirror) SetHorzMargins(true);
                    PrintPageBands();
                    if (mirror) SetHorzMargins(false);
                } else if (FPageLength > 0) {
                    ds.MoveBy(FPageLength);
                }
                ++FPageNr;
                if (EndPage > int(Pages.size())) EndPage = int(Pages.size());
            }
        }
        ui::StepProgres(QStringLiteral("Terminat..."));
        // A cancelled job is dropped rather than left open.
        if (!PrintingCanceled) printer_->EndDoc();
    } catch (const std::exception& e) {
        PrintError = MessageOf(e);
        PrintMessage(QStringLiteral("Eroare la listare !#Verificati configurarile !"),
                     ui::DialogKind::Error);
    }
}

int TDocPrint::RowsPerPage() {
    try {
        const int top = MmToPixels(Settings.TopMargin, YRes);
        const int bottom = MmToPixels(Settings.BottomMargin, YRes);
        SetInfoFont(FOriginalFont);
        const int line = InfoCanvas.TextHeight(QStringLiteral("Wg"));
        return (printer_->PageHeight() - top - bottom - 2 * FDLineWidth) / (line + FDLineWidth);
    } catch (const std::exception&) {
        return 0;
    }
}

// ---------------------------------------------------------------- copies, margins, fonts

TColor TDocPrint::GetCopyColor(TColor color) {
    if (!FLista || FLista->FIsDocument != 1 || !RedGreenChecked) return color;
    OldGetCopiesColor = color;
    if (FCopyNr == 2) return 0x0000FF;
    if (FCopyNr == 3) return 0x008000;
    return color;
}

void TDocPrint::SetHorzMargins(bool Mirror) {
    const int left = MmToPixels(Settings.LeftMargin, XRes);
    const int right = MmToPixels(Settings.RightMargin, XRes);
    LeftMargin = Mirror ? right : left;
    RightMargin = FPageWidth - (Mirror ? left : right);
}

int TDocPrint::LineStyleWidth(TLineStyle style) const {
    switch (style) {
        case TLineStyle::lsSimple:
            return 1;
        case TLineStyle::lsDouble:
            return FLineWidth + 2;
        default:
            return 0;
    }
}

gui::TFont TDocPrint::ScaledFont(const TListFont& stored) const {
    const TListFont font = WithDefaults(stored);
    const int screenHeight = -MulDiv(font.Size, ScreenYRes, 72);
    return DeviceFont(font, MulDiv(screenHeight, YRes, ScreenYRes));
}

void TDocPrint::SetInfoFont(const TListFont& stored) {
    const TListFont font = WithDefaults(stored);
    InfoCanvas.Font = DeviceFont(font, -MulDiv(font.Size, YRes, 72));
}

void TDocPrint::SetScaledFont(const TListFont& font) {
    FPrevFont = font;
    if (DestCanvas) DestCanvas->Font = ScaledFont(font);
}

void TDocPrint::SetPDFFont(const TListFont& font) {
    SetScaledFont(font);
}

void TDocPrint::SetTextModeFont(const TListFont& font) {
    FPrevFont = font;
    if (!DestCanvas) return;
    TListFont fixed = WithDefaults(font);
    fixed.Name = QStringLiteral("Courier New");
    DestCanvas->Font = DeviceFont(fixed, -fixed.Size);
    const print::TTextMetric m = print::TextMetrics(DestCanvas->Font);
    FTextFontWidth = m.AveCharWidth;
    FTextFontHeight = m.Height;
}

void TDocPrint::SetPrinterFont(const TListFont& stored) {
    const TListFont font = WithDefaults(stored);
    if (DestCanvas) DestCanvas->Font = DeviceFont(font, -MulDiv(font.Size, YRes, 72));
}

void TDocPrint::SelectFont(const TListFont& font) {
    TListFont f = font;
    f.Color = GetCopyColor(font.Color);
    SetFont(f);
}

}  // namespace qox::lists
