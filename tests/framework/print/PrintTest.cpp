// The printing ground: MulDiv's rounding, the picture tags, the virtual printer's paper and its
// jobs (kept, or sent to a CUPS queue through `lp`), the PDF file's document information read
// back by poppler, and text anchored at its top-left corner as a printer draws it.
#include "Poppler.h"
#include "framework/print/PdfDocument.h"
#include "framework/print/PrintCanvas.h"
#include "framework/print/PrintHelpers.h"
#include "framework/print/PrintUnits.h"
#include "framework/print/VirtualPrinter.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qox::print {
namespace {

using qox::test::Poppler;

TEST(PrintUnitsTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {1, 600, 96, 6},      // one screen pixel on a 600 dpi printer
        {-11, 600, 96, -69},  // an 8-point font's height
        {5, 1, 2, 3},        {-5, 1, 2, -3},
        {7, 1, 0, -1},       {10, 6000, 254, 236},  // 10 mm at 600 dpi
    };
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a;
    EXPECT_EQ(MmToPixels(210, 600), 4961);
}

TEST(PrintHelpersTest, PictureTagsSplitAsWritten) {
    int n = 0;
    EXPECT_EQ(SplitNameNumber("logo.bmp,40", n), "logo.bmp");
    EXPECT_EQ(n, 40);
    EXPECT_EQ(SplitNameNumber("logo.bmp", n), "logo.bmp");
    EXPECT_EQ(n, -1);
    EXPECT_THROW(SplitNameNumber("logo.bmp,x", n), qox::Error);

    const TImageParams two = SplitImageParams("a.png,10,20");
    EXPECT_EQ(two.Name, "a.png");
    EXPECT_EQ(two.X, 10);
    EXPECT_EQ(two.Y, 20);
    EXPECT_EQ(two.Width, -1);
    EXPECT_EQ(two.Height, -1);
    EXPECT_EQ(two.Rest, "");
    const TImageParams all = SplitImageParams("q,1,x,3,y,bcEan13");
    EXPECT_EQ(all.Y, 0);  // not an integer: the default
    EXPECT_EQ(all.Width, 3);
    EXPECT_EQ(all.Height, -1);
    EXPECT_EQ(all.Rest, "bcEan13");
}

TEST(VirtualPrinterTest, PaperComesFromTheCodeTurnedByTheOrientation) {
    struct Case {
        int paper, orientation, width, height;
    } cases[] = {
        {9, 1, 4961, 7016},   // A4
        {9, 2, 7016, 4961},   // A4 landscape
        {1, 1, 5102, 6591},   // letter: 216 x 279 mm
        {8, 1, 7016, 9921},   // A3
        {77, 1, 4961, 7016},  // unknown: A4
    };
    TPrinter printer;
    EXPECT_EQ(printer.PrinterName(), VirtualPrinterName);
    EXPECT_EQ(printer.XRes(), 600);
    EXPECT_EQ(printer.ScreenResolution(), 96);
    for (const Case& c : cases) {
        printer.DevMode.PaperSize = c.paper;
        printer.DevMode.Orientation = c.orientation;
        EXPECT_EQ(printer.PageWidth(), c.width) << c.paper;
        EXPECT_EQ(printer.PageHeight(), c.height) << c.paper;
    }
}

class PrinterJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = PrinterSettings();
        TPrinterSettings s = saved_;
        s.Printers = {"Contabilitate"};
        s.PrintOutputFolder = dir.path();
        SetPrinterSettings(s);
        path_ = qgetenv("PATH");
    }
    void TearDown() override {
        SetPrinterSettings(saved_);
        qputenv("PATH", path_);
    }
    void Job(TPrinter& printer) {
        printer.Title = "Fisa -d x";
        printer.BeginDoc();
        TextRectOut(printer.Canvas(), gui::TRect(600, 600, 3000, 800), 600, 600, "Pagina unu",
                    false, false);
        printer.NewPage();
        printer.EndDoc();
    }
    QTemporaryDir dir;
    TPrinterSettings saved_;
    QByteArray path_;
};

