#include "framework/ui/QormTreeView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ButtonPlates.h"
#include "framework/ui/FindText.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TouchButton.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

TQormTreeView::TQormTreeView(QWidget* owner) : QTreeWidget(owner) {
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(false);
    setIndentation(19);
    Images = ImageSource().AnimatedGetImage(TQormAnimatedKindType::animBuline);
    SetModernCorners(this, -1, false, AllModernCorners, true);
    connect(this, &QTreeWidget::itemExpanded, this, [this] {
        if (horizontalScrollBar()->value() == 0) {
            Ox = 0;
            viewport()->update();
        }
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] {
        if (FButton) FButton->hide();
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { viewport()->update(); });
}

void TQormTreeView::SetHasButton(bool value) {
    if (value == HasButton()) return;
    if (!value) {
        delete FButton;
        FButton = nullptr;
        return;
    }
    FButton = new TQormGlassButton(viewport());
    FButton->setObjectName(objectName() + QStringLiteral("_Btn"));
    FButton->resize(15, 15);
    FButton->hide();
    FButton->ChangeBulina(1);
    FButton->OnClick = [this](QObject* sender) {
        if (OnImplaceBtnClick) OnImplaceBtnClick(sender);
    };
}

void TQormTreeView::SetExpandButtonSize(int value) {
    if (value == FExpandButtonSize) return;
    FExpandButtonSize = value;
    viewport()->update();
}

int TQormTreeView::Level(QTreeWidgetItem* node) const {
    int level = 0;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++level;
    return level;
}

QTreeWidgetItem* TQormTreeView::NextVisible(QTreeWidgetItem* node) const {
    return itemBelow(node);
}

int TQormTreeView::ImageIndexOf(QTreeWidgetItem* node) const {
    if (node == currentItem()) return 2;
    return node->childCount() > 0 ? 0 : 1;
}

void TQormTreeView::DrawLines(TCanvas& canvas, const TRect& rect, QTreeWidgetItem* node, TRect& buttonRect) {
    buttonRect = TRect();
    const int indent = indentation();
    int x = rect.Left + indent / 2 + 5;
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    canvas.Pen.Color = MixColor(ColorOf(this), FontColorOf(this), 28);
    canvas.MoveTo(x, y);
    canvas.LineTo(rect.Left + indent + FExpandButtonSize, y);
    canvas.MoveTo(x, y);
    canvas.LineTo(x, rect.Top - 1);
    QTreeWidgetItem* next = NextVisible(node);
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    const int siblings = parent ? parent->childCount() : topLevelItemCount();
    if ((next && Level(next) == Level(node)) || index + 1 < siblings) {
        canvas.MoveTo(x, y);
        canvas.LineTo(x, rect.Bottom + 1);
    }
    if (node->childCount() > 0) {
        const int s = FExpandButtonSize;
        canvas.MoveTo(x - s + 2, y);
        canvas.LineTo(x + s - 2, y);
        if (!node->isExpanded()) {
            canvas.MoveTo(x, y - s + 2);
            canvas.LineTo(x, y + s - 2);
        }
        buttonRect = TRect(x - s, y - s, x + s, y + s);
    }
    for (QTreeWidgetItem* a = node->parent(); a; a = a->parent()) {
        x -= indent;
        QTreeWidgetItem* ap = a->parent();
        const int ai = ap ? ap->indexOfChild(a) : indexOfTopLevelItem(a);
        const int as = ap ? ap->childCount() : topLevelItemCount();
        if (ai + 1 < as) {
            canvas.MoveTo(x, rect.Top);
            canvas.LineTo(x, rect.Bottom);
        }
    }
}

void TQormTreeView::DrawExpandButton(TCanvas& canvas, const TRect& rect, QTreeWidgetItem* node) {
    if (OnCustomDrawExpandButton) {
        OnCustomDrawExpandButton(rect, node);
        return;
    }
    if (ExpandButtonStyle == TExpandButtonStyle::ebsBitmap) {
        int index = 0;
        if (OnGetExpandBtnImageIndex) OnGetExpandBtnImageIndex(node, index);
        if (index >= 0 && index < Images.size()) {
            const QImage& image = Images[index];
            canvas.Draw(rect.Left + (rect.Width() - image.width()) / 2, rect.Top + (rect.Height() - image.width()) / 2,
                        image);
        }
        return;
    }
    DrawModernChevron(canvas, rect, MixColor(ColorOf(this), FontColorOf(this), 60), ColorOf(this),
                      node->isExpanded() ? 1 : 0, 1.5);
}

void TQormTreeView::DrawImage(TCanvas& canvas, const TRect& nodeRect, int imageIndex) {
    if (imageIndex < 0 || imageIndex >= Images.size()) return;
    const QImage& image = Images[imageIndex];
    canvas.Draw(nodeRect.Left, nodeRect.Top + nodeRect.Height() / 2 - image.height() / 2, image);
}

void TQormTreeView::DrawNode(TCanvas& canvas, QTreeWidgetItem* node, const QRect& row) {
    TRect r = TRect::From(row);
    r.Left = r.Left - Ox + LeftMargin + Level(node) * indentation();
    TRect buttonRect;
    DrawLines(canvas, r, node, buttonRect);
    int x = r.Left + FExpandButtonSize + indentation();
    TRect imageRect = r;
    imageRect.Left = x;
    DrawImage(canvas, imageRect, ImageIndexOf(node));
    const int imageWidth = Images.isEmpty() ? 0 : Images.first().width();
    x += imageWidth;
    canvas.Font = TFont::From(font(), FontColorOf(this));
    const QString text = node->text(0);
    const int textWidth = canvas.TextWidth(text);
    const bool selected = node == currentItem();
    if (selected && FButton) {
        SetBounds(FButton, x - 2, r.Top, textWidth + 15, r.Height());
        FButton->SetCaption(text);
        bool enabled = true;
        if (OnGetImplaceButtonState) OnGetImplaceButtonState(node, enabled);
        FButton->setEnabled(enabled);
        FButton->show();
        FButton->update();
    }
    if (BeforeDrawText) BeforeDrawText(node);
    if (selected) {
        const TColor mark = ColorToRGB(clHighlight);
        DrawSmoothRoundRect(canvas, TRect(x - 3, r.Top, x + textWidth + 4, r.Bottom), mark, ColorOf(this), 5, true, 1);
        canvas.Font.Color = ColorToRGB(clHighlightText);
        DrawImage(canvas, TRect(x - imageWidth, r.Top, x, r.Bottom), ImageIndexOf(node));
    }
    canvas.Brush.Clear = true;
    canvas.TextOut(x, r.Top, text);
    if (AfterNodeDrawn) AfterNodeDrawn(node, TRect(x, r.Top, x + textWidth, r.Top + canvas.TextHeight(text)));
    if (node->childCount() > 0 && ShowButtons) DrawExpandButton(canvas, buttonRect, node);
}

void TQormTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeWidgetItem* node = itemFromIndex(index);
    if (!node) return;
    TCanvas canvas(*painter);
    canvas.Brush.Color = ColorOf(this);
    canvas.FillRect(TRect::From(option.rect));
    const_cast<TQormTreeView*>(this)->DrawNode(canvas, node, option.rect);
}

