#include "framework/ui/WindowUserInterface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <bit>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/Globals.h"
#include "framework/ui/MsgDlgForm.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/Progres.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Traducere.h"
#include "framework/ui/TreeHolder.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MainThread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"
#include "platform/ui/UnattendedUserInterface.h"

namespace qox::forms {

using namespace gui;

namespace {

constexpr int DialogMargin = 20;

template <class Work>
auto InMainThread(Work&& work) -> decltype(work()) {
    if (rtl::IsMainThread()) return work();
    if constexpr (std::is_void_v<decltype(work())>)
        rtl::RunInMainThread(std::forward<Work>(work));
    else
        return rtl::RunInMainThreadWithResult(std::forward<Work>(work));
}

// The arrow cursor while a dialog waits, the previous one back afterwards.
class ArrowCursor {
public:
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};

QWidget* DialogOwner() {
    QWidget* main = ApplicationMainForm();
    return main && main->isVisible() ? main : nullptr;
}

TQormNiceButton* ButtonOf(TMessageForm& form, ui::DialogButton button) {
    switch (button) {
        case ui::DialogButton::Ok:
            return form.BtnOk;
        case ui::DialogButton::Cancel:
            return form.BtnRenunt;
        case ui::DialogButton::Yes:
            return form.BtnDa;
        case ui::DialogButton::No:
            return form.BtnNu;
        default:
            return nullptr;
    }
}

TPanel* ContentPanel(QWidget* parent = nullptr) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QStringLiteral("Content"));
    panel->BevelOuter = TBevelCut::bvNone;
    panel->ShowCaption = false;
    return panel;
}

QChar DecimalSeparator() {
    return rtl::CurrentFormatSettings().DecimalSeparator;
}

// Replaces or drops a typed character: true when the event was consumed.
bool FilterChar(QObject* watched, QEvent* event, const std::function<QString(QChar)>& accept) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab)
        return false;
    if (key->modifiers() & Qt::ControlModifier) return false;
    const QString replacement = accept(key->text().at(0));
    if (replacement == key->text()) return false;
    if (!replacement.isEmpty()) qobject_cast<QLineEdit*>(watched)->insert(replacement);
    return true;
}

}  // namespace

std::function<void(TMessageForm& form)>& TQormUserInterface::BeforeShowHook() {
    static std::function<void(TMessageForm&)> hook;
    return hook;
}

std::function<void(TQormTitleForm& form)>& TQormUserInterface::BeforeInputHook() {
    static std::function<void(TQormTitleForm&)> hook;
    return hook;
}

ui::MessageAnswer TQormUserInterface::AskMessage(const ui::MessageRequest& request) {
    if (request.automaticAnswer) return {*request.automaticAnswer, false};
    return InMainThread([&request]() -> ui::MessageAnswer {
        const int members = std::popcount(static_cast<unsigned>(request.buttons.toInt()));
        ui::TraceLog& trace = ui::TraceLog::Instance();
        if (members <= 1 && trace.IsActive() && trace.Quiet() && TestMode) return {ui::ModalResult::None, false};
        QPointer<QWidget> activeAtStart = QApplication::activeWindow();
        ArrowCursor cursor;
        TMessageForm form(DialogOwner());
        form.UserName = request.userName;
        form.CurrentMess = request.text;
        form.useActiveLabel = request.useActiveLabel;
        form.Tip = request.kind;
        if (!request.target.isNull()) form.SetTarget(request.target);
        form.CheckNuMaiAfisa->setVisible(request.showDontShowAgain);
        form.CheckNuMaiAfisa->setEnabled(request.dontShowAgainEnabled);
        // The text as the form's font wraps it in half the screen's width, with the margins.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int half = screen ? screen->geometry().width() / 2 : 640;
        const QRect measured = QFontMetrics(form.MsgLAbel->font())
                                   .boundingRect(QRect(0, 0, half, 100000), Qt::TextWordWrap, request.text);
        form.InfoSize = QSize(measured.width() + 2 * DialogMargin, measured.height() + 2 * DialogMargin);
        for (ui::DialogButton button : {ui::DialogButton::Yes, ui::DialogButton::No, ui::DialogButton::Ok,
                                        ui::DialogButton::Cancel}) {
            if (!request.buttons.testFlag(button)) continue;
            TQormNiceButton* b = ButtonOf(form, button);
            b->setVisible(true);
            b->resize(95, b->height());
            b->Default = button == request.defaultButton;
            if (b->Default) b->setFocus();
        }
        if (request.escapeButton)
            if (TQormNiceButton* b = ButtonOf(form, *request.escapeButton)) b->Cancel = true;
        if (members == 3) form.MinBaza = 320;
        form.Titlu->setText(request.caption);
        QTimer closer;
        int tag = 1;
        if (!TestMode && request.autoClosePeriod > 0) {
            closer.setInterval(request.autoClosePeriod * 100);
            QObject::connect(&closer, &QTimer::timeout, &form, [&] {
                if (tag > 0) {
                    --tag;
                    return;
                }
                closer.stop();
                form.SetModalResult(ui::ModalResult::Cancel);
            });
            closer.start();
        }
        if (BeforeShowHook()) BeforeShowHook()(form);
        const int result = form.ShowModal();
        closer.stop();
        const bool dontShowAgain = !form.CheckNuMaiAfisa->isHidden() && form.CheckNuMaiAfisa->Checked();
        if (request.kind == ui::DialogKind::Error)
            if (auto* titleForm = qobject_cast<TQormTitleForm*>(activeAtStart.data())) titleForm->KillWizard();
        return {result, dontShowAgain};
    });
}

