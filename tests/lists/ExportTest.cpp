// The writers of a list result against golden files written from their rules: HTML in the
// server (no document head), separated and fixed-width text, CSV, the spreadsheet's cells and
// sheets, the comparison file. The result has one grouping level with a header and a total,
// three detail rows (one a hidden zero, one holding markup, one holding the separator) and the
// grand total.
#include "Poppler.h"
#include "ResultListFixture.h"
#include "lists/ListExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qox::lists {
namespace {

using test::ReadFile;
using test::ZipEntry;

QString Golden(const QString& name) {
    // Golden files are kept with LF line ends; the writers end their lines with CR LF.
    return ReadFile(QString(QOX_LISTS_GOLDEN) + "/" + name).replace("\n", "\r\n");
}

class ExportTest : public ::testing::Test {
protected:
    ExportTest() : list(TQormLista::Offline{}, 9001, 0) { test::FillResultList(list); }
    QString Path(const char* name) { return dir.filePath(name); }

    QTemporaryDir dir;
    TQormLista list;
};

TEST_F(ExportTest, HtmlInTheServerHasNoDocumentHead) {
    ExportHtmlOrText(list, Path("l.HTM"), ".HTM", ",");
    EXPECT_EQ(ReadFile(Path("l.HTM")), Golden("server.htm"));
}

TEST_F(ExportTest, HtmlHeaderAndFooterSections) {
    list.GetHeaderFooter(hfListHeader) = {"Raport <&_ln>", "<al=d>pag <&_pa>"};
    list.GetHeaderFooter(hfListFooter) = {"<al=c>Sfarsit & gata"};
    list.FDisplayName = "Vanzari <martie>";
    list.ParseHeaders();
    list.InclusivHeader = list.InclusivFooter = true;
    ExportHtmlOrText(list, Path("h.HTM"), ".HTM", ",");
    const QString page = ReadFile(Path("h.HTM"));
    EXPECT_TRUE(page.contains("\r\n<p>\r\n<section style=\"text-align: left\">Raport Vanzari "
                              "&lt;martie&gt;</Section>\r\n<section style=\"text-align: "
                              "right\">pag 0</Section>\r\n</p>\r\n    <table"));
    EXPECT_TRUE(page.contains("    </table>\r\n<section style=\"text-align: center\">Sfarsit "
                              "&amp; gata</Section>\r\n  </body>\r\n"));
}

TEST_F(ExportTest, ZebraDarkensOddRowsAndLinesOfEvenRows) {
    list.FGrid->Zebra = true;
    ExportHtmlOrText(list, Path("z.HTM"), ".HTM", ",");
    const QStringList lines = ReadFile(Path("z.HTM")).split("\r\n");
    // Record 2 (even): plain background, darkened lines; record 3 (odd): the reverse.
    EXPECT_TRUE(lines[4].contains("border-right: 1px solid rgb(228,228,228); border-bottom: 1px "
                                  "solid rgb(228,228,228); text-align: left; color: rgb(0,0,0); "
                                  "background-color: rgb(240,240,240);"))
        << lines[4].toStdString();
    EXPECT_TRUE(lines[5].contains("border-right: 1px solid rgb(240,240,240); border-bottom: 1px "
                                  "solid rgb(240,240,240); text-align: left; color: rgb(0,0,0); "
                                  "background-color: rgb(228,228,228);"))
        << lines[5].toStdString();
}

TEST_F(ExportTest, SeparatedAndFixedWidthText) {
    list.InclusivHeader = true;
    ExportHtmlOrText(list, Path("l.TXT"), ".TXT", ";");
    EXPECT_EQ(ReadFile(Path("l.TXT")), Golden("separated.txt").chopped(2));
    list.InclusivHeader = false;
    ExportHtmlOrText(list, Path("l.LST"), ".LST", ";");
    EXPECT_EQ(ReadFile(Path("l.LST")), Golden("fixed.txt"));
}

TEST_F(ExportTest, CsvHasDataRowsWithPointDecimalsAndQuotedSeparators) {
    list.InclusivHeader = true;
    ExportCsv(list, Path("l.CSV"), ",");
    EXPECT_EQ(ReadFile(Path("l.CSV")), Golden("list.csv"));
    list.InclusivHeader = false;
    list.FDataSet->First();
    while (!list.FDataSet->Eof()) {
        if (IsDataRow(CurrentNrCrt(*list.FDataSet)))
            list.FDataSet->Delete();
        else
            list.FDataSet->Next();
    }
    ExportCsv(list, Path("g.CSV"), ",");
    EXPECT_EQ(ReadFile(Path("g.CSV")), "");  // only group rows: an empty file
}

TEST_F(ExportTest, SpreadsheetCellsAndMerges) {
    ExportSpreadsheet(list, Path("l.XLSX"), ".XLSX");
    const QString sheet = ZipEntry(Path("l.XLSX"), "xl/worksheets/sheet1.xml");
    // The cells as "ref=value" (strings are written inline in constant-memory mode).
    QStringList cells;
    static const QRegularExpression cell(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"[^>]*?(?:/>|><v>([^<]*)</v></c>|><is><t[^>]*>([^<]*)</t></is></c>)"));
    for (auto m = cell.globalMatch(sheet); m.hasNext();) {
        auto c = m.next();
        cells << c.captured(1) + "=" + c.captured(2) + c.captured(3);
    }
    QStringList merges;
    static const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([^\"]+)\"/>"));
    for (auto m = merge.globalMatch(sheet); m.hasNext();) merges << m.next().captured(1);
    const QString got = cells.join('\n') + "\nmerge " + merges.join(' ') + "\n";
    EXPECT_EQ(got.toStdString(), Golden("xlsx_cells.txt").replace("\r\n", "\n").toStdString())
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<pageSetup paperSize=\"9\""));
}

