#include "framework/ui/Panels.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "framework/ui/BaseForm.h"
#include "framework/ui/Designs.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Messages.h"

namespace qox::forms {

using namespace gui;

TQormMovePanel::TQormMovePanel(QWidget* owner) : TPanel(owner) {
    SetModernCorners(this, -2, true, AllModernCorners, true);
}

void TQormMovePanel::mousePressEvent(QMouseEvent* event) {
    Moved = false;
    Down = true;
    Orig = event->position().toPoint();
    StartMoving = window()->x();
    TPanel::mousePressEvent(event);
}

void TQormMovePanel::mouseMoveEvent(QMouseEvent* event) {
    TPanel::mouseMoveEvent(event);
    Moved = true;
    if (!Down) return;
    const QPoint p = event->position().toPoint();
    MoveToTheLeft = Orig.x() >= p.x();
    QWidget* form = window();
    form->move(form->pos() + (p - Orig));
}

void TQormMovePanel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget* form = window();
    if (AutoArange && Down && Moved && form->x() != StartMoving) {
        auto* area = dynamic_cast<TWorkArea*>(form->parentWidget());
        if (area) {
            const QRect r = area->TreeMenuRect();
            MoveToTheLeft = StartMoving - form->x() > 10;
            form->move(MoveToTheLeft ? r.left() : r.right() + 1 - form->width(), MinY);
            if (MinY < MaxY) form->resize(form->width(), MaxY - MinY);
        }
    }
    Down = false;
    Moved = false;
    TPanel::mouseReleaseEvent(event);
}

TQormNetscapeToolbar::TQormNetscapeToolbar(QWidget* owner) : TPanel(owner) {
    resize(width(), 38);
    SetAlign(this, TAlign::alTop);
    ShowCaption = false;
    FButton = new TQormGlassButton(this);
    SetTag(FButton, -999);
    FButton->resize(ScaledSizes[8], FButton->height());
    SetAlign(FButton, TAlign::alLeft);
    FButton->OnClick = [this](QObject*) { ButtonClick(); };
    FButton->SetCaption(QString());
    FButton->SetKind(TQormButtonKind::mkToolbVert);
    FButton->SetCaptionVisible(false);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setToolTip(QStringLiteral("Ascunde#bara de butoane"));
    SetModernCorners(this, -2, true, AllModernCorners, true);
}

void TQormNetscapeToolbar::ButtonClick() {
    SetHidden(!FHidden);
    if (QWidget* main = ApplicationMainForm())
        SendMessage(main, WM_USER + 4099, FFullHeight - 15, FHidden ? 1 : 0);
    if (OnShowHide) OnShowHide(this);
}

void TQormNetscapeToolbar::SetHidden(bool value) {
    if (value != FHidden) {
        if (DesignMode) {
            FHidden = value;
        } else if (value) {
            FButton->setToolTip(QStringLiteral("Arata#bara de butoane"));
            FHidden = true;
            FButton->SetKind(TQormButtonKind::mkToolbOriz);
            FFullHeight = height();
            const bool bottom = AlignOf(this) == TAlign::alBottom;
            const QRect g = geometry();
            setGeometry(g.x(), bottom ? g.y() + FFullHeight - 15 : g.y(), g.width(), 15);
            FButton->resize(5 * ScaledSizes[8], FButton->height());
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child != FButton) child->hide();
        } else {
            FButton->setToolTip(QStringLiteral("Ascunde#bara de butoane"));
            FHidden = false;
            SetTag(FButton, -999);
            FButton->SetKind(TQormButtonKind::mkToolbVert);
            FButton->SetColor(ColorOf(this));
            const bool bottom = AlignOf(this) == TAlign::alBottom;
            const QRect g = geometry();
            setGeometry(g.x(), bottom ? g.y() - (FFullHeight - 15) : g.y(), g.width(), FFullHeight);
            FButton->resize(ScaledSizes[8], FButton->height());
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child != FButton) child->show();
        }
        if (parentWidget()) AlignControls(parentWidget());
    }
    if (OnShowHide) OnShowHide(this);
}

