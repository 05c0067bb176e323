// `TDBTree` fills a tree view of the suite from a data set whose records carry an integer key,
// the integer key of their parent and a text: the full build shows the tree of the root that
// holds a code (siblings in the order of the sort fields), the fast build every record at once.
// The builder reads the data set through two clone cursors of its own, which follow the data
// set's opening and closing. A parent chain that loops is stopped (the records are expected to
// form trees).
#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace qox::data {
class DataSet;
class MemTable;
}

namespace qox::forms {

enum class TTVSkipDirection { tvSkipNext, tvSkipPrev };

class TDBTree {
public:
    using TOnAllocItemData = std::function<void(data::DataSet& dataSet, qint64& p, QString& newDen)>;
    using TOnReleaseItemData = std::function<void(qint64 p)>;
    using TOnGetCodParinte = std::function<void(qint64 p, int& codParinte)>;

    // Sort fields "?" stand for the parent field and the text field.
    TDBTree(data::DataSet& table, QTreeWidget& tree, const QString& codUnic, const QString& codParinte,
            const QString& simbol, const QString& sortIndexName);
    ~TDBTree();

    // The tree of the root that holds the code, the code's node selected.
    void MakeTree(int code);
    // Every record at once: top-level nodes, then moved under their parents (from OnGetCodParinte).
    void MakeTreeFast(int code);
    void SkipOneNode(TTVSkipDirection direction, int currentCode);
    void ClearTree();
    void ReleaseTreeData();
    QTreeWidgetItem* StartNode() const { return startNode_; }
    // The code a node carries (its data).
    static qint64 NodeData(const QTreeWidgetItem* node);

    QTreeWidgetItem* DefaultNode = nullptr;
    qint64 DefaultCode = 0;
    bool OnlyFirstExpand = false;
    QString fFilter;
    TOnAllocItemData OnAllocItemData;
    TOnReleaseItemData OnReleaseItemData;
    TOnGetCodParinte OnGetCodParinte;

private:
    void CheckCreateClone();
    int GetStartNodeCode(int code);
    void MakeRestOfTree(int code, QTreeWidgetItem* parent, int depth);
    QString NodeText(data::DataSet& cursor, qint64& data);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, qint64 data);

    data::DataSet& table_;
    QTreeWidget& tree_;
    QString codUnic_, codParinte_, simbol_, sortFields_;
    std::unique_ptr<data::MemTable> keyClone_;
    std::unique_ptr<data::MemTable> parentClone_;
    int currentCode_ = 0;
    QSet<int> path_;  // the codes of the branch being built
    QTreeWidgetItem* startNode_ = nullptr;
};

}  // namespace qox::forms
