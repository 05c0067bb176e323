// The extension fields: the texts built for screens, the built-in list, and the catalogue of an
// extension table of the test's own on the demo company.
#include "Vederi.h"
#include "framework/tools/extensions/CampuriExtensie.h"

using namespace qox;

TEST(CampuriExtensieTexte, Joinuri) {
    QString joinuri = "J";
    tools::BuildJoinExtensii({"A", "PART", "GEST"}, {"0", "2", "7"}, joinuri);
    EXPECT_EQ(joinuri, QStringLiteral("J LEFT OUTER JOIN VNPART X1 ON X1.CODPART = X.PART\r"
                                      " LEFT OUTER JOIN NGEST X2 ON X2.CODGEST = X.GEST\r"));
}

TEST(CampuriExtensieTexte, CsvSiNull) {
    const std::pair<const char*, int> cazuri[] = {{",a,,b,", 3}, {",a", 1}, {"", 0}, {",", 0}, {"a,b", 2}};
    for (const auto& [text, n] : cazuri) EXPECT_EQ(tools::CountCsvItems(text), n) << text;
    EXPECT_EQ(tools::NullList(2), QStringLiteral(", null, null"));
    EXPECT_EQ(tools::NullList(0), QString());
}

TEST(CampuriExtensieTexte, ListaTabelelor) {
    EXPECT_STREQ(tools::TabeleExtensie[0].numeTabela, "COMANDC");
    EXPECT_STREQ(tools::TabeleExtensie[5].descriere, "Extensie \"Linii comanda furnizor");
    EXPECT_EQ(tools::TabeleExtensie[34].tip, 101);
    EXPECT_EQ(tools::TabeleExtensie[34].tipDoc, 9);
    EXPECT_STREQ(tools::TabeleExtensie[97].numeTabela, "LPROD1EXT");
    EXPECT_EQ(tools::TabeleExtensie[70].state, 3);
}

namespace {

class CampuriExtensie : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Sterge();
        tools::test::Sql(App(),
            "CREATE TABLE testext2601 (cod bigint, codmaster bigint, furnizor bigint, nota varchar(20), "
            "liber integer, temporar integer);"
            "INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (2601, 'TestExt2601');"
            "INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, nomlink, lookupdisplay, tmp) "
            "VALUES (2601, 2601, 'FURNIZOR', 'Furnizor', 'N', 2, 'DEN_PART', 0),"
            "       (2602, 2601, 'Nota', 'Nota', 'A', 0, NULL, 0),"
            "       (2603, 2601, 'TEMPORAR', 'Temp', 'N', 0, NULL, 1)");
    }
    void TearDown() override {
        Sterge();
        ToolsFixture::TearDown();
    }
    void Sterge() {
        tools::test::Sql(App(), "DELETE FROM cfgtables1 WHERE codcfgtable = 2601; DELETE FROM cfgtables WHERE "
                                "codcfgtable = 2601; DROP TABLE IF EXISTS testext2601");
    }
};

}  // namespace

TEST_F(CampuriExtensie, ColoaneCuCastulDialectului) {
    QString e;
    tools::BuildColoaneExtensii(e, "X3", "DENSEDIU;ADRESA", 5);
    EXPECT_EQ(e, QStringLiteral("(X3.OBS||';'||GETADRESA(X3.SECTOR,X3.STRADA,X3.NR1,X3.NR2,X3.BLOC,X3.SCARA,"
                                "X3.ETAJ,X3.APART,X3.CODPOSTAL) ) ::varchar"));
    tools::BuildColoaneExtensii(e, "X0", "denobiect", 1);
    EXPECT_EQ(e, QStringLiteral("X0.DENUMIRE"));
    tools::BuildColoaneExtensii(e, "X1", "DEN_GEST;CODGEST", 7);
    EXPECT_EQ(e, QStringLiteral("(X1.DEN_GEST||';'||X1.CODGEST ) ::varchar"));

}

TEST_F(CampuriExtensie, CatalogulTabelei) {
    EXPECT_TRUE(tools::AreCampuriExtensie("testext2601"));
    EXPECT_FALSE(tools::AreCampuriExtensie("NPARTEXT2601"));

    // From the third column: a column without a catalogue row is left out, and so is a temporary
    // field unless asked for.
    QStringList campuri, tipuri, afisari;
    tools::GetCampuriExtensie("TESTEXT2601", 2, campuri, &tipuri, afisari, false);
    EXPECT_EQ(campuri, (QStringList{"furnizor", "nota"}));
    EXPECT_EQ(tipuri, (QStringList{"2", "0"}));
    EXPECT_EQ(afisari, (QStringList{"DEN_PART", " "}));
    afisari.clear();
    tools::GetCampuriExtensie("TESTEXT2601", 2, campuri, &tipuri, afisari, true);
    EXPECT_EQ(campuri, (QStringList{"furnizor", "nota", "temporar"}));
    tools::GetCampuriExtensie("TESTEXT2601", 2, campuri, nullptr, afisari, false);
    EXPECT_EQ(campuri, (QStringList{"furnizor", "nota", "liber", "temporar"}));

    EXPECT_EQ(tools::GetValoareLookupExtensie("testext2601", "furnizor", "100"),
              QStringLiteral("REPREZENTANT FISCAL SRL"));
    EXPECT_EQ(tools::GetValoareLookupExtensie("testext2601", "nota", "abc"), QStringLiteral("abc"));
    EXPECT_EQ(tools::GetValoareLookupExtensie("testext2601", "furnizor", "1; DROP TABLE x"),
              QStringLiteral("1; DROP TABLE x"));
}
