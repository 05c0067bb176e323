#include "framework/ui/MessageForm.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>

#include "framework/ui/Globals.h"
#include "platform/gui/Controls.h"
#include "platform/ui/UserInterface.h"

namespace qox::forms {

using namespace gui;

TQormMessageForm::TQormMessageForm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("MsgDialog"));
    TitleBar()->setVisible(true);
    LabelInfo()->setVisible(true);
}

void TQormMessageForm::DoMouse(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button == Qt::RightButton) {
        QApplication::clipboard()->setText(CurrentMess);
        if (EditFormClosed) {
            for (TButton* b : findChildren<TButton*>())
                if (b->Default) b->Click();
        }
        return;
    }
    if (!qobject_cast<QLabel*>(sender)) return;
    QApplication::clipboard()->setText(CurrentMess);
    if (++Clickuri < 3) return;
    const QList<TButton*> buttons = findChildren<TButton*>();
    if (buttons.size() < 2) {
        SetModalResult(ui::ModalResult::Ignore);
        return;
    }
    TButton* last = nullptr;
    for (TButton* b : buttons)
        if (b->Default) last = b;
    if (last) last->Click();
}

bool TQormMessageForm::HandleMessage(TMessageEvent& message) {
    if (message.Msg == QM_MOUSEPOS) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return TQormTitleForm::HandleMessage(message);
}

}  // namespace qox::forms
