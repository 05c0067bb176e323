// The list window's state (status line, record counter, caption), the grid printed as paint
// lines, the program-name rule, the HTML page of the desktop and the spreadsheet's header
// layout.
#include "ResultListFixture.h"
#include "framework/db/QormSQLConnection.h"
#include "lists/ListExport.h"
#include "lists/PaintLines.h"
#include "platform/rtl/ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qox::lists {
namespace {

// Runs a test body with the desktop's interactive mode, restored after.
struct Interactive {
    Interactive() { db::IsInteractive = true; }
    ~Interactive() { db::IsInteractive = false; }
};

TEST(ListWindow, EmptyListStaysReportedAsEmpty) {
    Interactive on;
    TListaForm form(nullptr);
    form.SetInfo("Lista nu contine nimic!");
    EXPECT_TRUE(form.ListaGoala);
    form.SetInfo("Ok. filtru");
    EXPECT_EQ(form.Info(), "Lista nu contine nimic! filtru");
    TListaForm other(nullptr);
    other.SetInfo("Ok.");
    EXPECT_EQ(other.Info(), "Ok.");
}

TEST(ListWindow, StatusLineIsEmptyOutsideInteractiveMode) {
    TListaForm form(nullptr);
    form.SetInfo("Ok.");
    EXPECT_EQ(form.Info(), "");
}

TEST(ListWindow, RecordCounterAndCaption) {
    data::MemTable t;
    t.GetFieldDefs() = {{"A", data::FieldType::Integer}};
    t.CreateDataSet();
    TListaForm form(nullptr);
    form.TablaLista = &t;
    t.AppendRecord({1});
    EXPECT_EQ(form.RecordCounterText(), "1 linie");
    for (int i = 0; i < 1233; ++i) t.AppendRecord({i});
    EXPECT_EQ(form.RecordCounterText(), "1.234 linii");
    form.Titlu = "Vanzari";
    form.StartTime = QTime(10, 15);
    form.DoCaption();
    EXPECT_EQ(form.Caption, "Vanzari (start 10:15 )");
    form.DoCaption("- finish: 10:17 )");
    EXPECT_EQ(form.Caption, "Vanzari (start 10:15 - finish: 10:17 )");
}

class GridTextTest : public ::testing::Test {
protected:
    GridTextTest() : list(TQormLista::Offline{}, 122, 0) { test::FillResultList(list); }
    // The texts of the left items of a paint line.
    QStringList Texts(int line) {
        QStringList out;
        for (const auto& i : list.HFParsedOf(hfListHeader).Lines[size_t(line)]->Items[pgLeft])
            out << i->Text;
        return out;
    }
    TQormLista list;
};

TEST_F(GridTextTest, GridRowsBecomeLinesAfterTheCurrentOne) {
    list.GetHeaderFooter(hfListHeader) = {"a", "b", "c", "d", "e", "<&_TABLE>", "f"};
    list.ParseHeaders();
    list.FGrid->SetNewFixedRows(3);
    list.FGrid->Columns()[0]->GetTitle(1).Caption = "sub";
    data::MemTable& ds = *list.FDataSet;
    for (int i = 4; i <= 7; ++i) ds.AppendRecord({i, "CLIENTI", "Z", 1, 1, i + 3});
    ASSERT_EQ(ds.RecordCount(), 10);
    EXPECT_EQ(list.DoGridToText(hfListHeader, 500, 5), 18);
    EXPECT_EQ(list.HFParsedOf(hfListHeader).Lines.size(), 7u + 13u);
    // Ending a line moves every item of the current line, so the marker's own item goes with
    // the first title line (the printer lays the inserted lines out afterwards).
    EXPECT_EQ(Texts(6), (QStringList{"<&_TABLE>", "Grupa", "Partener", "Valoare"}));
    EXPECT_EQ(Texts(7), (QStringList{"sub", "", ""}));  // no display name after line 0
    EXPECT_EQ(Texts(9), QStringList{"Grupa CLIENTI"});
    EXPECT_EQ(Texts(10), (QStringList{"CLIENTI", "ALFA", "1.250,50"}));
    EXPECT_EQ(Texts(12), (QStringList{"CLIENTI", "BETA, SRL", ""}));
    EXPECT_EQ(Texts(13), (QStringList{" ", "Total CLIENTI", "1.260,63"}));
    EXPECT_EQ(Texts(14), (QStringList{" ", "TOTAL GENERAL:", "1.260,63"}));
    EXPECT_EQ(list.HFParsedOf(hfListHeader).Lines[9]->Items[pgLeft][0]->width, 500);
    EXPECT_TRUE(Texts(5).isEmpty());  // the marker's line is left empty
}

TEST_F(GridTextTest, ZebraShadesOddDataRows) {
    list.FGrid->Zebra = true;
    list.FGrid->Columns()[0]->Color = 0xFFFFFF;
    list.GetHeaderFooter(hfListHeader) = {"<&_TABLE>"};
    list.ParseHeaders();
    list.DoGridToText(hfListHeader, 100, 0);
    auto& lines = list.HFParsedOf(hfListHeader).Lines;
    EXPECT_EQ(lines[3]->Items[pgLeft][0]->Color, 0xFFFFFF);  // record 2
    EXPECT_EQ(lines[4]->Items[pgLeft][0]->Color, 0xF2F2F2);  // record 3
}

TEST_F(GridTextTest, ProgramNameNoticeForListsOfTheRegulation) {
    QTemporaryDir dir;
    rtl::SetProgramFolder(dir.path());
    QFile(dir.filePath("AppName122.dat")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(list.IsNoAppName());
    EXPECT_TRUE(list.ErrMessages.contains("fisierul AppName122.dat#aflat in acelasi director"));
    TQormLista other(TQormLista::Offline{}, 123, 0);
    EXPECT_FALSE(other.IsNoAppName());
    EXPECT_TRUE(other.ErrMessages.isEmpty());
    rtl::SetProgramFolder({});
}

TEST_F(GridTextTest, DesktopPageHasTheDocumentHead) {
    Interactive on;
    QTemporaryDir dir;
    list.FForm->Titlu = "Vanzari <martie>";
    ExportHtmlOrText(list, dir.filePath("d.HTML"), ".HTML", ",");
    const QString page = test::ReadFile(dir.filePath("d.HTML"));
    EXPECT_TRUE(page.startsWith(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"\r\n"
        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n  <head>\r\n"
        "    <title>Vanzari &lt;martie&gt;</title>\r\n"));
    EXPECT_TRUE(page.endsWith("  </body>\r\n</html>\r\n"));
}

TEST_F(GridTextTest, SpreadsheetHeaderPutsACentredCellBelowItsRowNeighbour) {
    QTemporaryDir dir;
    list.GetHeaderFooter(hfListHeader) = {"Stanga<al=c>Centru"};
    list.ParseHeaders();
    list.InclusivHeader = true;
    ExportSpreadsheet(list, dir.filePath("h.XLSX"), ".XLSX");
    const QString sheet = test::ZipEntry(dir.filePath("h.XLSX"), "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains("<c r=\"A1\" s=\"")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<t>Stanga</t>"));
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"A2\"[^>]*><is><t>Centru</t>")));
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"A3\"[^>]*><is><t>Grupa</t>")));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:C2\"/>"));
}

}  // namespace
}  // namespace qox::lists
