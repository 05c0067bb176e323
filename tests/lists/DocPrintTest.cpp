// The document printer of lists on the virtual 600 dpi printer (screen 96 dpi): the page
// layout (pages, bands, group rows at page ends, page breaks, records higher than a page, lists
// without grid), the PDF export read back by poppler (page count, text per page with its
// boxes, colours sampled from rendered pages, line widths), the failures that must stop an
// export, quiet printing with copies, and the paint macros of header and footer texts.
#include "Poppler.h"
#include "ResultListFixture.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/print/PrintUnits.h"
#include "framework/print/VirtualPrinter.h"
#include "lists/DocPrint.h"
#include "lists/ExportPDF.h"
#include "lists/Macros.h"
#include "lists/PaintLines.h"
#include "lists/PrintDialog.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qox::lists {
namespace {

using qox::test::PdfPages;
using qox::test::Poppler;

QString PageText(const QString& file, int page) {
    return qox::test::PdfText(file, page, true);
}

// The page rendered by poppler at `dpi` (only the given area when one is given), as an image.
QImage RenderedPage(const QString& file, int page, int dpi, QRect area = {}) {
    QTemporaryDir dir;
    QStringList args{"-png",
                     "-r",
                     QString::number(dpi),
                     "-f",
                     QString::number(page),
                     "-l",
                     QString::number(page),
                     "-singlefile"};
    if (!area.isNull())
        args << "-x" << QString::number(area.x()) << "-y" << QString::number(area.y()) << "-W"
             << QString::number(area.width()) << "-H" << QString::number(area.height());
    Poppler("pdftoppm", args << file << dir.filePath("p"));
    return QImage(dir.filePath("p.png"));
}

// A grid list in memory: NRCRT, one text field per column (values given per record), and an
// optional COLOR field; one title row with the columns' captions.
struct Col {
    Col(const char* f, int w, const QString& c = {}) : field(f), width(w), caption(c) {}
    Col(const QString& f, int w, const QString& c) : field(f), width(w), caption(c) {}
    QString field;
    int width;
    QString caption;
};

void MakeList(TQormLista& list, const std::vector<Col>& cols,
              const std::vector<QVariantList>& records, bool withColor = false,
              bool document = false) {
    using data::FieldType;
    list.CreateListaForm(document);
    list.FIsDocument = document ? 1 : 0;
    list.FDataSet = std::make_unique<data::MemTable>();
    data::MemTable& ds = *list.FDataSet;
    std::vector<data::FieldDef> defs = {{"NRCRT", FieldType::FMTBcd, 0, 18}};
    for (const Col& c : cols) defs.push_back({c.field, FieldType::String, 4000});
    if (withColor) defs.push_back({"COLOR", FieldType::String, 30});
    ds.GetFieldDefs() = defs;
    ds.CreateDataSet();
    for (const QVariantList& r : records) ds.AppendRecord(r);
    TQormLGrid& g = *list.FGrid;
    g.SetDataSet(&ds);
    for (const Col& c : cols) {
        TQormListColumn* column = g.VisibleCols().Add();
        column->FieldName = c.field;
        column->DisplayName = c.caption.isEmpty() ? c.field : c.caption;
        column->GetTitle(0).Caption = column->DisplayName;
        column->Width = c.width;
    }
    g.SetNewFixedRows(1);
    g.InitColumns3(true);
    ds.First();
}

std::vector<QVariantList> DataRows(int count, int columns) {
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i) {
        QVariantList r{i};
        for (int c = 0; c < columns; ++c) r << QString("R%1C%2").arg(i, 3, 10, QChar('0')).arg(c);
        rows.push_back(r);
    }
    return rows;
}

// The records of each page: their row codes.
std::vector<std::vector<qint64>> PageCodes(TDocPrint& p, data::DataSet& ds) {
    std::vector<std::vector<qint64>> pages;
    ds.First();
    for (int n : p.Pages) {
        pages.emplace_back();
        for (int i = 0; i < n && !ds.Eof(); ++i, ds.Next())
            pages.back().push_back(ds.FieldByName("NRCRT").AsLargeInt());
    }
    return pages;
}

