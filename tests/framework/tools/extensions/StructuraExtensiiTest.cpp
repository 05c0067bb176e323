// The extension tables on the server: their structure kept in step with the catalogue by
// PKG_CFGTABLES, the session's list of extensible tables, and the timing of the structure calls.
#include "Vederi.h"
#include "framework/session/ProcTimeContor.h"
#include "framework/session/SessionTools.h"
#include "framework/tools/extensions/StructuraExtensii.h"
#include "platform/rtl/ProgramFolder.h"

#include <QTemporaryDir>

using namespace qox;

TEST(StructuraExtensiiTexte, ListaDeSesiuneCaBlocAutonom) {
    const QString text = tools::IncarcaTmpExtCfgTableText(true);
    const QString insert = " INSERT INTO tmp_extcfgtable ( \r cod_extcfgtable, nume_tabela, descriere, "
                           "master_table, link_key, state, tip_doc) \r VALUES (";
    EXPECT_TRUE(text.startsWith("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r BEGIN \r DELETE FROM tmp_extcfgtable;\r" +
                                insert + "1,'COMANDC','Extensie \"Comanda client\"','COMANDA','CodComanda',1,18); \r" +
                                insert + "2,'COMANDC1',"));
    EXPECT_TRUE(text.contains(insert + "35,'INTRAST','Extensie \"Facturi in asteptare\"','INTRARI','CodIntr',1,9); \r"));
    EXPECT_TRUE(text.endsWith(insert + "98,'LPROD1EXT','Extensie \"Detalii stabilire necesar de produs\"',"
                                       "'LANSPROD1','CODLANSPROD1',2,110); \rCOMMIT;\rEND;\r"));
    EXPECT_EQ(text.count(" INSERT INTO tmp_extcfgtable"), 98);

    // The work table belongs to the session: the plain block runs where it is sent.
    const QString simplu = tools::IncarcaTmpExtCfgTableText(false);
    EXPECT_TRUE(simplu.startsWith(" BEGIN \r DELETE FROM tmp_extcfgtable;\r"));
    EXPECT_TRUE(simplu.endsWith("2,110); \rEND;\r"));
    EXPECT_FALSE(simplu.contains("PRAGMA"));
    EXPECT_FALSE(simplu.contains("COMMIT"));
}

namespace {

class StructuraExtensii : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Sterge();
        // Extension tables live in the company schema, which comes after "public" on the path.
        tools::test::Sql(App(),
            "CREATE TABLE " + App().Admin() + ".testext2611 (codtestext2611 bigint, codmaster bigint, "
            "vechi varchar(10));"
            "INSERT INTO testext2611 VALUES (1, 10, 'pastrat');"
            "INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (2611, 'TestExt2611'), (2612, 'TESTEXT2612'),"
            "  (2613, 'COMANDC1');"
            "INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, nomlink) "
            "VALUES (2611, 2611, 'VECHI', 'Vechi', 'A', 10, NULL, 0),"
            "       (2612, 2611, 'Nou', 'Nou', 'N', NULL, 2, 0),"
            "       (2613, 2612, 'FURNIZOR', 'Furnizor', 'N', NULL, NULL, 2),"
            "       (2614, 2612, 'NOTA', 'Nota', 'A', 30, NULL, 0),"
            "       (2615, 2612, 'TERMEN', 'Termen', 'D', NULL, NULL, 0),"
            "       (2616, 2612, 'CANT', 'Cantitate', 'N', NULL, NULL, 0),"
            "       (2617, 2613, 'CULOARE', 'Culoare', 'A', 20, NULL, 0)");
    }
    void TearDown() override {
        if (App().InTransaction()) App().Rollback();
        Sterge();
        ToolsFixture::TearDown();
    }
    void Sterge() {
        tools::test::Sql(App(), "DELETE FROM cfgtables1 WHERE codcfgtable BETWEEN 2611 AND 2613;"
                                "DELETE FROM cfgtables WHERE codcfgtable BETWEEN 2611 AND 2613;"
                                "DROP TABLE IF EXISTS testext2611; DROP TABLE IF EXISTS testext2612");
    }
    // "column type" of each column of the table, in order.
    QStringList Coloane(const QString& tabela) {
        db::TQormDBSQLTable q(&App());
        q.SetSQL("SELECT a.attname || ' ' || format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                 "WHERE a.attrelid = to_regclass('" + tabela + "') AND a.attnum > 0 AND NOT a.attisdropped "
                 "ORDER BY a.attnum");
        q.Open();
        QStringList coloane;
        for (q.First(); !q.Eof(); q.Next()) coloane << q.Fields(0).AsString();
        return coloane;
    }
    bool Exista(const QString& tabela) {
        return App().ExecSQLScalar("SELECT count(to_regclass('" + tabela + "'))").toInt() == 1;
    }
};

}  // namespace

