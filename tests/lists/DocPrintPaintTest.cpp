// What the document printer paints inside a page and a job: pictures of cells and of header
// zones, QR codes, picture paths and QR texts with list parameters, justified header lines,
// a list footer continued on a footer-only page, the widening of number columns, mirrored
// margins on even pages, red and green copies of documents, and the retries of a preparation.
#include "Poppler.h"
#include "ResultListFixture.h"
#include "framework/print/PrintUnits.h"
#include "framework/print/VirtualPrinter.h"
#include "lists/DocPrint.h"
#include "lists/ExportPDF.h"
#include "lists/PaintLines.h"
#include "lists/PrintDialog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qox::lists {
namespace {

using qox::test::PdfPages;

QString PageText(const QString& file, int page) {
    return qox::test::PdfText(file, page);
}

// The images of a PDF, one line each (pdfimages -list without its two heading lines).
QStringList PdfImages(const QString& file) {
    QStringList lines = qox::test::Poppler("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The x of the first word box holding `word` on a page, or -1.
double WordX(const QString& file, int page, const QString& word) {
    const QString boxes = qox::test::Poppler("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                             QString::number(page), file, "-"});
    const auto m =
        QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
            .match(boxes);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// One text column DEN (and any more given) over records of NRCRT and values.
void MakeList(TQormLista& list, const QStringList& fields, const std::vector<QVariantList>& rows,
              int width = 200, bool document = false) {
    using data::FieldType;
    list.CreateListaForm(document);
    list.FIsDocument = document ? 1 : 0;
    list.FDataSet = std::make_unique<data::MemTable>();
    std::vector<data::FieldDef> defs = {{"NRCRT", FieldType::FMTBcd, 0, 18}};
    for (const QString& f : fields)
        defs.push_back(f == "SUMA" ? data::FieldDef{f, FieldType::Float}
                                   : data::FieldDef{f, FieldType::String, 4000});
    list.FDataSet->GetFieldDefs() = defs;
    list.FDataSet->CreateDataSet();
    for (const QVariantList& r : rows) list.FDataSet->AppendRecord(r);
    TQormLGrid& g = *list.FGrid;
    g.SetDataSet(list.FDataSet.get());
    for (const QString& f : fields) {
        TQormListColumn* c = g.VisibleCols().Add();
        c->FieldName = f;
        c->DisplayName = f;
        c->GetTitle(0).Caption = f;
        c->Width = width;
    }
    g.SetNewFixedRows(1);
    g.InitColumns3(true);
}

std::vector<QVariantList> Rows(int count) {
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, QString("rand%1").arg(i, 3, 10, QChar('0'))});
    return rows;
}

QString WritePicture(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    image.save(path);
    return path;
}

class DocPrintPaintTest : public ::testing::Test {
protected:
    DocPrintPaintTest() : list(TQormLista::Offline{}, 9101, 0) {}
    QString Path(const QString& name) { return dir.filePath(name); }
    TDocPrint& Prepare() {
        printer = std::make_unique<TDocPrint>();
        printer->SetLista(&list);
        printer->InitPrinting(true);
        return *printer;
    }
    QString Export(const QString& name) {
        const QString file = Path(name);
        TDocListPrinter().ExportPdf(list, file);
        return file;
    }
    // Prints the list quietly on the virtual printer; the job's PDF.
    QString PrintJob() {
        const print::TPrinterSettings saved = print::PrinterSettings();
        print::TPrinterSettings s = saved;
        s.PrintOutputFolder = dir.path();
        print::SetPrinterSettings(s);
        struct Back {
            print::TPrinterSettings saved;
            ~Back() { print::SetPrinterSettings(saved); }
        } back{saved};
        TDocListPrinter().PrintQuiet(list);
        const QStringList jobs =
            QDir(dir.path()).entryList({"Tiparire_*.pdf"}, QDir::Files, QDir::Time);
        return jobs.isEmpty() ? QString() : dir.filePath(jobs.front());
    }

    QTemporaryDir dir;
    TQormLista list;
    std::unique_ptr<TDocPrint> printer;
};

TEST_F(DocPrintPaintTest, ACellPictureLineIsAsHighAsItsPictureOnThePrinter) {
    const QString picture = WritePicture(Path("sigla.png"), 80, 40);
    MakeList(list, {"DEN", "POZA"},
             {{1, "unu\r\ndoi", "<IM=" + picture + ",30>"}, {2, "x", "<IM=lipsa.png,30>"}}, 200,
             true);
    list.UniformRowH = 2;
    TDocPrint& p = Prepare();
    list.FDataSet->First();
    EXPECT_EQ(p.DocumentRowHeight(),
              qMax(2 * p.FRowHeight, print::MulDiv(30, p.XRes, p.ScreenXRes) + 20));
    list.FDataSet->Next();
    EXPECT_EQ(p.DocumentRowHeight(), p.FRowHeight);  // a missing picture takes no room
    const QString file = Export("poza.pdf");
    const QStringList images = PdfImages(file);
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].contains(QRegularExpression("\\s80\\s+40\\s")))
        << images[0].toStdString();
}

TEST_F(DocPrintPaintTest, HeaderPicturesAndQrCodesComeFromListParameters) {
    const QString logo = WritePicture(Path("logo.png"), 30, 20);
    MakeList(list, {"DEN"}, Rows(3));
    list.AddParam("LOGO", "[" + logo + "]");
    list.AddParam("COD", "RO12345678");
    list.GetHeaderFooter(hfListHeader) = {"Antet <im=[&_LOGO],10,10,30,-1>",
                                          "<qr=[&_COD],150,5,20,20>"};
    list.ParseHeaders();
    const QString file = Export("antet.pdf");
    const QStringList images = PdfImages(file);
    ASSERT_EQ(images.size(), 2) << images.join('\n').toStdString();

    // A QR text whose parameter is missing draws nothing.
    TQormLista none(TQormLista::Offline{}, 9102, 0);
    MakeList(none, {"DEN"}, Rows(3));
    none.GetHeaderFooter(hfListHeader) = {"<qr=[&_NUEXISTA],150,5,20,20>"};
    none.ParseHeaders();
    const QString empty = Path("fara.pdf");
    TDocListPrinter().ExportPdf(none, empty);
    EXPECT_TRUE(PdfImages(empty).isEmpty());
}

TEST_F(DocPrintPaintTest, PicturePathsAndQrTextsExpandTheirParameters) {
    MakeList(list, {"DEN"}, Rows(1));
    list.AddParam("LOGO", "[/date/sigla.bmp]");
    list.AddParam("ADRESA", "Str. Lunga 1\r\nBrasov\r\nRomania");
    list.AddParam("CAMP", "ADRESA");
    list.AddParam("LINII", "x\r\nCAMP");
    TDocPrint p;
    p.SetLista(&list);
    struct Case {
        QString in, out;
    };
    const QString program = rtl::ProgramFolder();
    for (const Case& c : std::vector<Case>{
             {"[&_LOGO]", "/date/sigla.bmp"},
             {"poze/[&_NIMIC]a.bmp", "poze/a.bmp"},
             {"{DRAVINALIAS}pics\\a.bmp", program + "/pics/a.bmp"},
             {"{?}x", "{?}x"},
             {"{ALTCEVA}x.bmp", "{ALTCEVA}x.bmp"},
         })
        EXPECT_EQ(p.ResolvePicturePath(c.in), c.out) << c.in.toStdString();
    for (const Case& c : std::vector<Case>{
             {"[&R2_ADRESA]", "Brasov"},
             {"Cod: [&_CAMP]", "Cod: ADRESA"},
             {"[&R2_LINII]", "ADRESA"},  // the line names a parameter: its value
             {"[&_NUEXISTA]", "NUEXISTA"},
             {"[&R9_ADRESA]", ""},
             {"text simplu", "text simplu"},
         })
        EXPECT_EQ(p.ExpandQRText(c.in), c.out) << c.in.toStdString();
}

TEST_F(DocPrintPaintTest, JustifiedHeaderLinesBreakBeforeTheFirstWordThatDoesNotFit) {
    MakeList(list, {"DEN"}, Rows(2));
    QStringList words;
    for (int i = 1; i <= 60; ++i) words << QString("cuvant%1").arg(i, 2, 10, QChar('0'));
    list.GetHeaderFooter(hfListHeader) = {"<al=j>" + words.join(' ')};
    list.ParseHeaders();
    const QString file = Export("justificat.pdf");
    // The words continue under the first line, the first line filling the width.
    const QString text = PageText(file, 1);
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("cuvant01"));
    EXPECT_TRUE(lines[1].contains("cuvant"));
    const int onFirst = int(lines[0].split(' ', Qt::SkipEmptyParts).size());
    EXPECT_GT(onFirst, 5);
    EXPECT_LT(onFirst, 60);
    EXPECT_TRUE(lines[1].startsWith(QString("cuvant%1").arg(onFirst + 1, 2, 10, QChar('0'))));
}

