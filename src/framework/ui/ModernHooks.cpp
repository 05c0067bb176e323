#include "framework/ui/ModernHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QPainter>
#include <QSplitter>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "framework/ui/Perf.h"
#include "framework/ui/Theme.h"
#include "platform/gui/Controls.h"
#include "platform/gui/NonClient.h"

namespace qox::forms {

using namespace gui;

TModernCornerHook::TModernCornerHook(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners, bool frame)
    : QObject(control), FRadius(radius), FAlNoneOnly(alNoneOnly), FCorners(corners), FFrame(frame), FCtrl(control) {
    setObjectName(QString());
    control->installEventFilter(this);
}

TModernCornerHook::~TModernCornerHook() {
    if (FCtrl) FCtrl->removeEventFilter(this);
}

TModernCornerHook* TModernCornerHook::CreateFor(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners,
                                                bool frame) {
    return control ? new TModernCornerHook(control, radius, alNoneOnly, corners, frame) : nullptr;
}

TModernCornerHook* CornerHookOf(const QWidget* control) {
    return control ? control->findChild<TModernCornerHook*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TModernCornerHook* SetModernCorners(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners, bool frame) {
    if (!control) return nullptr;
    if (TModernCornerHook* hook = CornerHookOf(control)) {
        hook->FRadius = radius;
        hook->FAlNoneOnly = alNoneOnly;
        hook->FCorners = corners;
        hook->FFrame = frame;
        return hook;
    }
    return TModernCornerHook::CreateFor(control, radius, alNoneOnly, corners, frame);
}

void SetModernBadgeCombo(QWidget* combo) {
    if (TModernCornerHook* hook = SetModernCorners(combo, -1, false, AllModernCorners, true)) {
        hook->FBadge = true;
        combo->update();
    }
}

int TModernCornerHook::BorderPercent() const {
    const TModernTokens& t = Tokens();
    if (!FCtrl) return t.FRAME_NEUTRAL;
    if (auto* panel = qobject_cast<TPanel*>(FCtrl.data()))
        return panel->BevelOuter == TBevelCut::bvLowered ? t.FRAME_PANEL_LOWERED : t.FRAME_PANEL;
    if (!FCtrl->isEnabled()) return t.FRAME_DISABLED;
    if (FCtrl->hasFocus() || FCtrl->isAncestorOf(QApplication::focusWidget())) return t.FRAME_FOCUS;
    if (FHot) return t.FRAME_HOVER;
    return t.FRAME_NEUTRAL;
}

TColor TModernCornerHook::BorderColor() const {
    return MixColors(ColorOf(FCtrl), FontColorOf(FCtrl), BorderPercent());
}

int TModernCornerHook::PaintRadius() const {
    if (!FCtrl) return 0;
    if (FAlNoneOnly && AlignOf(FCtrl) != TAlign::alNone) return 0;
    const int r0 = ModernRadius(FRadius);
    int radius = r0;
    if (IsModernRaisedStyle()) {
        radius = 2 * r0;
        while (radius > r0 && (FCtrl->width() < 4 * radius || FCtrl->height() < 2 * radius + 4)) --radius;
    }
    return radius;
}

void TModernCornerHook::Patch() {
    QWidget* c = FCtrl;
    const int w = c->width(), h = c->height();
    const int radius = PaintRadius();
    TCornerFrame frame;
    if (FFrame && FCorners == AllModernCorners) {
        frame.HasFrame = true;
        frame.StraightEdges = true;
        frame.Thickness = 1;
        frame.FillColor = ColorOf(c);
        frame.TopColor = frame.BottomColor = BorderColor();
        if (IsModernRaisedStyle()) {
            frame.Shaded = true;
            if (qobject_cast<TPanel*>(c)) {
                frame.TopColor = MixColors(ColorOf(c), clWhite, 62);
                frame.BottomColor = MixColors(ColorOf(c), clBlack, 16);
            } else {
                frame.BottomColor = MixColors(ColorOf(c), FontColorOf(c), BorderPercent() / 3);
                frame.Highlight = true;
            }
        }
    }
    if (!frame.HasFrame && (radius < 2 || w < 4 * radius || h < 2 * radius + 4)) return;
    // The control's own pixels under the corners are taken to be its colour: a control paints
    // its background there.
    QImage patch(w, h, QImage::Format_RGB32);
    patch.fill(ToQColor(ColorOf(c)));
    PaintModernCorners(patch, w, h, radius, ParentColorOf(c), FCorners, {}, frame);
    QPainter painter(c);
    const int band = std::max(radius, frame.Thickness);
    for (const QRect& r : {QRect(0, 0, w, band), QRect(0, h - band, w, band), QRect(0, 0, band, h), QRect(w - band, 0, band, h)})
        painter.drawImage(r.topLeft(), patch, r);
}

bool TModernCornerHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FCtrl) return false;
    switch (event->type()) {
        case QEvent::Enter:
            FHot = true;
            FCtrl->update();
            break;
        case QEvent::Leave:
            FHot = false;
            FCtrl->update();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            FCtrl->update();
            break;
        case QEvent::Paint: {
            if (painting_ || FFailed || !IsModernDesign()) return false;
            painting_ = true;
            const std::int64_t start = PerfStart();
            static_cast<QObject*>(FCtrl.data())->event(event);
            PerfRecord(QStringLiteral("ctl.paint."), FCtrl, start);
            const std::int64_t patchStart = PerfStart();
            try {
                Patch();
            } catch (...) {
                FFailed = true;
            }
            PerfRecord(QStringLiteral("ctl.patch."), FCtrl, patchStart);
            painting_ = false;
            return true;
        }
        default:
            break;
    }
    return false;
}

