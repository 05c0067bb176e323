#include "framework/print/VirtualPrinter.h"

#include "framework/print/PrintUnits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <optional>

namespace qox::print {

namespace {

std::mutex gMutex;
std::optional<TPrinterSettings> gSettings;
std::atomic<int> gJobCounter{0};

TPrinterSettings ReadSettings() {
    TPrinterSettings s;
    const QString file = rtl::ProgramFilePath(QStringLiteral("QoxWebServer.ini"));
    if (!QFile::exists(file)) return s;
    const rtl::IniFile ini(file);
    const QString section = QStringLiteral("Configurari");
    auto number = [&](const char* key, int& value, int lowest, int highest) {
        bool ok = false;
        const int v = ini.ReadString(section, key).trimmed().toInt(&ok);
        if (ok && v >= lowest && v <= highest) value = v;
    };
    number("PrintResolution", s.PrintResolution, 72, 2400);
    number("ScreenResolution", s.ScreenResolution, 72, 600);
    for (const QString& name : ini.ReadString(section, "Printers").split(';'))
        if (!name.trimmed().isEmpty()) s.Printers << name.trimmed();
    s.PrintOutputFolder = ini.ReadString(section, "PrintOutputFolder").trimmed();
    return s;
}

}  // namespace

TPrinterSettings PrinterSettings() {
    std::lock_guard lock(gMutex);
    if (!gSettings) gSettings = ReadSettings();
    return *gSettings;
}

void SetPrinterSettings(const TPrinterSettings& settings) {
    std::lock_guard lock(gMutex);
    gSettings = settings;
}

QSize PaperSizeMM(int paperSize) {
    switch (paperSize) {
        case 1:
            return {216, 279};
        case 5:
            return {216, 356};
        case 8:
            return {297, 420};
        case 11:
            return {148, 210};
        case 12:
            return {250, 353};
        case 13:
            return {176, 250};
        default:
            return {210, 297};
    }
}

TPrinter::TPrinter() {
    const TPrinterSettings s = PrinterSettings();
    printers_ << VirtualPrinterName;
    for (const QString& name : s.Printers)
        if (!printers_.contains(name)) printers_ << name;
    screenResolution_ = s.ScreenResolution;
    DevMode.PrintQuality = s.PrintResolution;
    outputFolder_ = s.PrintOutputFolder;
}

TPrinter::~TPrinter() {
    if (document_) Abort();
}

void TPrinter::SetPrinterIndex(int index) {
    index_ = index >= 0 && index < printers_.size() ? index : 0;
}

int TPrinter::PageWidth() const {
    const QSize mm = PaperSizeMM(DevMode.PaperSize);
    return MmToPixels(DevMode.Orientation == 2 ? mm.height() : mm.width(), XRes());
}

int TPrinter::PageHeight() const {
    const QSize mm = PaperSizeMM(DevMode.PaperSize);
    return MmToPixels(DevMode.Orientation == 2 ? mm.width() : mm.height(), YRes());
}

void TPrinter::BeginDoc() {
    if (document_) throw qox::Error(QStringLiteral("Imprimanta tipareste deja"));
    jobFile_ =
        QDir::temp().filePath(QStringLiteral("qox-print-") +
                              QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf"));
    document_ = std::make_unique<TPdfDocument>(jobFile_);
    document_->Info.Title = Title;
    document_->Info.CreationDate = QDateTime::currentDateTime();
    document_->Resolution = XRes();
    document_->SetPageSize(PageWidth(), PageHeight());
    document_->BeginDoc();
}

void TPrinter::NewPage() {
    if (document_) document_->NewPage();
}

gui::TCanvas& TPrinter::Canvas() {
    if (!document_) throw qox::Error(QStringLiteral("Imprimanta nu tipareste"));
    return document_->Canvas();
}

void TPrinter::Abort() {
    document_.reset();  // removes the unfinished file
    QFile::remove(jobFile_);
}

void TPrinter::EndDoc() {
    if (!document_) return;
    const int pages = document_->PageCount();
    struct Cleanup {
        TPrinter& p;
        ~Cleanup() {
            p.document_.reset();
            QFile::remove(p.jobFile_);
        }
    } cleanup{*this};
    document_->EndDoc();
    const int job = ++gJobCounter;
    if (!outputFolder_.isEmpty()) {
        const QString kept = QDir(outputFolder_)
                                 .filePath(QStringLiteral("Tiparire_%1_%2.pdf")
                                               .arg(QCoreApplication::applicationPid())
                                               .arg(job));
        QFile::remove(kept);
        if (QFile::copy(jobFile_, kept)) lastOutput_ = kept;
    }
    if (IsVirtual()) {
        ui::TraceMsgAlways(
            QStringLiteral("Tiparire virtuala: %1, %2 pagini").arg(Title).arg(pages));
        return;
    }
    ui::TraceMsgAlways(
        QStringLiteral("Tiparire la %1: %2, %3 pagini").arg(PrinterName(), Title).arg(pages));
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), PrinterName(), QStringLiteral("-t"), Title, jobFile_});
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit ||
        lp.exitCode() != 0) {
        const QString out = QString::fromLocal8Bit(lp.readAll()).trimmed();
        lp.kill();
        throw qox::Error(QStringLiteral("Eroare la tiparire pe %1: %2")
                             .arg(PrinterName(), out.isEmpty() ? lp.errorString() : out));
    }
}

}  // namespace qox::print