class DocPrintTest : public ::testing::Test {
protected:
    DocPrintTest() : list(TQormLista::Offline{}, 9001, 0) {}
    QString Path(const char* name) { return dir.filePath(name); }
    TDocPrint& Prepare() {
        printer = std::make_unique<TDocPrint>();
        printer->SetLista(&list);
        printer->InitPrinting(true);
        return *printer;
    }
    void Export(const QString& file) { TDocListPrinter().ExportPdf(list, file); }

    QTemporaryDir dir;
    TQormLista list;
    std::unique_ptr<TDocPrint> printer;
};

TEST_F(DocPrintTest, LinesAndPageOfTheVirtualPrinter) {
    test::FillResultList(list);
    TDocPrint& p = Prepare();
    ASSERT_TRUE(p.CanPrint());
    EXPECT_EQ(p.XRes, 600);
    EXPECT_EQ(p.ScreenXRes, 96);
    EXPECT_EQ(p.FLineWidth, 6);
    EXPECT_EQ(p.FDLineWidth, 12);
    EXPECT_EQ(p.LineStyleWidth(TLineStyle::lsDouble), 8);
    EXPECT_EQ(p.FPageWidth, 4961);
    EXPECT_EQ(p.FPageHeight, 7016);
    EXPECT_EQ(p.Settings.PrinterName, print::VirtualPrinterName);
    EXPECT_EQ(p.Bands, (std::vector<int>{print::MulDiv(240, 600, 96) << 16}));
    EXPECT_EQ(p.Pages, (std::vector<int>{6}));
    EXPECT_TRUE(p.FAppName.endsWith("v26.112"));
}

TEST_F(DocPrintTest, TwoPagesOfThreeBandsGiveSixPdfPagesWithTheFixedColumnOnEach) {
    std::vector<Col> cols = {{"FIX", 100, "FIXA"}};
    for (int c = 1; c <= 6; ++c)
        cols.push_back({QString("C%1").arg(c), 300, QString("COL%1").arg(c)});
    MakeList(list, cols, DataRows(100, 7));
    list.FGrid->FixedCols = 1;
    TDocPrint& p = Prepare();
    ASSERT_EQ(p.Bands.size(), 3u);
    ASSERT_EQ(p.Pages.size(), 2u);
    const QString file = Path("benzi.pdf");
    Export(file);
    ASSERT_EQ(PdfPages(file), 6);
    // Band b of a page holds the fixed column and the columns 2b-1 and 2b.
    for (int page = 1; page <= 6; ++page) {
        const QString text = PageText(file, page);
        const int band = (page - 1) % 3 + 1;
        EXPECT_TRUE(text.contains("FIXA")) << page;
        EXPECT_TRUE(text.contains(QString("COL%1").arg(2 * band - 1))) << page;
        EXPECT_TRUE(text.contains(QString("COL%1").arg(2 * band))) << page;
        EXPECT_FALSE(text.contains(QString("COL%1").arg(band == 3 ? 1 : 2 * band + 1))) << page;
        EXPECT_TRUE(text.contains(
            page <= 3 ? "R001C0" : QString("R%1C0").arg(p.Pages[0] + 1, 3, 10, QChar('0'))))
            << page;
    }
    // The fixed column stands at the same place on every band.
    const QString boxes = Poppler("pdftotext", {"-bbox", file, "-"});
    const auto matches = QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>FIXA<").globalMatch(boxes);
    QStringList xs;
    for (auto it = matches; it.hasNext();) xs << it.next().captured(1);
    ASSERT_EQ(xs.size(), 6);
    EXPECT_EQ(xs.count(xs[0]), 6);
}

TEST_F(DocPrintTest, AnEmptyResultGivesOneFooterOnlyPage) {
    MakeList(list, {{"DEN", 100}}, {});
    list.GetHeaderFooter(hfListHeader) = {"Antet lista"};
    list.GetHeaderFooter(hfListFooter) = {"Sfarsitul listei"};
    list.ParseHeaders();
    TDocPrint& p = Prepare();
    EXPECT_EQ(p.Pages, (std::vector<int>{0}));
    const QString file = Path("gol.pdf");
    Export(file);
    ASSERT_EQ(PdfPages(file), 1);
    const QString text = PageText(file, 1);
    EXPECT_TRUE(text.contains("Antet lista"));
    EXPECT_TRUE(text.contains("Sfarsitul listei"));
    EXPECT_FALSE(text.contains("DEN"));  // no titles on a footer-only page
}

