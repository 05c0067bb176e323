// `TQormMessageForm`, the message-box window that the dialog builder lays its panels and buttons
// on: made without a form description, it answers the mouse as a message box does (a right click
// copies the message; the third click on its label closes a box of one button or presses its
// default button) and presses its default button when the framework tells it where a right click
// was made.
#pragma once

#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormMessageForm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormMessageForm(QWidget* owner = nullptr);
    TFormRole FormRole() const override { return TFormRole::Message; }
    void DoMouse(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

    bool SkipRightClick = false;
    int Clickuri = 0;
    QWidget* MsgPanel = nullptr;
    QWidget* BtnPanel = nullptr;
    QWidget* BottPanel = nullptr;
    QWidget* TopPanel = nullptr;
    QWidget* CaptPanel = nullptr;
    QString CurrentMess;

protected:
    bool HandleMessage(gui::TMessageEvent& message) override;
};

}  // namespace qox::forms
