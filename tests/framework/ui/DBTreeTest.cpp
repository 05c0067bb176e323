#include "framework/ui/DBTree.h"

#include <gtest/gtest.h>
#include <QTreeWidget>

#include "platform/data/MemTable.h"

using namespace qox::forms;
using qox::data::FieldType;
using qox::data::MemTable;

namespace {

// Classes of partners: (code, parent, name).
void Fill(MemTable& t, const std::vector<std::tuple<int, int, QString>>& rows) {
    t.GetFieldDefs() = {{"COD", FieldType::Integer}, {"PARINTE", FieldType::Integer}, {"DEN", FieldType::String, 30}};
    t.CreateDataSet();
    for (const auto& [cod, parinte, den] : rows) t.AppendRecord({cod, parinte, den});
}

QStringList Shape(QTreeWidget& tree) {
    QStringList lines;
    QTreeWidgetItemIterator it(&tree);
    for (; *it; ++it) {
        int level = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++level;
        lines << QString(level * 2, ' ') + (*it)->text(0);
    }
    return lines;
}

}  // namespace

TEST(DataTree, TheFullBuildShowsTheRootThatHoldsTheCode) {
    MemTable t;
    Fill(t, {{1, 0, "Clienti"}, {2, 1, "Mari"}, {3, 1, "Mici"}, {4, 2, "Export"}, {5, 0, "Furnizori"}, {6, 5, "Locali"}});
    QTreeWidget tree;
    TDBTree builder(t, tree, "COD", "PARINTE", "DEN", "?");
    builder.MakeTree(4);
    EXPECT_EQ(Shape(tree), QStringList({"Clienti", "  Mari", "    Export", "  Mici"}));
    EXPECT_EQ(tree.currentItem()->text(0), "Export");
    builder.SkipOneNode(TTVSkipDirection::tvSkipNext, 4);
    EXPECT_EQ(tree.currentItem()->text(0), "Mici");
    builder.SkipOneNode(TTVSkipDirection::tvSkipNext, 4);
    EXPECT_EQ(tree.currentItem()->text(0), "Export");  // past the last: built again on the code
}

TEST(DataTree, AMissingParentGivesItsChildrenAtTheTopAndTheMarkerKeepsTheField) {
    MemTable t;
    Fill(t, {{1, -1, "Alege:"}, {2, 1, "B"}, {3, 1, "A"}, {4, 9, "Orfan"}});
    QTreeWidget tree;
    TDBTree builder(t, tree, "COD", "PARINTE", "DEN", "?");
    builder.OnAllocItemData = [](qox::data::DataSet& d, qint64& p, QString& text) {
        p = d.FieldByName("COD").AsInteger();
        if (p == 3) text = "A (3)";
    };
    builder.MakeTree(2);
    EXPECT_EQ(Shape(tree), QStringList({"Alege:", "  A (3)", "  B"}));
    EXPECT_EQ(TDBTree::NodeData(tree.currentItem()), 2);
    builder.MakeTree(4);
    EXPECT_EQ(Shape(tree), QStringList({"Orfan"}));
}

TEST(DataTree, TheFastBuildMovesNodesUnderTheParentsItIsTold) {
    MemTable t;
    Fill(t, {{1, 0, "Radacina"}, {2, 1, "Copil"}, {3, 2, "Nepot"}, {4, 0, "Alta"}});
    QTreeWidget tree;
    TDBTree builder(t, tree, "COD", "PARINTE", "DEN", "?");
    builder.OnAllocItemData = [](qox::data::DataSet& d, qint64& p, QString&) { p = d.FieldByName("COD").AsInteger(); };
    const QHash<int, int> parents{{2, 1}, {3, 2}};
    builder.OnGetCodParinte = [&](qint64 p, int& parent) { parent = parents.value(int(p)); };
    builder.MakeTreeFast(3);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.currentItem()->text(0), "Nepot");
    EXPECT_EQ(tree.currentItem()->parent()->text(0), "Copil");
}