TEST_F(DocPrintTest, LaterPagesShowThePageHeaderAndTheLastPageTheListFooter) {
    MakeList(list, {{"DEN", 150}, {"OBS", 150}}, DataRows(150, 2));
    list.GetHeaderFooter(hfListHeader) = {"<al=c>RAPORT VANZARI", "Pagina <&_pa> din <&_tp>"};
    list.GetHeaderFooter(hfPageHeader) = {"CONTINUARE pagina <&_pa>"};
    list.GetHeaderFooter(hfListFooter) = {"Intocmit: Țuțuianu Ștefan"};
    list.ParseHeaders();
    const QString file = Path("antet.pdf");
    Export(file);
    const int pages = PdfPages(file);
    ASSERT_GE(pages, 2);
    const QString first = PageText(file, 1), second = PageText(file, 2);
    EXPECT_TRUE(first.contains("RAPORT VANZARI"));
    EXPECT_TRUE(first.contains(QString("Pagina 1 din %1").arg(pages)));
    EXPECT_FALSE(first.contains("CONTINUARE"));
    EXPECT_TRUE(second.contains("CONTINUARE pagina 2"));
    EXPECT_FALSE(second.contains("RAPORT VANZARI"));
    EXPECT_TRUE(second.contains("DEN"));  // the titles again
    EXPECT_TRUE(PageText(file, pages).contains(QString::fromUtf8("Intocmit: Țuțuianu Ștefan")));
    EXPECT_FALSE(first.contains("Intocmit"));
    EXPECT_TRUE(first.contains("Qorvalis Enterprise v26.112"));
}

TEST_F(DocPrintTest, AGroupHeaderNeverEndsAPageAndTotalsStayWithTheirRows) {
    for (int groupSize = 1; groupSize <= 6; ++groupSize) {
        TQormLista l(TQormLista::Offline{}, 9002, 0);
        std::vector<QVariantList> rows;
        qint64 n = 0;
        for (int g = 0; g < 60; ++g) {
            rows.push_back({-200, QString("Grupa %1").arg(g)});
            for (int d = 0; d < groupSize; ++d) rows.push_back({++n, QString("rand %1").arg(n)});
            rows.push_back({999999999, "total"});
        }
        rows.push_back({1000000000, "general"});
        MakeList(l, {{"DEN", 200}}, rows);
        TQormLGroupItem* grp = l.FGrid->Groups().Add();
        grp->Grup = grp->HasHeader = grp->HasFooter = true;
        grp->Header = "Grupa";
        l.FGrid->GroupCount = 1;
        l.FGrid->TotalGeneral().HasFooter = true;
        TDocPrint p;
        p.SetLista(&l);
        p.InitPrinting(true);
        ASSERT_GE(p.Pages.size(), 2u) << groupSize;
        const auto pages = PageCodes(p, *l.FDataSet);
        for (size_t i = 0; i < pages.size(); ++i) {
            ASSERT_FALSE(pages[i].empty());
            EXPECT_FALSE(IsHeaderRow(pages[i].back())) << groupSize << " page " << i + 1;
            if (i > 0) {
                EXPECT_FALSE(IsFooterRow(pages[i].front())) << groupSize << " page " << i + 1;
            }
        }
    }
}

TEST_F(DocPrintTest, AGroupWithPageBreakBeginsEachPageWithoutAnEmptyOne) {
    std::vector<QVariantList> rows;
    for (int g = 0; g < 4; ++g) {
        rows.push_back({-200, "H"});
        for (int d = 1; d <= 3; ++d) rows.push_back({g * 3 + d, "D"});
        rows.push_back({999999999, "F"});
    }
    rows.push_back({1000000000, "T"});
    MakeList(list, {{"DEN", 100}}, rows);
    TQormLGroupItem* grp = list.FGrid->Groups().Add();
    grp->Grup = grp->HasHeader = grp->HasFooter = true;
    grp->Header = "Grupa";
    grp->SetPageBreak(true);
    list.FGrid->GroupCount = 1;
    list.FGrid->TotalGeneral().HasFooter = true;
    EXPECT_EQ(Prepare().Pages, (std::vector<int>{5, 5, 5, 6}));
}

