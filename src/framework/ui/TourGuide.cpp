#include "framework/ui/TourGuide.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "framework/ui/ModernDraw.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Theme.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TextFormat.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

namespace {

QString TourFile() {
    const QString appData = qEnvironmentVariable("APPDATA");
    return appData.isEmpty() ? QString() : QDir(appData).filePath(QStringLiteral("Qorvalis/QormTur.ini"));
}

bool AlwaysShow() {
    return qEnvironmentVariable("QOX_TUR") == QLatin1String("1");
}

bool Showing(const QWidget* target) {
    if (!target || !target->isVisible() || target->width() <= 0 || target->height() <= 0) return false;
    const QWidget* parent = target->parentWidget();
    return !parent || parent->isVisible();
}

class TourShield : public QWidget {
public:
    explicit TourShield(TQormTourForm& bubble)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), bubble_(bubble) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowOpacity(1 / 255.0);
        setCursor(Qt::ForbiddenCursor);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        QApplication::beep();
        bubble_.Flash();
    }

private:
    TQormTourForm& bubble_;
};

}  // namespace

bool TourStepSeen(const QString& id) {
    if (AlwaysShow()) return false;
    const QString file = TourFile();
    if (file.isEmpty()) return true;
    if (!QFile::exists(file)) return false;
    try {
        return !rtl::IniFile(file).ReadString(QStringLiteral("Tur"), id).isEmpty();
    } catch (...) {
        return true;
    }
}

void MarkTourStepSeen(const QString& id) {
    if (AlwaysShow()) return;
    const QString file = TourFile();
    if (file.isEmpty()) return;
    try {
        QDir().mkpath(QFileInfo(file).absolutePath());
        rtl::IniFile ini(file);
        ini.WriteString(QStringLiteral("Tur"), id, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        ini.UpdateFile();
    } catch (...) {
    }
}

QString TourText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("#* "), QStringLiteral("#  \u2022 "));
    s.replace(QLatin1Char('#'), QLatin1Char('\n'));
    return s;
}

TBubblePlace PlaceBubble(const QRect& target, QSize bubble, const QRect& work) {
    TBubblePlace place;
    const int targetBottom = target.y() + target.height();
    const int centreX = target.x() + target.width() / 2;
    int top = targetBottom + 18;
    place.Below = true;
    if (work.y() + work.height() < targetBottom + bubble.height() + 32 && target.y() - bubble.height() - 32 >= work.y()) {
        place.Below = false;
        top = target.y() - 18 - bubble.height();
    }
    int left = centreX - bubble.width() / 2;
    left = std::min(left, work.x() + work.width() - 14 - bubble.width());
    left = std::max(left, work.x() + 14);
    place.Bubble = QRect(left, top, bubble.width(), bubble.height());
    place.ArrowBase = std::clamp(centreX - left, 27, 417);
    place.ArrowTip = std::clamp(centreX - left, 12, 432);
    return place;
}

TQormTourForm::TQormTourForm() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    flashTimer_.setInterval(100);
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        --flashLeft_;
        flashOn_ = flashLeft_ > 0 && flashLeft_ % 2 == 0;
        if (flashLeft_ <= 0) flashTimer_.stop();
        update();
    });
}

TQormTourForm::~TQormTourForm() {
    delete shield_.data();
}

