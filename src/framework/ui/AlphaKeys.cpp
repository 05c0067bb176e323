#include "framework/ui/AlphaKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "framework/ui/Globals.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FormatSettings.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

std::map<int, QPointer<TFrmAlphaKeys>>& Windows() {
    static std::map<int, QPointer<TFrmAlphaKeys>> windows;
    return windows;
}

// The US layout's two characters of each key of Tag 2.
const std::pair<const char*, const char*> Partners[] = {
    {"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"}, {"6", "^"}, {"7", "&"}, {"8", "*"},
    {"9", "("}, {"0", ")"}, {"-", "_"}, {"=", "+"}, {"[", "{"}, {"]", "}"}, {"\\", "|"}, {";", ":"},
    {"'", "\""}, {",", "<"}, {".", ">"}, {"/", "?"},
};

QString Shown(const QString& c) {
    return c == QLatin1String("&") ? QStringLiteral("&&") : c;
}

QString Plain(const QString& caption) {
    return caption == QLatin1String("&&") ? QStringLiteral("&") : caption;
}

}  // namespace

std::function<void(TFrmAlphaKeys&)>& TFrmAlphaKeys::BeforeShowHook() {
    static std::function<void(TFrmAlphaKeys&)> hook;
    return hook;
}

TFrmAlphaKeys* TFrmAlphaKeys::Window(TPad pad) {
    auto it = Windows().find(int(pad));
    return it == Windows().end() ? nullptr : it->second.data();
}

TFrmAlphaKeys::TFrmAlphaKeys(TPad pad) : TQormTitleForm(nullptr), Pad(pad) {
    const char* names[] = {"FrmAlphaKeys", "FrmNumPad", "FrmDateKeys", "FrmSearchPad"};
    setObjectName(QString::fromLatin1(names[int(pad)]));
    SetTag(this, pad == TPad::Alpha ? 990 : pad == TPad::Search ? 1 : int(pad));
    KeyPreview = true;
    switch (pad) {
        case TPad::Alpha:
            resize(900, 390);
            BuildAlpha();
            break;
        case TPad::Numeric:
            resize(350, 500);
            BuildNumeric();
            break;
        case TPad::Date:
            resize(400, 350);
            BuildDate();
            break;
        case TPad::Search:
            resize(400, 90);
            BuildSearch();
            break;
    }
}

TQormGlassButton* TFrmAlphaKeys::AddKey(const QString& caption, int tag) {
    auto* key = new TQormGlassButton(this);
    key->setObjectName(QStringLiteral("Key") + QString::number(keys_.size()));
    key->SetCaption(caption);
    key->setFocusPolicy(Qt::NoFocus);
    SetTag(key, tag);
    key->OnClick = [this, key](QObject*) {
        if (key->Caption() == QLatin1String("Caps"))
            CapsClick();
        else if (key->Caption() == QLatin1String("Shift"))
            ShiftClick();
        else
            Press(key);
    };
    keys_.push_back(key);
    return key;
}

void TFrmAlphaKeys::BuildAlpha() {
    AddKey(QStringLiteral("Del"), 8);
    for (const char* d : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="}) {
        TQormGlassButton* key = AddKey(QString::fromLatin1(d), 2);
        partners_.push_back({key, QString::fromLatin1(d)});
    }
    AddKey(QStringLiteral("Back"), 9);
    AddKey(QStringLiteral("Esc"), 5);
    AddKey(QStringLiteral("Shift"), 5);
    for (const char* l : {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}) AddKey(QString::fromLatin1(l), 1);
    for (const char* s : {"[", "]"}) partners_.push_back({AddKey(QString::fromLatin1(s), 2), QString::fromLatin1(s)});
    AddKey(QStringLiteral("Enter"), 3);
    AddKey(QStringLiteral("Caps"), 5);
    for (const char* l : {"a", "s", "d", "f", "g", "h", "j", "k", "l"}) AddKey(QString::fromLatin1(l), 1);
    for (const char* s : {";", "'", "\\"}) partners_.push_back({AddKey(QString::fromLatin1(s), 2), QString::fromLatin1(s)});
    partners_.push_back({AddKey(QStringLiteral("/"), 2), QStringLiteral("/")});
    for (const char* l : {"z", "x", "c", "v", "b", "n", "m"}) AddKey(QString::fromLatin1(l), 1);
    for (const char* s : {",", "."}) partners_.push_back({AddKey(QString::fromLatin1(s), 2), QString::fromLatin1(s)});
    for (const char* n : {"Up", "Ins", "PgUp", "Home", "Left", "Down", "Right", "PgDn", "End"}) AddKey(QString::fromLatin1(n), 99);
    AddKey(QStringLiteral("Space"), 4);
}

