#include "framework/ui/SmallWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "framework/ui/CalcExpression.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TouchButton.h"
#include "framework/ui/Traducere.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/FormatSettings.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

bool BalloonNoClick = false;

namespace {

QPointer<TQormTimeMessageForm>& Balloon() {
    static QPointer<TQormTimeMessageForm> balloon;
    return balloon;
}

}  // namespace

TFrmQormTrad::TFrmQormTrad(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmQormTrad"));
    SetCaption(QStringLiteral("Object translation"));
    SetTag(this, 990);
    KeyPreview = true;
    setMinimumSize(244, 163);
    resize(600, 300);
    PName = new TPanel(this);
    PName->setObjectName(QStringLiteral("PName"));
    PName->resize(PName->width(), 40);
    SetAlign(PName, TAlign::alTop);
    BCancel = StripGlassButton(PName, "BCancel", TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    BCancel->Cancel = true;
    BOk = StripGlassButton(PName, "BOk", TQormButtonKind::mkOK, ui::ModalResult::Ok);
    BTrad = StripGlassButton(PName, "BTrad", TQormButtonKind::mkLupa, 0);
    auto* p1 = new TPanel(this);
    p1->setObjectName(QStringLiteral("P1"));
    SetAlign(p1, TAlign::alClient);
    Memo = new TQormActiveMemo(p1);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->resize(290, 200);
    SetAlign(Memo, TAlign::alLeft);
    MemoT = new TQormActiveMemo(p1);
    MemoT->setObjectName(QStringLiteral("MemoT"));
    MemoT->setLineWrapMode(QPlainTextEdit::NoWrap);
    SetAlign(MemoT, TAlign::alClient);
    BTrad->OnClick = [this](QObject*) { BTradClick(); };
}

void TFrmQormTrad::DoShow() {
    TQormTitleForm::DoShow();
    MemoT->setFocus();
}

void TFrmQormTrad::BTradClick() {
    const TQormLexicon lexicon(QStringLiteral("RO"), QStringLiteral("Lexicon_") + CurrentLanguage, false, false);
    const QString romanian = Memo->toPlainText();
    const QString found = lexicon.Find(romanian, QString());
    if (!found.isEmpty()) MemoT->setPlainText(found);
}

TQormTimeMessageForm::TQormTimeMessageForm(QAbstractButton* editBtn, TQormFacesKindType face)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), btn(editBtn) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    Modern = face == TQormFacesKindType::faceStopMark;
    setCursor(Modern ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(&LifeTimer, &QTimer::timeout, this, [this] { LifeTick(); });
    FadeTimer.setInterval(15);
    connect(&FadeTimer, &QTimer::timeout, this, [this] { FadeTick(); });
}

TQormTimeMessageForm::~TQormTimeMessageForm() {
    if (Balloon() == this) Balloon() = nullptr;
}

QRect TQormTimeMessageForm::ComposeRect(QPoint leftTop, int width, int height, int textWidth, int pictureWidth,
                                        const QRect& work) {
    const int boxW = pictureWidth > 0 ? pictureWidth + textWidth + 34 : textWidth + 32;
    const int boxH = 44;
    const int boxLeft = boxW < width ? leftTop.x() + (width - boxW) / 2 : leftTop.x();
    const int boxTop = leftTop.y() + (height - boxH) / 2;
    QRect window(boxLeft - 14, boxTop - 14, boxW + 28, boxH + 28);
    if (window.right() > work.right()) window.moveRight(work.right());
    if (window.bottom() > work.bottom()) window.moveBottom(work.bottom());
    if (window.left() < work.left()) window.moveLeft(work.left());
    if (window.top() < work.top()) window.moveTop(work.top());
    return window;
}

void TQormTimeMessageForm::BeginClose() {
    if (FadeDir == -1) return;
    LifeTimer.stop();
    FadeDir = -1;
    FadeTimer.start();
}

void TQormTimeMessageForm::LifeTick() {
    if (contor > 0) {
        --contor;
        return;
    }
    if (Modern)
        BeginClose();
    else
        Finish();
}

void TQormTimeMessageForm::FadeTick() {
    Alpha += 32 * FadeDir;
    if (Alpha >= 255) {
        Alpha = 255;
        FadeDir = 0;
        FadeTimer.stop();
    } else if (Alpha < 1) {
        Finish();
        return;
    }
    setWindowOpacity(Alpha / 255.0);
}