TQormTitleForm* InputDialogFrame(const QString& caption, QWidget* content, int helpContext) {
    auto* form = new TQormTitleForm(DialogOwner());
    form->setObjectName(QStringLiteral("MsgDialog"));
    form->SkipAutoClose = true;
    form->BorderStyle = TBorderStyle::bsSingle;
    form->SetColor(clBlack);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    font.setBold(true);
    form->setFont(font);
    auto* bottom = ContentPanel(form);
    bottom->setObjectName(QStringLiteral("BottPanel"));
    SetAlign(bottom, TAlign::alClient);
    auto* buttons = ContentPanel(bottom);
    buttons->setObjectName(QStringLiteral("BtnPanel"));
    auto* ok = new TQormNiceButton(buttons, TQormButtonKind::mkOK);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->Default = true;
    ok->SetModalResult(ui::ModalResult::Ok);
    auto* cancel = new TQormNiceButton(buttons, TQormButtonKind::mkCancel);
    cancel->setObjectName(QStringLiteral("BtnRenunt"));
    cancel->Cancel = true;
    cancel->SetModalResult(ui::ModalResult::Cancel);
    const int count = 2;
    buttons->resize(2 * DialogMargin + 120 * count, 2 * DialogMargin + 30);
    int x = DialogMargin;
    for (TQormNiceButton* b : {ok, cancel}) {
        SetBounds(b, x, 10, 110, 35);
        x += 120;
    }
    const int panelWidth = std::max({content->width() + 2 * DialogMargin, buttons->width(), 250});
    const int panelHeight = std::max(40, content->height() + 2 * DialogMargin);
    const int titleHeight = form->VisibleTitleBar() && form->TitleBar() ? form->TitleBar()->height() : 0;
    form->resize(std::max(panelWidth + 2 * DialogMargin, 600 / 2),
                 panelHeight + buttons->height() + 2 * DialogMargin + titleHeight);
    content->setParent(form);
    content->move((form->width() - content->width()) / 2, titleHeight + DialogMargin);
    buttons->move((form->width() - buttons->width()) / 2, titleHeight + panelHeight + DialogMargin);
    form->SetCaption(caption);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form->move(area.x() + (area.width() - form->width()) / 2, area.y() + (area.height() - form->height()) / 2);
    }
    form->setProperty("HelpContext", std::abs(helpContext) == 1 ? 0 : std::abs(helpContext));
    content->show();
    return form;
}

int TQormUserInterface::Choose(const ui::ChoiceRequest& request) {
    return InMainThread([&request]() -> int {
        ArrowCursor cursor;
        auto* content = ContentPanel();
        auto* group = new TQormRadioGroup(content);
        group->setObjectName(QStringLiteral("Choose"));
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(15);
        group->setFont(font);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& option : request.options) widest = std::max(widest, metrics.horizontalAdvance(option));
        group->resize(45 + widest, int(request.options.size()) * metrics.height());
        group->SetItems(request.options);
        group->SetItemIndex(request.offered);
        group->move(DialogMargin, DialogMargin);
        content->resize(group->width() + 2 * DialogMargin, group->height() + 2 * DialogMargin);
        std::unique_ptr<TQormTitleForm> form(InputDialogFrame(request.caption, content, 0));
        if (BeforeInputHook()) BeforeInputHook()(*form);
        const int result = form->ShowModal();
        return result == ui::ModalResult::Ok ? group->ItemIndex() : -1;
    });
}