void TQormTourForm::Compose(QWidget* target, const QString& title, const QString& text, int nr, int total) {
    FOwnerForm = target ? target->window() : nullptr;
    const QString body = TourText(text);
    Counter = rtl::Format(MLCtrl32().Text(u"mlTurNoutate"), QString::number(nr), QString::number(total));
    ButtonCaption = MLCtrl32().Text(u"mlOk").remove(QLatin1Char('&'));
    QFont titleFont(QStringLiteral("Segoe UI"), 12, QFont::Bold);
    QFont textFont(QStringLiteral("Segoe UI"), 11);
    QFont buttonFont(QStringLiteral("Segoe UI"), 10, QFont::Bold);
    const int titleH = QFontMetrics(titleFont).boundingRect(QRect(0, 0, 400, 10000), Qt::TextWordWrap, title).height();
    const int textH = QFontMetrics(textFont).boundingRect(QRect(0, 0, 400, 10000), Qt::TextWordWrap, body).height();
    const int buttonW = std::max(110, QFontMetrics(buttonFont).horizontalAdvance(ButtonCaption) + 56);
    const QSize bubble(444, titleH + textH + 102);
    const QRect targetRect = target ? QRect(target->mapToGlobal(QPoint(0, 0)), target->size()) : QRect();
    QScreen* screen = QGuiApplication::screenAt(targetRect.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const TBubblePlace place = PlaceBubble(targetRect, bubble, work);
    const QRect window = place.Bubble.adjusted(-14, place.Below ? -18 : -14, 14, place.Below ? 14 : 18);
    setGeometry(window);
    const QPoint origin = place.Bubble.topLeft() - window.topLeft();
    const QRect box(origin, bubble);
    ButtonRect = QRect(box.right() - 22 - buttonW, box.top() + 22 + titleH + 6 + textH + 16, buttonW, 36);
    const TColor back = ThemeAdjustColor(gui::clWhite);
    const TColor ink = EnsureContrastColor(gui::clBlack, back, 7);
    auto draw = [&](int outline, TColor outlineColor) {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(gui::ToQColor(outlineColor), outline));
        p.setBrush(gui::ToQColor(back));
        p.drawRoundedRect(box, 12, 12);
        const int baseX = box.left() + place.ArrowBase;
        const int tipX = box.left() + place.ArrowTip;
        const QPolygon arrow = place.Below
                                   ? QPolygon({QPoint(baseX - 13, box.top()), QPoint(tipX, box.top() - 14), QPoint(baseX + 13, box.top())})
                                   : QPolygon({QPoint(baseX - 13, box.bottom()), QPoint(tipX, box.bottom() + 14),
                                               QPoint(baseX + 13, box.bottom())});
        p.drawPolygon(arrow);
        p.setPen(gui::ToQColor(ink));
        p.setFont(titleFont);
        p.drawText(QRect(box.left() + 22, box.top() + 22, 400, titleH), Qt::TextWordWrap, title);
        p.setFont(textFont);
        p.drawText(QRect(box.left() + 22, box.top() + 22 + titleH + 6, 400, textH), Qt::TextWordWrap, body);
        p.setFont(QFont(QStringLiteral("Segoe UI"), 9));
        p.setPen(gui::ToQColor(BlendColor(back, ink, 62)));
        p.drawText(QRect(box.left() + 22, ButtonRect.top(), ButtonRect.left() - 8 - box.left() - 22, 36),
                   Qt::AlignVCenter, Counter);
        p.setBrush(gui::ToQColor(BlendColor(back, ink, 86)));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(ButtonRect, 6, 6);
        p.setPen(gui::ToQColor(back));
        p.setFont(buttonFont);
        p.drawText(ButtonRect, Qt::AlignCenter, ButtonCaption);
        return image;
    };
    base_ = draw(2, TColor(0xEDAC00));
    flashing_ = draw(5, TColor(0x008CFF));
}

void TQormTourForm::Flash() {
    flashLeft_ = 6;
    flashOn_ = true;
    flashTimer_.start();
    update();
}

void TQormTourForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, flashOn_ ? flashing_ : base_);
}

void TQormTourForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape ||
        event->key() == Qt::Key_Space)
        Finish();
}

void TQormTourForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && ButtonRect.contains(event->position().toPoint())) Finish();
}

void TQormTourForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shield_ && FOwnerForm) {
        auto* shield = new TourShield(*this);
        shield->setGeometry(FOwnerForm->frameGeometry());
        shield->show();
        raise();
        shield_ = shield;
    }
}

void TQormTourForm::hideEvent(QHideEvent* event) {
    delete shield_.data();
    shield_ = nullptr;
    QWidget::hideEvent(event);
}

void TQormTourForm::Finish() {
    done_ = true;
    hide();
}

void TQormTourForm::Exec() {
    done_ = false;
    show();
    if (TourHook()) TourHook()(*this);
    while (!done_ && isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

std::function<void(TQormTourForm&)>& TourHook() {
    static std::function<void(TQormTourForm&)> hook;
    return hook;
}

bool RunTour(const std::vector<TQormTourStep>& steps) {
    int due = 0;
    for (const TQormTourStep& step : steps)
        if (Showing(step.Target) && !TourStepSeen(step.Id)) ++due;
    if (due == 0) return false;
    int shown = 0;
    for (const TQormTourStep& step : steps) {
        if (QCoreApplication::closingDown()) break;
        if (!Showing(step.Target) || TourStepSeen(step.Id)) continue;
        TQormTourForm bubble;
        bubble.Compose(step.Target, step.Title, step.Text, ++shown, due);
        bubble.Exec();
        QApplication::processEvents();
        MarkTourStepSeen(step.Id);
    }
    return true;
}

}  // namespace qox::forms
