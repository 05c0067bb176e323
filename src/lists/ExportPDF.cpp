#include "lists/ExportPDF.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/print/PdfDocument.h"
#include "framework/session/MarkerFiles.h"
#include "lists/DocPrint.h"
#include "lists/PrintDialog.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <QGuiApplication>
#include <QPageSize>

namespace qox::lists {

namespace {

// Whether "PDFSincronA4.dat" is beside the program: looked up once per run of the program.
bool PdfSincronA4() {
    static const bool exists = session::MarkerFileExists(QStringLiteral("PDFSincronA4.dat"), false);
    return exists;
}

void RequireGuiApplication() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw qox::Error(QStringLiteral("Tiparirea listelor cere aplicatia grafica (offscreen)"));
}

// The dialog in use, or one of the list's own for the time of the work.
class DialogInUse {
public:
    explicit DialogInUse(TQormLista& list) {
        if (!MPrintDialog) {
            own_ = std::make_unique<TMPrintDialog>(list.FConnection, list.FKConst);
            MPrintDialog = own_.get();
        }
        dialog_ = MPrintDialog;
        dialog_->SetLista(&list);
    }
    ~DialogInUse() {
        if (own_) MPrintDialog = nullptr;
    }
    TMPrintDialog& operator*() { return *dialog_; }
    TMPrintDialog* operator->() { return dialog_; }

private:
    std::unique_ptr<TMPrintDialog> own_;
    TMPrintDialog* dialog_ = nullptr;
};

}  // namespace

void TPDFExport::PrintDocPDF(TDocPrint& DocPrint, const QString& g_sUser,
                             const QString& SysNumeFirma, const QString& SysCodFiscal,
                             const QString& SysNrRegCom, const QString& FileName) {
    TQormLista& list = *DocPrint.Lista();
    data::DataSet& ds = *list.FDataSet;
    print::TPdfDocument pdf(FileName);
    pdf.Info.CreationDate = QDateTime::currentDateTime();
    pdf.Info.Author = SysNumeFirma;
    pdf.Info.Creator = g_sUser;
    pdf.Info.Keywords = QStringLiteral("qorvalis");
    pdf.Info.Subject = SysCodFiscal + " " + SysNrRegCom;
    pdf.Info.Title = QStringLiteral("QORVALIS ENTERPRISE");
    pdf.Resolution = DocPrint.FResolution >= 1 ? DocPrint.FResolution : DocPrint.ScreenYRes;

    const bool marker = PdfSincronA4();
    ds.DisableControls();
    const int printerWidth = DocPrint.FPageWidth, printerHeight = DocPrint.FPageHeight;
    struct Finally {
        TDocPrint& p;
        data::DataSet& ds;
        int width, height;
        ~Finally() {
            ds.EnableControls();
            p.FPageWidth = width;
            p.FPageHeight = height;
            p.Printing = false;
            p.SetDestCanvas(nullptr);
        }
    } finally{DocPrint, ds, printerWidth, printerHeight};
    // The page: the printer's, or for A4 without the marker the PDF's own A4, which the
    // printer then follows.
    const bool portrait = DocPrint.PageRatio > 1;
    if (marker || DocPrint.Settings.PaperSize != 9) {
        pdf.SetPageSize(printerWidth, printerHeight);
    } else {
        const QSize a4 = QPageSize(QPageSize::A4).sizePixels(pdf.Resolution);
        pdf.SetPageSize(portrait ? a4.width() : a4.height(), portrait ? a4.height() : a4.width());
        DocPrint.FPageWidth = pdf.PageWidth();
        DocPrint.FPageHeight = pdf.PageHeight();
    }
    pdf.BeginDoc();
    DocPrint.Printing = true;
    ds.First();
    const int copies = list.Copies;
    if (list.NoGrid)
        DocPrint.ViewPage(pdf.Canvas(), pdf.PageWidth(), pdf.PageHeight(), 0, 0, 1, copies, 1.0,
                          true);
    for (int i = 1; i <= int(DocPrint.Pages.size()); ++i) {
        const int bands = int(DocPrint.Bands.size());
        for (int j = 1; j <= bands; ++j) {
            DocPrint.ViewPage(pdf.Canvas(), pdf.PageWidth(), pdf.PageHeight(), i, j, 1, copies, 1.0,
                              true);
            if (!(i == int(DocPrint.Pages.size()) && j == bands)) pdf.NewPage();
        }
        const int rows = DocPrint.Pages[size_t(i - 1)];
        if (rows > 0) ds.MoveBy(rows);
    }
    pdf.EndDoc();
    ds.First();
}

void TDocListPrinter::PrintQuiet(TQormLista& list) {
    RequireGuiApplication();
    DialogInUse dialog(list);
    dialog->ExecuteForPrinting();
    const TDocPrint& printer = *dialog->DocPrint;
    if (!printer.CanPrint()) throw qox::Error(QString(printer.PrepareError).replace('#', ' '));
    if (!printer.PrintError.isEmpty()) throw qox::Error(printer.PrintError);
}

void TDocListPrinter::ExportPdf(TQormLista& list, const QString& path) {
    RequireGuiApplication();
    if (!list.FDataSet || !list.FDataSet->Active())
        throw qox::Error(QStringLiteral("Lista nu are rezultat de exportat"));
    DialogInUse dialog(list);
    const bool ready = dialog->ExecuteWithoutPrinting();
    TDocPrint& printer = *dialog->DocPrint;
    if (!ready || !printer.PrepareError.isEmpty() || printer.Pages.empty() ||
        printer.Bands.empty()) {
        QString reason = printer.PrepareError;
        if (reason.isEmpty()) reason = QStringLiteral("Lista nu a putut fi paginata");
        throw qox::Error(reason.replace('#', ' '));
    }
    static const db::TVariabileSesiune none;
    const db::TQormSQLConnection* c = list.Connection();
    const db::TVariabileSesiune& vs = c ? c->VS : none;
    TPDFExport().PrintDocPDF(printer, vs.g_sUser, vs.SysNumeFirma, vs.SysCodFiscal, vs.SysNrRegCom,
                             path);
}

}  // namespace qox::lists
