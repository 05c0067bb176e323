#include "framework/ui/TitleForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/ModernHooks.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

using namespace gui;

QPointer<QWidget> CommonInfoForm;
QString CommonInfoTable;
QString CommonInfoObjField;
QString CommonInfoKeyField;

std::function<void()>& ClearConnectionContextHook() {
    static std::function<void()> hook;
    return hook;
}

void ClearCommonInfo() {
    CommonInfoForm = nullptr;
    if (ClearConnectionContextHook()) ClearConnectionContextHook()();
    CommonInfoTable.clear();
    CommonInfoObjField.clear();
    CommonInfoKeyField.clear();
}

namespace {

QWidget* OwnerFor(QWidget* owner) {
    if (owner) return owner;
    QWidget* main = ApplicationMainForm();
    return main && main->isVisible() ? main : nullptr;
}

}  // namespace

TQormTitleForm::TQormTitleForm(QWidget* owner) : TQormPaintedForm(OwnerFor(owner)) {
    if (isWindow()) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        setAttribute(Qt::WA_TranslucentBackground, true);
    }
    setContentsMargins(1, 1, 1, 1);
    KeyPreview = true;
    FTitleBar = new TQormTitleBar(this);
    FTitleBar->setObjectName(QStringLiteral("QormTitleBar1"));
    FTitleBar->setProperty("qoxOwnTitleBar", true);
    FTitleBar->SetGrayed(false);
    FTitleBar->SetTitleColor(clWhite);
    FLabelInfo = new QLabel(this);
    FLabelInfo->setObjectName(QStringLiteral("FmtLabelInfo1"));
    FLabelInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FLabelInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    FLabelInfo->setFont(font);
    SetFontColor(FLabelInfo, clWhite);
    SetBounds(FLabelInfo, 60, 5, 0, 18);
    SetAnchors(FLabelInfo, akLeft | akTop | akRight);
    setMinimumSize(30, 10);
    BufMaxWidth = width();
    BufMaxHeight = height();
    BufTop = y();
    BufLeft = x();
}

void TQormTitleForm::SetVisibleTitleBar(bool value) {
    if (value == FVisibleTitleBar) return;
    FVisibleTitleBar = value;
    if (FTitleBar) FTitleBar->setVisible(value);
}

void TQormTitleForm::SetVisibleLabelInfo(bool value) {
    if (value == FVisibleLabelInfo) return;
    FVisibleLabelInfo = value;
    if (FLabelInfo) FLabelInfo->setVisible(value);
}

QString TQormTitleForm::GetCaption() const {
    return FTitleBar ? FTitleBar->Caption() : QString();
}

void TQormTitleForm::SetCaption(const QString& value) {
    setWindowTitle(value);
    if (FTitleBar) FTitleBar->SetCaption(value);
}

void TQormTitleForm::AddCustomizer(TQormCustomizer* customizer) {
    if (!customizer || std::find(FCustomizers.begin(), FCustomizers.end(), customizer) != FCustomizers.end()) return;
    FCustomizers.push_back(customizer);
}

void TQormTitleForm::RemoveCustomizer(TQormCustomizer* customizer) {
    if (!customizer || FCustomizers.empty()) return;
    const auto it = std::find(FCustomizers.begin(), FCustomizers.end(), customizer);
    if (it == FCustomizers.end()) return;
    *it = FCustomizers.back();
    FCustomizers.pop_back();
}

void TQormTitleForm::RemoveAll(bool freeOnRemove) {
    if (freeOnRemove)
        for (TQormCustomizer* c : FCustomizers) delete c;
    FCustomizers.clear();
}

TQormCustomizer* TQormTitleForm::GetCustomizer(int index) const {
    return index >= 0 && index < CustomizerCount() ? FCustomizers[size_t(index)] : nullptr;
}

void TQormTitleForm::ApplyCustomizers() {
    for (TQormCustomizer* c : FCustomizers) c->Customize(this);
}

void TQormTitleForm::SetCommonInfo() {
    ClearCommonInfo();
    CommonInfoForm = this;
}

void TQormTitleForm::Loaded() {
    TQormPaintedForm::Loaded();
    if (Color() == clDefault) SetColor(9474192);
    ApplyModernHooks(this);
}

void TQormTitleForm::DoShow() {
    TQormPaintedForm::DoShow();
    FrameRefresh();
    ApplyModernHooks(this);
    ui::TraceCrono(GetCaption(), QString());
}

void TQormTitleForm::DoHide() {
    TQormPaintedForm::DoHide();
    if (ParavanFrm) {
        ParavanFrm->setWindowOpacity(0);
        ParavanFrm->hide();
        ParavanFrm->deleteLater();
        ParavanFrm = nullptr;
    }
}

void TQormTitleForm::WMEnable(bool enabled) {
    TQormPaintedForm::WMEnable(enabled);
    if (FTitleBar) FTitleBar->SetGrayed(!enabled);
    if (FLabelInfo) FLabelInfo->update();
    ApplyCustomizers();
}

bool TQormTitleForm::HandleMessage(TMessageEvent& message) {
    if (message.Msg == QM_THEMECHANGED) {
        FrameRefresh();
        if (Tag(this) != 1234) {
            ApplyModernHooks(this);
            ResetButtonFaces(this);
        }
        return true;
    }
    return TQormPaintedForm::HandleMessage(message);
}