void TQormTimeMessageForm::Finish() {
    LifeTimer.stop();
    FadeTimer.stop();
    hide();
    QPointer<QAbstractButton> button = btn;
    const bool click = DoEditClick;
    deleteLater();
    if (Balloon() == this) Balloon() = nullptr;
    if (click && button && button->isEnabled()) button->click();
}

void TQormTimeMessageForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FBack);
}

void TQormTimeMessageForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !btn) return;
    DoEditClick = !BalloonNoClick;
    contor = 0;
    if (Modern) BeginClose();
}

void TQormTimeMessageForm::keyPressEvent(QKeyEvent* event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !btn) return;
    DoEditClick = !BalloonNoClick;
    contor = 0;
    if (Modern) BeginClose();
}

TQormTimeMessageForm* CurrentBalloon() {
    return Balloon();
}

void ShowTimeMessage(int ticks, QAbstractButton* editBtn, QPoint leftTop, int width, int height,
                     TQormFacesKindType face) {
    if (Balloon()) return;
    const bool modern = face == TQormFacesKindType::faceStopMark;
    if (modern) {
        QWidget* under = QApplication::widgetAt(leftTop + QPoint(1, 1));
        if (auto* edit = qobject_cast<QLineEdit*>(under); edit && edit->isReadOnly()) return;
        if (under && under->property("ReadOnly").toBool()) return;
    }
    auto* balloon = new TQormTimeMessageForm(editBtn, face);
    Balloon() = balloon;
    try {
        if (modern) {
            const QString text = MLCtrl32().Text(u"mlClickPentruEditare");
            QFont font(QStringLiteral("Segoe UI"));
            font.setPointSize(9);
            const QFontMetrics metrics(font);
            QImage picture = ImageSource().Picture(QStringLiteral("StopModi"));
            if (picture.height() > 40) picture = QImage();
            const QScreen* screen = QGuiApplication::screenAt(leftTop);
            if (!screen) screen = QGuiApplication::primaryScreen();
            const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
            const QRect window = TQormTimeMessageForm::ComposeRect(leftTop, width, height, metrics.horizontalAdvance(text),
                                             picture.isNull() ? 0 : picture.width(), work);
            balloon->setGeometry(window);
            balloon->FBack = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
            balloon->FBack.fill(Qt::transparent);
            QPainter p(&balloon->FBack);
            p.setRenderHint(QPainter::Antialiasing);
            const TColor fill = ThemeAdjustColor(clWhite);
            const TColor ink = EnsureContrastColor(clBlack, fill, 7);
            const TColor border = MixColor(fill, ink, 16);
            const QRect box(14, 14, window.width() - 28, 44);
            p.setPen(QPen(ToQColor(border), 1));
            p.setBrush(ToQColor(fill));
            p.drawRoundedRect(box, 12, 12);
            int x = box.left() + 16;
            if (!picture.isNull()) {
                p.drawImage(box.left() + 8, box.top() + (44 - picture.height()) / 2, picture);
                x = box.left() + picture.width() + 18;
            }
            p.setPen(ToQColor(ink));
            p.setFont(font);
            p.drawText(QRect(x, box.top(), box.right() - x, 44), Qt::AlignVCenter, text);
        } else {
            balloon->setGeometry(leftTop.x(), leftTop.y(), std::max(width, 140), std::max(height, 30));
            balloon->FBack = ImageSource().FacesGetImage(face);
        }
    } catch (...) {
        delete balloon;
        return;
    }
    balloon->LifeTimer.setInterval(std::max(1, ticks) * 200);
    balloon->LifeTimer.start();
    balloon->Alpha = modern ? 0 : 180;
    balloon->setWindowOpacity(balloon->Alpha / 255.0);
    balloon->show();
    if (modern) {
        balloon->FadeDir = 1;
        balloon->FadeTimer.start();
    }
}