TEST_F(StructuraExtensii, TabelaLipsaSeCreeazaCuCheiaSiCampurileDeclarate) {
    tools::checkStructExtensie("TESTEXT2612", "CodComanda");
    EXPECT_EQ(Coloane("testext2612"),
              (QStringList{"codtestext2612 bigint", "codcomanda bigint", "furnizor bigint",
                           "nota character varying(30)", "termen date", "cant numeric"}));
    // Its own key numbers the rows; the link key is required.
    tools::test::Sql(App(), "INSERT INTO testext2612 (codcomanda) VALUES (7), (8)");
    EXPECT_EQ(App().ExecSQLScalar("SELECT count(DISTINCT codtestext2612) FROM testext2612").toInt(), 2);
    EXPECT_ANY_THROW(tools::test::Sql(App(), "INSERT INTO testext2612 (nota) VALUES ('x')"));

    // A field declared later is added; rows and columns already there stay as they are.
    tools::test::Sql(App(), "INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, tip, marime) "
                            "VALUES (2618, 2612, 'Zona', 'A', NULL)");
    tools::checkStructExtensie("TESTEXT2612", "CodComanda");
    EXPECT_EQ(Coloane("testext2612").last(), QStringLiteral("zona character varying"));
    EXPECT_EQ(App().ExecSQLScalar("SELECT count(*) FROM testext2612").toInt(), 2);
}

TEST_F(StructuraExtensii, TabelaExistentaPrimesteDoarCampurileLipsa) {
    tools::checkStructExtensie("TESTEXT2611", "CodMaster");
    EXPECT_EQ(Coloane("testext2611"), (QStringList{"codtestext2611 bigint", "codmaster bigint",
                                                   "vechi character varying(10)", "nou numeric(20,2)"}));
    EXPECT_EQ(App().ExecSQLScalar("SELECT vechi FROM testext2611 WHERE codmaster = 10").toString(),
              QStringLiteral("pastrat"));
}

TEST_F(StructuraExtensii, NumeleCareNuSuntIdentificatoriSuntRefuzate) {
    struct Caz {
        const char* tabela;
        const char* cheie;
        const char* campGresit;  // a catalogue field of TESTEXT2612 renamed so, or none
        const char* mesaj;
    };
    const Caz cazuri[] = {
        {"testext2612; DROP TABLE npart", "CodComanda", nullptr, "Nume de tabela extensie invalid"},
        {"", "CodComanda", nullptr, "Nume de tabela extensie invalid"},
        {"TESTEXT2612", "cod) ; DROP TABLE npart; --", nullptr, "Cheie de legatura invalida"},
        {"TESTEXT2612", "", nullptr, "Cheie de legatura invalida"},
        {"TESTEXT2612", "CodComanda", "NOTA varchar, x", "Nume de camp invalid"},
        {"TESTEXT2612", "CodComanda", "Nota\"", "Nume de camp invalid"},
    };
    for (const Caz& c : cazuri) {
        App().StartTransaction();
        if (c.campGresit)
            App().ExecSQL("UPDATE cfgtables1 SET numecamp = CAST(:N AS varchar) WHERE codcfgtable1 = 2614",
                          QVariantMap{{"N", QString::fromUtf8(c.campGresit)}});
        try {
            tools::checkStructExtensie(QString::fromUtf8(c.tabela), QString::fromUtf8(c.cheie));
            ADD_FAILURE() << c.tabela << " / " << c.cheie;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.mesaj))) << e.what();
        }
        App().Rollback();
        EXPECT_FALSE(Exista("testext2612"));
        EXPECT_TRUE(Exista("npart"));
    }
}

TEST_F(StructuraExtensii, ListaDeSesiuneSeReincarcaInSesiuneaApelantului) {
    tools::test::Sql(App(), "DELETE FROM tmp_extcfgtable; INSERT INTO tmp_extcfgtable (cod_extcfgtable, nume_tabela) "
                            "VALUES (500, 'VECHE')");
    // Inside an open transaction the rows are this session's, and go with its rollback.
    App().StartTransaction();
    tools::IncarcaTmpExtCfgTable(&App());
    EXPECT_EQ(App().ExecSQLScalar("SELECT count(*) FROM tmp_extcfgtable").toInt(), 98);
    App().Rollback();
    EXPECT_EQ(App().ExecSQLScalar("SELECT string_agg(nume_tabela, ',') FROM tmp_extcfgtable").toString(),
              QStringLiteral("VECHE"));

    // The session's hook refills it through the same routine.
    tools::InstalleazaCampuriExtensie();
    session::SessionTools().IncarcaExtCfgTable(&App());
    session::SessionTools().IncarcaExtCfgTable = nullptr;
    EXPECT_EQ(App().ExecSQLScalar("SELECT count(*) || '/' || min(cod_extcfgtable) || '/' || max(cod_extcfgtable) "
                                  "FROM tmp_extcfgtable").toString(),
              QStringLiteral("98/1/98"));
    struct Rand {
        int cod;
        const char* asteptat;  // nume_tabela|descriere|master_table|link_key|state|tip_doc
    };
    const Rand randuri[] = {
        {1, "COMANDC|Extensie \"Comanda client\"|COMANDA|CodComanda|1|18"},
        {6, "COMANDF1|Extensie \"Linii comanda furnizor|COMANDA1|CodComanda1|2|8"},
        {36, "INTR1AST|Extensie \"Linii facturi in asteptare|INTRARI1|CodIntr1|2|9"},
        {71, "NPARTDET|Extensie \"Nomenclator partener-linii\"|NPART|CodPart|3|500"},
        {98, "LPROD1EXT|Extensie \"Detalii stabilire necesar de produs\"|LANSPROD1|CODLANSPROD1|2|110"},
    };
    for (const Rand& r : randuri)
        EXPECT_EQ(App().ExecSQLScalar("SELECT concat_ws('|', nume_tabela, descriere, master_table, link_key, state, "
                                      "tip_doc) FROM tmp_extcfgtable WHERE cod_extcfgtable = " +
                                      QString::number(r.cod))
                      .toString(),
                  QString::fromUtf8(r.asteptat));
}

