// The user-interface service of a program with a screen: the message dialog shows the suite's
// message form, the choice and input dialogs their framed windows, progress the progress
// window. Every call runs in the main thread (a worker's call waits for it there). Installed
// when the user interface is interactive; the server keeps the unattended service.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <functional>

#include "framework/ui/TitleForm.h"
#include "platform/ui/UserInterface.h"

namespace qox::forms {

class TMessageForm;

class TQormUserInterface : public ui::UserInterface {
public:
    int ShowMessage(const ui::MessageRequest& request) override { return AskMessage(request).modalResult; }
    ui::MessageAnswer AskMessage(const ui::MessageRequest& request) override;
    int Choose(const ui::ChoiceRequest& request) override;
    std::optional<QString> InputString(const ui::InputRequest& request) override;
    void StartProgress(const QString& title, bool cancelable) override;
    void InitProgress(const QString& message, int minimum, int maximum, const QString& stepText) override;
    bool StepProgress(const QString& text) override;
    void StopProgress() override;

    // Told of every message form just before it is shown (tests press its buttons).
    static std::function<void(TMessageForm& form)>& BeforeShowHook();
    // Told of every input or choice window just before it is shown.
    static std::function<void(TQormTitleForm& form)>& BeforeInputHook();
};

// The interactive service when `interactive`, else the unattended one; the control texts go
// into the standard captions either way.
void UseWindowUserInterface(bool interactive);

// The key filters of the input dialogs: digits and the decimal separator for integers (a full
// stop or comma becomes the separator), also "-", Ctrl+C and Ctrl+V for reals (thousands
// separators disappear as the text changes), digits and "." for dates.
class TEditIntegerObj : public QObject {
public:
    explicit TEditIntegerObj(QLineEdit* edit);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
class TEditFloatObj : public QObject {
public:
    explicit TEditFloatObj(QLineEdit* edit);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
class TEditDateObj : public QObject {
public:
    explicit TEditDateObj(QLineEdit* edit);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The frame of the input dialogs: the content panel above OK and Cancel ("MsgDialog").
TQormTitleForm* InputDialogFrame(const QString& caption, QWidget* content, int helpContext);

}  // namespace qox::forms
