#include "framework/ui/ButtonPlates.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <array>

#include "framework/ui/Designs.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/NiceSpeedButton.h"
#include "framework/ui/Panels.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;
using K = TQormButtonKind;

int ButtonStyleOverride = -1;

QString ButtonStyleName(int style) {
    static const char* const names[] = {"Plat", "Plat cu contur", "Pastila", "Degrade moale", "Ridicat", "Colturi mici", "Sticla"};
    return style >= 0 && style <= 6 ? QString::fromLatin1(names[style]) : QString();
}

int ButtonRole(TQormButtonKind kind, int mr) {
    switch (kind) {
        case K::mkOK:
        case K::mkYes:
        case K::mkSave:
        case K::mkSave1:
            return 1;
        case K::mkCancel:
        case K::mkNo:
        case K::mkClose:
        case K::mkAbort:
        case K::mkRetry:
        case K::mkIgnore:
        case K::mkAll:
        case K::mkEdit:
        case K::mkYesToAll:
        case K::mkNoToAll:
        case K::mkExit:
        case K::mkCancel1:
        case K::mkExit1:
        case K::mkNo1:
            return 2;
        case K::mkCustom:
            if (mr == 1 || mr == 6) return 1;
            if (mr == 2 || mr == 3 || mr == 4 || mr == 5 || mr == 7 || mr == 8 || mr == 12 || mr == 13 || mr == 14) return 2;
            return 0;
        default:
            return 0;
    }
}

int PlateRadius(int style, int w, int h) {
    int r = Tokens().RAD_BTN;
    switch (style) {
        case 2: r = h / 2; break;
        case 4: r = 5; break;
        case 5: r = 2; break;
        case 6: r = 8; break;
        default: break;
    }
    if (h < 2 * r) r = h / 2;
    if (w < 2 * r) r = w / 2;
    return r;
}

TColor EnsureTextContrast(TColor text, TColor back) {
    if (ThemeMode != 0 && ContrastRatio(text, back) < 3) return ContrastTextColor(back);
    return text;
}

TColor DisabledTextColor(TColor face, TColor fallback) {
    return ThemeMode == 2 ? BlendColor(ContrastTextColor(face), face, 40) : fallback;
}

TColor HoverColor(TColor face) {
    const TModernTokens& t = Tokens();
    return ColorLuminance(face) >= 150 ? MixBlack(face, t.BTN_HOVER_ON_LIGHT) : MixBlack(face, t.BTN_HOVER_ON_DARK);
}

TColor RoleCaptionColor(TColor fill, bool disabled) {
    const TColor c = ContrastTextColor(fill);
    return disabled ? BlendColor(c, fill, Tokens().RoleDisabledCaptionBlend) : c;
}

namespace {

TColor ColourUnderCentre(const QWidget* button) {
    QWidget* form = button->parentWidget();
    const QPoint centre = button->geometry().center();
    TColor current;
    if (auto* gradient = dynamic_cast<TGradientBackground*>(form)) current = gradient->BackgroundColorAt(centre.y());
    else current = ColorOf(form);
    QWidget* container = form;
    QPoint p = centre;
    for (;;) {
        QWidget* next = nullptr;
        const QObjectList children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* c = qobject_cast<QWidget*>(*it);
            if (!c || c == button || c->isHidden() || c->isWindow() || !c->geometry().contains(p)) continue;
            if (auto* bar = qobject_cast<TQormTitleBar*>(c)) {
                if (bar->IconStyle() == TQormIconStyle::isMain) return bar->FlatBackColor();
                continue;
            }
            if (qobject_cast<QLabel*>(c) || qobject_cast<TSpeedButton*>(c) || qobject_cast<TQormTitleBar*>(c)) continue;
            if (auto* transparent = qobject_cast<TQormTransparentPanel*>(c)) {
                current = transparent->AStartColor;
                next = c;
            } else if (qobject_cast<TPanel*>(c)) {
                current = ColorOf(c);
                next = c;
            } else {
                return current;
            }
            break;
        }
        if (!next) return current;
        p -= next->pos();
        container = next;
    }
}

}  // namespace

TColor ParentBackColor(const QWidget* button, TColor deflt) {
    if (!button || !button->parentWidget()) return deflt;
    QWidget* parent = button->parentWidget();
    if (auto* transparent = qobject_cast<TQormTransparentPanel*>(parent)) return transparent->AStartColor;
    if (qobject_cast<TPanel*>(parent)) return ColorOf(parent);
    if (parent->isWindow()) return ColourUnderCentre(button);
    return ParentColorOf(button);
}