TEST_F(StructuraExtensii, TabeleleTipurilorDeDocumentSauToate) {
    tools::IncarcaTmpExtCfgTable(&App());
    const QString lipsa = "SELECT count(*) FROM tmp_extcfgtable WHERE to_regclass(lower(nume_tabela)) IS NULL";
    const int lipsaLaInceput = App().ExecSQLScalar(lipsa).toInt();
    ASSERT_GT(lipsaLaInceput, 2);
    ASSERT_FALSE(Exista("lprodext"));
    ASSERT_FALSE(Exista("lprod1ext"));

    App().StartTransaction();
    tools::CheckStructExtensiiLista(nullptr);
    EXPECT_EQ(App().ExecSQLScalar(lipsa).toInt(), lipsaLaInceput);
    const QStringList tipuri{"110", "x"};
    tools::CheckStructExtensiiLista(&tipuri);
    EXPECT_EQ(Coloane("lprodext"), (QStringList{"codlprodext bigint", "codlansprod bigint"}));
    EXPECT_EQ(Coloane("lprod1ext"), (QStringList{"codlprod1ext bigint", "codlansprod1 bigint"}));
    EXPECT_EQ(App().ExecSQLScalar(lipsa).toInt(), lipsaLaInceput - 2);
    tools::CheckStructExtensiiToate();
    EXPECT_EQ(App().ExecSQLScalar(lipsa).toInt(), 0);
    App().Rollback();
}

TEST_F(StructuraExtensii, ToateTabeleleCatalogului) {
    tools::IncarcaTmpExtCfgTable(&App());
    ASSERT_FALSE(Exista("comandc1"));
    // COMANDC1 is created with the built-in link key; TESTEXT2612 is missing and has no known
    // key, so it is left alone; TESTEXT2611 gets its new field.
    App().StartTransaction();
    tools::checkStructOrEmptyExtensieIniForAll(&App(), false);
    EXPECT_TRUE(App().InTransaction());
    EXPECT_EQ(Coloane("comandc1"),
              (QStringList{"codcomandc1 bigint", "codcomanda1 bigint", "culoare character varying(20)"}));
    EXPECT_FALSE(Exista("testext2612"));
    EXPECT_EQ(Coloane("testext2611").last(), QStringLiteral("nou numeric(20,2)"));
    App().Rollback();

    // Asked to, it commits the connection's transaction.
    App().StartTransaction();
    tools::checkStructOrEmptyExtensieIniForAll(&App(), true);
    EXPECT_FALSE(App().InTransaction());
    EXPECT_TRUE(Exista("comandc1"));
    tools::test::Sql(App(), "DROP TABLE comandc1");
}

TEST_F(StructuraExtensii, ApelurileSuntCronometrate) {
    QTemporaryDir home;
    const QString folder = rtl::ProgramFolder();
    rtl::SetProgramFolder(home.path());
    session::SetProcTimeContorGlobal(std::make_unique<session::TProcTimeContor>());
    const auto apeluri = [](const char* pas) {
        const auto& intrari = session::ProcTimeContorGlobal()->Intrari();
        const auto it = intrari.find(QString::fromLatin1(pas));
        return it == intrari.end() ? -1 : it->second.Apeluri;
    };
    tools::checkStructExtensie("TESTEXT2611", "CodMaster");
    EXPECT_ANY_THROW(tools::checkStructExtensie("TEST EXT", "CodMaster"));
    // The end of the whole-catalogue call is written also when it fails (a field name refused).
    tools::test::Sql(App(), "UPDATE cfgtables1 SET numecamp = 'A B' WHERE codcfgtable1 = 2612");
    EXPECT_ANY_THROW(tools::checkStructOrEmptyExtensieIniForAll(&App(), false));
    EXPECT_EQ(apeluri("checkStructExtensie"), 1);
    EXPECT_EQ(apeluri("checkStructOrEmptyExtensieIniForAll"), 1);
    session::SetProcTimeContorGlobal(nullptr);
    rtl::SetProgramFolder(folder);
}