TEST_F(DocPrintPaintTest, AListFooterThatDoesNotFitGoesOnAFooterOnlyPageWithoutRepeats) {
    MakeList(list, {"DEN"}, Rows(60));
    QStringList footer;
    for (int i = 1; i <= 40; ++i) footer << QString("Subsol %1 gata").arg(i);
    list.GetHeaderFooter(hfListFooter) = footer;
    list.GetHeaderFooter(hfPageHeader) = {"PAGINA URMATOARE"};
    list.LFBreakable = true;  // else the last rows would follow the footer to a new page
    list.ParseHeaders();
    TDocPrint& p = Prepare();
    ASSERT_EQ(p.Pages.size(), 2u);
    EXPECT_EQ(p.Pages[1], 0);
    const QString file = Export("subsol.pdf");
    ASSERT_EQ(PdfPages(file), 2);
    const QString first = PageText(file, 1), second = PageText(file, 2);
    EXPECT_FALSE(second.contains("PAGINA URMATOARE"));  // no page header on a footer-only page
    EXPECT_FALSE(second.contains("DEN"));
    EXPECT_TRUE(second.contains("Subsol 40 gata"));
    for (int i = 1; i <= 40; ++i) {
        const QString line = QString("Subsol %1 gata").arg(i);
        EXPECT_EQ(int(first.contains(line)) + int(second.contains(line)), 1) << i;
    }
}

