#include "framework/ui/Toolbars.h"

#include <QChildEvent>
#include <QTimer>

#include "framework/ui/FlatButton.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/NiceButton.h"

namespace qox::forms {

using namespace gui;

TQormToolbar::TQormToolbar(QWidget* owner) : TPanel(owner) {
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    resize(100, 210);
    ShowCaption = false;
    SetModernCorners(this, -2, true, AllModernCorners, true);
}

void TQormToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(isEnabled());
    }
    TPanel::changeEvent(event);
}

TQormBtnToolbar::TQormBtnToolbar(QWidget* owner) : TQormToolbar(owner) {}

void TQormBtnToolbar::SetChildAt(QAbstractButton* child, TQormButtonKind kind) {
    if (int(kind) >= 0 && int(kind) < ButtonKindCount) FButtons[size_t(kind)] = child;
}

QAbstractButton* TQormBtnToolbar::ButtonOf(TQormButtonKind kind) const {
    return int(kind) >= 0 && int(kind) < ButtonKindCount ? FButtons[size_t(kind)].data() : nullptr;
}

bool TQormBtnToolbar::GetButtonEnabled(TQormButtonKind kind) const {
    const QAbstractButton* b = ButtonOf(kind);
    return b && b->isEnabled();
}

void TQormBtnToolbar::SetButtonEnabled(TQormButtonKind kind, bool value) {
    if (QAbstractButton* b = ButtonOf(kind)) b->setEnabled(value);
}

bool TQormBtnToolbar::GetButtonVisible(TQormButtonKind kind) const {
    const QAbstractButton* b = ButtonOf(kind);
    return b && !b->isHidden();
}

void TQormBtnToolbar::SetButtonVisible(TQormButtonKind kind, bool value) {
    if (QAbstractButton* b = ButtonOf(kind)) b->setVisible(value);
}

bool TQormBtnToolbar::GetButtonIsCancel(TQormButtonKind kind) const {
    const auto* b = qobject_cast<TButton*>(ButtonOf(kind));
    return b && b->Cancel;
}

void TQormBtnToolbar::SetButtonIsCancel(TQormButtonKind kind, bool value) {
    if (auto* b = qobject_cast<TButton*>(ButtonOf(kind))) b->Cancel = value;
}

void TQormBtnToolbar::ExportButtons(TQormButtonList& list) {
    for (const auto& slot : FButtons)
        if (slot) list.Add(slot, slot->isEnabled());
}

void TQormBtnToolbar::childEvent(QChildEvent* event) {
    TQormToolbar::childEvent(event);
    QObject* child = event->child();
    if (event->added() || event->polished()) {
        // The kind is known once the button is made; a queued look keeps the slot up to date.
        QPointer<QObject> guard(child);
        QTimer::singleShot(0, this, [this, guard] {
            if (!guard || guard->parent() != this) return;
            if (auto* nice = qobject_cast<TQormNiceButton*>(guard.data())) SetChildAt(nice, nice->Kind());
            else if (auto* flat = qobject_cast<TQormButton*>(guard.data())) SetChildAt(flat, flat->Kind());
        });
    } else if (event->removed()) {
        for (auto& slot : FButtons)
            if (slot == child) slot = nullptr;
    }
}

}  // namespace qox::forms
