#include "platform/ui/Dialogs.h"

#include <atomic>

#include "platform/ui/Trace.h"

namespace qox::ui {

namespace {

std::atomic<bool> automaticDialogs{false};

const QLatin1String UnicOpen("<UNIC");
const QLatin1String UnicClose("UNIC>");

}  // namespace

bool DialoguriAutomate() {
    return automaticDialogs.load();
}

void SetDialoguriAutomate(bool on) {
    automaticDialogs.store(on);
}

MessageText ParseMessageText(const QString& text) {
    MessageText result;
    QString s = text;
    for (int open = s.indexOf(UnicOpen); open >= 0; open = s.indexOf(UnicOpen, open)) {
        const int close = s.indexOf(UnicClose, open + UnicOpen.size());
        if (close < 0) break;
        if (result.key.isEmpty())
            result.key = s.mid(open + UnicOpen.size(), close - open - UnicOpen.size());
        s.remove(open, close + UnicClose.size() - open);
    }
    if (s.endsWith(QLatin1String("``"))) s.chop(2);
    while (s.startsWith(QLatin1Char('`'))) s.remove(0, 1);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('#'), QLatin1Char('\n'));
    result.text = s;
    return result;
}

int AutomaticAnswer(DialogButtons buttons) {
    if (buttons.testFlag(DialogButton::Ok)) return ModalResult::Ok;
    if (buttons.testFlag(DialogButton::Yes)) return ModalResult::Yes;
    if (buttons.testFlag(DialogButton::Retry)) return ModalResult::Retry;
    return ModalResult::Cancel;
}

int MultiLangMsgDlg(const QString& text, const QString& caption, DialogKind kind,
                    TextAlignment alignment, DialogButtons buttons, DialogButton defaultButton,
                    int helpContext, const QRect& target) {
    const MessageText parsed = ParseMessageText(text);
    MessageRequest request;
    request.text = parsed.text;
    request.key = parsed.key;
    request.caption = QString(caption).remove(QLatin1Char('`'));
    request.kind = kind;
    request.alignment = alignment;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.helpContext = helpContext;
    request.target = target;
    if (DialoguriAutomate()) request.automaticAnswer = AutomaticAnswer(buttons);
    TraceDialogMsg(request.caption, request.text);
    return CurrentUserInterface()->ShowMessage(request);
}

bool ChooseOptionDlg(const QString& title, const QString& options, int& chosen, int offered) {
    ChoiceRequest request;
    request.caption = title;
    request.options = options.split(QLatin1Char('#'));
    request.offered = offered;
    const int answer = CurrentUserInterface()->Choose(request);
    if (answer < 0 || answer >= request.options.size()) return false;
    chosen = answer;
    return true;
}

bool InputStringDlg(const QString& caption, const QString& prompt, QString& text) {
    const std::optional<QString> answer =
        CurrentUserInterface()->InputString({caption, prompt, text});
    if (!answer) return false;
    text = *answer;
    return true;
}

void StartProgres(const QString& title, bool cancelable) {
    CurrentUserInterface()->StartProgress(title, cancelable);
}

void InitProgres(const QString& message, int minimum, int maximum, const QString& stepText) {
    CurrentUserInterface()->InitProgress(message, minimum, maximum, stepText);
}

bool StepProgres(const QString& text) {
    return CurrentUserInterface()->StepProgress(text);
}

void StopProgres() {
    CurrentUserInterface()->StopProgress();
}

}  // namespace qox::ui
