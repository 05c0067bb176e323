// Document queries on the demo company: orders of a sales document (through its delivery notes
// for an invoice of kind 26), mass and volume, other users' stock locks, delivery packages,
// launches, work teams and list names.
#include "Vederi.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/QoLogClass.h"
#include "framework/tools/queries/InterogariDocumente.h"
#include "platform/data/MemTable.h"

using namespace qox;

namespace {

class Documente : public tools::test::ToolsFixture {};

}  // namespace

TEST_F(Documente, ComenzileUneiIesiri) {
    // Order 2570 (line 25701) is delivered by the delivery note 2570 (line 25701); invoice 2571
    // (line 25711) of kind 26 is made from that note's line.
    tools::test::Sql(App(),
        "INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, nri) VALUES "
        "(2570, 8, 'CMD', '17', '2024-03-01', 'AWB1'); "
        "INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES "
        "(25701, 2570, 1011, 4), (25702, 2570, 1012, 2); "
        "INSERT INTO iesiri (codies, tipdoc, datadoc) VALUES (2570, 19, '2024-03-02'), "
        "(2571, 26, '2024-03-03'); "
        "INSERT INTO iesiri1 (codies1, codies, codobiect, cant, tiplinie) VALUES "
        "(25701, 2570, 1011, 4, '='), (25702, 2570, 1012, 2, '='), (25703, 2570, 1010, 1, 'S'), "
        "(25711, 2571, 1011, 4, '='); "
        "INSERT INTO ieslink (codieslink, codies1, codliniecomanda, codlinieaviz) VALUES "
        "(25701, 25701, 25701, NULL), (25711, 25711, NULL, 25701); "
        "UPDATE nartobj SET masa = 0.5, volum = 0.002 WHERE codobiect = 1011; "
        "UPDATE nartobj SET masa = 1.25, volum = NULL WHERE codobiect = 1012");
    for (auto [tip, cod, gasit] : {std::tuple{19, 2570, true}, {26, 2571, true}, {19, 2571, false}}) {
        db::TQormDBSQLTable q;
        EXPECT_EQ(tools::GetComenziDinIesire(tip, cod, q), gasit) << tip << " " << cod;
        EXPECT_TRUE(q.Active());
        if (gasit) {
            EXPECT_EQ(q.FieldByName("NRDOC").AsString(), QStringLiteral("17"));
            EXPECT_EQ(q.FieldByName("NRI").AsString(), QStringLiteral("AWB1"));
        }
    }
    double masa = -1, volum = -1;
    tools::GetMasaVolumIesire(2570, masa, volum);  // the service line does not count
    EXPECT_DOUBLE_EQ(masa, 4 * 0.5 + 2 * 1.25);
    EXPECT_DOUBLE_EQ(volum, 4 * 0.002);
    tools::GetMasaVolumComanda(2570, masa, volum);
    EXPECT_DOUBLE_EQ(masa, 4 * 0.5 + 2 * 1.25);
    EXPECT_DOUBLE_EQ(volum, 4 * 0.002);
    tools::GetMasaVolumComanda(999, masa, volum);
    EXPECT_DOUBLE_EQ(masa, 0);
    EXPECT_DOUBLE_EQ(volum, 0);
}

TEST_F(Documente, StocBlocatDeAltUtilizator) {
    App().ExecSQL("DELETE FROM stoclock");
    data::MemTable linii;
    linii.GetFieldDefs() = {{"CODNIRSTOC", data::FieldType::LargeInt}};
    linii.CreateDataSet();
    linii.AppendRecord({250});
    linii.AppendRecord({0});
    tools::test::Sql(App(), "INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES "
                            "(250, 0, 1, 1), (0, 0, 1, 2)");
    EXPECT_FALSE(tools::ExistaStocBlocat(linii));  // its own lock and lot 0 do not count
    tools::test::Sql(App(), "INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (250, 0, 1, 2)");
    EXPECT_TRUE(tools::ExistaStocBlocat(linii));
    App().ExecSQL("DELETE FROM stoclock");
}

TEST_F(Documente, PachetLansareFormatieSiListe) {
    tools::test::Sql(App(),
        "INSERT INTO doccarnete (codcarnet, serie) VALUES (1, 'PK'); "
        "INSERT INTO pachete (codpachete, nrdoc, carnetdoc, gestiune, tiplivrare) VALUES (1, '0042', 1, 1, 2); "
        "INSERT INTO pachete1 (codpachete1, codpachete, tipdoc, coddoc) VALUES (1, 1, 19, 2570); "
        "INSERT INTO lansare (codlansare, codcmd1) VALUES (1, 25701); "
        "INSERT INTO formatii (codformatie, codgest) VALUES (3, 1); "
        "UPDATE ngest SET codgestionar = 1 WHERE codgest = 1");
    QString nr = "x", serie = "y";
    EXPECT_TRUE(tools::GetPachetDocument(19, 2570, nr, serie, 2));
    EXPECT_EQ(nr, QStringLiteral("0042"));
    EXPECT_EQ(serie, QStringLiteral("PK"));
    nr = "x";
    EXPECT_FALSE(tools::GetPachetDocument(19, 2570, nr, serie, 1));  // another delivery kind
    EXPECT_EQ(nr, QStringLiteral("x"));

    EXPECT_TRUE(tools::ExistaLansareLinieComanda(25701));
    EXPECT_FALSE(tools::ExistaLansareLinieComanda(25702));
    EXPECT_TRUE(tools::FormatieInGestiune(3, 1));
    EXPECT_FALSE(tools::FormatieInGestiune(3, 2));
    EXPECT_TRUE(tools::FormatieInGestiune(0, 2));

    tools::test::Sql(App(), "INSERT INTO qormadmin.lists (codlists, listid, listver, codset, name) "
                            "VALUES (2570, 2570, 1, 7, 'Stocuri d''azi')");
    const qint64 set = session::CodSetListe;
    session::CodSetListe = 7;
    EXPECT_TRUE(tools::ExistaListaInSet("  Stocuri d'azi "));
    session::CodSetListe = 8;
    EXPECT_FALSE(tools::ExistaListaInSet("Stocuri d'azi"));
    session::CodSetListe = set;
}