void TQormTreeView::wheelEvent(QWheelEvent* event) {
    QTreeWidgetItem* selected = currentItem();
    if (!selected) return;
    QTreeWidgetItem* next = event->angleDelta().y() < 0 ? itemBelow(selected) : itemAbove(selected);
    if (next) setCurrentItem(next);
    event->accept();
}

void TQormTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && SelectColorHook()) {
        const TColor chosen = SelectColorHook()(ColorOf(this));
        if (chosen != ColorOf(this)) {
            SetColor(this, chosen);
            viewport()->update();
        }
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TQormTreeView::keyPressEvent(QKeyEvent* event) {
    if (isVisible() && !FormDesignActive) {
        WizKeyText(event->key(), event->modifiers(), KeysBuffer);
        if (!event->text().isEmpty()) WizCharText(event->text().at(0), event->modifiers(), KeysBuffer);
    }
    if (event->key() == Qt::Key_F4) {
        TFrmFindText::ExecuteTree(parentWidget(), this, QString());
        return;
    }
    if (event->key() == Qt::Key_F5) {
        TFrmFindText::FindTreeNext(parentWidget(), this);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TQormTreeView::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    if (KeysBuffer.isEmpty()) return;
    if (ActionRecorder.On && !GetWizFormName(this).isEmpty())
        AddScriptLine(GetWizExecuteForm(this) + objectName() + QStringLiteral("', '") + KeysBuffer +
                      QStringLiteral("', '") + CleanRecordedText(toolTip()) + QStringLiteral("');"));
    KeysBuffer.clear();
}

void TQormTreeView::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        SetFontColor(this, isEnabled() ? clBlack : TColor(0x808080));
        viewport()->update();
    }
}

void TQormTreeView::scrollContentsBy(int dx, int dy) {
    if (dy != 0 && FButton) FButton->hide();
    QTreeWidget::scrollContentsBy(dx, dy);
    if (dx != 0) {
        Ox = horizontalScrollBar()->value();
        viewport()->update();
    }
}

}  // namespace qox::forms