TEditMemo::TEditMemo(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("EditMemo"));
    SetColor(0x97A9B7);
    KeyPreview = true;
    setMinimumSize(250, 300);
    resize(400, 300);
    auto* top = new TPanel(this);
    top->setObjectName(QStringLiteral("PInfoSuplim"));
    top->ShowCaption = false;
    top->resize(top->width(), 36);
    SetAlign(top, TAlign::alTop);
    BCancel = StripGlassButton(top, "BCancel", TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    BCancel->Cancel = true;
    BOk = StripGlassButton(top, "BOk", TQormButtonKind::mkOK, ui::ModalResult::Ok);
    InfoSuplim = new QLabel(QStringLiteral("..."), top);
    InfoSuplim->setObjectName(QStringLiteral("InfoSuplim"));
    QFont f = InfoSuplim->font();
    f.setBold(true);
    f.setUnderline(true);
    InfoSuplim->setFont(f);
    InfoSuplim->setAlignment(Qt::AlignCenter);
    SetAlign(InfoSuplim, TAlign::alClient);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    SetAlign(Memo, TAlign::alClient);
    gui::SetColor(Memo, LightenColor(Color(), 20));
}

std::function<void(TEditMemo&)>& EditMemoHook() {
    static std::function<void(TEditMemo&)> hook;
    return hook;
}

int EditMemoText(QLineEdit* edit, const QFont& font, bool pipe, const QString& caption) {
    TEditMemo window(nullptr);
    window.SetCaption(caption);
    window.Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QPoint at = edit->mapToGlobal(QPoint(0, edit->height()));
    window.setGeometry(at.x(), at.y(), edit->width() + 48, window.height());
    window.Memo->setFont(font);
    window.Memo->setPlainText(QString(edit->text()).replace(QLatin1Char('|'), QLatin1Char('\n')));
    if (EditMemoHook()) EditMemoHook()(window);
    int result = 0;
    if (window.ShowModal() == ui::ModalResult::Ok) {
        result = window.Memo->document()->blockCount();
        QString text = window.Memo->toPlainText();
        if (pipe) text.replace(QLatin1Char('\n'), QLatin1Char('|'));
        edit->setText(text);
    }
    edit->setFocus();
    return result;
}

QString InputMemo(const QString& caption, const QString& info) {
    TEditMemo window(nullptr);
    window.SetCaption(caption);
    window.InfoSuplim->setText(info);
    window.resize(500, window.height());
    if (QWidget* main = ApplicationMainForm())
        window.move(main->x() + (main->width() - 500) / 2, main->y() + (main->height() - window.height()) / 2);
    if (EditMemoHook()) EditMemoHook()(window);
    return window.ShowModal() == ui::ModalResult::Ok ? window.Memo->toPlainText() : QString();
}

QString CalcFormatNumber(double value) {
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    const QChar thousands = rtl::CurrentFormatSettings().ThousandSeparator;
    const QChar decimal = rtl::CurrentFormatSettings().DecimalSeparator;
    const qsizetype at = text.indexOf(thousands);
    if (at >= 0) text[at] = decimal;
    if (text.endsWith(decimal)) text.chop(1);
    return text;
}

bool CalcCompute(QComboBox* box, QLineEdit* result, QLineEdit* errorField, int decimals) {
    static const char* messages[] = {"", "Impartire la zero !...", ".?.", "...??...", "Verifica operatorii !...",
                                     "Nu ai inchis parantezele !...", "Ai inchis prea multe paranteze !..."};
    TCalcOptions options;
    options.removeThousands = false;
    options.format = CalcFormatNumber;
    options.onFailure = [errorField](TCalcFailure failure) {
        errorField->setText(QString::fromLatin1(messages[int(failure)]));
    };
    bool error = false;
    bool mulDiv = false;
    const double value = CalcExpression(box->currentText(), error, mulDiv, options);
    if (error) return false;
    const double scale = std::pow(10.0, decimals);
    const double rounded = RoundHalfAway(value * scale + (value < 0 ? -1e-10 : 1e-10)) / scale;
    result->setText(CalcFormatNumber(rounded));
    errorField->clear();
    return true;
}

bool CalcKeyPress(QComboBox* box, QLineEdit* result, QLineEdit* errorField, int decimals, QChar key) {
    if (key == QLatin1Char('=')) {
        if (!box->view()->isVisible() && !box->currentText().trimmed().isEmpty()) {
            CalcCompute(box, result, errorField, decimals);
            box->clear();
            box->addItem(result->text());
            box->setCurrentIndex(0);
            if (box->lineEdit()) box->lineEdit()->end(false);
        }
        return true;
    }
    static const QString allowed = QStringLiteral("0123456789().,+-/*eEcCmMrRkK");
    return key != QChar(8) && !allowed.contains(key);
}

}  // namespace qox::forms
