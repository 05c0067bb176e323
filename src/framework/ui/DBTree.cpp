#include "framework/ui/DBTree.h"

#include <QHash>
#include <QTreeWidget>

#include "platform/data/DataSet.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

namespace qox::forms {

namespace {

const QString TextMarker = QStringLiteral("\u00AE\u00A9");
constexpr int DataRole = Qt::UserRole + 7;
constexpr int MaxDepth = 10000;

}  // namespace

TDBTree::TDBTree(data::DataSet& table, QTreeWidget& tree, const QString& codUnic, const QString& codParinte,
                 const QString& simbol, const QString& sortIndexName)
    : table_(table), tree_(tree), codUnic_(codUnic), codParinte_(codParinte), simbol_(simbol),
      sortFields_(sortIndexName == QLatin1String("?") ? codParinte + QLatin1Char(';') + simbol : sortIndexName) {
    if (table_.Active()) CheckCreateClone();
}

TDBTree::~TDBTree() {
    try {
        ReleaseTreeData();
    } catch (...) {
    }
}

qint64 TDBTree::NodeData(const QTreeWidgetItem* node) {
    return node ? node->data(0, DataRole).toLongLong() : 0;
}

void TDBTree::CheckCreateClone() {
    keyClone_ = data::MemTable::CloneOf(table_, true);
    keyClone_->AddIndex(codUnic_, codUnic_);
    keyClone_->SetIndexName(codUnic_);
    parentClone_ = data::MemTable::CloneOf(table_, true);
    parentClone_->AddIndex(QStringLiteral("CPS"), sortFields_);
    parentClone_->SetIndexName(QStringLiteral("CPS"));
}

QString TDBTree::NodeText(data::DataSet& cursor, qint64& data) {
    QString text = TextMarker;
    data = 0;
    if (OnAllocItemData) OnAllocItemData(cursor, data, text);
    if (text == TextMarker) text = cursor.FieldByName(simbol_).AsString();
    return text;
}

QTreeWidgetItem* TDBTree::AddNode(QTreeWidgetItem* parent, const QString& text, qint64 data) {
    auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(&tree_, QStringList{text});
    node->setData(0, DataRole, data);
    return node;
}

void TDBTree::ClearTree() {
    ReleaseTreeData();
    tree_.clear();
    DefaultNode = nullptr;
    startNode_ = nullptr;
}

void TDBTree::ReleaseTreeData() {
    if (!OnReleaseItemData) return;
    QTreeWidgetItemIterator it(&tree_);
    for (; *it; ++it) OnReleaseItemData(NodeData(*it));
}

int TDBTree::GetStartNodeCode(int code) {
    QSet<int> seen;
    for (;;) {
        if (seen.contains(code)) return code;  // a loop of parents: stop at the code met twice
        seen.insert(code);
        if (!keyClone_->Locate(codUnic_, code)) return code;
        const int parent = keyClone_->FieldByName(codParinte_).AsInteger();
        if (parent != 0) {
            code = parent;
            continue;
        }
        qint64 data = 0;
        const QString text = NodeText(*keyClone_, data);
        startNode_ = AddNode(nullptr, text, data);
        if (code == currentCode_) tree_.setCurrentItem(startNode_);
        return code;
    }
}

void TDBTree::MakeRestOfTree(int code, QTreeWidgetItem* parent, int depth) {
    if (depth > MaxDepth || path_.contains(code)) return;
    path_.insert(code);
    data::MemTable& cursor = *parentClone_;
    const QString filter = codParinte_ + QStringLiteral(" = ") + QString::number(code);
    cursor.SetFilter(filter);
    if (!cursor.Filtered()) cursor.SetFiltered(true);
    cursor.First();
    while (!cursor.Eof()) {
        const auto bookmark = cursor.GetBookmark();
        qint64 data = 0;
        const QString text = NodeText(cursor, data);
        const int key = cursor.FieldByName(codUnic_).AsInteger();
        QTreeWidgetItem* node = AddNode(parent, text, data);
        if (key == currentCode_) tree_.setCurrentItem(node);
        if (key == DefaultCode) DefaultNode = node;
        MakeRestOfTree(key, node, depth + 1);
        cursor.SetFilter(filter);
        cursor.GotoBookmark(bookmark);
        cursor.Next();
    }
    path_.remove(code);
}

void TDBTree::MakeTree(int code) {
    ClearTree();
    currentCode_ = code;
    if (!keyClone_) CheckCreateClone();
    const int start = GetStartNodeCode(code);
    MakeRestOfTree(start, startNode_, 0);
    tree_.expandAll();
}

void TDBTree::MakeTreeFast(int code) {
    ClearTree();
    if (!parentClone_) CheckCreateClone();
    QHash<int, QTreeWidgetItem*> nodes;
    tree_.setUpdatesEnabled(false);
    try {
        data::MemTable& cursor = *parentClone_;
        cursor.SetFiltered(false);
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            if (!fFilter.isEmpty() && cursor.FieldByName(fFilter).AsInteger() != 0) continue;
            qint64 data = 0;
            const QString text = NodeText(cursor, data);
            const int key = cursor.FieldByName(codUnic_).AsInteger();
            if (nodes.contains(key)) throw Error(QStringLiteral("Duplicates not allowed"));
            nodes.insert(key, AddNode(nullptr, text, data));
        }
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            QTreeWidgetItem* node = nodes.value(cursor.FieldByName(codUnic_).AsInteger());
            if (!node) continue;
            int parent = 0;
            if (OnGetCodParinte && NodeData(node) != 0) OnGetCodParinte(NodeData(node), parent);
            QTreeWidgetItem* parentNode = parent > 0 ? nodes.value(parent) : nullptr;
            if (!parentNode || parentNode == node) continue;
            bool loops = false;
            for (QTreeWidgetItem* p = parentNode; p; p = p->parent()) loops = loops || p == node;
            if (loops) continue;
            QTreeWidgetItem* taken = node->parent() ? node->parent()->takeChild(node->parent()->indexOfChild(node))
                                                    : tree_.takeTopLevelItem(tree_.indexOfTopLevelItem(node));
            parentNode->addChild(taken);
        }
        startNode_ = nodes.value(code);
    } catch (...) {
        tree_.setUpdatesEnabled(true);
        throw;
    }
    tree_.setUpdatesEnabled(true);
    if (tree_.topLevelItemCount() > 0) {
        tree_.collapseAll();
        if (OnlyFirstExpand)
            tree_.topLevelItem(0)->setExpanded(true);
        else
            tree_.expandAll();
        if (startNode_) {
            tree_.scrollToItem(startNode_, QAbstractItemView::PositionAtTop);
            tree_.setCurrentItem(startNode_);
        }
    }
}

void TDBTree::SkipOneNode(TTVSkipDirection direction, int currentCode) {
    QTreeWidgetItem* selected = tree_.currentItem();
    QTreeWidgetItem* next = nullptr;
    if (selected) {
        QTreeWidgetItemIterator it(selected);
        if (direction == TTVSkipDirection::tvSkipNext) {
            ++it;
            next = *it;
        } else {
            --it;
            next = *it;
        }
    }
    if (next)
        tree_.setCurrentItem(next);
    else
        MakeTree(currentCode);
}

}  // namespace qox::forms
