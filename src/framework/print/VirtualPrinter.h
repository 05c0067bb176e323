// The printer of this platform. There is no spooler of printer drivers here: the printer is a
// virtual one whose paper comes from the paper code (the run-time's codes: 9 is A4), turned by
// the orientation, at a resolution setting (600 dots per inch), beside the resolution of the
// screen on which grids and fonts were measured (96). A job is drawn into a PDF file; on the
// virtual printer the job is a logged step, on a CUPS queue named in the settings it is sent
// with `lp` (arguments, no shell). Any other printer name is unknown here.
#pragma once

#include "framework/print/PdfDocument.h"
#include "platform/gui/Canvas.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace qox::print {

struct TPrinterSettings {
    int PrintResolution = 600;  // dots per inch of the printer
    int ScreenResolution = 96;  // pixels per inch of the screen of grids and fonts
    QStringList Printers;       // CUPS queues a job may print on
    QString PrintOutputFolder;  // when set, every job's PDF is also kept there
};

// The settings: keys of the same names in section "Configurari" of "QoxWebServer.ini" beside
// the program (Printers separated by ";"), read on first use; values out of range keep the
// defaults.
TPrinterSettings PrinterSettings();
void SetPrinterSettings(const TPrinterSettings& settings);

// The name of the virtual printer, the default printer.
inline const QString VirtualPrinterName = QStringLiteral("Qox PDF");

// The paper of a paper code in millimetres (short side, long side); A4 for codes not known.
QSize PaperSizeMM(int paperSize);

// What a printer driver keeps of a job: orientation (1 portrait, 2 landscape), paper code,
// paper bin, copies and print quality (dots per inch).
struct TDeviceMode {
    int Orientation = 1;
    int PaperSize = 9;
    int DefaultSource = 7;
    int Copies = 1;
    int PrintQuality = 600;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The printers: the virtual one first, then the CUPS queues of the settings.
    QStringList Printers() const { return printers_; }
    int PrinterIndex() const { return index_; }
    // -1 chooses the default printer (the virtual one).
    void SetPrinterIndex(int index);
    QString PrinterName() const { return printers_.value(index_); }
    bool IsVirtual() const { return index_ == 0; }

    TDeviceMode DevMode;
    int ScreenResolution() const { return screenResolution_; }
    int XRes() const { return DevMode.PrintQuality; }
    int YRes() const { return DevMode.PrintQuality; }
    // The paper in device pixels, turned by the orientation.
    int PageWidth() const;
    int PageHeight() const;

    QString Title;
    void BeginDoc();
    void NewPage();
    // Ends the job and hands it to its printer (a logged step for the virtual one).
    void EndDoc();
    // Drops the job: nothing is printed.
    void Abort();
    bool Printing() const { return document_ != nullptr; }
    int PageNumber() const { return document_ ? document_->PageCount() : 0; }
    gui::TCanvas& Canvas();
    // The PDF of the last job kept in the output folder (empty when none).
    QString LastOutputFile() const { return lastOutput_; }

private:
    QStringList printers_;
    int index_ = 0;
    int screenResolution_ = 96;
    QString outputFolder_;
    QString jobFile_;
    std::unique_ptr<TPdfDocument> document_;
    QString lastOutput_;
};

}  // namespace qox::print
