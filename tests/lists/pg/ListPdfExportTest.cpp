// The list engine's own PDF export (".PDF" through the document printer) of the demo list run
// on the real server, and of a job's stored result reopened: pages, document information and
// the page's layout read back by poppler.
#include "ListFixture.h"
#include "Poppler.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace qox::lists {
namespace {

struct Word {
    double x, y;
    QString text;
};

// The words of a PDF page in drawing order, with their top-left corners in points.
std::vector<Word> PageWords(const QString& file, int page) {
    const QString boxes = qox::test::Poppler(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

// The first word `text` at or below `fromY`; a word at y -1 when there is none.
Word Find(const std::vector<Word>& words, const QString& text, double fromY = 0) {
    for (const Word& w : words)
        if (w.text == text && w.y >= fromY) return w;
    return {-1, -1, text};
}

class ListPdfExportTest : public ListRunTest {
protected:
    // The demo list with a list header, a page footer with the page numbers (on the last page
    // too), a list footer and margins of 15 mm, saved as its configuration.
    void ConfigurePrintedDemoList(bool landscape) {
        ConfigureDemoList();
        auto l = NewList(kDemoList, false);
        ASSERT_TRUE(l->Init(conn.get(), "TMP_LST_DEMO", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
        l->GetHeaderFooter(hfListHeader) = {"<al=c>VANZARI PE GRUPE"};
        l->GetHeaderFooter(hfPageFooter) = {"Pagina <&_pa> din <&_tp>"};
        l->PFOnLastPage = true;
        l->GetHeaderFooter(hfListFooter) = {QString::fromUtf8("Întocmit: Țuțuianu Ștefan")};
        TPrintSetupSettings s;
        l->GetPrintSettings(s);
        s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 15;
        s.Landscape = landscape;
        l->SetPrintSettings(s);
        l->SaveConfig();
    }
    void SetCompany() {
        conn->VS.SysNumeFirma = "FIRMA DEMO SRL";
        conn->VS.SysCodFiscal = "RO1234567";
        conn->VS.SysNrRegCom = "J40/123/2020";
    }
    QTemporaryDir dir;
};

// The demo result: groups CLIENTI (3 sales) and DISTRIBUITORI (2), their totals and the
// general total, every word on its own line of the page in result order.
void ExpectDemoPage(const QString& file, double pageHeightPt, double marginPt) {
    const std::vector<Word> words = PageWords(file, 1);
    const Word header = Find(words, "VANZARI");
    const Word title = Find(words, "Partener");
    const Word group1 = Find(words, "CLIENTI", title.y);
    const Word alfa = Find(words, "ALFA");
    const Word beta = Find(words, "BETA");
    const Word epsilon = Find(words, "EPSILON,");
    const Word total1 = Find(words, "2.180,49");
    const Word group2 = Find(words, "DISTRIBUITORI", total1.y);
    const Word gamma = Find(words, "GAMMA");
    const Word delta = Find(words, "DELTA");
    const Word general = Find(words, "GENERAL:");
    const Word footer = Find(words, QString::fromUtf8("Țuțuianu"));
    const Word pageNr = Find(words, "Pagina");
    const Word app = Find(words, "v26.112");
    // Top down: the list header, the titles, the rows, the program's line under the grid, the
    // list footer; the page footer sits on the bottom margin.
    const std::vector<Word> inOrder = {header, title,   group1, alfa, beta,   epsilon, total1,
                                       group2, gamma,   delta,  general, app, footer};
    for (size_t i = 1; i < inOrder.size(); ++i)
        EXPECT_GT(inOrder[i].y, inOrder[i - 1].y + 3)
            << inOrder[i].text.toStdString() << " below " << inOrder[i - 1].text.toStdString();
    EXPECT_GT(pageNr.y, pageHeightPt - marginPt - 20);
    EXPECT_LT(pageNr.y, pageHeightPt - marginPt);
    // The columns: group, partner, value, date, then the calculated one.
    EXPECT_LT(Find(words, "Grupa").x, title.x);
    EXPECT_LT(title.x, Find(words, "Valoare").x);
    EXPECT_LT(Find(words, "Valoare").x, Find(words, "Data").x);
    EXPECT_LT(Find(words, "Data").x, Find(words, "VAL2").x);
    EXPECT_LT(alfa.x, Find(words, "1.250,50").x);
    // The left margin holds nothing.
    for (const Word& w : words) EXPECT_GE(w.x, marginPt - 0.5) << w.text.toStdString();
    const QString text = qox::test::PdfText(file, 1, true);
    EXPECT_TRUE(text.contains("Pagina 1 din 1"));
    EXPECT_TRUE(text.contains("Total CLIENTI"));
    EXPECT_TRUE(text.contains("TOTAL GENERAL:"));
    EXPECT_TRUE(text.contains("4.581,24"));
    EXPECT_TRUE(text.contains("DELTA <IMPEX>"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Întocmit: Țuțuianu Ștefan")));
    EXPECT_TRUE(text.contains("Qorvalis Enterprise v26.112"));
}

TEST_F(ListPdfExportTest, TheListExportsItsPagesAsPdfWithTheCompanyInformation) {
    ConfigurePrintedDemoList(false);
    auto l = NewList(kDemoList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST_DEMO", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    SetCompany();
    const QString file = dir.filePath("vanzari.PDF");
    l->DoExport(file, ".PDF", ",");
    ASSERT_EQ(qox::test::PdfPages(file), 1);
    const QString info = qox::test::Poppler("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+QORVALIS ENTERPRISE\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+LISTAR\n")));
    // Author, subject and keywords in the document's XMP metadata.
    const QString meta = qox::test::Poppler("pdfinfo", {"-meta", file});
    EXPECT_TRUE(meta.contains("<rdf:li>FIRMA DEMO SRL</rdf:li>")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("RO1234567 J40/123/2020"));
    EXPECT_TRUE(meta.contains("<pdf:Keywords>qorvalis</pdf:Keywords>"));
    // A4 paper without the marker file: the PDF's own A4, portrait.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))
        << info.toStdString();
    ExpectDemoPage(file, 842, 15 * 72 / 25.4);
    // The list's data set is back on its first row and the export left the list as it was.
    EXPECT_TRUE(l->FDataSet->Bof());
    EXPECT_FALSE(l->SeExporta);
}

TEST_F(ListPdfExportTest, AJobsStoredResultReopenedExportsLandscape) {
    ConfigurePrintedDemoList(true);
    auto job = NewList(kDemoList, true);
    job->ListareJob = true;
    job->CodJob1 = 78;
    ASSERT_TRUE(job->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    const QString stored = job->NumeDepozitOracle;
    job.reset();
    auto view = NewList(kDemoList, false, true);
    view->JCL_CodJob1 = "JCL78";
    view->NumeDepozitOracle = stored;
    ASSERT_TRUE(view->Init(conn.get(), stored, "x"));
    SetCompany();
    const QString file = dir.filePath("job.PDF");
    view->DoExport(file, ".PDF", ",");
    ASSERT_EQ(qox::test::PdfPages(file), 1);
    EXPECT_TRUE(qox::test::Poppler("pdfinfo", {file})
                    .contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")));
    ExpectDemoPage(file, 595, 15 * 72 / 25.4);
}

TEST_F(ListPdfExportTest, AListThatCannotBeLaidOutWritesNoFile) {
    ConfigureDemoList();
    auto l = NewList(kDemoList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST_DEMO", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    // Margins wider than the paper: no band fits.
    TPrintSetupSettings s;
    l->GetPrintSettings(s);
    s.LeftMargin = s.RightMargin = 150;
    l->SetPrintSettings(s);
    const QString file = dir.filePath("lata.PDF");
    try {
        l->DoExport(file, ".PDF", ",");
        ADD_FAILURE() << "exported";
    } catch (const qox::Error& e) {
        // The printer's message, its line marks as spaces.
        EXPECT_EQ(e.message(), "Formatul paginii de hartie este prea mic, lista nu incape in "
                               "pagina. Alege un alt format de pagina !");
    }
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace qox::lists