TEST_F(DocPrintPaintTest, NumberColumnsTooNarrowForTheirValuesAreWidened) {
    MakeList(list, {"DEN", "SUMA"}, {{1, "a", 123456789.25}, {2, "b", 1.5}}, 20);
    TQormListColumn& number = *list.FGrid->Columns()[1];
    TQormListColumn& text = *list.FGrid->Columns()[0];
    TMPrintDialog dialog;
    dialog.SetLista(&list);
    ASSERT_TRUE(dialog.ExecuteWithoutPrinting());
    print::TMeasureCanvas measure;
    measure.Font.Name = "Arial";
    measure.Font.Height = -11;
    EXPECT_EQ(number.Width, measure.TextWidth(list.FDataSet->FindField("SUMA")->DisplayText()) + 8);
    EXPECT_EQ(text.Width, 20);  // text columns stay
    EXPECT_TRUE(list.FGrid->Modified);
}

TEST_F(DocPrintPaintTest, PrintingOnlyEvenPagesMirrorsTheMargins) {
    MakeList(list, {"DEN"}, Rows(200));
    list.LeftMargin = 10;
    list.RightMargin = 40;
    const QString both = PrintJob();
    ASSERT_FALSE(both.isEmpty());
    const double plain = WordX(both, 2, "DEN");

    TMPrintDialog dialog;
    dialog.SetLista(&list);
    dialog.OddPages = false;
    const print::TPrinterSettings saved = print::PrinterSettings();
    print::TPrinterSettings s = saved;
    s.PrintOutputFolder = Path("pare");
    QDir().mkpath(s.PrintOutputFolder);
    print::SetPrinterSettings(s);
    dialog.DocPrint = std::make_unique<TDocPrint>();
    dialog.DocPrint->SetLista(&list);
    dialog.ExecuteForPrinting();
    print::SetPrinterSettings(saved);
    const QStringList jobs = QDir(Path("pare")).entryList({"*.pdf"});
    ASSERT_EQ(jobs.size(), 1);
    const QString even = Path("pare/" + jobs[0]);
    const int pages = PdfPages(even);
    EXPECT_EQ(pages, int(dialog.DocPrint->Pages.size()) / 2);
    // 30 millimetres further right: the left margin of the page is the right one's.
    EXPECT_NEAR(WordX(even, 1, "DEN") - plain, 30 * 72 / 25.4, 1.0);
}

