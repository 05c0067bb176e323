#include "framework/ui/SmallControls.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "framework/ui/ButtonKinds.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/ShadeRender.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

TQormEyes::TQormEyes(QWidget* owner) : QWidget(owner), timer_(new QTimer(this)) {
    resize(82, 32);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(timer_, &QTimer::timeout, this, [this] { update(); });
    timer_->start(50);
    Geometry();
}

void TQormEyes::Geometry() {
    A0 = (width() - 2) >> 2;
    B0 = (height() >> 1) - 1;
    R = (std::min(A0, B0) >> 1) + 1;
    A = A0 - R - 1;
    B = B0 - R - 1;
    E = A + R + 2;
    lastMouse_ = QPoint(-1, -1);
}

void TQormEyes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Geometry();
}

QPoint TQormEyes::PupilOffset(int dx, int dy) const {
    if (dx == 0) return QPoint(0, std::clamp(dy, -B, B));
    const int s = dx < 0 ? -1 : 1;
    const qint64 a2 = qint64(A) * A, b2 = qint64(B) * B, ab = a2 * b2;
    int x = 0, y = 0;
    const int steps = std::min(std::abs(dx), A);
    for (int i = 1; i <= steps; ++i) {
        x = s * i;
        y = int(std::lround(double(qint64(x) * dy) / dx));  // MulDiv rounds
        if (b2 * x * x + a2 * qint64(y) * y >= ab) break;
    }
    if (b2 * x * x + a2 * qint64(y) * y > ab) {
        x -= s;
        const int sign = dy < 1 ? -1 : 1;
        y = sign * std::min(std::abs(y), B);
        while (b2 * x * x + a2 * qint64(y) * y > ab && y != 0) y -= sign;
    }
    return QPoint(x, y);
}

bool TQormEyes::PaintFor(const QPoint& mouse, QImage& target) {
    if (mouse == lastMouse_) return false;
    lastMouse_ = mouse;
    const int w = width(), h = height();
    target = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    const TColor back = parentWidget() ? ColorOf(parentWidget()) : clBtnFace;
    target.fill(ToQColor(back));
    QImage big(4 * target.width(), 4 * target.height(), QImage::Format_RGB32);
    big.fill(ToQColor(back));
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int cy = h >> 1;
    for (int side = -1; side <= 1; side += 2) {
        const int ex = (w >> 1) + side * E;
        const QPoint global = mapToGlobal(QPoint(ex, cy));
        const QPoint pupil = QPoint(ex, cy) + PupilOffset(mouse.x() - global.x(), mouse.y() - global.y());
        p.setPen(QPen(ToQColor(BlendColor(back, clBlack, 22)), 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(QPoint(4 * (ex - A0 - 1), 4 * (cy - B0 - 1)), QPoint(4 * (ex + A0 + 1), 4 * (cy + B0 + 1))));
        p.setPen(QPen(ToQColor(Color), 8));
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(4 * pupil.x(), 4 * pupil.y()), 4 * R, 4 * R);
        const int f = R / 3;
        if (f >= 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 230, 230));
            p.drawEllipse(QPoint(4 * (pupil.x() - f), 4 * (pupil.y() - f)), 4 * f, 4 * f);
        }
    }
    p.end();
    target = BoxReduce(big, 4);
    return true;
}

void TQormEyes::paintEvent(QPaintEvent*) {
    PaintFor(QCursor::pos(), bitmap_);
    QPainter(this).drawImage(0, 0, bitmap_);
}

void TQormEyes::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (OnClick) OnClick(this);
}

TQormScrollBox::TQormScrollBox(QWidget* owner) : QScrollArea(owner) {
    SetModernCorners(this, -2, true, AllModernCorners, true);
}

void TQormScrollBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
        case Qt::Key_Down: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
        case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
        case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
        default: QScrollArea::keyPressEvent(event);
    }
}

TQormPaperPanel::TQormPaperPanel(QWidget* owner) : TQormMovePanel(owner) {
    resize(32, 300);
}

void TQormPaperPanel::paintEvent(QPaintEvent* event) {
    const QImage paper = ImageSource().FacesGetImage(TQormFacesKindType::faceHartie);
    if (paper.isNull()) {
        TQormMovePanel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Brush.Color = ColorOf(this);
    canvas.FillRect(TRect::From(rect()));
    const int left = (width() - paper.width()) / 2;
    DrawModernPanel(canvas, TRect(left, 0, left + paper.width(), height()), ColorOf(this), clWhite,
                    BlendColor(clWhite, ContrastTextColor(ColorOf(this)), 22), -2, ButtonCorners);
}

TToolTipFrm::TToolTipFrm(QWidget* owner) : TQormTitleForm(owner), TClose(new QTimer(this)) {
    setObjectName(QStringLiteral("ToolTipFrm"));
    BorderStyle = TBorderStyle::bsNone;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    SetColor(RGB(69, 72, 73));
    resize(336, 44);
    SetVisibleTitleBar(false);
    TitleBar()->hide();
    auto* panel = new TPanel(this);
    panel->ShowCaption = false;
    panel->BevelOuter = TBevelCut::bvNone;
    SetParentColor(panel, true);
    SetAlign(panel, TAlign::alClient);
    MsgLabel = new QLabel(panel);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    font.setBold(true);
    MsgLabel->setFont(font);
    SetFontColor(MsgLabel, clWhite);
    MsgLabel->setGeometry(8, 8, 320, 28);
    TClose->setInterval(2000);
    TClose->setSingleShot(true);
    connect(TClose, &QTimer::timeout, this, [this] { close(); });
}

void TToolTipFrm::showEvent(QShowEvent* event) {
    TQormTitleForm::showEvent(event);
    TClose->start();
}

void TToolTipFrm::closeEvent(QCloseEvent* event) {
    TClose->stop();
    const bool wasVisible = isVisible();
    TQormTitleForm::closeEvent(event);
    if (wasVisible && Master && Master->isEnabled() && Master->isVisible()) Master->setFocus();
}

void TToolTipFrm::keyPressEvent(QKeyEvent* event) {
    if (!Master) return;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QApplication::sendEvent(Master, &copy);
}

TQormImageSource1::TQormImageSource1(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("QormImageSource1"));
    SetCaption(QStringLiteral("Imagini"));
    resize(640, 480);
    List = new QListWidget(this);
    List->setViewMode(QListView::IconMode);
    List->setIconSize(QSize(32, 32));
    SetAlign(List, TAlign::alClient);
    for (int k = 0; k < ButtonKindCount; ++k) {
        const QString name = ButtonGraphicName(TQormButtonKind(k));
        const QImage graphic = ImageSource().GraphicPicture(name);
        if (graphic.isNull()) continue;
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(graphic.copy(0, 0, graphic.height(), graphic.height()))), name, List);
        item->setToolTip(ButtonKindName(TQormButtonKind(k)));
    }
    connect(List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { EditDblClick(item->text()); });
}

void TQormImageSource1::EditDblClick(const QString& pictureName) {
    QApplication::clipboard()->setText(PictureKindName(pictureName));
    close();
}

}  // namespace qox::forms
