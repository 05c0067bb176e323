// The suite's one message dialog (`MultiLangMsgDlg`) and its input dialogs over the current user
// interface. The dialog prepares the text by the suite's conventions, hides database error
// details when the session asks, traces the message, remembers the answers the user asked not
// to be asked again and answers by itself while the program runs unattended; only then does the
// user interface show it. The switches below are process-wide and read at every call; the
// server turns MessagesEnabled off and DialoguriAutomate (AutoAnswerMessages) on.
#pragma once

#include <QRect>
#include <QString>
#include <array>

#include "platform/ui/UserInterface.h"

namespace qox::ui {

// Off: nothing is shown or traced, every message answers 0. On at start.
bool MessagesEnabled();
void SetMessagesEnabled(bool on);
// On (and RecordingMode off): messages answer from their buttons without showing.
bool DialoguriAutomate();
void SetDialoguriAutomate(bool on);
inline bool AutoAnswerMessages() { return DialoguriAutomate(); }
inline void SetAutoAnswerMessages(bool on) { SetDialoguriAutomate(on); }
// Turned on by the first MultiLangMsgDlgAutoClose and never off: one-button messages (and all
// messages while answering by themselves) close by themselves.
bool AutoCloseMessages();
void SetAutoCloseMessages(bool on);
// Tick of the closing timer in tenths of a second; 0 counts as 300. 100 at start.
int AutoClosePeriod();
void SetAutoClosePeriod(int tenths);
// Database error details are cut off ("NoSQLMsg" of the user's login data).
void SetNoSQLMsg(bool on);
bool NoSQLMsg();
// The database kind decides which error prefix NoSQLMsg cuts.
void SetMessagesPostgreSQL(bool on);
// The framework's blocked mode: nothing is shown or traced, every message answers 0.
void SetBlockedMode(bool on);
bool BlockedMode();
// The list recorder records: no automatic answers, the do-not-show box is disabled.
void SetRecordingMode(bool on);
bool RecordingMode();
// The user's name shown in the message form; set at login.
void SetMessageUserName(const QString& name);
QString MessageUserName();
// The captions of the dialog kinds (warning, error, information, confirmation, custom), taken
// from the control texts and refilled after each translation.
void SetMsgDlgTypeCaptions(const std::array<QString, 5>& captions);
QString MsgDlgTypeCaption(DialogKind kind);
// The remembered answers of "nu mai afisa acest mesaj"; emptied at each login.
void ClearDontShowAgainList();

struct MessageText {
    QString text;  // lines separated by "\n"
    QString key;   // the hidden "<UNIC...UNIC>" part, else the text itself
};
// The text conventions: blanks trimmed, CR LF and "#" break lines ("##" too, "###" leaves an
// empty line), every backquote removed, a text with a lone CR keeps its "#", breaks at the
// ends removed, then the key between "<UNIC" and "UNIC>" taken out (at most 255 characters of
// the text after it are kept).
MessageText ParseMessageText(const QString& text);
// Database error details cut as NoSQLMsg asks ("[PG][libpq] ERROR:" gives "PG Error"; Oracle
// texts end at "Oracle Error", then before the first "ORA-").
QString HideSqlDetails(const QString& text, bool postgreSQL);

// The answer of a message dialog that answers by itself: OK when offered, else Yes, else
// Retry, else Cancel.
int AutomaticAnswer(DialogButtons buttons);

// Answers the modal result of the button chosen (6 for Yes), or 0 when nothing was shown.
int MultiLangMsgDlg(const QString& text, const QString& caption, DialogKind kind,
                    TextAlignment alignment, DialogButtons buttons, DialogButton defaultButton,
                    int helpContext = 0, bool useActiveLabel = false, const QRect& target = {});
// MultiLangMsgDlgTarget's form: the dialog points at the target (a null rectangle: none).
inline int MultiLangMsgDlg(const QString& text, const QString& caption, DialogKind kind,
                           TextAlignment alignment, DialogButtons buttons,
                           DialogButton defaultButton, int helpContext, const QRect& target) {
    return MultiLangMsgDlg(text, caption, kind, alignment, buttons, defaultButton, helpContext,
                           false, target);
}
// Closes by itself after a second when it has one button (turns AutoCloseMessages on).
int MultiLangMsgDlgAutoClose(const QString& text, const QString& caption, DialogKind kind,
                             TextAlignment alignment, DialogButtons buttons,
                             DialogButton defaultButton, int helpContext = 0);

// Options separated by "#"; false when cancelled, else true with the chosen index.
bool ChooseOptionDlg(const QString& title, const QString& options, int& chosen, int offered);
// As ChooseOptionDlg; a cancel gives index := the default.
bool InputChoiceDlg(const QString& caption, const QString& items, int& index, int defaultIndex);
// False when cancelled; else true with the text entered (Base64 in and out when asked).
bool InputStringDlg(const QString& caption, const QString& prompt, QString& text,
                    bool password = false, bool base64 = false);
// The numeric and date dialogs ask again, after the error message, until the value converts
// and lies within the bounds, or the user cancels. The value is written as soon as it
// converts, even out of bounds.
bool InputInt64Dlg(const QString& caption, const QString& prompt, qint64& value, qint64 min, qint64 max);
bool InputIntegerDlg(const QString& caption, const QString& prompt, int& value, int min, int max);
bool InputFloatDlg(const QString& caption, const QString& prompt, double& value, double min, double max);
// Dates are serial numbers; a value of 0 starts with an empty text; the error is errorMsg, or
// the wrong-value text.
bool InputDateDlg(const QString& caption, const QString& prompt, double& value, double minDate,
                  double maxDate, const QString& errorMsg = {});

// The texts the input dialogs show for a wrong value (control texts, translated at start).
void SetInputDialogTexts(const QString& wrongValue, const QString& wrongValueWithBounds);

// The process-wide progress window of long operations.
void StartProgres(const QString& title, bool cancelable);
void InitProgres(const QString& message, int minimum, int maximum, const QString& stepText);
// False when Cancel was pressed.
bool StepProgres(const QString& text);
void StopProgres();

}  // namespace qox::ui