void TFrmAlphaKeys::BuildNumeric() {
    for (const char* c : {"7", "8", "9", "Del", "4", "5", "6", "Esc", "1", "2", "3", "Enter", "0"})
        AddKey(QString::fromLatin1(c), QString::fromLatin1(c) == QLatin1String("Del")     ? 8
                                       : QString::fromLatin1(c) == QLatin1String("Esc")   ? 5
                                       : QString::fromLatin1(c) == QLatin1String("Enter") ? 3
                                                                                          : 0);
    AddKey(QString(rtl::CurrentFormatSettings().DecimalSeparator), 0);
    AddKey(QStringLiteral("-"), 0);
}

void TFrmAlphaKeys::BuildDate() {
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    SetBounds(Calendar, 10, 10, 380, 250);
    connect(Calendar, &QCalendarWidget::activated, this, [this] { Press(Key(QStringLiteral("Enter"))); });
    AddKey(QStringLiteral("Enter"), 3);
    AddKey(QStringLiteral("Esc"), 5);
}

void TFrmAlphaKeys::BuildSearch() {
    for (const char* n : {"Left", "Right", "Down", "Up"}) AddKey(QString::fromLatin1(n), 99);
    AddKey(QStringLiteral("Enter"), 3);
    AddKey(QStringLiteral("Esc"), 5);
}

TQormGlassButton* TFrmAlphaKeys::Key(const QString& caption) const {
    for (TQormGlassButton* key : keys_)
        if (Plain(key->Caption()) == caption) return key;
    return nullptr;
}

void TFrmAlphaKeys::LayoutKeys() {
    const int g = 3;
    if (Pad == TPad::Numeric) {
        const int w = (width() - 32) / 4;
        const int h = (height() - 22) / 4;
        for (size_t i = 0; i < keys_.size(); ++i) {
            const int c = int(i % 4) + 1;
            const int r = int(i / 4) + 1;
            TQormGlassButton* key = keys_[i];
            const bool enter = Plain(key->Caption()) == QLatin1String("Enter");
            SetBounds(key, c * g + 10 + (c - 1) * w, r * g + (r - 1) * h, w, enter ? 2 * h + g : h);
        }
        return;
    }
    if (Pad == TPad::Alpha && laidOut_ == size()) return;
    laidOut_ = size();
    const int w = Pad == TPad::Search ? (width() - 20) / 6 : (width() - 65) / 15;
    const int h = Pad == TPad::Search ? height() - 20 : (height() - 25) / 5;
    int x = 10;
    int y = g;
    for (TQormGlassButton* key : keys_) {
        const QString caption = Plain(key->Caption());
        int span = caption == QLatin1String("Space") ? 8 : caption == QLatin1String("Shift") || caption == QLatin1String("Caps") ? 1 : 1;
        if (x + span * w > width() - 10) {
            x = 10 + w / 4;
            y += h + g;
        }
        SetBounds(key, x, y, span * w + (span - 1) * g, caption == QLatin1String("Enter") && Pad == TPad::Alpha ? 2 * h + g : h);
        x += span * (w + g);
    }
}

void TFrmAlphaKeys::resizeEvent(QResizeEvent* event) {
    TQormTitleForm::resizeEvent(event);
    LayoutKeys();
}

void TFrmAlphaKeys::SendChar(QChar c) {
    QWidget* target = OutPutControl ? OutPutControl.data() : AlignControl.data();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
}