TQormTransparentPanel::TQormTransparentPanel(QWidget* owner) : QWidget(owner) {
    BmpTop = y();
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TQormTransparentPanel::SetBlendColor(TColor value) {
    FBlendColor = value;
    update();
}

void TQormTransparentPanel::SetBlendAlpha(int value) {
    FBlendAlpha = std::clamp(value, 0, 255);
    update();
}

void TQormTransparentPanel::CaptureBackground() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    FBackground = QImage(size, QImage::Format_RGB32);
    QWidget* parent = parentWidget();
    auto* gradient = dynamic_cast<TGradientBackground*>(parent);
    MainWndParent = gradient != nullptr;
    if (MainWndParent) {
        const QVariant kind = parent->property("qoxModuleKind");
        if (kind.isValid()) Kind = TQormModuleKind(kind.toInt());
        AStartColor = DesignObjs(Kind).StartBkColor;
        AEndColor = DesignObjs(Kind).EndBkColor;
        UniColor = AStartColor == AEndColor;
        if (UniColor) {
            FBackground.fill(ToQColor(AStartColor));
        } else {
            QPainter p(&FBackground);
            for (int row = 0; row < size.height(); ++row)
                p.fillRect(0, row, size.width(), 1, ToQColor(gradient->BackgroundColorAt(y() + row)));
        }
        for (TQormGlassButton* glass : findChildren<TQormGlassButton*>()) glass->ForceRedraw = true;
    } else {
        AStartColor = AEndColor = parent ? ColorOf(parent) : clBtnFace;
        UniColor = true;
        FBackground.fill(ToQColor(AStartColor));
    }
    setProperty("AStartColor", int(AStartColor));
}

TColor TQormTransparentPanel::GetColor(int x, int y) {
    if (FBackground.isNull()) CaptureBackground();
    QImage copy = FBackground;
    {
        QPainter p(&copy);
        QColor veil = ToQColor(FBlendColor);
        veil.setAlpha(FBlendAlpha);
        if (!(MainWndParent && UniColor)) p.fillRect(copy.rect(), veil);
    }
    return copy.valid(x, y) ? FromQColor(QColor::fromRgb(copy.pixel(x, y))) : clNone;
}

void TQormTransparentPanel::paintEvent(QPaintEvent*) {
    if (FBackground.isNull() || FBackground.size() != size()) CaptureBackground();
    QPainter painter(this);
    if (MainWndParent && UniColor) {
        painter.fillRect(rect(), ToQColor(AStartColor));
        return;
    }
    painter.drawImage(0, 0, FBackground);
    QColor veil = ToQColor(FBlendColor);
    veil.setAlpha(FBlendAlpha);
    painter.fillRect(rect(), veil);
}

void TQormTransparentPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ClearBackground();
}

void TQormTransparentPanel::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    ClearBackground();
}

TQormPaintedPanel::TQormPaintedPanel(QWidget* owner) : TPanel(owner) {
    BevelOuter = TBevelCut::bvNone;
    BevelInner = TBevelCut::bvNone;
    SetModernCorners(this, -2, true, AllModernCorners, true);
}

int TQormPaintedPanel::CornerRadius() const {
    if (!IsModernDesign() || (AlignOf(this) != TAlign::alNone && !FRoundCorners)) return 0;
    int r = ModernRadius(-2);
    if (IsModernRaisedStyle()) r *= 2;
    return r > 1 && width() >= 4 * r && height() >= 2 * r + 4 ? r : 0;
}

int TQormPaintedPanel::CornerInset(int radius) {
    return radius < 1 ? 0 : (radius * 293 + 999) / 1000 + 1;
}

void TQormPaintedPanel::UpdateInset() {
    const int inset = CornerInset(CornerRadius());
    if (inset == FCornerInset) return;
    FCornerInset = inset;
    setContentsMargins(inset, inset, inset, inset);
    AlignControls(this);
}

