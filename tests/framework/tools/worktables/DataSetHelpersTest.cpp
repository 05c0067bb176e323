// Copying records between data sets of one layout, index names, and the joins of extension
// tables and alternative codes on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/worktables/DataSetHelpers.h"
#include "platform/data/MemTable.h"

using namespace qox;

TEST(DataSetHelpers, CopyFromAnIndexAndReadOnlyFields) {
    data::MemTable a, b;
    for (data::MemTable* t : {&a, &b}) {
        t->GetFieldDefs() = {{"K", data::FieldType::Integer},
                             {"X", data::FieldType::String, 10},
                             {"Y", data::FieldType::Float}};
        t->CreateDataSet();
    }
    a.AppendRecord({1, "x", 2.5});
    b.Append();
    b.FieldByName("Y").SetReadOnly(true);
    tools::CopyFieldValuesTo(a, b, 1);
    EXPECT_TRUE(b.FieldByName("K").IsNull());
    EXPECT_EQ(b.FieldByName("X").AsString(), "x");
    EXPECT_EQ(b.FieldByName("Y").AsFloat(), 2.5);
    EXPECT_FALSE(b.FieldByName("Y").ReadOnly());
    tools::CopyFieldValuesTo(a, b, 3);  // nothing past the last field
    b.Post();
    EXPECT_FALSE(b.ControlsDisabled());

    a.AddIndex("Ordine", "K");
    EXPECT_TRUE(tools::ExistaIndex(a, "Ordine"));
    EXPECT_FALSE(tools::ExistaIndex(a, "ORDINE"));
}

class ExtensionJoins : public tools::test::ToolsFixture {};

TEST_F(ExtensionJoins, PartnerKeyJoinsOnlyTablesWithColumns) {
    QString select = "SELECT P.*", joins = "FROM NPART P";
    tools::AddColoaneTabeleExtensie("PART", select, joins);
    // NPARTEXT has two columns beyond its keys; NPARTDET has none. The server names them in
    // lower case.
    EXPECT_EQ(select, "SELECT P.*, PEXT .curier AS PEXT_curier, PEXT .zona AS PEXT_zona");
    EXPECT_EQ(joins, "FROM NPART P\r\n  LEFT JOIN NPARTEXT PEXT ON PEXT.CODPART = P.CODPART");
    EXPECT_EQ(App().ExecSQLScalar("SELECT count(*) FROM (" + select + " " + joins + ") x").toInt(),
              Count(App(), "SELECT count(*) FROM npart"));

    QString s2 = "x", j2 = "y";
    tools::AddColoaneTabeleExtensie("NECUNOSCUT", s2, j2);
    EXPECT_EQ(s2 + j2, "xy");
}

TEST_F(ExtensionJoins, AlternativeCodesFollowTheConstant) {
    SetConst("EmulCodExtAlt", "0");
    EXPECT_EQ(tools::GetEmulCodExtAltJoin("O"), "");
    EXPECT_EQ(tools::GetEmulCodExtAltColumn(), "");
    SetConst("EmulCodExtAlt", "1");
    const QString join = tools::GetEmulCodExtAltJoin("O");
    EXPECT_EQ(join, " LEFT  JOIN (SELECT String_AGG(CODEXTERN, ',' )::varchar CODEXTERN_ALT, "
                    "CODOBIECT \r\n               FROM CODEXTALT GROUP BY CODOBIECT) cea ON "
                    "cea.codobiect = O.codobiect ");
    EXPECT_EQ(tools::GetEmulCodExtAltColumn(), " , cea.codextern_alt as codextern_alt ");
    EXPECT_EQ(Value(App(), "SELECT max(codextern_alt) FROM (SELECT O.CODOBIECT" +
                               tools::GetEmulCodExtAltColumn() + " FROM NARTOBJ O" + join +
                               " WHERE O.CODOBIECT = 1010) x"),
              "CAF1,CAF2");
}