TColor AverageCenterColor(const QImage& bitmap) {
    int r = 0, g = 0, b = 0, n = 0;
    const int x = bitmap.width() / 2;
    for (int j = 0; j <= 8; ++j) {
        const int y = bitmap.height() / 4 + (bitmap.height() / 2) * j / 8;
        if (!bitmap.valid(x, y)) continue;
        const QRgb p = bitmap.pixel(x, y);
        r += qRed(p);
        g += qGreen(p);
        b += qBlue(p);
        ++n;
    }
    return n == 0 ? clBtnFace : RGB(r / n, g / n, b / n);
}

void DrawButtonPlate(TCanvas& canvas, const TRect& r, TColor face, TColor back, bool pressed, int radiusToken, bool hot,
                     bool disabled, bool focused, bool sunken) {
    int state = 0;
    if (disabled) state = 3;
    else if (pressed) state = 2;
    else if (hot) state = 1;
    DrawModernPlate(canvas, r, back, face, state, focused, ButtonStyleOverride, radiusToken, sunken);
}

namespace {

void RoleAccent(TColor back, TColor& accent, int& style) {
    style = ButtonStyleOverride >= 0 ? ButtonStyleOverride : Tokens().BTN_STYLE;
    if (ColorLuminance(back) > 109) {
        accent = BlendColor(Tokens().RoleAccent, back, Tokens().RoleLightBlend);
        if (style == 0) style = 1;
    } else {
        accent = MixWhite(back, 16);
    }
}

void SurfaceFill(TCanvas& canvas, const TRect& r, TColor back, TColor fill, TColor edge, bool outline, int style) {
    const int w = r.Width(), h = r.Height();
    if (w <= 2 || h <= 2) return;
    const int radius = PlateRadius(style, w, h);
    TMdSurface surface(w, h, back);
    surface.Fill(TRect(1, 1, w - 1, h - 1), radius, ButtonCorners, fill);
    if (outline) surface.Stroke(TRect(1, 1, w - 1, h - 1), radius, ButtonCorners, edge, 1);
    surface.Commit(canvas, r.Left, r.Top);
}

}  // namespace

TColor DrawRolePlate(TCanvas& canvas, const TRect& r, int, TColor back, bool pressed, bool hot, bool disabled,
                     bool focused) {
    const TModernTokens& t = Tokens();
    TColor accent;
    int style;
    RoleAccent(back, accent, style);
    int state = disabled ? 3 : pressed ? 2 : hot ? 1 : 0;
    if (disabled) {
        const TColor fill = BlendColor(accent, back, t.RoleDisabledBlend);
        SurfaceFill(canvas, r, back, fill, BlendColor(MixBlack(accent, t.BTN_EDGE), back, t.RoleDisabledBlend), style == 1, style);
        return fill;
    }
    const bool near = ColorsClose(accent, back, 12);
    TColor face = accent;
    if (state == 1 && !near) {
        face = HoverColor(accent);
        state = 0;
    }
    DrawModernPlate(canvas, r, back, face, state, false, style, -3, false);
    if (focused && r.Width() >= 8 && r.Height() >= 8) {
        TMdSurface surface(r.Width(), r.Height(), back);
        surface.Grab(canvas, r.Left, r.Top);
        surface.Stroke(TRect(1, 1, r.Width() - 1, r.Height() - 1), PlateRadius(style, r.Width(), r.Height()), ButtonCorners,
                       BlendColor(back, ContrastTextColor(back), 70), 2);
        surface.Commit(canvas, r.Left, r.Top);
    }
    if (near) {
        const int tone = pressed ? t.BTN_GHOST_DOWN : hot ? t.BTN_GHOST_HOVER : t.BTN_GHOST_NORMAL;
        return BlendColor(back, ContrastTextColor(back), tone);
    }
    if (hot && !pressed) return HoverColor(accent);
    if (pressed) return MixBlack(accent, t.BTN_DOWN);
    return accent;
}

TColor DrawSoftRolePlate(TCanvas& canvas, const TRect& r, int, TColor back, bool pressed, bool hot, bool disabled) {
    const TModernTokens& t = Tokens();
    TColor accent;
    int style;
    RoleAccent(back, accent, style);
    const int p = disabled ? t.SoftRoleDisabledBlend : t.SoftRoleBlend;
    TColor fill = BlendColor(accent, back, p);
    if (pressed) fill = MixBlack(fill, t.BTN_DOWN);
    else if (hot) fill = HoverColor(fill);
    SurfaceFill(canvas, r, back, fill, BlendColor(MixBlack(accent, t.BTN_EDGE), back, p), style == 1, style);
    return fill;
}