std::optional<QString> TQormUserInterface::InputString(const ui::InputRequest& request) {
    return InMainThread([&request]() -> std::optional<QString> {
        ArrowCursor cursor;
        auto* content = ContentPanel();
        auto* label = new TQormActiveLabel(content);
        label->SetCaption(request.prompt);
        label->adjustSize();
        label->move(DialogMargin, DialogMargin);
        auto* edit = new TQormActiveEdit(content);
        edit->setObjectName(QStringLiteral("MsgEdit"));
        edit->setFrame(false);
        edit->SetAssocLabel(label);
        edit->SetLabelColor(clRed);
        const bool text = request.kind == ui::InputKind::Text;
        SetBounds(edit, label->width() + 25, label->y() - (text ? 1 : 3), text ? 200 : 120, text ? 18 : 20);
        edit->setText(request.text);
        if (request.password) edit->setEchoMode(QLineEdit::Password);
        switch (request.kind) {
            case ui::InputKind::Integer:
                new TEditIntegerObj(edit);
                break;
            case ui::InputKind::Float:
                new TEditFloatObj(edit);
                break;
            case ui::InputKind::Date:
                edit->setInputMask(QStringLiteral("99.99.9999;_"));
                edit->EditMask = QStringLiteral("99.99.9999");
                new TEditDateObj(edit);
                break;
            case ui::InputKind::Text:
                break;
        }
        content->resize(label->width() + edit->width() + 45, 40 + label->height());
        std::unique_ptr<TQormTitleForm> form(InputDialogFrame(request.caption, content, 0));
        if (text) form->setWindowFlag(Qt::WindowStaysOnTopHint);
        edit->setFocus();
        if (BeforeInputHook()) BeforeInputHook()(*form);
        if (form->ShowModal() != ui::ModalResult::Ok) return std::nullopt;
        QString typed = edit->text();
        if (request.kind == ui::InputKind::Date) typed.remove(QLatin1Char('_'));
        return typed;
    });
}

void TQormUserInterface::StartProgress(const QString& title, bool cancelable) {
    InMainThread([&] { forms::StartProgres(nullptr, nullptr, nullptr, title, cancelable); });
}

void TQormUserInterface::InitProgress(const QString& message, int minimum, int maximum, const QString& stepText) {
    InMainThread([&] { forms::InitProgres(message, minimum, maximum, stepText); });
}

bool TQormUserInterface::StepProgress(const QString& text) {
    return InMainThread([&] { return forms::StepProgres(text); });
}

void TQormUserInterface::StopProgress() {
    InMainThread([] { forms::StopProgres(); });
}

void UseWindowUserInterface(bool interactive) {
    ApplyControlTexts();
    ui::SetInputDialogTexts(MLCtrl32().Text(u"mlValoareEronata"), MLCtrl32().Text(u"mlValoareEronataValoriPosibileSS"));
    if (interactive) {
        ui::SetUserInterface(std::make_shared<TQormUserInterface>());
        InstallTranslationStore();
        InstallTreeHolder();
    } else
        ui::SetUserInterface(std::make_shared<ui::UnattendedUserInterface>());
}

TEditIntegerObj::TEditIntegerObj(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

bool TEditIntegerObj::eventFilter(QObject* watched, QEvent* event) {
    return FilterChar(watched, event, [](QChar c) -> QString {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) c = DecimalSeparator();
        return c.isDigit() || c == DecimalSeparator() ? QString(c) : QString();
    });
}

TEditFloatObj::TEditFloatObj(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QChar thousands = rtl::CurrentFormatSettings().ThousandSeparator;
        if (!text.contains(thousands)) return;
        QString cleaned = text;
        edit->setText(cleaned.remove(thousands));
    });
}

bool TEditFloatObj::eventFilter(QObject* watched, QEvent* event) {
    return FilterChar(watched, event, [](QChar c) -> QString {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) c = DecimalSeparator();
        return c.isDigit() || c == DecimalSeparator() || c == QLatin1Char('-') ? QString(c) : QString();
    });
}

TEditDateObj::TEditDateObj(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

bool TEditDateObj::eventFilter(QObject* watched, QEvent* event) {
    return FilterChar(watched, event,
                      [](QChar c) -> QString { return c.isDigit() || c == QLatin1Char('.') ? QString(c) : QString(); });
}

}  // namespace qox::forms