TEST_F(PrinterJobTest, TheVirtualPrinterKeepsItsJobAsPdf) {
    TPrinter printer;
    Job(printer);
    ASSERT_FALSE(printer.LastOutputFile().isEmpty());
    const QString info = Poppler("pdfinfo", {printer.LastOutputFile()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    EXPECT_TRUE(Poppler("pdftotext", {printer.LastOutputFile(), "-"}).contains("Pagina unu"));
}

TEST_F(PrinterJobTest, ACupsQueueGetsTheJobThroughLpWithoutAShell) {
    // A stand-in for lp that records its arguments, one a line.
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    QFile lp(bin + "/lp");
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    lp.write(
        QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + dir.filePath("args") + "\n")
            .toUtf8());
    lp.close();
    lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (bin + ":").toUtf8() + path_);

    TPrinter printer;
    printer.SetPrinterIndex(int(printer.Printers().indexOf("Contabilitate")));
    Job(printer);
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"-d", "Contabilitate", "-t", "Fisa -d x"}));
    EXPECT_TRUE(lines[4].endsWith(".pdf"));
    EXPECT_FALSE(QFile::exists(lines[4]));  // the job's file is gone afterwards

    // A failing lp is an error, not a silent success.
    lp.open(QIODevice::WriteOnly);
    lp.write("#!/bin/sh\necho 'lp: The printer or class does not exist.'\nexit 1\n");
    lp.close();
    EXPECT_THROW(Job(printer), qox::Error);
}

TEST(PdfDocumentTest, DocumentInformationAndUnicodeTextReachTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("info.pdf");
    {
        TPdfDocument pdf(file);
        pdf.Resolution = 600;
        pdf.Info = {QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                    "Firma & Fiii SRL",
                    "popescu",
                    "qorvalis",
                    "RO123 J40/1/2020",
                    "QORVALIS ENTERPRISE"};
        pdf.BeginDoc();
        gui::TCanvas& c = pdf.Canvas();
        c.Font.Name = "Arial";
        c.Font.Height = -69;
        c.Font.Color = gui::clBlack;
        TextRectOut(c, gui::TRect(600, 600, 4000, 800), 600, 600, "Țară șes", false, false);
        pdf.EndDoc();
    }
    const QString info = Poppler("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+QORVALIS ENTERPRISE")));
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+popescu")));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")))
        << info.toStdString();
    const QString meta = Poppler("pdfinfo", {"-meta", file});
    EXPECT_TRUE(meta.contains("<rdf:li>Firma &amp; Fiii SRL</rdf:li>")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("<pdf:Keywords>qorvalis</pdf:Keywords>"));
    EXPECT_TRUE(meta.contains("RO123 J40/1/2020"));
    EXPECT_TRUE(meta.contains("<xmp:CreatorTool>popescu</xmp:CreatorTool>"));
    EXPECT_TRUE(meta.contains("<xmp:CreateDate>2026-03-01T10:00:00"));
    EXPECT_TRUE(Poppler("pdftotext", {file, "-"}).contains(QString::fromUtf8("Țară șes")));
}

TEST(PdfDocumentTest, AnAbandonedDocumentLeavesNoFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("half.pdf");
    {
        TPdfDocument pdf(file);
        pdf.BeginDoc();
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST(PrintCanvasTest, TextHangsFromTheTopLeftCornerOfItsCell) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        gui::TCanvas c(image);
        c.Font.Name = "Arial";
        c.Font.Height = -40;
        c.Font.Color = gui::clBlack;
        c.Brush.Color = gui::clYellow;
        TextRectOut(c, gui::TRect(10, 50, 300, 150), 20, 60, "EEE", true, true);
    }
    // The opaque rectangle is filled; the capitals begin under y = 60, not above it.
    EXPECT_EQ(image.pixelColor(12, 52), QColor(Qt::yellow));
    int firstInk = -1;
    for (int y = 50; y < 150 && firstInk < 0; ++y)
        for (int x = 20; x < 120; ++x)
            if (image.pixelColor(x, y).value() < 100) {
                firstInk = y;
                break;
            }
    const TTextMetric m = TextMetrics([] {
        gui::TFont f;
        f.Name = "Arial";
        f.Height = -40;
        return f;
    }());
    EXPECT_GE(firstInk, 60 + m.InternalLeading - 2);
    EXPECT_LT(firstInk, 60 + m.Ascent);
    EXPECT_EQ(m.Height, m.Ascent + m.Descent);
}

}  // namespace
}  // namespace qox::print