TEST_F(DocPrintTest, ARecordHigherThanThePageStandsAloneAndTheLayoutEnds) {
    QStringList tall;
    for (int i = 0; i < 200; ++i) tall << QString("linia %1").arg(i);
    MakeList(list, {{"DEN", 200}}, {{1, "primul"}, {2, tall.join("\r\n")}, {3, "ultimul"}}, false,
             true);
    list.UniformRowH = 2;  // rows of several lines
    EXPECT_EQ(Prepare().Pages, (std::vector<int>{1, 1, 1}));
    const QString file = Path("inalt.pdf");
    Export(file);
    EXPECT_EQ(PdfPages(file), 3);
    EXPECT_TRUE(PageText(file, 3).contains("ultimul"));
}

TEST_F(DocPrintTest, AListWithoutGridCountsItsFooterPagesBeforeItIsDrawn) {
    MakeList(list, {{"DEN", 100}}, DataRows(1, 1));
    list.NoGrid = true;
    QStringList footer;
    for (int i = 1; i <= 200; ++i) footer << QString("Linia %1 din text").arg(i);
    list.GetHeaderFooter(hfListFooter) = footer;
    list.ParseHeaders();
    TDocPrint& p = Prepare();
    EXPECT_EQ(p.Pages.size(), 3u);  // from 100 provisional pages
    EXPECT_FALSE(p.NoGridProvisional);
    const QString file = Path("text.pdf");
    Export(file);
    ASSERT_EQ(PdfPages(file), 3);
    const QString first = PageText(file, 1), last = PageText(file, 3);
    EXPECT_TRUE(first.contains("Linia 1 din text"));
    EXPECT_FALSE(first.contains("Linia 200 din text"));
    EXPECT_TRUE(last.contains("Linia 200 din text"));
    EXPECT_FALSE(last.contains("Linia 1 din text"));
}

TEST_F(DocPrintTest, ZebraRowsAndRowColoursAsTheGridPainterChoosesThem) {
    const QVariant none;
    MakeList(list, {{"GOL", 100}, {"DEN", 100}},
             {{1, none, "a", ""},
              {2, none, "b", "9999999999999999999"},
              {3, none, "c", ""},
              {4, none, "d", "16711680"},
              {5, none, "e", "255"}},
             true);
    TQormListColumn& column = *list.FGrid->Columns()[0];
    column.Color = 0x00FFFF;  // yellow
    column.FZebraColor = 0;   // computed on first use
    list.FGrid->ZebraPrint = true;
    TDocPrint& p = Prepare();
    const double scale = 0.25;
    QImage page(int(p.FPageWidth * scale), int(p.FPageHeight * scale), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        gui::TCanvas canvas(page);
        list.FDataSet->First();
        p.ViewPage(canvas, page.width(), page.height(), 1, 1, 1, 1, 1.0, false);
    }
    const int x = int((p.LeftMargin + print::MulDiv(100, 600, 96) / 2) * scale);
    auto rowColor = [&](int row) {
        const int y = p.TopMargin + p.FTitleHeight[0] + row * p.FRowHeight + p.FRowHeight / 2;
        return page.pixelColor(x, int(y * scale));
    };
    EXPECT_EQ(rowColor(0), QColor(229, 229, 0));  // odd row: darkened
    EXPECT_EQ(rowColor(1), QColor(255, 255, 0));  // the colour 9999999999999999999 is none
    EXPECT_EQ(rowColor(2), QColor(229, 229, 0));
    EXPECT_EQ(rowColor(3), QColor(0, 0, 255));  // the row's colour on an even row
    EXPECT_EQ(rowColor(4), QColor(229, 0, 0));  // and darkened on an odd one
}