void DrawNavPlate(TCanvas& canvas, const TRect& r, TQormButtonKind kind, TColor back, bool pressed, bool hot, bool disabled) {
    const TModernTokens& t = Tokens();
    DrawButtonPlate(canvas, r, back, back, pressed, -4, hot, disabled, false, false);
    const int tone = disabled ? t.BTN_GHOST_DISABLED : pressed ? t.BTN_GHOST_DOWN : hot ? t.BTN_GHOST_HOVER : t.BTN_GHOST_NORMAL;
    const TColor g = BlendColor(back, ContrastTextColor(back), tone);
    const TColor ink = RoleCaptionColor(g, disabled);
    const TRect box = r.Inflated(-3, -3);
    if (box.Width() < 6 || box.Height() <= 5) return;
    if (kind == K::mkPrev) {
        DrawModernChevron(canvas, box, ink, g, 1, 1.5);
    } else if (kind == K::mkNext) {
        DrawModernChevron(canvas, box, ink, g, 0, 1.5);
    } else if (kind == K::mkPlus) {
        TMdSurface surface(box.Width(), box.Height(), g);
        const double cx = box.Width() / 2.0, cy = box.Height() / 2.0;
        surface.Line({cx - 3.5, cx + 3.5}, {cy, cy}, ink, 1.5);
        surface.Line({cx, cx}, {cy - 3.5, cy + 3.5}, ink, 1.5);
        surface.Commit(canvas, box.Left, box.Top);
    }
}

void DrawButtonCaption(TCanvas& canvas, const QString& text, const TRect& r, unsigned format) {
    const bool clear = canvas.Brush.Clear;
    canvas.Brush.Clear = true;
    TRect box = r;
    canvas.DrawText(text, box, format & ~DT_NOPREFIX);
    canvas.Brush.Clear = clear;
}

namespace {

// A copy of the graphic with every pixel passed through a map (given the pixel and its lightness).
template <typename Map>
QImage MappedCopy(const QImage& graphic, Map map) {
    QImage copy = graphic.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            const QRgb p = line[x];
            line[x] = map(p, (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000);
        }
    }
    return copy;
}

QImage LightCopy(const QImage& graphic) {
    return MappedCopy(graphic, [](QRgb p, int l) {
        const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
        return l > 23 && l < 150 && spread < 48 ? qRgba(206, 212, 220, qAlpha(p)) : p;
    });
}

QImage GreyCopy(const QImage& graphic) {
    return MappedCopy(graphic, [](QRgb p, int l) {
        const int v = std::min((255 - l) * 9 / 10 + 40, 255);
        return qRgba(v, v, v, qAlpha(p));
    });
}

}  // namespace

QImage KindGraphic(TQormButtonKind kind) {
    if (kind == K::mkCustom) return {};
    QImage graphic = ImageSource().BtnGetGraphic(kind);
    if (graphic.isNull()) return {};
    if (ThemeMode == 1 && (kind == K::mkLoginUser || kind == K::mkLoginPassword)) {
        static std::array<QImage, 2> grey;
        QImage& slot = grey[kind == K::mkLoginUser ? 0 : 1];
        if (slot.isNull()) slot = GreyCopy(graphic);
        return slot;
    }
    return graphic;
}

int KindGraphicFrames(TQormButtonKind kind) {
    return kind == K::mkLoginUser || kind == K::mkLoginPassword ? 1 : 3;
}

QImage GraphicForBack(TQormButtonKind kind, const QImage& graphic, TColor back) {
    if (graphic.isNull() || ColorLuminance(back) >= 110) return graphic;
    static std::array<QImage, ButtonKindCount> light;
    QImage& slot = light[size_t(kind)];
    if (slot.isNull()) slot = LightCopy(graphic);
    return slot;
}

void DrawGraphicPart(TCanvas& canvas, const TRect& dest, QPoint origin, const QImage& graphic) {
    if (dest.IsEmpty() || graphic.isNull()) return;
    QPainter& painter = canvas.Painter();
    painter.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), graphic,
                      QRect(origin.x(), origin.y(), dest.Width(), dest.Height()));
}

bool KindHasOwnFace(TQormButtonKind kind) {
    return kind == K::mkAdd || kind == K::mkPlusAdd || kind == K::mkMinusDel || kind == K::mkLoginUser ||
           kind == K::mkLoginPassword;
}

void DrawSmoothRoundRect(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius, bool allCorners, int inset) {
    if (r.IsEmpty()) return;
    const int w = r.Width(), h = r.Height();
    QImage big(4 * w, 4 * h, QImage::Format_RGB32);
    big.fill(ToQColor(back));
    {
        QPainter p(&big);
        p.setPen(ToQColor(fill));
        p.setBrush(ToQColor(fill));
        const int i = 4 * inset;
        const int bottom = allCorners ? 4 * h - i : 4 * h + 8 * radius;
        p.drawRoundedRect(QRect(QPoint(i, i), QPoint(4 * w - i - 1, bottom - 1)), 4.0 * radius, 4.0 * radius);
    }
    canvas.Draw(r.Left, r.Top, BoxReduce(big, 4));
}

