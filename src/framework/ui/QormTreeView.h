// `TQormTreeView`, the suite's tree view: it draws every node itself (connecting lines, a chevron
// or an image as expand button, the node's image, the text with a rounded selection mark and an
// optional in-place button over the selected node), steps through the visible nodes with the
// mouse wheel, finds text with F4 and F5, changes its colour on a right click and writes the
// keys typed in it as one action-recorder line when it loses the focus.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "platform/gui/Canvas.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormGlassButton;

enum class TExpandButtonStyle { ebsNormal, ebsBitmap, ebsBtnFace };

class TQormTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TQormTreeView(QWidget* owner = nullptr);

    int LeftMargin = 0;
    bool HasButton() const { return FButton != nullptr; }
    void SetHasButton(bool value);
    int ExpandButtonSize() const { return FExpandButtonSize; }
    void SetExpandButtonSize(int value);
    TExpandButtonStyle ExpandButtonStyle = TExpandButtonStyle::ebsNormal;
    bool ShowButtons = false;
    int Ox = 0;
    TQormGlassButton* ImplaceButton() const { return FButton; }
    QString KeysBuffer;
    // The node images (three bullets by default: with children, leaf, selected).
    QList<QImage> Images;

    std::function<void(QTreeWidgetItem* node, bool& enabled)> OnGetImplaceButtonState;
    std::function<void(QTreeWidgetItem* node, int& imageIndex)> OnGetExpandBtnImageIndex;
    gui::TNotifyEvent OnImplaceBtnClick;
    std::function<void(const gui::TRect& rect, QTreeWidgetItem* node)> OnCustomDrawExpandButton;
    std::function<void(QTreeWidgetItem* node, const gui::TRect& textRect)> AfterNodeDrawn;
    std::function<void(QTreeWidgetItem* node)> BeforeDrawText;

    // The node's connecting lines; ButtonRect gets the expand button's place.
    void DrawLines(gui::TCanvas& canvas, const gui::TRect& rect, QTreeWidgetItem* node, gui::TRect& buttonRect);
    void DrawExpandButton(gui::TCanvas& canvas, const gui::TRect& rect, QTreeWidgetItem* node);
    void DrawImage(gui::TCanvas& canvas, const gui::TRect& nodeRect, int imageIndex);
    // The node image index: 0 with children, 1 leaf, 2 selected.
    int ImageIndexOf(QTreeWidgetItem* node) const;
    // The node drawn into a picture of its row (what the tree paints).
    void DrawNode(gui::TCanvas& canvas, QTreeWidgetItem* node, const QRect& row);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int Level(QTreeWidgetItem* node) const;
    QTreeWidgetItem* NextVisible(QTreeWidgetItem* node) const;
    int FExpandButtonSize = 1;
    TQormGlassButton* FButton = nullptr;
};

}  // namespace qox::forms
