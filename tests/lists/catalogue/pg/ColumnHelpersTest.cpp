// The column helpers on the real server: the packaging-unit columns as the company constant
// and the windows flag decide, and the depth of the item class tree.
#include "CatalogueFixture.h"

#include "lists/catalogue/ColumnHelpers.h"

namespace qox::lists::catalogue {
namespace {

using ColumnHelpersTest = CatalogueTest;

std::vector<std::string> Captions(TQormLista& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Fields().Count(); ++i) {
        const auto& f = list.Fields().Items(i);
        out.push_back(f.Name.toStdString() + " " + f.DisplayName.toStdString() + " " +
                      std::to_string(f.FieldLen) + " " + std::to_string(f.ColumnType.Bits()));
    }
    return out;
}

TEST_F(ColumnHelpersTest, PackagingUnitColumnsFollowTheConstantOnlyWithWindows) {
    const std::vector<std::string> stock = {
        "DUMA1 UM ambalare 1 50 1", "DUMA2 UM ambalare 2 50 1", "DUMA3 UM ambalare 3 50 1",
        "CUMA1 Stoc UM ambalare 1 0 1", "CUMA2 Stoc UM ambalare 2 0 1",
        "CUMA3 Stoc UM ambalare 3 0 1", "CUMAC Stoc CUTII 0 1", "CUMAP Stoc PALETI 0 1"};
    auto run = [&](bool interactive, const char* prefix) {
        db::IsInteractive = interactive;
        TQormLista list(TQormLista::Offline{}, 48, 0, conn.get());
        list.AddParam("VECHI", "1");
        AddPackagingUnitColumns(list, prefix);
        db::IsInteractive = false;
        if (!Captions(list).empty()) EXPECT_TRUE(list.ParmNames.isEmpty());  // ClearParams ran
        return Captions(list);
    };
    // The constant is not set: unattended the columns come anyway, with windows none.
    EXPECT_EQ(run(false, "Stoc "), stock);
    EXPECT_TRUE(run(true, "Stoc ").empty());

    conn->ExecuteDirect(
        "INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES "
        "(3530, 1, 'ListareUMAmbRapVanz', 'UM ambalare in rapoarte', 0); "
        "INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES "
        "(3530, 3530, 0, 2024, 1); "
        "INSERT INTO constval (codconstluna, valoare) VALUES (3530, '1')");
    EXPECT_EQ(run(true, "Stoc "), stock);
    EXPECT_EQ(run(true, "Cant.")[6], "CUMAC Cant.CUTII 0 1");
    conn->ExecuteDirect("UPDATE constval SET valoare = 'DA' WHERE codconstluna = 3530");
    EXPECT_TRUE(run(true, "Stoc ").empty());  // a text that is no number reads as 0
    conn->ExecuteDirect("DELETE FROM constval WHERE codconstluna = 3530; "
                        "DELETE FROM constluna WHERE codconstluna = 3530; "
                        "DELETE FROM const1 WHERE codconst1 = 3530");
}

TEST_F(ColumnHelpersTest, TheClassTreeDepthIsItsDeepestLevel) {
    EXPECT_EQ(MaxNivelClaseArticole(*conn), 1);  // the demo classes stand at the top
    conn->ExecuteDirect("INSERT INTO nclasea (codclasea, den_clasea, codparinte, nivel) VALUES "
                        "(3531, 'CIOCOLATA', 1, 2), (3532, 'CIOCOLATA AMARUIE', 3531, 3)");
    EXPECT_EQ(MaxNivelClaseArticole(*conn), 3);
    conn->ExecuteDirect("DELETE FROM nclasea WHERE codclasea IN (3531, 3532)");
}

}  // namespace
}  // namespace qox::lists::catalogue
