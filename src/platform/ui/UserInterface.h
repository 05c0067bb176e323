// The user-interface service: the one way code shows messages and asks questions (message
// dialog, list and choice dialogs, text input, progress). Code below the windows calls the
// process-wide current instance; the server runs with the unattended one, tests with the
// scripted one, the desktop with a window implementation. Implementations are called from any
// thread (server workers too) and take care of their own locking and of the main thread.
#pragma once

#include <QFlags>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qox::ui {

// Numbered as the suite stores them.
enum class DialogKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

enum class TextAlignment { Left = 0, Right = 1, Center = 2 };

// Bits of a button set, in the suite's order (Yes 1, No 2, OK 4, Cancel 8, ...).
enum class DialogButton {
    Yes = 0x1,
    No = 0x2,
    Ok = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
    Close = 0x800,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtons)

// The answers of a dialog (6 for Yes).
namespace ModalResult {
constexpr int None = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int Close = 8;
constexpr int Help = 9;
constexpr int All = 12;
constexpr int NoToAll = 13;
constexpr int YesToAll = 14;
}  // namespace ModalResult

int ModalResultOf(DialogButton button);

struct MessageRequest {
    QString text;  // as shown: lines separated by "\n"
    QString caption;
    DialogKind kind = DialogKind::Information;
    TextAlignment alignment = TextAlignment::Center;
    DialogButtons buttons = DialogButton::Ok;
    DialogButton defaultButton = DialogButton::Ok;
    int helpContext = 0;
    QString key;   // identifies the message (its hidden "<UNIC...UNIC>" part)
    QRect target;  // screen rectangle the dialog points at; null when none
    // Set while dialogs answer by themselves: show nothing and answer this at once.
    std::optional<int> automaticAnswer;
    // The box "nu mai afisa acest mesaj" is shown, and can be ticked.
    bool showDontShowAgain = true;
    bool dontShowAgainEnabled = true;
    // The text goes into the formatted label instead of the plain one.
    bool useActiveLabel = false;
    // Tick of the dialog's own closing in tenths of a second (it closes after two ticks with
    // Cancel); 0 when it waits for the user.
    int autoClosePeriod = 0;
    // The button that the Escape key presses; none when no button takes it.
    std::optional<DialogButton> escapeButton;
    // The user's name shown in the title strip.
    QString userName;
};

struct MessageAnswer {
    int modalResult = ModalResult::None;
    bool dontShowAgain = false;  // the user ticked "nu mai afisa acest mesaj"
};

// A list or choice dialog: the caller gets the chosen index, or -1 when cancelled.
struct ChoiceRequest {
    QString caption;
    QStringList options;
    int offered = 0;  // the index chosen first
};

// What an input dialog asks for: the window filters the keys by it.
enum class InputKind { Text, Integer, Float, Date };

struct InputRequest {
    QString caption;
    QString prompt;
    QString text;  // proposed text
    InputKind kind = InputKind::Text;
    bool password = false;  // every character shows as "*"
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Answers a modal result.
    virtual int ShowMessage(const MessageRequest& request) = 0;
    // As ShowMessage, with whether the user ticked "nu mai afisa acest mesaj".
    virtual MessageAnswer AskMessage(const MessageRequest& request) { return {ShowMessage(request), false}; }
    // Answers the chosen index, or -1 when cancelled.
    virtual int Choose(const ChoiceRequest& request) = 0;
    // The text entered, or nothing when cancelled.
    virtual std::optional<QString> InputString(const InputRequest& request) = 0;
    // Someone answers (a user, or a test's script); false for the server's, whose answers are
    // the defaults and never change.
    virtual bool Interactive() const { return true; }

    // The progress window of long operations.
    virtual void StartProgress(const QString& title, bool cancelable) = 0;
    virtual void InitProgress(const QString& message, int minimum, int maximum,
                              const QString& stepText) = 0;
    // False when the user asked to cancel.
    virtual bool StepProgress(const QString& text) = 0;
    virtual void StopProgress() = 0;
};

// The answer a message dialog gives when nobody is there to press a button: the default
// button when it is offered, else OK, Yes, Retry when offered, else Cancel.
int DefaultAnswer(const MessageRequest& request);

// The process-wide instance (the unattended one until another is set); kept alive for the
// caller even when it is replaced meanwhile.
std::shared_ptr<UserInterface> CurrentUserInterface();
// Installs an instance (none: a new unattended one) and returns the one it replaces.
std::shared_ptr<UserInterface> SetUserInterface(std::shared_ptr<UserInterface> userInterface);

}  // namespace qox::ui