void TFrmAlphaKeys::SendKey(int key) {
    QWidget* target = OutPutControl ? OutPutControl.data() : AlignControl.data();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void TFrmAlphaKeys::Press(TQormGlassButton* key) {
    if (!key) return;
    const QString caption = Plain(key->Caption());
    const int tag = Tag(key);
    if (tag == 99) {
        static const std::map<QString, int> keys = {
            {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("Left"), Qt::Key_Left},   {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Ins"), Qt::Key_Insert},  {QStringLiteral("Home"), Qt::Key_Home},
            {QStringLiteral("End"), Qt::Key_End},     {QStringLiteral("PgUp"), Qt::Key_PageUp},
            {QStringLiteral("PgDn"), Qt::Key_PageDown}};
        const auto it = keys.find(caption);
        if (it != keys.end()) SendKey(it->second);
        return;
    }
    if (tag == 3) {
        if (Pad == TPad::Search && FOnSelectItem) {
            FOnSelectItem(AlignControl);
            return;
        }
        if (Pad == TPad::Date && Calendar) dataString = rtl::DateToStr(Calendar->selectedDate());
        SetModalResult(ui::ModalResult::Ok);
        return;
    }
    if (tag == 5) {
        SetModalResult(ui::ModalResult::Cancel);
        return;
    }
    if (tag == 8) {
        if (auto* edit = qobject_cast<QLineEdit*>(AlignControl.data()))
            edit->setText(Pad == TPad::Numeric ? QStringLiteral("0") : QString());
        return;
    }
    if (tag == 9) {
        SendKey(Qt::Key_Backspace);
        return;
    }
    if (tag == 4) {
        SendChar(QLatin1Char(' '));
        return;
    }
    SendChar(caption.at(0));
    if (ShiftOn) ShiftClick();
}

void TFrmAlphaKeys::CapsClick() {
    CapsOn = !CapsOn;
    for (TQormGlassButton* key : keys_) {
        if (Tag(key) != 1) continue;
        key->SetCaption(CapsOn ? key->Caption().toUpper() : key->Caption().toLower());
    }
    for (auto& [key, base] : partners_) {
        const QString plain = Plain(key->Caption());
        for (const auto& [a, b] : Partners) {
            if (plain == QLatin1String(a)) {
                key->SetCaption(Shown(QString::fromLatin1(b)));
                break;
            }
            if (plain == QLatin1String(b)) {
                key->SetCaption(Shown(QString::fromLatin1(a)));
                break;
            }
        }
    }
    if (TQormGlassButton* caps = Key(QStringLiteral("Caps")))
        SetFontColor(caps, CapsOn && !ShiftOn ? clRed : clBlack);
}

void TFrmAlphaKeys::ShiftClick() {
    ShiftOn = !ShiftOn;
    CapsClick();
}

void TFrmAlphaKeys::HourStep(int delta) {
    Ora = std::clamp(Ora + delta, 0, 24);
}

void TFrmAlphaKeys::MinuteStep(int delta) {
    Minut = delta < 0 ? std::max(0, (Minut / 15 - 1) * 15) : std::min(45, (Minut / 15) * 15 + 15);
}

void TFrmAlphaKeys::DoShow() {
    TQormTitleForm::DoShow();
    if (Pad == TPad::Numeric && width() > 500) resize(350, height());
    if (Pad == TPad::Numeric) resize(int(std::nearbyint(0.7 * height())), height());
    if (Pad == TPad::Alpha) resize(width(), int(std::nearbyint(width() / 2.3)));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    QWidget* anchor = AlignControl;
    if (anchor && !Clona) {
        const QPoint at = anchor->mapToGlobal(QPoint(0, 0));
        int top = at.y();
        if (top + height() > s.height()) top = std::max(0, at.y() - height());
        const int left = std::clamp(at.x() + (anchor->width() - width()) / 2, 0, std::max(0, s.width() - width()));
        move(left, top);
    } else {
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    if (Centrat) move(s.x() + (s.width() - width()) / 2, y());
    if (y() + height() > s.height()) move(x(), (s.height() - height()) / 2);
    LayoutKeys();
    if (auto* edit = qobject_cast<QLineEdit*>(AlignControl.data())) {
        if (Pad == TPad::Numeric)
            edit->selectAll();
        else
            edit->end(false);
    }
}

int TFrmAlphaKeys::Execute(const QString& titlu, bool parola, bool numeric, QWidget* alignControl,
                           QWidget* filterControl, QString& dataText, QWidget* form, const QString& mask, bool isDate) {
    const bool search = dataText == QLatin1String("%SEARCH%");
    const TPad pad = search ? TPad::Search : numeric ? TPad::Numeric : isDate ? TPad::Date : TPad::Alpha;
    QPointer<TFrmAlphaKeys>& window = Windows()[int(pad)];
    if (!window) window = new TFrmAlphaKeys(pad);
    TFrmAlphaKeys& keyboard = *window;
    std::unique_ptr<TQormActiveEdit> temporary;
    QWidget* target = alignControl;
    if (!alignControl) {
        temporary = std::make_unique<TQormActiveEdit>(&keyboard);
        temporary->isAlphaKeyEditor = true;
        temporary->setText(dataText);
        if (!mask.isEmpty()) {
            temporary->setInputMask(mask);
            SetTag(temporary.get(), 1);
        }
        if (parola) temporary->setEchoMode(QLineEdit::Password);
        gui::SetColor(temporary.get(), 0x0080C27C);
        SetBounds(temporary.get(), 20, 40, keyboard.width() - 40, 40);
        temporary->show();
        target = temporary.get();
        keyboard.Clona = true;
        keyboard.Centrat = !filterControl;
    } else {
        keyboard.Clona = false;
        keyboard.Centrat = false;
    }
    const bool savedTouch = TouchScreenMode;
    if (pad == TPad::Date && keyboard.Calendar) {
        QDate date;
        keyboard.Calendar->setSelectedDate(rtl::TryStrToDate(dataText, date) ? date : QDate::currentDate());
        keyboard.Calendar->setMaximumDate(QDate::currentDate().addDays(1000));
    }
    keyboard.SearchStyle = search;
    keyboard.SetCaption(titlu);
    keyboard.PasswordStyle = parola;
    keyboard.AlignControl = target;
    keyboard.OutPutControl = target;
    keyboard.FilterControl = filterControl;
    Q_UNUSED(form);
    if (BeforeShowHook()) BeforeShowHook()(keyboard);
    const int result = keyboard.ShowModal();
    if (temporary && result == ui::ModalResult::Ok)
        dataText = pad == TPad::Date ? keyboard.dataString : temporary->text();
    temporary.reset();
    keyboard.AlignControl = nullptr;
    keyboard.OutPutControl = nullptr;
    TouchScreenMode = savedTouch;
    return result;
}

}  // namespace qox::forms
