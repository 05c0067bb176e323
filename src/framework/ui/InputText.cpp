#include "framework/ui/InputText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/FormatSettings.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

std::function<void(TEInputText&)>& InputTextHook() {
    static std::function<void(TEInputText&)> hook;
    return hook;
}

TEInputText::TEInputText(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("EInputText"));
    SetTag(this, 990);
    SetColor(0x007F756E);
    KeyPreview = true;
    setMinimumSize(528, 163);
    setMaximumHeight(244);
    resize(528, 163);
    PLabel = new TPanel(this);
    PLabel->setObjectName(QStringLiteral("PLabel"));
    PLabel->resize(PLabel->width(), 40);
    SetAlign(PLabel, TAlign::alTop);
    AE = new TQormActiveEdit(this);
    AE->setObjectName(QStringLiteral("AE"));
    AE->setFrame(false);
    SetBounds(AE, 20, 80, 488, 26);
    BOk = new TQormGlassButton(this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->SetKind(TQormButtonKind::mkOK);
    BOk->SetModalResult(ui::ModalResult::Ok);
    SetBounds(BOk, 380, 115, 60, 40);
    QormGlassButton1 = new TQormGlassButton(this);
    QormGlassButton1->setObjectName(QStringLiteral("QormGlassButton1"));
    QormGlassButton1->SetKind(TQormButtonKind::mkCancel);
    QormGlassButton1->SetModalResult(ui::ModalResult::Cancel);
    QormGlassButton1->Cancel = true;
    SetBounds(QormGlassButton1, 448, 115, 60, 40);
    AE->installEventFilter(this);
}

QPoint TEInputText::PlaceFor(const QWidget* control) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    if (!control) return QPoint(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    int top = at.y() + control->height() + 5;
    if (top + height() > s.y() + s.height()) {
        top = at.y() - height();
        if (top < s.y()) top = at.y() + control->height();
    }
    int left = at.x() + (control->width() - width()) / 2;
    left = std::clamp(left, 0, std::max(0, s.width() - width()));
    return QPoint(left, top);
}

void TEInputText::DoShow() {
    TQormTitleForm::DoShow();
    gui::SetColor(AE, Storno ? 0x008080FF : 0x007ED398);
    AE->Numeric = Numeric;
    AE->setText(DataText);
    AE->setEchoMode(Parola ? QLineEdit::Password : QLineEdit::Normal);
    AE->setFocus();
}

void TEInputText::DoClose(TCloseAction& action) {
    DataText = AE->text();
    TQormTitleForm::DoClose(action);
}

bool TEInputText::eventFilter(QObject* watched, QEvent* event) {
    if (watched != AE || event->type() != QEvent::KeyPress) return TQormTitleForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        DataText = AE->text();
        SetModalResult(ui::ModalResult::Ok);
        return true;
    }
    if (!Numeric || key->text().isEmpty() || key->key() == Qt::Key_Backspace) return false;
    QChar c = key->text().at(0);
    const QChar decimal = rtl::CurrentFormatSettings().DecimalSeparator;
    if (c == QLatin1Char('.')) c = decimal;
    if (c == QLatin1Char('-') && Storno) return false;
    if (c.isDigit() || c == decimal) {
        if (c != key->text().at(0)) AE->insert(QString(c));
        return c != key->text().at(0);
    }
    return true;
}

int ExecuteInputText(const QString& caption, QWidget* control, QString& text, bool parola, bool numeric, bool storno) {
    TEInputText dialog(nullptr);
    dialog.Storno = storno;
    dialog.Numeric = numeric;
    dialog.Parola = parola;
    dialog.PLabel->SetCaption(caption);
    dialog.DataText = text;
    dialog.move(dialog.PlaceFor(control));
    if (InputTextHook()) InputTextHook()(dialog);
    const int result = dialog.ShowModal();
    if (result == ui::ModalResult::Ok) text = dialog.DataText;
    return result;
}

}  // namespace qox::forms