TEST_F(DocPrintTest, ASimpleLineIsOneScreenPixelWideOnThePrinter) {
    MakeList(list, {{"DEN", 200}}, DataRows(3, 1));
    list.FGrid->ZebraPrint = false;  // black bottom lines
    list.FGrid->BorderStyle = TLineStyle::lsNone;
    const QString file = Path("linii.pdf");
    Export(file);
    // Down the column, clear of its texts: the dark runs are the lines under the title and rows.
    const int x = print::MulDiv(170, 600, 96);
    const QImage page = RenderedPage(file, 1, 600, QRect(x, 0, 1, 1000));
    ASSERT_FALSE(page.isNull());
    std::vector<int> runs;
    int run = 0;
    for (int y = 0; y < page.height(); ++y) {
        if (page.pixelColor(0, y).value() < 128) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // The last row's line is partly under the box of the application's name, drawn after it.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(std::vector<int>(runs.begin(), runs.begin() + 3), (std::vector<int>{6, 6, 6}));
    // The application's name sits in a grey box (the grid's border colour is not black).
    const QImage low = RenderedPage(file, 1, 100);
    bool grey = false;
    for (int y = 0; y < low.height() && !grey; ++y)
        for (int xx = 0; xx < low.width() && !grey; ++xx)
            grey = low.pixelColor(xx, y) == QColor(128, 128, 128);
    EXPECT_TRUE(grey);
}

TEST_F(DocPrintTest, AColumnFontSavedWithoutNameOrSizePrintsInTheBaseFont) {
    // The height and width of the first cell's text in a PDF.
    const auto cellBox = [](const QString& file) {
        const auto m = QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                          "yMax=\"([0-9.]+)\">R001C0<")
                           .match(qox::test::Poppler("pdftotext", {"-bbox", file, "-"}));
        return m.hasMatch() ? QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                     m.captured(4).toDouble() - m.captured(2).toDouble())
                            : QSizeF();
    };
    MakeList(list, {{"DEN", 200}}, DataRows(3, 1));
    Export(Path("arial8.pdf"));
    TQormLista bare(TQormLista::Offline{}, 9004, 0);
    MakeList(bare, {{"DEN", 200}}, DataRows(3, 1));
    bare.FGrid->Columns()[0]->Font = TListFont{QString(), 0};
    TDocListPrinter().ExportPdf(bare, Path("fara_font.pdf"));
    const QSizeF base = cellBox(Path("arial8.pdf"));
    ASSERT_GT(base.height(), 5.0);  // 8 points
    EXPECT_EQ(cellBox(Path("fara_font.pdf")), base);
}

