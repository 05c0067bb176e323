#include "platform/ui/Dialogs.h"

#include <QByteArray>
#include <QMap>
#include <atomic>
#include <bit>
#include <cmath>
#include <mutex>

#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Trace.h"

namespace qox::ui {

namespace {

std::atomic<bool> messagesEnabled{true};
std::atomic<bool> automaticDialogs{false};
std::atomic<bool> autoCloseMessages{false};
std::atomic<int> autoClosePeriod{100};
std::atomic<bool> noSqlMsg{false};
std::atomic<bool> postgreSQL{true};
std::atomic<bool> blockedMode{false};
std::atomic<bool> recordingMode{false};

// The state below changes at login and when the user ticks a box; a mutex keeps it whole.
std::mutex stateMutex;
QString userName;
std::array<QString, 5> typeCaptions{QStringLiteral("Atentie !"), QStringLiteral("Eroare !"),
                                    QStringLiteral("Informatie :"), QStringLiteral("Confirma :"),
                                    QString()};
QMap<QString, int> dontShowAgain;  // by the key in lower case
QString wrongValueText = QStringLiteral("Valoare eronata  !");
QString wrongBoundsText = QStringLiteral("Valoare eronata !## (Valori posibile: %s .. %s)");

const QLatin1String UnicOpen("<UNIC");
const QLatin1String UnicClose("UNIC>");
constexpr int KeptAfterKey = 255;

bool IsBlank(QChar c) {
    return c.unicode() <= ' ';
}

// The run-time's Trim: every character up to the blank goes from both ends.
QString TrimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

int ButtonCount(DialogButtons buttons) {
    return std::popcount(static_cast<unsigned>(buttons.toInt()));
}

std::optional<DialogButton> EscapeButton(DialogButtons buttons) {
    for (DialogButton button : {DialogButton::Cancel, DialogButton::No, DialogButton::Ok})
        if (buttons.testFlag(button)) return button;
    return std::nullopt;
}

// Saves a switch and puts it back however the call ends.
class PeriodGuard {
public:
    explicit PeriodGuard(int period) : saved_(autoClosePeriod.exchange(period)) {}
    ~PeriodGuard() { autoClosePeriod.store(saved_); }

private:
    int saved_;
};

void ShowWrongValue(const QString& text) {
    MultiLangMsgDlg(text, QString(), DialogKind::Error, TextAlignment::Center, DialogButton::Ok,
                    DialogButton::Ok);
}

// The typed text of an input dialog; none when the user cancelled.
std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString& text,
                               InputKind kind) {
    InputRequest request;
    request.caption = caption;
    request.prompt = prompt;
    request.text = text;
    request.kind = kind;
    return CurrentUserInterface()->InputString(request);
}

// Rounded to 7 decimals, half away from zero after the rounding routine's nudge of 1e-10.
double RoundTo7(double value) {
    const double nudged = value + (value < 0 ? -1e-10 : 1e-10);
    const double scaled = nudged * 1e7;
    return (scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5)) / 1e7;
}

QString FloatText(double value) {
    return rtl::FormatFloat(QStringLiteral("0.#######"), value);
}

// Runs the ask-check loop of the numeric and date dialogs. `check` converts the typed text,
// stores the value and answers whether it is good; otherwise it answers the error text.
template <class Check>
bool AskUntilValid(const QString& caption, const QString& prompt, QString text, InputKind kind,
                   Check check) {
    const bool interactive = CurrentUserInterface()->Interactive();
    for (;;) {
        const std::optional<QString> typed = AskText(caption, prompt, text, kind);
        if (!typed) return false;
        QString error;
        if (check(*typed, error)) return true;
        // Nobody can correct the value: the wrong answer ends the dialog as a cancel.
        if (!interactive) return false;
        ShowWrongValue(error);
        text = *typed;
    }
}

}  // namespace

bool MessagesEnabled() { return messagesEnabled.load(); }
void SetMessagesEnabled(bool on) { messagesEnabled.store(on); }
bool DialoguriAutomate() { return automaticDialogs.load(); }
void SetDialoguriAutomate(bool on) { automaticDialogs.store(on); }
bool AutoCloseMessages() { return autoCloseMessages.load(); }
void SetAutoCloseMessages(bool on) { autoCloseMessages.store(on); }
int AutoClosePeriod() { return autoClosePeriod.load(); }
void SetAutoClosePeriod(int tenths) { autoClosePeriod.store(tenths); }
void SetNoSQLMsg(bool on) { noSqlMsg.store(on); }
bool NoSQLMsg() { return noSqlMsg.load(); }
void SetMessagesPostgreSQL(bool on) { postgreSQL.store(on); }
void SetBlockedMode(bool on) { blockedMode.store(on); }
bool BlockedMode() { return blockedMode.load(); }
void SetRecordingMode(bool on) { recordingMode.store(on); }
bool RecordingMode() { return recordingMode.load(); }