void TQormPaintedPanel::SetRoundCorners(bool value) {
    FRoundCorners = value;
    SetModernCorners(this, -2, !value, AllModernCorners, true);
    UpdateInset();
    update();
}

void TQormPaintedPanel::SetSelectat(bool value) {
    if (value == fSelectat) return;
    fSelectat = value;
    update();
}

void TQormPaintedPanel::SetInvisible(bool value) {
    if (value == FInvisible) return;
    FInvisible = value;
    update();
}

QString TQormPaintedPanel::ShownCaption() const {
    const QString caption = Caption();
    if (caption.contains(QLatin1Char('#')) && caption != QLatin1String("#")) return {};
    return TPanel::ShownCaption();
}

void TQormPaintedPanel::resizeEvent(QResizeEvent* event) {
    TPanel::resizeEvent(event);
    UpdateInset();
}

void TQormPaintedPanel::paintEvent(QPaintEvent* event) {
    TPanel::paintEvent(event);
    const QString caption = Caption();
    if (ShowCaption && caption.contains(QLatin1Char('#')) && caption != QLatin1String("#")) {
        QPainter painter(this);
        TCanvas canvas(painter);
        canvas.Font = TFont::From(font(), isEnabled() ? FontColorOf(this) : clGrayText);
        canvas.Brush.Clear = true;
        int inset = BorderWidth;
        if (BevelOuter != TBevelCut::bvNone) inset += BevelWidth;
        if (BevelInner != TBevelCut::bvNone) inset += BevelWidth;
        TRect r = TRect::From(rect()).Inflated(-inset, -inset);
        unsigned format = DT_EXPANDTABS | DT_WORDBREAK;
        if (Alignment & Qt::AlignHCenter) format |= DT_CENTER;
        else if (Alignment & Qt::AlignRight) format |= DT_RIGHT;
        const QString text = QString(caption).replace(QLatin1Char('#'), QLatin1Char('\n'));
        TRect measure = r;
        canvas.DrawText(text, measure, format | DT_CALCRECT);
        if (Alignment & Qt::AlignVCenter) r.Top += (r.Height() - measure.Height()) / 2;
        else if (Alignment & Qt::AlignBottom) r.Top = r.Bottom - measure.Height();
        canvas.DrawText(text, r, format);
    }
    if (OnPaint) OnPaint(this);
}

TQormResizePanels::TQormResizePanels(QWidget* parent, int left, int top)
    : LastLeft(left), LastTop(top), Left(left), Top(top) {
    auto make = [&] {
        auto* p = new QWidget(parent);
        p->setObjectName(parent ? parent->objectName() + QStringLiteral("RSZ1") : QStringLiteral("RSZ1"));
        SetColor(p, clRed);
        p->setEnabled(false);
        SetTag(p, 99999999);
        p->setGeometry(left, top, 1, 1);
        p->show();
        p->raise();
        return p;
    };
    PLeft = make();
    PTop = make();
    PRight = make();
    PBott = make();
}

TQormResizePanels::~TQormResizePanels() {
    for (QWidget* p : {PLeft.data(), PTop.data(), PRight.data(), PBott.data()}) delete p;
}

void TQormResizePanels::PaintAt(int x, int y) {
    Width = std::abs(x - Left);
    Height = std::abs(y - Top);
    LastLeft = std::min(Left, x);
    LastTop = std::min(Top, y);
    if (PLeft) PLeft->setGeometry(LastLeft, LastTop, 1, Height + 1);
    if (PTop) PTop->setGeometry(LastLeft, LastTop, Width + 1, 1);
    if (PRight) PRight->setGeometry(LastLeft + Width + 1, LastTop, 1, Height + 1);
    if (PBott) PBott->setGeometry(LastLeft, LastTop + Height + 1, Width + 1, 1);
}

}  // namespace qox::forms