TEST_F(DocPrintTest, AFailedPreparationStopsTheExportWithItsReason) {
    MakeList(list, {{"LAT", 2000}}, DataRows(3, 1));
    const QString file = Path("lat.pdf");
    try {
        Export(file);
        FAIL() << "exported";
    } catch (const qox::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Formatul paginii de hartie este prea mic"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));

    TQormLista high(TQormLista::Offline{}, 9003, 0);
    MakeList(high, {{"DEN", 100}}, DataRows(3, 1));
    QStringList header;
    for (int i = 0; i < 150; ++i) header << "antet";
    high.GetHeaderFooter(hfListHeader) = header;
    high.ParseHeaders();
    EXPECT_THROW(TDocListPrinter().ExportPdf(high, file), qox::Error);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DocPrintTest, ContinuationLinesCountInTheirDrawingOnly) {
    MakeList(list, {{"DEN", 100}}, DataRows(2, 1));
    QString words;
    for (int i = 0; i < 120; ++i) words += "cuvant ";
    list.GetHeaderFooter(hfListHeader) = {"<al=j>" + words};
    list.ParseHeaders();
    TDocPrint& p = Prepare();
    const int laidOut = p.HFHeights[hfListHeader];
    QImage page(200, 300, QImage::Format_RGB32);
    gui::TCanvas canvas(page);
    list.FDataSet->First();
    p.ViewPage(canvas, page.width(), page.height(), 1, 1, 1, 1, 1.0, true);
    const int once = p.HFHeights[hfListHeader];
    EXPECT_GT(once, laidOut);  // the broken line's continuations
    p.ViewPage(canvas, page.width(), page.height(), 1, 1, 1, 1, 1.0, true);
    EXPECT_EQ(p.HFHeights[hfListHeader], once);
    EXPECT_EQ(list.HFParsedOf(hfListHeader).Lines.size(), 1u);  // the zone's lines are kept
}

TEST_F(DocPrintTest, QuietPrintingSendsEveryCopyToThePrinter) {
    const print::TPrinterSettings saved = print::PrinterSettings();
    print::TPrinterSettings s = saved;
    s.PrintOutputFolder = dir.path();
    print::SetPrinterSettings(s);
    MakeList(list, {{"DEN", 100}}, DataRows(150, 1));
    list.Copies = 2;
    TDocListPrinter().PrintQuiet(list);
    print::SetPrinterSettings(saved);
    const QStringList jobs = QDir(dir.path()).entryList({"Tiparire_*.pdf"});
    ASSERT_EQ(jobs.size(), 1);
    const QString job = dir.filePath(jobs[0]);
    ASSERT_EQ(PdfPages(job) % 2, 0);
    const int pages = PdfPages(job) / 2;
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(PageText(job, pages + 1).contains("R001C0"));  // the second copy starts over
}

// The paint macros, by the examples of their rules.
TEST(PaintMacrosTest, TextsCutIntoRunsParametersAndPictures) {
    db::TVariabileSesiune vs;
    vs.SysCodFiscal = "RO123";
    auto parse = [&](QStringList text) {
        TMacroResult r;
        ParseMacroText(text, vs, r);
        return r;
    };
    TMacroResult r = parse({"Total <&_cf> lei"});
    ASSERT_EQ(r.HFInfo.size(), 1u);
    EXPECT_EQ(r.HFInfo[0].Text, "Total RO123 lei");

    r = parse({"<al:d><nf:Courier New><mf:10>Page"});
    ASSERT_EQ(r.HFInfo.size(), 1u);
    EXPECT_EQ(r.HFInfo[0].Text, "Page");
    EXPECT_EQ(r.HFInfo[0].Info.Alignment, 2);
    EXPECT_EQ(r.HFInfo[0].Info.Font.Name, "Courier New");
    EXPECT_EQ(r.HFInfo[0].Info.Font.Size, 10);

    EXPECT_EQ(parse({"<al:c>Page <pa>"}).LineFlags, (std::vector<int>{65536}));
    EXPECT_EQ(parse({"Page <pa><al:c>"}).LineFlags, (std::vector<int>{0}));

    r = parse({"Date: <&DataDoc>"});
    ASSERT_EQ(r.HFParms.size(), 1u);
    EXPECT_EQ(r.HFParms[0].Name, "DataDoc");
    EXPECT_EQ(r.HFParms[0].RunIndex(), 0);
    EXPECT_EQ(r.HFParms[0].Position(), 7);
    EXPECT_EQ(r.HFInfo[0].Text, "Date: ");

    r = parse({"<&_zz>"});
    ASSERT_EQ(r.HFParms.size(), 1u);
    EXPECT_EQ(r.HFParms[0].Name, "_zz");

    EXPECT_EQ(parse({"a << b"}).HFInfo[0].Text, "a < b");

    r = parse({"<im:<&_LOGO>>"});
    ASSERT_EQ(r.HFImages.size(), 1u);
    EXPECT_EQ(r.HFImages[0].Name, "[&_LOGO]");

    r = parse({"unu", "", "<sf:bi>trei"});
    ASSERT_EQ(r.HFInfo.size(), 3u);
    EXPECT_EQ(r.HFInfo[1].Text, "");
    EXPECT_EQ(r.HFInfo[1].Info.LineNo, 1);
    EXPECT_EQ(r.HFInfo[2].Info.Font.Style, fsBold | fsItalic);

    EXPECT_TRUE(parse({}).HFInfo.empty());
    QStringList longText{QString(1500, 'x')};
    TMacroResult cut;
    ParseMacroText(longText, vs, cut);
    EXPECT_EQ(longText[0].size(), 1024);

    // A faulty size ends the parse; what came before stays.
    QStringList faulty{"inainte", "<mf:mare>dupa"};
    TMacroResult partial;
    EXPECT_THROW(ParseMacroText(faulty, vs, partial), qox::Error);
    ASSERT_EQ(partial.HFInfo.size(), 1u);
    EXPECT_EQ(partial.HFInfo[0].Text, "inainte");
}

TEST(PaintMacrosTest, TheListParsesItsTextsAndKeepsRunningOnAFaultyMacro) {
    TQormLista list(TQormLista::Offline{}, 9004, 0);
    list.SetHeaderFooter(hfPageFooter, {"<mf:x>Pagina <&NumePartener>"});
    list.SetHeaderFooter(hfListHeader, {"Factura <&_nu>", "Țară"});
    EXPECT_EQ(list.HFMacros[hfListHeader].HFInfo.size(), 2u);
    EXPECT_EQ(list.HFMacros[hfListHeader].HFInfo[1].Text, QString::fromUtf8("Țară"));
    list.ParseHeaders();
    EXPECT_EQ(list.HFMacros[hfListHeader].LineFlags.size(), 2u);
}

}  // namespace
}  // namespace qox::lists
