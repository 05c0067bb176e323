// The first lists generated on the real server through the list engine and their stand-in
// packages, and a list job recorded with the user's choices and replayed in a new session.
#include "CatalogueFixture.h"

#include "framework/db/QormDBStoredProc.h"
#include "lists/jobs/JobListe.h"
#include "server/JobRunner.h"

namespace qox::lists::catalogue {
namespace {

using GenerationTest = CatalogueTest;
using Rows = std::vector<std::vector<std::string>>;

TEST_F(GenerationTest, PartnerListsComeFromTheDemoCompany) {
    // Every partner is listed; other demo rows come and go with other modules' fixtures, so the
    // rows compared are those of this test's partners.
    Rows partners = Generate(8, "denumire, codfiscal, tvalainc, localitate, nav_coddoc", "nav_coddoc");
    EXPECT_EQ(partners.size(), std::size_t(Scalar("SELECT count(*) FROM firma1.npart").toInt()));
    std::erase_if(partners, [](const std::vector<std::string>& row) {
        const int code = std::stoi(row[4]);
        return code != 100 && code != 201 && code != 202 && (code < 3501 || code > 3505);
    });
    EXPECT_EQ(partners,
              Rows({{"REPREZENTANT FISCAL SRL", "RO999", "NU", "Cluj-Napoca", "100"},
                    {"FURNIZOR BLOCAT SRL", "NULL", "NULL", "NULL", "201"},
                    {"CLIENT SRL", "NULL", "NULL", " Bucuresti ", "202"},
                    {"ALFA DISTRIBUTIE SRL", "RO3501", "NU", "Cluj-Napoca", "3501"},
                    {"BETA COMERT SA", "RO3502", "DA", " Bucuresti ", "3502"},
                    {"GAMA LOGISTIC SRL", "RO3503", "NU", "Cluj-Napoca", "3503"},
                    {"DELTA IMPEX SRL", "RO3504", "NU", " Bucuresti ", "3504"},
                    {"EPSILON SERV SRL", "3505", "NU", "NULL", "3505"}}));
    EXPECT_EQ(Generate(65, "den_part, sediu, adresa, sediusocial, tipsediu, den_zona",
                       "den_part, tipsediu desc"),
              Rows({{"ALFA DISTRIBUTIE SRL", "SEDIU SOCIAL", "Str. Fabricii nr. 7, Cluj-Napoca",
                     "DA", "Sediu social", "CENTRU"},
                    {"ALFA DISTRIBUTIE SRL", "DEPOZIT BUCURESTI", "Str. Traian nr. 12, Bucuresti",
                     "NU", "Punct de lucru", "CENTRU"},
                    {"BETA COMERT SA", "SEDIU SOCIAL", "Str. Unirii nr. 1, Bucuresti", "DA",
                     "Sediu social", "NULL"},
                    {"CLIENT SRL", "PUNCT DE LUCRU", "Bucuresti", "NU", "Punct de lucru", "NV"},
                    {"DELTA IMPEX SRL", "SEDIU SOCIAL", "Bucuresti", "DA", "Sediu social",
                     "NULL"},
                    {"GAMA LOGISTIC SRL", "SEDIU SOCIAL", "Str. Dunarii nr. 30, Cluj-Napoca", "DA",
                     "Sediu social", "NULL"},
                    {"REPREZENTANT FISCAL SRL", "SEDIU SOCIAL", "Str. Horea nr. 5, Cluj-Napoca",
                     "DA", "Sediu social", "NULL"}}));
    EXPECT_EQ(Generate(66, "den_part, nume, prenume, id", "id"),
              Rows({{"REPREZENTANT FISCAL SRL", "POP", "ANA", "1"},
                    {"REPREZENTANT FISCAL SRL", "RUS", "DAN", "2"},
                    {"ALFA DISTRIBUTIE SRL", "MUNTEANU", "IOANA", "3501"},
                    {"ALFA DISTRIBUTIE SRL", "STAN", "MIHAI", "3502"},
                    {"GAMA LOGISTIC SRL", "LUCA", "ELENA", "3503"}}));
}

TEST_F(GenerationTest, ItemStockAndSalesListsComeFromTheDemoCompany) {
    // Sub-unit 2: the limits of items 1001 and 1003; stock of the sub-unit's warehouses.
    EXPECT_EQ(Generate(48, "art, um, stoc, stocmin, stocmed, stocmax, rezervari, comenzi, dif",
                       "art"),
              Rows({{"CIOCOLATA NEAGRA 100G", "buc", "165", "1", "25,5", "50", "2", "10", "172"},
                    {"ZAHAR 1KG", "kg", "0", "10", "20", "30", "0", "0", "-10"}}));
    EXPECT_EQ(Generate(114, "denart, denum, denclasaa, tipcontabil, contimplicit, codextern",
                       "denart"),
              Rows({{"CAFEA BOABE 1KG", "buc", "MARFURI", "Marfuri 371", "371", "CAF"},
                    {"CEAI VERDE", "buc", "MARFURI", "Marfuri 371", "371", "NULL"},
                    {"CIOCOLATA ALBA 100G", "buc", "MARFURI", "Marfuri 371", "371", "DUP"},
                    {"CIOCOLATA NEAGRA 100G", "buc", "MARFURI", "Marfuri 371", "371", "ABC"},
                    {"FAINA 1KG", "kg", "MATERII PRIME", "Materii prime 301", "301", "DUP"},
                    {"MIERE SALCAM", "buc", "MARFURI", "Marfuri 371", "371", "NULL"},
                    {"ZAHAR 1KG", "kg", "MATERII PRIME", "Materii prime 301", "301", "DUP"}}));
    EXPECT_EQ(Generate(196, "measure, explicatie, valori, anluna, nivel", "nivel, explicatie"),
              Rows({{"Valoare vanzari", "CIOCOLATA NEAGRA 100G", "25", "2024/02", "202402"},
                    {"Valoare vanzari", "CIOCOLATA NEAGRA 100G", "155", "2024/03", "202403"},
                    {"Valoare vanzari", "ZAHAR 1KG", "35", "2024/03", "202403"}}));
}

TEST_F(GenerationTest, TheItemDialogsParametersFilterTheItemList) {
    db::TQormDBStoredProc sp;
    sp.SetSqlConnection(conn.get());
    sp.SetProcName("PKG_LIST_BASE_NART.SETPARAMS");
    sp.Argument(0).SetAsString("ciocolata");
    sp.Argument(1).SetAsString("01.03.2024");
    sp.ExecProc();
    EXPECT_EQ(Generate(114, "denart", "denart"),
              Rows({{"CIOCOLATA ALBA 100G"}, {"CIOCOLATA NEAGRA 100G"}}));
}

// The job line 57 of list 8 is configured: the user chooses three partners in the dialog,
// whose OK writes them into TMP_MANEVRA_LISTE and calls SETPARAMS; the list then runs in
// job-configuration mode. A job later opens a new session, replays the line's rows in their
// order and generates the list: only the three partners.
TEST_F(GenerationTest, AJobReplaysTheChosenPartnersBeforeTheList) {
    RecordingJobParams = true;
    RecordingJobCode = 57;
    RecordingJobSubunit = 2;
    ClearManevraListe(*conn, true, false);
    for (const char* partner : {"3501", "3503", "100"}) InsertManevraListe(*conn, "PART", partner);
    db::TQormDBStoredProc sp;
    sp.SetSqlConnection(conn.get());
    sp.SetProcName("PKG_LIST_BASE_NOMPART.SetParams");
    sp.Argument(0).SetAsInteger(1);
    sp.ExecProc();
    EXPECT_TRUE(SaveJobSetParamsCall(sp, RecordingJobCode));
    {
        QString name;
        auto list = NewList(8, *conn);
        list->CodJob1 = 57;
        EXPECT_TRUE(list->Init(conn.get(), "TMP_LST_NP", GetListStoredProc(*conn, 8, name)));
    }
    RecordingJobParams = false;

    const Rows stored = Query(*conn, "SELECT sql_exec, tip_sql FROM variabile_sesiune "
                                    "WHERE codjob1 = 57 ORDER BY ordine");
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[0], std::vector<std::string>(
                             {"FIRMA1.PKG_ORA_LISTS_CLEAR_TMP('TMP_MANEVRA')", "1"}));
    EXPECT_EQ(stored[1], std::vector<std::string>(
                             {"FIRMA1.PKG_ORA_LISTS_CLEAR_TMP('TMP_MANEVRA_LISTE')", "1"}));
    EXPECT_TRUE(stored[2][0].starts_with("INSERT INTO TMP_MANEVRA_LISTE(FILTRU,"));
    EXPECT_EQ(stored[5], std::vector<std::string>({"FIRMA1.PKG_LIST_BASE_NOMPART_SETPARAMS(1)", "0"}));

