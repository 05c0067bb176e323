// The menu of a main window as a tree (`TTreeHolder`): group nodes for the menu's sections and
// leaf nodes that carry the menu's actions. Docked at the main window's left while its menu
// button is down, with the tree's state kept in "QoxMenuListe_<n>.ini" or "QoxMenuDate_<n>.ini";
// shown as a window of its own in translation mode, where the captions of the menu are edited.
#pragma once

#include <QTreeWidget>
#include <functional>

#include "framework/ui/MainWnd.h"
#include "framework/ui/TitleForm.h"

class QAction;


namespace qox::forms {

class TQormGlassButton;
class TToolTipFrm;

// The tree of the holder: no expand buttons outside translation mode, and its own drawing of the
// selected row.
class TMenuTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TMenuTree(QWidget* parent);
    // The action a node runs (none for a group node).
    static QAction* ActionOf(const QTreeWidgetItem* node);
    bool ShowLines = false;
    // Translation mode: expand buttons shown and the platform's own drawing of every row.
    bool ShowButtons = false;
    std::function<void(QTreeWidgetItem* node)> OnRun;
    std::function<void(QTreeWidgetItem* node)> OnToggle;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class TTreeHolder : public TQormTitleForm, public TMenuTreeHolder {
    Q_OBJECT
public:
    explicit TTreeHolder(QWidget* owner = nullptr);
    ~TTreeHolder() override;

    std::function<void(QTreeWidget* tree)> OnMakeTree;

    // Fills the tree and docks the tree panel and the splitter at the parent's left.
    void HookTreeHolder(QWidget* parent, bool position = false);
    // Fills the tree (with `makeTree`, else OnMakeTree) and shows the window: modal in
    // translation mode, else modeless.
    void ShowTreeHolder(const std::function<void(QTreeWidget*)>& makeTree = {});
    void MakeTree();
    void ApplyModernLook();
    // The settings file of the tree's state: "QoxMenu" + "Liste"/"Date" + "_" + module + ".ini".
    static QString TreeFileName(int module, bool lists);
    void LoadTree(int module, bool lists) override;
    void SaveTree(int module, bool lists) override;
    QWidget* Panel() override { return PMenuTree; }
    // Selects the first node that carries the action (nothing when the selected one does).
    void FindAction(QAction* action);
    // Runs a leaf's action (outside translation mode); hides the tool tip first.
    void RunNode(QTreeWidgetItem* node);
    // Collapses an expanded node with its descendants, else expands them all.
    void ToggleNode(QTreeWidgetItem* node);
    // Translation mode: the lexicon's translations into the captions; OK writes them.
    void BTradClick();
    void BOkClick();

    TMenuTree* MenuTree = nullptr;
    QWidget* PMenuTree = nullptr;
    QWidget* PTitlu = nullptr;
    QWidget* PDist = nullptr;
    QWidget* PTrad = nullptr;
    QWidget* Split = nullptr;
    QWidget* PTop = nullptr;
    QWidget* PTopX = nullptr;
    TQormGlassButton* BGenLex = nullptr;
    TQormGlassButton* BTrad = nullptr;
    TQormGlassButton* BOk = nullptr;
    TQormGlassButton* BCancel = nullptr;
    TToolTipFrm* WTXT = nullptr;
    int WScroll = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reclaim();
    QWidget* FHost = nullptr;
};

// Makes the main windows open this holder from their menu button.
void InstallTreeHolder();

}  // namespace qox::forms