void DrawCheckMark(TCanvas& canvas, const TRect& r, TColor fill, TColor border, TColor back, int radius, int mark,
                   TColor markColor, bool circle) {
    const int w = r.Width(), h = r.Height();
    if (w <= 2 || h <= 2) return;
    const int W = 4 * w, H = 4 * h;
    QImage big(W, H, QImage::Format_RGB32);
    big.fill(ToQColor(back));
    {
        QPainter p(&big);
        p.setPen(QPen(ToQColor(border), 4));
        p.setBrush(ToQColor(fill));
        const QRect box(QPoint(2 + 2, 2 + 2), QPoint(W - 4 - 1, H - 4 - 1));
        if (circle) p.drawEllipse(box);
        else p.drawRoundedRect(box, 4.0 * radius, 4.0 * radius);
        auto at = [&](int px, int py) { return QPointF(W * px / 100.0, H * py / 100.0); };
        if (mark == 1) {
            QPen pen(ToQColor(markColor), std::max(W / 7, 4));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.drawPolyline(QPolygonF({at(24, 52), at(43, 71), at(77, 31)}));
        } else if (mark == 2) {
            p.setPen(QPen(ToQColor(markColor), std::max(W / 8, 4)));
            p.drawLine(at(28, 50), at(72, 50));
        } else if (mark == 3) {
            p.setPen(QPen(ToQColor(markColor), 1));
            p.setBrush(ToQColor(markColor));
            p.drawEllipse(QRectF(at(28, 28), at(72, 72)));
        }
    }
    canvas.Draw(r.Left, r.Top, BoxReduce(big, 4));
}

void ResetButtonFaces(QWidget* control) {
    if (!control) return;
    for (QObject* child : control->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        if (auto* nice = qobject_cast<TQormNiceButton*>(w)) {
            nice->FaceStatus = 0;
            if (auto* glass = qobject_cast<TQormGlassButton*>(w)) glass->ForceRedraw = true;
        } else if (auto* speed = qobject_cast<TQormNiceSpeedButton*>(w)) {
            speed->FaceStatus = 0;
        }
        w->update();
        ResetButtonFaces(w);
    }
    control->update();
}

void ResetButtonLooks(QWidget* control) {
    if (!control) return;
    for (QWidget* w : control->findChildren<QWidget*>()) {
        if (auto* nice = qobject_cast<TQormNiceButton*>(w)) {
            nice->SetLighted(false);
            nice->setDown(false);
        } else if (auto* speed = qobject_cast<TQormNiceSpeedButton*>(w)) {
            speed->FaceStatus = 0;
        }
        w->update();
    }
    control->update();
}

void RecolorPanelButtons(QWidget* panel, TColor panelColor, TColor buttonColor, TColor fontColor, TColor selFontColor,
                         int badge) {
    if (!panel) return;
    SetColor(panel, panelColor);
    const TColor font = fontColor == -1 ? FontColorOf(panel) : fontColor;
    const TColor border = ShadeColor(buttonColor, 20, 2);
    for (QObject* child : panel->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        if (auto* glass = qobject_cast<TQormGlassButton*>(w)) {
            if (selFontColor != -1) glass->SelFontColor = selFontColor;
            glass->SetColor(buttonColor);
            if (badge >= 0) glass->SetTipBulina(badge);
            SetFontColor(glass, font);
            glass->FaceStatus = 0;
            glass->update();
        } else if (auto* touch = qobject_cast<TQormTouchButton*>(w)) {
            if (selFontColor != -1) touch->SelFontColor = selFontColor;
            touch->SetColor(buttonColor);
            touch->SetUsedBorderColor(border);
            if (touch->TipBulina() >= 0) touch->SetTipBulina(badge);
            SetFontColor(touch, font);
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<TSpeedButton*>(w)) {
            SetFontColor(w, font);
        } else if (qobject_cast<QLineEdit*>(w)) {
            SetColor(w, LightenColor(panelColor, 20));
            SetFontColor(w, font);
        } else if (qobject_cast<TPanel*>(w)) {
            RecolorPanelButtons(w, panelColor, buttonColor, fontColor, selFontColor, badge);
        }
    }
}

void ColorPanelControls(QWidget* panel, TColor panelColor, TColor buttonColor, TColor fontColor, TColor selFontColor,
                        int badge) {
    RecolorPanelButtons(panel, panelColor, buttonColor, fontColor, selFontColor, badge);
}

}  // namespace qox::forms