void SetMessageUserName(const QString& name) {
    std::lock_guard lock(stateMutex);
    userName = name;
}

QString MessageUserName() {
    std::lock_guard lock(stateMutex);
    return userName;
}

void SetMsgDlgTypeCaptions(const std::array<QString, 5>& captions) {
    std::lock_guard lock(stateMutex);
    typeCaptions = captions;
}

QString MsgDlgTypeCaption(DialogKind kind) {
    const int index = int(kind);
    std::lock_guard lock(stateMutex);
    return index >= 0 && index < int(typeCaptions.size()) ? typeCaptions[size_t(index)] : QString();
}

void ClearDontShowAgainList() {
    std::lock_guard lock(stateMutex);
    dontShowAgain.clear();
}

void SetInputDialogTexts(const QString& wrongValue, const QString& wrongValueWithBounds) {
    std::lock_guard lock(stateMutex);
    wrongValueText = wrongValue;
    wrongBoundsText = wrongValueWithBounds;
}

MessageText ParseMessageText(const QString& text) {
    QString s = TrimBlanks(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("#"));
    s.replace(QLatin1String("##"), QLatin1String("#"));
    s.remove(QLatin1Char('`'));
    if (!s.contains(QLatin1Char('\r')))
        s.replace(QLatin1Char('#'), QLatin1Char('\n'));
    else
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (s.startsWith(QLatin1Char('\n'))) s.remove(0, 1);
    while (s.endsWith(QLatin1Char('\n'))) s.chop(1);

    MessageText result;
    const qsizetype open = s.indexOf(UnicOpen);
    const qsizetype close = open < 0 ? -1 : s.indexOf(UnicClose, open + UnicOpen.size());
    if (close < 0) {
        result.text = s;
        result.key = s;
        return result;
    }
    result.key = s.mid(open + UnicOpen.size(), close - open - UnicOpen.size());
    result.text = s.left(open) + s.mid(close + UnicClose.size(), KeptAfterKey);
    return result;
}

QString HideSqlDetails(const QString& text, bool isPostgreSQL) {
    if (isPostgreSQL) {
        return text.contains(QLatin1String("[PG][libpq] ERROR:")) ? QStringLiteral("PG Error") : text;
    }
    QString s = text;
    const qsizetype oracle = s.indexOf(QLatin1String("Oracle Error:"));
    if (oracle >= 0) s = s.left(oracle) + QLatin1String("Oracle Error");
    const qsizetype ora = s.indexOf(QLatin1String("ORA-"));
    if (ora >= 0) s = s.left(ora);
    return s;
}

int AutomaticAnswer(DialogButtons buttons) {
    if (buttons.testFlag(DialogButton::Ok)) return ModalResult::Ok;
    if (buttons.testFlag(DialogButton::Yes)) return ModalResult::Yes;
    if (buttons.testFlag(DialogButton::Retry)) return ModalResult::Retry;
    return ModalResult::Cancel;
}

int MultiLangMsgDlg(const QString& text, const QString& caption, DialogKind kind,
                    TextAlignment alignment, DialogButtons buttons, DialogButton defaultButton,
                    int helpContext, bool useActiveLabel, const QRect& target) {
    if (!MessagesEnabled()) return ModalResult::None;
    const QString message = NoSQLMsg() ? HideSqlDetails(text, postgreSQL.load()) : text;
    if (TrimBlanks(message).isEmpty() || BlockedMode()) return ModalResult::None;

    const MessageText parsed = ParseMessageText(message);
    const QString plainCaption = QString(caption).remove(QLatin1Char('`'));
    TraceDialogMsg(plainCaption, parsed.text);

    MessageRequest request;
    request.text = parsed.text;
    request.key = parsed.key;
    request.kind = kind;
    request.alignment = alignment;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.useActiveLabel = useActiveLabel;
    request.target = target;
    request.caption = plainCaption.isEmpty() ? MsgDlgTypeCaption(kind) : plainCaption;
    request.helpContext = std::abs(helpContext) == 1 ? 0 : std::abs(helpContext);
    request.showDontShowAgain = helpContext >= 0;
    request.dontShowAgainEnabled = !RecordingMode();
    request.escapeButton = EscapeButton(buttons);
    request.userName = MessageUserName();
    if (DialoguriAutomate() && !RecordingMode()) {
        // Answered without showing; the user interface only records it.
        request.automaticAnswer = AutomaticAnswer(buttons);
        return CurrentUserInterface()->ShowMessage(request);
    }
    if (request.text == QLatin1String("Integer overflow")) return ModalResult::Cancel;
    const QString rememberedKey = request.key.toLower();
    {
        std::lock_guard lock(stateMutex);
        const auto it = dontShowAgain.constFind(rememberedKey);
        if (it != dontShowAgain.constEnd()) return *it;
    }
    if (AutoCloseMessages() && (ButtonCount(buttons) == 1 || DialoguriAutomate())) {
        const int period = AutoClosePeriod();
        request.autoClosePeriod = period == 0 ? 300 : period;
    }
    const MessageAnswer answer = CurrentUserInterface()->AskMessage(request);
    if (answer.dontShowAgain && request.showDontShowAgain && request.dontShowAgainEnabled) {
        std::lock_guard lock(stateMutex);
        dontShowAgain.insert(rememberedKey, answer.modalResult);
    }
    return answer.modalResult;
}