    // The job runner's own replay: the line's statements in its order, in one block.
    auto replay = [&](db::TQormSQLConnection& job, bool workTables) {
        db::TQormDBSQLTable q(&job);
        q.SetSQL(lists::StatementsSQL("FIRMA1"));
        q.ParamByName("COD").SetAsLargeInt(57);
        q.Open();
        QStringList statements;
        for (q.First(); !q.Eof(); q.Next())
            if (workTables || q.Fields(0).AsString().contains("SETPARAMS"))
                statements << q.Fields(0).AsString();
        job.ExecuteDirect(server::TSyncDoJob::ReplayBlock(statements));
    };
    auto job = Connect();
    replay(*job, true);
    EXPECT_EQ(Generate(8, "denumire", "denumire", job.get()),
              Rows({{"ALFA DISTRIBUTIE SRL"}, {"GAMA LOGISTIC SRL"}, {"REPREZENTANT FISCAL SRL"}}));

    // The SetParams call alone, without the stored rows, would list every partner.
    auto bare = Connect();
    replay(*bare, false);
    EXPECT_EQ(Generate(8, "denumire", "denumire", bare.get()).size(),
              std::size_t(Scalar("SELECT count(*) FROM firma1.npart").toInt()));
}

}  // namespace
}  // namespace qox::lists::catalogue