int TQormTitleForm::NcHitTest(const QPoint& globalPos) {
    int code = TQormPaintedForm::NcHitTest(globalPos);
    if (isWindow() && (!TouchScreenMode || Tag(this) == 990) && FTitleBar && FTitleBar->isVisible()) {
        const QRect bar(FTitleBar->mapToGlobal(QPoint(32, 0)), FTitleBar->size());
        if (bar.contains(globalPos)) code = HTCAPTION;
    }
    return code;
}

void TQormTitleForm::NcCaptionDoubleClick() {
    QWidget* main = ApplicationMainForm();
    if (maximized_ || isMaximized()) {
        maximized_ = false;
        if (isMaximized()) showNormal();
        else setGeometry(normalGeometry_);
        return;
    }
    normalGeometry_ = geometry();
    maximized_ = true;
    if (main && main != this) setGeometry(0, 0, main->width(), main->height());
    else showMaximized();
}

void TQormTitleForm::ClassicFrameUpdate() {
    FClassicFrame = false;
    if (!IsWindows11Look() && BorderStyle == TBorderStyle::bsSizeable && isWindow() && Tag(this) != 1234 &&
        FormRole() != TFormRole::Message)
        FClassicFrame = DisableNcRendering(this);
    const int margin = FClassicFrame ? 4 : 1;
    setContentsMargins(margin, margin, margin, margin);
}

void TQormTitleForm::RoundCornerUpdate() {
    if (Tag(this) == 1234) return;
    QWidget* parent = parentWidget();
    bool on = !isWindow() && parent &&
              !(isMaximized() || AlignOf(this) == TAlign::alClient ||
                (width() >= parent->contentsRect().width() && height() >= parent->contentsRect().height()));
    int r = 0;
    if (on) {
        r = std::min(ModernRadius(-6), (width() - contentsRect().width()) / 2);
        on = r > 1;
    }
    if (!on) r = 0;
    if (on == FRoundRgnOn && r == FRoundRgnR) return;
    FRoundRgnOn = on;
    FRoundRgnR = r;
    update();
}

void TQormTitleForm::FrameRefresh() {
    if (!isWindow()) {
        RoundCornerUpdate();
        return;
    }
    ClassicFrameUpdate();
    ApplyCaptionColor();
}

int TQormTitleForm::FrameRadius() const {
    if (Tag(this) == 1234) return 0;
    if (!isWindow()) return FRoundRgnOn ? FRoundRgnR : 0;
    const auto corner = WindowAttribute(this, DWMWA_WINDOW_CORNER_PREFERENCE);
    return corner && *corner == DWMWCP_ROUND && !isMaximized() && !maximized_ ? ModernRadius(-6) : 0;
}

void TQormTitleForm::PaintForm(QPainter& painter) {
    if (Tag(this) == 1234) {
        painter.fillRect(rect(), ToQColor(Color()));
        return;
    }
    TQormPaintedForm::PaintForm(painter);
    if (FrameRadius() == 0) {
        painter.setPen(ToQColor(BlendColor(ColorToRGB(Color()), clBlack, 38)));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (FClassicFrame && !isMaximized()) {
        const int a = contentsMargins().right() - 1, b = contentsMargins().bottom() - 1;
        if (a < 3 || b < 3) return;
        const double d = std::max(0.6 * a, 2.0);
        const double step = 5, margin = 8;
        const int size = int(8 + 2 * 5 + d) + 3;
        if (width() < 2 * size || height() < 2 * size) return;
        const TColor color = BlendColor(Color(), ContrastTextColor(Color()), 42);
        TMdSurface surface(size, size, Color());
        const int ox = width() - size, oy = height() - size;
        for (int i = 0; i < 3; ++i) {
            surface.Dot(width() - margin - i * step - ox, height() - b / 2.0 - 1 - oy, d / 2, color);
            surface.Dot(width() - a / 2.0 - 1 - ox, height() - margin - i * step - oy, d / 2, color);
        }
        painter.drawImage(ox, oy, surface.Result());
    }
}

void TQormTitleForm::mousePressEvent(QMouseEvent* event) {
    TQormPaintedForm::mousePressEvent(event);
    DoMouse(this, event->button(), event->modifiers(), int(event->position().x()), int(event->position().y()));
}

void TQormTitleForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && FTitleBar) FTitleBar->SetCaption(windowTitle());
    if (event->type() == QEvent::WindowStateChange) ApplyCaptionColor();
    TQormPaintedForm::changeEvent(event);
}

void TQormTitleForm::resizeEvent(QResizeEvent* event) {
    TQormPaintedForm::resizeEvent(event);
    PlaceLabelInfo();
    if (!isWindow()) RoundCornerUpdate();
}

void TQormTitleForm::PlaceLabelInfo() {
    if (!FLabelInfo) return;
    FLabelInfo->adjustSize();
    FLabelInfo->move(width() - FLabelInfo->width() - 30, 1 + contentsMargins().top());
    FLabelInfo->raise();
}

}  // namespace qox::forms