int MultiLangMsgDlgAutoClose(const QString& text, const QString& caption, DialogKind kind,
                             TextAlignment alignment, DialogButtons buttons,
                             DialogButton defaultButton, int helpContext) {
    PeriodGuard period(5);
    SetAutoCloseMessages(true);
    return MultiLangMsgDlg(text, caption, kind, alignment, buttons, defaultButton, helpContext);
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

bool InputChoiceDlg(const QString& caption, const QString& items, int& index, int defaultIndex) {
    if (ChooseOptionDlg(caption, items, index, defaultIndex)) return true;
    index = defaultIndex;
    return false;
}

bool InputStringDlg(const QString& caption, const QString& prompt, QString& text, bool password,
                    bool base64) {
    InputRequest request;
    request.caption = caption;
    request.prompt = prompt;
    request.text = base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
    request.password = password;
    const std::optional<QString> answer = CurrentUserInterface()->InputString(request);
    if (!answer) return false;
    text = base64 ? QString::fromLatin1(answer->toUtf8().toBase64()) : *answer;
    return true;
}

bool InputInt64Dlg(const QString& caption, const QString& prompt, qint64& value, qint64 min, qint64 max) {
    QString wrong;
    {
        std::lock_guard lock(stateMutex);
        wrong = wrongValueText;
    }
    return AskUntilValid(caption, prompt, QString::number(value), InputKind::Integer,
                         [&](const QString& typed, QString& error) {
                             bool ok = false;
                             const qint64 converted = typed.trimmed().toLongLong(&ok);
                             if (ok) value = converted;
                             error = wrong;
                             return ok && converted >= min && converted <= max;
                         });
}

bool InputIntegerDlg(const QString& caption, const QString& prompt, int& value, int min, int max) {
    qint64 wide = value;
    const bool ok = InputInt64Dlg(caption, prompt, wide, min, max);
    value = int(wide);
    return ok;
}

bool InputFloatDlg(const QString& caption, const QString& prompt, double& value, double min, double max) {
    QString bounds;
    {
        std::lock_guard lock(stateMutex);
        bounds = wrongBoundsText;
    }
    const QString start = value != std::trunc(value) ? FloatText(value)
                                                     : rtl::FormatFloat(QStringLiteral("0"), value);
    return AskUntilValid(caption, prompt, start, InputKind::Float, [&](const QString& typed, QString& error) {
        double converted = 0;
        const bool ok = rtl::TryStrToFloat(typed.trimmed(), converted);
        if (ok) value = RoundTo7(converted);
        error = rtl::Format(bounds, FloatText(min), FloatText(max));
        return ok && RoundTo7(value) >= RoundTo7(min) && RoundTo7(value) <= RoundTo7(max);
    });
}

bool InputDateDlg(const QString& caption, const QString& prompt, double& value, double minDate,
                  double maxDate, const QString& errorMsg) {
    QString wrong = errorMsg;
    if (wrong.isEmpty()) {
        std::lock_guard lock(stateMutex);
        wrong = wrongValueText;
    }
    const QString start = value > 0 ? rtl::FormatDateTime(QStringLiteral("DD.MM.YYYY"), value) : QString();
    return AskUntilValid(caption, prompt, start, InputKind::Date, [&](const QString& typed, QString& error) {
        rtl::FormatSettings settings = rtl::CurrentFormatSettings();
        settings.DateSeparator = QLatin1Char('.');
        QDate date;
        const bool ok = rtl::TryStrToDate(typed.trimmed(), date, settings);
        if (ok) value = rtl::DateToSerial(date);
        error = wrong;
        return ok && value >= minDate && value <= maxDate;
    });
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