TEST_F(ExportTest, SpreadsheetLeavesMarkedRecordsEmptyAndWritesNumbersAsNumbers) {
    // A text field holding the marker empties its row; numeric fields are written as numbers.
    data::MemTable& ds = *list.FDataSet;
    ds.EmptyDataSet();
    ds.AppendRecord({1, "G", "UNU", 7.5, 1, 1});
    ds.AppendRecord({2, "G", QString(QChar(0xBF)), 8, 1, 2});
    ds.AppendRecord({3, QString(QChar(0xBF)), "TREI", 9, 1, 3});
    ds.AppendRecord({4, "G", "PATRU", 10, 1, 4});
    ExportSpreadsheet(list, Path("m.XLSX"), ".XLSX");
    const QString sheet = ZipEntry(Path("m.XLSX"), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C2\"[^>]*><v>7.5</v>")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C5\"[^>]*><v>10</v>")));
    for (const char* empty : {"\"A3\"", "\"C3\"", "\"A4\"", "\"B4\"", "\"C4\""})
        EXPECT_FALSE(sheet.contains(QString("<c r=") + empty)) << empty;
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B5\"[^>]*><is><t>PATRU</t>")));
}

TEST_F(ExportTest, OldSpreadsheetFormatSplitsSheetsAtItsRowLimit) {
    data::MemTable& ds = *list.FDataSet;
    ds.EmptyDataSet();
    for (int i = 1; i <= 65001; ++i) ds.AppendRecord({i, "G", "D", 1, 1, i});
    ExportSpreadsheet(list, Path("big.XLS"), ".XLS");
    const QString book = ZipEntry(Path("big.XLS"), "xl/workbook.xml");
    EXPECT_TRUE(book.contains("name=\"Sheet2\""));
    EXPECT_FALSE(book.contains("name=\"Sheet3\""));
    const QString second = ZipEntry(Path("big.XLS"), "xl/worksheets/sheet2.xml");
    // Records 65000 and 65001 continue on Sheet2, after its title line.
    EXPECT_TRUE(second.contains("<c r=\"A1\""));
    EXPECT_TRUE(second.contains("<row r=\"3\""));
    EXPECT_FALSE(second.contains("<row r=\"4\""));
}

TEST_F(ExportTest, ComparisonFileHoldsTheGridFieldsAndRowNumbers) {
    ExportComparisonFile(list, Path("c.DAT"));
    EXPECT_FALSE(QFile::exists(Path("c.DAT")));
    data::MemTable t;
    t.LoadFromFile(Path("c.FDS"));
    EXPECT_EQ(t.FieldNames(), (QStringList{"GRUPA", "DEN", "VAL", "NRCRT"}));
    EXPECT_EQ(t.RecordCount(), 6);
    t.First();
    t.Next();
    EXPECT_EQ(t.FieldByName("DEN").AsString(), "ALFA");
    EXPECT_EQ(t.FieldByName("VAL").AsFloat(), 1250.5);
}

TEST_F(ExportTest, ExportChoosesItsWriterByTheExactExtension) {
    list.DoExport(Path("a.csv"), ".csv", ",");  // lower case: fixed-width text
    EXPECT_EQ(ReadFile(Path("a.csv")), Golden("fixed.txt"));
    // ".PDF" goes to the document printer.
    list.DoExport(Path("a.PDF"), ".PDF", ",");
    EXPECT_EQ(qox::test::PdfPages(Path("a.PDF")), 1);
    EXPECT_TRUE(qox::test::PdfText(Path("a.PDF")).contains("ALFA"));
    EXPECT_FALSE(list.SeExporta);
}

}  // namespace
}  // namespace qox::lists
