// A list generated on the real server: its configuration saved and loaded, a job run that
// stores its result, the stored result reopened into the list's memory table and exported,
// the repair of a too narrow text column, new versions and expert lists.
#include "ListFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace qox::lists {
namespace {

TEST_F(ListRunTest, JobRunStoresItsResultAndTheResultReopensInDisplayOrder) {
    ConfigureDemoList();

    // The job run: quiet, with a job line; the result is stored for the line.
    auto job = NewList(kDemoList, true);
    job->ListareJob = true;
    job->CodJob1 = 77;
    ASSERT_TRUE(job->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_TRUE(job->InitDB2Var.createcols.startsWith("DEN V2(50),VAL N(27,7),D DATE"))
        << job->InitDB2Var.createcols.toStdString();
    EXPECT_EQ(job->ErrMessages, "");
    EXPECT_EQ(job->FGrid->GroupCount, 1);
    EXPECT_EQ(job->FCalculate.size(), 1u);
    EXPECT_FALSE(job->FDataSet);  // a quiet run finishes the server tables only
    const QString stored = job->NumeDepozitOracle;
    EXPECT_EQ(job->NumeDepozitQuiet, stored);
    EXPECT_EQ(Scalar("SELECT tabla FROM firma1.joblistefin WHERE codjob1 = 77").toString(), stored);
    EXPECT_EQ(Scalar("SELECT skemafirma FROM firma1.joblistefin WHERE codjob1 = 77").toString(),
              "FIRMA1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM firma1." + stored).toInt(), 10);
    EXPECT_EQ(Scalar("SELECT tablename FROM firma1.modificari WHERE codmodificare = " +
                     QString::number(job->CodModificari))
                  .toString()
                  .contains('.'),
              true);
    const QString raw = job->FTmpTable();
    job.reset();  // closing drops the run's work tables, not the stored result
    EXPECT_EQ(Scalar("SELECT to_regclass('firma1." + raw + "') IS NULL").toString(), "t");
    EXPECT_EQ(Scalar("SELECT to_regclass('firma1." + stored + "') IS NOT NULL").toString(), "t");

    // The stored result reopened as a list.
    auto view = NewList(kDemoList, false, true);
    view->CodJob1 = 0;
    view->JCL_CodJob1 = "JCL77";
    view->NumeDepozitOracle = stored;
    ASSERT_TRUE(view->Init(conn.get(), stored, "x"));
    ASSERT_TRUE(view->FDataSet);
    data::DataSet& ds = *view->FDataSet;
    struct Row {
        qint64 nrcrt;
        const char* grupa;
        const char* den;
        const char* val;
    };
    const Row expected[] = {
        {-200, "CLIENTI", "", ""},
        {1, "CLIENTI", "ALFA SRL", "1250.5"},
        {2, "CLIENTI", "BETA SA", "830"},
        {3, "CLIENTI", "EPSILON, \"NORD\"", "99.99"},
        {999999999, "CLIENTI", "", "2180.49"},
        {-200, "DISTRIBUITORI", "", ""},
        {4, "DISTRIBUITORI", "GAMMA & FIU", "2400.75"},
        {5, "DISTRIBUITORI", "DELTA <IMPEX>", "0"},
        {999999999, "DISTRIBUITORI", "", "2400.75"},
        {1000000000, "", "", "4581.24"},
    };
    ASSERT_EQ(ds.RecordCount(), 10);
    int i = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
        EXPECT_EQ(ds.FieldByName("GLOBALID").AsInteger(), i + 1);
        EXPECT_EQ(ds.FieldByName("NRCRT").AsLargeInt(), expected[i].nrcrt) << i;
        EXPECT_EQ(ds.FieldByName("GRUPA").AsString(), expected[i].grupa) << i;
        EXPECT_EQ(ds.FieldByName("DEN").AsString(), expected[i].den) << i;
        const data::Field& val = ds.FieldByName("VAL");
        EXPECT_EQ(val.IsNull() ? QString() : val.AsBcd().ToPlainString(), expected[i].val) << i;
    }
    ds.First();
    ds.Next();
    EXPECT_EQ(ds.FieldByName("VAL2").AsBcd().ToPlainString(), "2501");
    EXPECT_EQ(view->FGrid->Columns().Count(), 5);
    EXPECT_EQ(view->NamesParsed[hfListFName], QStringList{"Vanzari 0"});
    EXPECT_TRUE(view->FForm->EOFTbl);