TEST_F(DocPrintPaintTest, TheSecondAndThirdCopiesOfADocumentAreRedAndGreen) {
    MakeList(list, {"DEN"}, {{1, "MMMM"}}, 200, true);
    list.FGrid->Columns()[0]->Font = TListFont{"Arial", 20, clBlack, fsBold};
    list.Copies = 3;
    const print::TPrinterSettings saved = print::PrinterSettings();
    print::TPrinterSettings s = saved;
    s.PrintOutputFolder = dir.path();
    print::SetPrinterSettings(s);
    TMPrintDialog dialog;  // its printer keeps the settings of its creation
    print::SetPrinterSettings(saved);
    dialog.SetLista(&list);
    dialog.DocPrint->RedGreenChecked = true;
    dialog.ExecuteForPrinting();
    const QStringList jobs = QDir(dir.path()).entryList({"*.pdf"});
    ASSERT_EQ(jobs.size(), 1);
    const QString job = dir.filePath(jobs[0]);
    ASSERT_EQ(PdfPages(job), 3);
    auto inkOf = [&](int page) {
        QTemporaryDir out;
        qox::test::Poppler("pdftoppm", {"-png", "-r", "100", "-f", QString::number(page), "-l",
                          QString::number(page), "-singlefile", job, out.filePath("p")});
        const QImage image(out.filePath("p.png"));
        // The most saturated pixel of the page's top part.
        QColor best(Qt::white);
        for (int y = 0; y < image.height() / 5; ++y)
            for (int x = 0; x < image.width() / 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.saturation() > best.saturation() ||
                    (best.saturation() == 0 && c.value() < best.value()))
                    best = c;
            }
        return best;
    };
    EXPECT_LT(inkOf(1).value(), 60);     // black
    EXPECT_NEAR(inkOf(2).hue(), 0, 10);  // red
    EXPECT_GT(inkOf(2).saturation(), 200);
    EXPECT_NEAR(inkOf(3).hue(), 120, 10);  // green
}

TEST_F(DocPrintPaintTest, ARetriedPreparationTriesAtLeastOnceAndWaitsAfterTheLast) {
    MakeList(list, {"DEN"}, Rows(2));
    list.PaperSize = 70000;  // beyond the printer's 16 bits: the preparation fails
    TMPrintDialog dialog;
    dialog.SetLista(&list);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(dialog.ExecuteWithoutPrintingRetry(0));
    EXPECT_GE(t.elapsed(), 500);
    EXPECT_FALSE(dialog.DocPrint->QuietInit());
    EXPECT_TRUE(dialog.DocPrint->PrepareError.startsWith("Nu poti lista la imprimanta aleasa"));
}

}  // namespace
}  // namespace qox::lists
