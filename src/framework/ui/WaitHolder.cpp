#include "framework/ui/WaitHolder.h"

#include <QPointer>

#include "framework/ui/Globals.h"
#include "framework/ui/NamedColors.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

namespace {
QPointer<TWaitHolder>& Holder() {
    static QPointer<TWaitHolder> holder;
    return holder;
}
}  // namespace

TWaitHolder::TWaitHolder(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("WaitHolder"));
    BorderStyle = TBorderStyle::bsSizeable;
    SetColor(7886625);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    SetAlphaBlendValue(150);
    DynamicWidth = true;
    setMinimumSize(8, 8);
    setMaximumSize(832, 832);
    TitleBar()->resize(TitleBar()->width(), 0);
    TitleBar()->hide();
    resize(236 + 2, 38 + 2);
    PTitlu = new TQormTitleMovePanel(this);
    PTitlu->setObjectName(QStringLiteral("PTitlu"));
    PTitlu->BevelOuter = TBevelCut::bvNone;
    PTitlu->ShowCaption = false;
    PTitlu->SetColor(7886625);
    PTitlu->resize(7, height());
    SetAlign(PTitlu, TAlign::alLeft);
    PTitlu->OnDblClick = [this](QObject*) { PTitluDblClick(); };
    PDepozit = new TPanel(this);
    PDepozit->setObjectName(QStringLiteral("PDepozit"));
    PDepozit->ShowCaption = false;
    PDepozit->SetColor(cl3);
    PDepozit->setMinimumSize(8, 8);
    SetAlign(PDepozit, TAlign::alClient);
}

void TWaitHolder::SetAlphaBlendValue(int value) {
    alpha_ = value;
    setWindowOpacity(std::clamp(value, 0, 255) / 255.0);
}

QList<QWidget*> TWaitHolder::Docked() const {
    QList<QWidget*> list;
    for (QObject* child : PDepozit->children())
        if (auto* w = qobject_cast<QWidget*>(child)) list << w;
    return list;
}

void TWaitHolder::PTitluDblClick() {
    SetAlphaBlendValue(std::max((alpha_ + 50) % 255, 50));
}

void TWaitHolder::Arrange() {
    const QList<QWidget*> docked = Docked();
    if (docked.isEmpty()) return;
    TAlign target;
    if (width() > height()) {
        if (AlignOf(docked.first()) == TAlign::alTop) {
            PTitlu->resize(12, PTitlu->height());
            SetAlign(PTitlu, TAlign::alLeft);
            for (QWidget* w : docked) SetAlign(w, TAlign::alLeft);
        }
        target = TAlign::alLeft;
    } else {
        if (AlignOf(docked.first()) == TAlign::alLeft) {
            PTitlu->resize(PTitlu->width(), 12);
            SetAlign(PTitlu, TAlign::alTop);
            for (QWidget* w : docked) SetAlign(w, TAlign::alTop);
        }
        target = TAlign::alTop;
    }
    if (AlignOf(docked.first()) != target)
        for (QWidget* w : docked) SetAlign(w, target);
    const int n = int(docked.size());
    for (QWidget* w : docked) {
        if (target == TAlign::alTop) w->resize(w->width(), (PDepozit->height() - PTitlu->height()) / n);
        else w->resize((PDepozit->width() - PTitlu->width()) / n, w->height());
    }
    AlignControls(PDepozit);
}

void TWaitHolder::resizeEvent(QResizeEvent* event) {
    TQormTitleForm::resizeEvent(event);
    Arrange();
}

TWaitHolder* WaitHolder() {
    return Holder();
}

void DockInWaitHolder(QWidget* control) {
    if (TestMode || !control) return;
    if (!Holder()) Holder() = new TWaitHolder(nullptr);
    TWaitHolder* holder = Holder();
    const QList<QWidget*> before = holder->Docked();
    const TAlign align = before.isEmpty() ? (holder->width() > holder->height() ? TAlign::alLeft : TAlign::alTop)
                                          : AlignOf(before.first());
    control->setParent(holder->PDepozit);
    SetColor(control, ColorOf(holder->PDepozit));
    control->show();
    SetAlign(control, align);
    holder->Arrange();
    const QList<QWidget*> docked = holder->Docked();
    const int n = int(docked.size());
    if (align == TAlign::alTop && docked.first()->height() <= 34) {
        const int d = holder->PDepozit->height() - holder->PTitlu->height() - n * 35;
        if (d < 0) holder->resize(holder->width(), holder->height() - d);
    } else if (align == TAlign::alLeft && docked.first()->width() <= 34) {
        const int d = holder->PDepozit->width() - holder->PTitlu->width() - n * 35;
        if (d < 0) holder->resize(holder->width() - d, holder->height());
    }
}

void ShowWaitHolder() {
    if (TestMode || !Holder() || Holder()->Docked().isEmpty()) return;
    Holder()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Holder()->show();
}

void CloseWaitHolderIfEmpty() {
    if (TestMode || !Holder() || !Holder()->Docked().isEmpty()) return;
    Holder()->close();
}

}  // namespace qox::forms