    // Exported from the reopened list.
    QTemporaryDir dir;
    view->DoExport(dir.filePath("v.CSV"), ".CSV", ";");
    QFile csv(dir.filePath("v.CSV"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 6);  // five data rows and the end of the last line
    EXPECT_EQ(lines[0].section(';', 0, 2), "CLIENTI;ALFA SRL;1250.5");
    EXPECT_EQ(lines[2].section(';', 1, 1), "\"EPSILON, \"\"NORD\"\"\"");
    view->DoExport(dir.filePath("v.HTM"), ".HTM", ",");
    QFile html(dir.filePath("v.HTM"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.startsWith("  <body style=\"margin: 50px; padding: 0;\">\r\n"));
    EXPECT_TRUE(page.contains(">DELTA &lt;IMPEX&gt;</td>"));
    EXPECT_TRUE(page.contains(">Grupa CLIENTI</td></tr>"));
    EXPECT_TRUE(page.contains(">1.250,50</td>"));
    EXPECT_TRUE(page.endsWith("  </body>\r\n"));
}

TEST_F(ListRunTest, TooNarrowTextColumnIsWidenedForTheNextRun) {
    auto first = NewList(kNarrowList, true);
    ASSERT_TRUE(first->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_TRUE(first->ErrMessages.contains("Eroare ! ##")) << first->ErrMessages.toStdString();
    EXPECT_TRUE(first->ErrMessages.contains("Am corectat automat eroarea.#Lanseaza lista din nou!"));
    EXPECT_EQ(Scalar("SELECT fieldsize FROM qormadmin.listusercols WHERE listid = 9002 AND "
                     "listver = -1 AND columnname = 'DEN'")
                  .toInt(),
              15);
    first.reset();
    auto second = NewList(kNarrowList, true);
    ASSERT_TRUE(second->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_EQ(second->Fields().Find("DEN")->FieldLen, 15);
    EXPECT_FALSE(second->ErrMessages.contains("Eroare")) << second->ErrMessages.toStdString();
}

TEST_F(ListRunTest, NewVersionKeepsTheConfigurationUnderItsOwnNumber) {
    ConfigureDemoList();
    auto l = NewList(kDemoList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    ASSERT_TRUE(l->SaveNewVersion("Varianta", 1));
    EXPECT_EQ(l->FVer, 1);
    EXPECT_EQ(l->FOldVer, 1);
    EXPECT_EQ(Scalar("SELECT name || '/' || codset FROM qormadmin.lists WHERE listid = 9001 AND "
                     "listver = 1")
                  .toString(),
              "Varianta/1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM qormadmin.listcols a WHERE listid = 9001 AND listver = 0 "
                     "AND NOT EXISTS (SELECT 1 FROM qormadmin.listcols b WHERE b.listid = 9001 "
                     "AND b.listver = 1 AND b.fieldname = a.fieldname)")
                  .toInt(),
              0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM qormadmin.listgroups WHERE listid = 9001 AND listver = 1")
                  .toInt(),
              2);  // the grouping level and the grand total
    EXPECT_TRUE(l->ColumnEXISTSInVer("den"));
    EXPECT_TRUE(l->ColumnVisibleInVer("VAL"));
    EXPECT_FALSE(l->ColumnEXISTSInVer("LIPSA"));
}

TEST_F(ListRunTest, ExpertListTakesItsModelOnFirstOpen) {
    conn->ExecuteDirect(
        "INSERT INTO qormadmin.lists (codlists, listid, listver, name, eightlines) VALUES "
        "(nextval('qormadmin.seq_lists_codlists'), 45000, 0, 'Model expert', 0)");
    TQormLista l(TQormLista::Offline{}, 45001, 0, conn.get());
    l.InitVar.BExpertName = "Expertul meu";
    l.CreateListaForm(false);
    l.LoadConfig();
    EXPECT_EQ(l.FDisplayName, "Expertul meu");
    EXPECT_TRUE(l.EightLines);  // a row from before zebra settings shows zebra rows
    EXPECT_EQ(l.Copies, 1);
    EXPECT_EQ(l.PaperSize, 9);
    EXPECT_EQ(Scalar("SELECT count(*) FROM qormadmin.lists WHERE listid = 45001").toInt(), 1);
    TQormLista edge(TQormLista::Offline{}, 45000, 0, conn.get());
    edge.CreateListaForm(false);
    edge.LoadConfig();
    EXPECT_EQ(edge.FDisplayName, "Model expert");
}

TEST_F(ListRunTest, JobFieldListIsRewrittenForTheJobLine) {
    TQormLista l(TQormLista::Offline{}, kDemoList, 0, conn.get());
    l.CodJob1 = 501;
    ASSERT_TRUE(l.SaveJobsFields(*conn));
    ASSERT_TRUE(l.SaveJobsFields(*conn));
    EXPECT_EQ(Scalar("SELECT count(*) FROM qormadmin.listcols WHERE codjob1 = 501").toInt(),
              l.Fields().Count());
    EXPECT_EQ(Scalar("SELECT fieldtype || '/' || fieldsize FROM qormadmin.listcols WHERE "
                     "codjob1 = 501 AND fieldname = 'DEN'")
                  .toString(),
              "0/50");
    EXPECT_EQ(Scalar("SELECT fieldtype FROM qormadmin.listcols WHERE codjob1 = 501 AND "
                     "fieldname = 'X_JUDET'")
                  .toInt(),
              0);
}

}  // namespace
}  // namespace qox::lists
