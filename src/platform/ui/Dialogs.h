// The suite's dialog routines over the current user interface: the message dialog with its
// text rules ("#" breaks a line, "##" leaves an empty line, "<UNIC" key "UNIC>" is hidden and
// names the message, leading backquotes and a trailing "``" are dropped), the choice and input
// dialogs and the progress window. While DialoguriAutomate is set, message dialogs answer by
// themselves: OK when offered, else Yes, else Retry, else Cancel.
#pragma once

#include <QRect>
#include <QString>

#include "platform/ui/UserInterface.h"

namespace qox::ui {

bool DialoguriAutomate();
void SetDialoguriAutomate(bool on);

struct MessageText {
    QString text;  // lines separated by "\n"
    QString key;   // the hidden "<UNIC...UNIC>" part, empty when none
};
MessageText ParseMessageText(const QString& text);

// The answer of a message dialog while DialoguriAutomate is set.
int AutomaticAnswer(DialogButtons buttons);

// Answers the modal result of the button chosen (6 for Yes).
int MultiLangMsgDlg(const QString& text, const QString& caption, DialogKind kind,
                    TextAlignment alignment, DialogButtons buttons, DialogButton defaultButton,
                    int helpContext = 0, const QRect& target = {});

// Options separated by "#"; false when cancelled, else true with the chosen index.
bool ChooseOptionDlg(const QString& title, const QString& options, int& chosen, int offered);
// False when cancelled; else true with the text entered.
bool InputStringDlg(const QString& caption, const QString& prompt, QString& text);

// The process-wide progress window of long operations.
void StartProgres(const QString& title, bool cancelable);
void InitProgres(const QString& message, int minimum, int maximum, const QString& stepText);
// False when Cancel was pressed.
bool StepProgres(const QString& text);
void StopProgres();

}  // namespace qox::ui