TModernSplitterHook::TModernSplitterHook(QWidget* splitter) : QObject(splitter), FCtl(splitter) {
    splitter->installEventFilter(this);
}

TModernSplitterHook* TModernSplitterHook::CreateFor(QWidget* splitter) {
    return splitter ? new TModernSplitterHook(splitter) : nullptr;
}

bool TModernSplitterHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FCtl) return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        FHot = event->type() == QEvent::Enter;
        FCtl->update();
        return false;
    }
    if (event->type() != QEvent::Paint || !IsModernDesign()) return false;
    QPainter painter(FCtl);
    const TColor back = FBack == clNone ? ParentColorOf(FCtl) : FBack;
    painter.fillRect(FCtl->rect(), ToQColor(back));
    const int thickness = FHot ? 2 : 1;
    const QColor grip = ToQColor(MixColors(back, ContrastTextColor(back), FHot ? 44 : 16));
    const TAlign align = AlignOf(FCtl);
    const bool vertical = align == TAlign::alLeft || align == TAlign::alRight ||
                          (align == TAlign::alNone && FCtl->width() < FCtl->height());
    if (vertical) painter.fillRect((FCtl->width() - thickness) / 2, 0, thickness, FCtl->height(), grip);
    else painter.fillRect(0, (FCtl->height() - thickness) / 2, FCtl->width(), thickness, grip);
    return true;
}

void SetSplitterBackColor(QWidget* splitter, TColor color) {
    if (!splitter) return;
    QList<TModernSplitterHook*> hooks = splitter->findChildren<TModernSplitterHook*>(QString(), Qt::FindDirectChildrenOnly);
    TModernSplitterHook* hook = hooks.isEmpty() ? TModernSplitterHook::CreateFor(splitter) : hooks.last();
    hook->FBack = color;
    splitter->update();
}

void ApplyModernHooks(QWidget* owner) {
    if (!owner) return;
    for (QWidget* w : owner->findChildren<QWidget*>()) {
        if (w->inherits("QSplitterHandle") || w->property("qoxSplitter").toBool()) {
            if (w->findChildren<TModernSplitterHook*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
                TModernSplitterHook::CreateFor(w);
        } else if (qobject_cast<QDateTimeEdit*>(w)) {
            SetModernCorners(w, -1, false, AllModernCorners, true);
        }
    }
}

void SetWindowRoundCorners(QWidget* window, TColor color, bool round) {
    if (!window) return;
    SetWindowAttribute(window, DWMWA_WINDOW_CORNER_PREFERENCE, round ? DWMWCP_ROUND : DWMWCP_DEFAULT);
    SetWindowAttribute(window, DWMWA_BORDER_COLOR, round ? quint32(ColorToRGB(color)) : DWMWA_COLOR_DEFAULT);
    window->update();
}

void SetCaptionColor(QWidget* window, TColor color, bool use) {
    if (window) SetWindowAttribute(window, DWMWA_CAPTION_COLOR, use ? quint32(ColorToRGB(color)) : DWMWA_COLOR_DEFAULT);
}

void SetDwmWindowFrame(QWidget* window, TColor color, bool rounded) {
    if (!window) return;
    SetWindowAttribute(window, DWMWA_WINDOW_CORNER_PREFERENCE, rounded ? DWMWCP_ROUND : DWMWCP_DEFAULT);
    SetWindowAttribute(window, DWMWA_BORDER_COLOR, color == clNone ? DWMWA_COLOR_DEFAULT : quint32(ColorToRGB(color)));
    window->update();
}

bool GetExtendedFrameBounds(const QWidget* window, QRect& rect) {
    if (!window) return false;
    rect = window->frameGeometry();
    return true;
}

namespace {
std::optional<bool>& Windows11Look() {
    static std::optional<bool> look;
    return look;
}
}  // namespace

bool IsWindows11Look() {
    if (!Windows11Look()) Windows11Look() = qEnvironmentVariable("QOX_WIN10") != QLatin1String("1");
    return *Windows11Look();
}

void ResetWindows11Look() {
    Windows11Look().reset();
}

bool DisableNcRendering(QWidget* window) {
    if (!window || IsWindows11Look()) return false;
    SetWindowAttribute(window, DWMWA_NCRENDERING_POLICY, 1);
    return true;
}

}  // namespace qox::forms
