#include "framework/ui/DesignerMarks.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaProperty>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

TPanel* NewMarkPanel(QWidget* parent, const QString& name, int size, TColor color) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(name);
    panel->BevelOuter = TBevelCut::bvNone;
    panel->BevelInner = TBevelCut::bvNone;
    panel->BorderWidth = 1;
    SetParentColor(panel, false);
    panel->SetColor(color);
    panel->resize(size, size);
    panel->setEnabled(false);
    SetTag(panel, DesignMarkTag);
    return panel;
}

void FreeMark(QPointer<QWidget>& mark) {
    if (!mark) return;
    QWidget* doomed = mark;
    mark = nullptr;
    doomed->hide();
    doomed->setParent(nullptr);
    delete doomed;
}

}  // namespace

void InitSelectorMarks(TSelectArray& handles) {
    for (auto& h : handles) h = nullptr;
}

void CreateSelectorMarks(QWidget* control, TSelectArray& handles, QPointer<QWidget>& badge) {
    if (!control || !control->parentWidget()) return;
    if (!handles[0]) {
        for (int i = 0; i < 8; ++i) {
            TPanel* p = NewMarkPanel(control->parentWidget(),
                                     control->objectName() + QStringLiteral("PSelector") + QString::number(i),
                                     2 * SelectorHandleSize, clRed);
            p->ShowCaption = false;
            handles[size_t(i)] = p;
        }
    }
    const int l = control->x();
    const int t = control->y();
    const int w = control->width();
    const int h = control->height();
    const int d = SelectorHandleSize;
    const QPoint corners[8] = {{l - d, t - d},         {l - d + w / 2, t - d},     {l - d + w, t - d},
                               {l - d, t - d + h / 2}, {l - d + w, t - d + h / 2}, {l - d, t - d + h},
                               {l - d + w / 2, t - d + h}, {l - d + w, t - d + h}};
    for (int i = 0; i < 8; ++i) {
        handles[size_t(i)]->move(corners[i]);
        handles[size_t(i)]->show();
        handles[size_t(i)]->raise();
    }
    if (badge) CreateInvisibleMark(control, badge);
}

void FreeSelectorMarks(TSelectArray& handles) {
    for (auto& h : handles)
        if (h) h->hide();
    for (auto& h : handles) FreeMark(h);
}

void InitInvisibleMark(QPointer<QWidget>& badge) {
    badge = nullptr;
}

void CreateInvisibleMark(QWidget* control, QPointer<QWidget>& badge) {
    if (!control || !control->parentWidget()) return;
    if (!badge) {
        TPanel* p = NewMarkPanel(control->parentWidget(), control->objectName() + QStringLiteral("PInvisible"), 18,
                                 RGB(253, 224, 111));
        p->SetCaption(QStringLiteral("!"));
        QFont font(QStringLiteral("Segoe UI"));
        font.setBold(true);
        font.setPixelSize(13);
        p->setFont(font);
        SetFontColor(p, clBlack);
        badge = p;
    }
    badge->move(control->x() - 2, control->y() - 2);
    badge->show();
    badge->raise();
}

void FreeInvisibleMark(QPointer<QWidget>& badge) {
    if (badge) badge->hide();
    FreeMark(badge);
}

void TDesignMarks::SetSelectat(QWidget* control, bool value) {
    if (selectat_ == value) return;
    selectat_ = value;
    if (value)
        CreateSelectorMarks(control, handles_, badge_);
    else
        FreeSelectorMarks(handles_);
    control->update();
}

void TDesignMarks::SetInvisible(QWidget* control, bool value) {
    if (invisible_ == value) return;
    invisible_ = value;
    if (value)
        CreateInvisibleMark(control, badge_);
    else
        FreeInvisibleMark(badge_);
    control->update();
}

void TDesignMarks::Follow(QWidget* control) {
    if (!selectat_) return;
    SetSelectat(control, false);
    SetSelectat(control, true);
}

bool ConfirmYesNo(const QString& text) {
    return ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                               ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes) == ui::ModalResult::Yes;
}

void ShowErrorCancel(const QString& text) {
    ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Cancel,
                        ui::DialogButton::Cancel);
}

void ShowMessageAndAbort(const QString& text) {
    ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Information, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
    throw Abort();
}

void HourGlassCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void DefaultCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool SetObjectPropByName(QObject* object, const char* name, const QVariant& value) {
    if (!object) return true;
    const int index = object->metaObject()->indexOfProperty(name);
    if (index < 0) return true;
    return object->metaObject()->property(index).write(object, value);
}

QString GetPropText(const QObject* object, const char* name) {
    return object ? object->property(name).toString() : QString();
}

void StatusText(const QString&) {}

}  // namespace qox::forms
