#include "framework/ui/TouchButton.h"

#include <QPainter>
#include <QScreen>

#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Designs.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Panels.h"
#include "framework/ui/Theme.h"

namespace qox::forms {

using namespace gui;

namespace {

bool OwnFaceAddKind(TQormButtonKind k) {
    return k == TQormButtonKind::mkAdd || k == TQormButtonKind::mkPlusAdd || k == TQormButtonKind::mkMinusDel;
}

QImage BadgePicture(int bulina, int& frames) {
    frames = 2;
    QString name;
    switch (bulina) {
        case 1: name = QStringLiteral("TouchGreen"); break;
        case 2: name = QStringLiteral("TouchOrange"); break;
        case 3: name = QStringLiteral("TouchPerlMic"); frames = 1; break;
        case 4: name = QStringLiteral("TouchPerlW"); frames = 1; break;
        case 5: name = QStringLiteral("TouchPerlH"); frames = 1; break;
        case 6: name = QStringLiteral("TouchBLUE"); break;
        case 7: name = QStringLiteral("TouchPink"); break;
        case 8: name = QStringLiteral("TOUCHRED"); break;
        default: return {};
    }
    return ImageSource().Picture(name);
}

}  // namespace

TQormTouchButton::TQormTouchButton(QWidget* owner) : TQormNiceButton(owner) {
    Prefix = QStringLiteral("Qox_TButt");
    IsColorButton = true;
    SkipOverButton = true;
    BackColor = 1;
}

void TQormTouchButton::SetTipBulina(int value) {
    if (value == FBulina) return;
    FBulina = value;
    FaceStatus = 0;
    update();
}

void TQormTouchButton::SetCaptionOver(bool value) {
    FCaptionOver = value;
    update();
}

void TQormTouchButton::SetCentered(bool value) {
    FCentered = value;
    update();
}

void TQormTouchButton::SetNumGlyphs(int value) {
    FNumGlyphs = value;
    update();
}

void TQormTouchButton::SetButtonLayout(TButtonLayout value) {
    FButtonLayout = value;
    update();
}

void TQormTouchButton::SetMargin(int value) {
    FMargin = value;
    update();
}

void TQormTouchButton::SetSpacing(int value) {
    FSpacing = value;
    update();
}

void TQormTouchButton::SetUseBorderColor(bool value) {
    FUseBorderColor = value;
    BackColor = 1;
    update();
}

void TQormTouchButton::SetUsedBorderColor(TColor value) {
    FUsedBorderColor = value;
    update();
}

bool TQormTouchButton::IsOnButton(const QPoint& globalPos) const {
    return SkipOverButton || rect().contains(mapFromGlobal(globalPos));
}

void TQormTouchButton::PlaceGlyphAndCaption(QSize glyph, QSize caption, QPoint& glyphAt, QPoint& captionAt,
                                            bool glass) const {
    const int W = width(), H = height();
    const int GW = glyph.width(), GH = glyph.height(), tw = caption.width(), th = caption.height();
    const int S = FSpacing, M = FMargin;
    int gx = (W - GW) / 2, gy = (H - GH) / 2, cx = (W - tw) / 2, cy = (H - th) / 2;
    if (FCentered) {
        // each centred on its own
    } else if (M == -1) {
        if (FKind == TQormButtonKind::mkCustom && FGlyph.isNull() && !glass) {
            cx = 5;
        } else {
            switch (FButtonLayout) {
                case TButtonLayout::blGlyphLeft: {
                    const int m = (W - GW - tw - S) / 3;
                    gx = m;
                    cx = GW + 2 * m + S;
                    break;
                }
                case TButtonLayout::blGlyphRight: {
                    const int m = (W - GW - tw - S) / 3;
                    cx = m;
                    gx = tw + 2 * m + S;
                    break;
                }
                case TButtonLayout::blGlyphTop: {
                    const int m = (H - GH - th - S) / 3;
                    gy = m;
                    cy = GH + 2 * m + S;
                    break;
                }
                case TButtonLayout::blGlyphBottom: {
                    const int m = (H - GH - th - S) / 3;
                    cy = m;
                    gy = th + 2 * m + S;
                    break;
                }
            }
        }
    } else {
        switch (FButtonLayout) {
            case TButtonLayout::blGlyphLeft: {
                gx = M;
                if (glass) {
                    const int g = GW + 2 * M;
                    cx = S == -1 ? g + (W - g - tw) / 2 : g;
                } else {
                    const int g = GW + 2 * M + S;
                    cx = g + (W - g - tw) / 2;
                }
                break;
            }
            case TButtonLayout::blGlyphRight:
                if (glass) {
                    gx = W - GW - M;
                    cx = W - GW - M - S - tw - 1;
                } else {
                    const int g = tw + 2 * M + S;
                    gx = g + (W - g - GW) / 2;
                    cx = M;
                }
                break;
            case TButtonLayout::blGlyphTop: {
                gy = M;
                const int g = GH + 2 * M + S;
                cy = g + (H - g - th) / 2;
                break;
            }
            case TButtonLayout::blGlyphBottom: {
                const int g = th + 2 * M + S;
                gy = g + (H - g - GH) / 2;
                cy = M;
                break;
            }
        }
    }
    if (FCaptionOver) {
        cx = (W - tw) / 2;
        cy = (H - th) / 2;
    }
    cx = std::max(cx, 3);
    if (Tag(this) < -9989) cx += 8;
    glyphAt = QPoint(gx, gy);
    captionAt = QPoint(cx, cy);
}

void TQormTouchButton::PaintMenuMarks(TCanvas& canvas, const QPoint& captionAt, int captionHeight, bool pressed) {
    const int tag = Tag(this);
    if (tag >= -9989) return;
    const int x = captionAt.x(), y = captionAt.y() + captionHeight / 2;
    canvas.Pen.Color = tag == -9990 ? clRed : clWhite;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = canvas.Pen.Color;
    canvas.Brush.Clear = false;
    canvas.Polygon({QPointF(x - 11, y - 2), QPointF(x - 7, y + 2), QPointF(x - 3, y - 2)});
    if (!qobject_cast<TQormGlassButton*>(this) && (pressed || FDrawFace)) {
        if (LightColor1 == 0) {
            LightColor1 = LightenColor(FColor, 40);
            LightColor2 = LightenColor(FColor, 35);
            LightColor3 = LightenColor(FColor, 30);
            LightColor4 = LightenColor(FColor, 25);
        }
        const TColor lines[] = {LightColor1, LightColor2, LightColor3, LightColor4};
        for (int i = 0; i < 4; ++i) {
            canvas.Brush.Color = lines[i];
            canvas.FillRect(TRect(width() - 1 - i, 0, width() - i, height()));
        }
    }
}

void TQormTouchButton::PaintButton(TCanvas& canvas, bool pressed) {
    const int W = width(), H = height();
    const bool disabled = !isEnabled();
    if (FlatChevron) {
        const TColor back = FlatBack == clNone ? ParentBackColor(this, FColor) : FlatBack;
        canvas.Brush.Color = back;
        canvas.FillRect(TRect(0, 0, W, H));
        TColor ink;
        const int p = (pressed || FDrawFace) ? 85 : 55;
        if (FlatInk != clNone) ink = ColorBrightness(back) < 110 ? MixWhite(FlatInk, 55) : FlatInk;
        else ink = BlendColor(back, ContrastTextColor(back), p);
        if (disabled) ink = BlendColor(back, ContrastTextColor(back), 25);
        DrawModernChevron(canvas, TRect(0, H / 2 - 6, W, H / 2 + 6), ink, back, 3, 1.4);
        return;
    }
    if (OwnFaceAddKind(FKind) && qobject_cast<TPanel*>(parentWidget())) FColor = ColorOf(parentWidget());
    int numGlyphs = FNumGlyphs == 0 ? 3 : FNumGlyphs;
    if (numGlyphs == 3 && (FKind == TQormButtonKind::mkPrint || FKind == TQormButtonKind::mkMail)) numGlyphs = 2;
    if (LightColor == 0) LightColor = LightenColor(FColor, 20);
    const TColor back = ParentBackColor(this, FColor);
    const bool loginKind = FKind == TQormButtonKind::mkLoginUser || FKind == TQormButtonKind::mkLoginPassword;
    if (numGlyphs == 2 || !KindHasOwnFace(FKind)) {
        DrawButtonPlate(canvas, TRect(0, 0, W, H), FColor, back, pressed, -3, FDrawFace, disabled, hasFocus(), false);
    } else if (loginKind) {
        canvas.Brush.Color = back;
        canvas.FillRect(TRect(0, 0, W, H));
    } else {
        canvas.Brush.Color = (FDrawFace || pressed) ? LightColor : FColor;
        canvas.FillRect(TRect(0, 0, W, H));
    }
    int badgeFrames = 2;
    const QImage badge = BadgePicture(FBulina, badgeFrames);
    QImage graphic;
    QImage bitmap;
    QSize glyphBox;
    int graphicFrames = 3;
    if (numGlyphs == 2) {
        if (FKind == TQormButtonKind::mkCustom && !FGlyph.isNull()) {
            bitmap = FGlyph;
            glyphBox = QSize(FGlyph.width() / numGlyphs, FGlyph.height());
        } else {
            glyphBox = QSize(32, 32);
        }
    } else {
        graphic = GraphicForBack(FKind, KindGraphic(FKind), FColor);
        if (!graphic.isNull()) {
            graphicFrames = KindGraphicFrames(FKind);
            glyphBox = QSize(graphic.width() / graphicFrames, graphic.height());
        } else {
            bitmap = FKind == TQormButtonKind::mkCustom ? FGlyph : ImageSource().BtnGetImage(FKind);
            if (!bitmap.isNull()) glyphBox = QSize(bitmap.width() / numGlyphs, bitmap.height());
        }
    }
    canvas.Font = TFont::From(font(), FontColorOf(this));
    QString caption = numGlyphs == 2 ? CaptionNoShortcut() : text();
    if (numGlyphs == 2 && caption.isEmpty()) caption = QString(text()).remove(QLatin1Char('&'));
    const bool showCaption = FCaptionV && !OwnFaceAddKind(FKind);
    bool multiLine = false;
    const QSize captionSize = showCaption ? MeasureCaption(canvas, caption, multiLine) : QSize();
    QPoint glyphAt, captionAt;
    PlaceGlyphAndCaption(glyphBox, captionSize, glyphAt, captionAt, false);
    if (!badge.isNull()) {
        const int bw = badge.width() / badgeFrames, bh = badge.height();
        int frame = disabled && badgeFrames == 2 ? 1 : 0;
        QPoint at = glyphAt;
        if (bw < glyphBox.width()) at.rx() += (glyphBox.width() - bw) / 2;
        else at.rx() -= (bw - glyphBox.width()) / 2;
        if (bh < glyphBox.height()) at.ry() += (glyphBox.height() - bh) / 2;
        else at.ry() -= (bh - glyphBox.height()) / 2;
        if (pressed) at += QPoint(1, 1);
        canvas.DrawTransparent(at.x(), at.y(), badge.copy(frame * bw, 0, bw, bh), FromQColor(QColor::fromRgb(badge.pixel(0, 0))));
    }
    if (glyphBox.width() > 0 && (!graphic.isNull() || !bitmap.isNull())) {
        int frame = 0;
        const bool ownFace = KindHasOwnFace(FKind);
        if (!graphic.isNull()) {
            if (disabled && graphicFrames > 1) frame = 1;
            else if (graphicFrames == 3 && ownFace && (FDrawFace || pressed)) frame = 2;
        } else if (disabled && numGlyphs > 1) {
            frame = 1;
        }
        QPoint at = glyphAt;
        const bool fixed = !graphic.isNull() && graphicFrames == 3 && ownFace;
        if (pressed && !fixed && !disabled) at += QPoint(1, 1);
        const int gw = glyphBox.width(), gh = glyphBox.height();
        if (!graphic.isNull()) {
            DrawGraphicPart(canvas, TRect(at.x(), at.y(), at.x() + gw, at.y() + gh), QPoint(frame * gw, 0), graphic);
        } else {
            const int sourceHeight = numGlyphs == 2 ? gw : gh;
            const QImage part = bitmap.copy(frame * gw, 0, gw, qMin(sourceHeight, bitmap.height()));
            canvas.DrawTransparent(at.x(), at.y(), part, FromQColor(QColor::fromRgb(bitmap.pixel(0, 0))));
        }
    }
    if (showCaption) {
        canvas.Brush.Clear = true;
        const unsigned format = DT_CENTER | (multiLine ? DT_WORDBREAK : DT_SINGLELINE);
        QString shown = caption;
        if (shown != QLatin1String("#")) shown.replace(QLatin1Char('#'), QLatin1Char('\n'));
        TRect r(captionAt.x(), captionAt.y(), captionAt.x() + captionSize.width() + 1, captionAt.y() + captionSize.height());
        if (!disabled || Tag(this) < -9899) {
            if (FDrawFace) {
                canvas.Font.Color = SelFontColor != 0 ? SelFontColor : ShadeColor(canvas.Font.Color, 10, 5);
                if (pressed) r = r.Offset(1, 1);
            }
            DrawButtonCaption(canvas, shown, r, format);
        } else {
            if (FDisableColor == -1) FDisableColor = DarkenColor(FColor, 3);
            DrawColoredText(canvas, r, QString(shown).remove(QLatin1Char('&')), format | DT_NOPREFIX,
                            DisabledTextColor(FColor, FDisableColor));
        }
        canvas.Brush.Clear = false;
    }
    PaintMenuMarks(canvas, captionAt, captionSize.height(), pressed);
}

TQormGlassButton::TQormGlassButton(QWidget* owner) : TQormTouchButton(owner) {
    Prefix = QStringLiteral("Qox_GButt");
    if (QWidget* parent = parentWidget()) {
        TColor c = FColor;
        if (auto* transparent = qobject_cast<TQormTransparentPanel*>(parent)) c = transparent->AStartColor;
        else if (qobject_cast<TPanel*>(parent) || parent->isWindow()) c = ColorOf(parent);
        BackColor = c;
        FColor = c;
    }
}

void TQormGlassButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && parentWidget()) {
        BackColor = ColorOf(parentWidget());
        FaceStatus = 0;
    }
    TQormTouchButton::changeEvent(event);
}

QImage TQormGlassButton::MakeFace(int state, bool pressed) {
    const int W = width(), H = height();
    QImage face(W, H, QImage::Format_RGB32);
    face.fill(ToQColor(FModBack));
    TCanvas canvas(face);
    FPlateKnown = false;
    if (FBulina == 3) fCorner = true;
    else if (FBulina == 1 || FBulina == 2 || FBulina == 4 || FBulina == 5) fCorner = false;
    const int role = IsNavBtn ? ButtonRole(FKind, ModalResult()) : 0;
    if (IsNavBtn && role != 0) {
        DrawSoftRolePlate(canvas, TRect(0, 0, W, H), role, FModBack, state == 2, state == 1, state == 3);
        return face;
    }
    if (IsNavSmall && (FKind == TQormButtonKind::mkPrev || FKind == TQormButtonKind::mkNext || FKind == TQormButtonKind::mkPlus)) {
        DrawNavPlate(canvas, TRect(0, 0, W, H), FKind, FModBack, state == 2, state == 1, state == 3);
        return face;
    }
    QImage picture = (FBulina >= 1 && FBulina <= 19) ? ImageSource().Picture(QStringLiteral("BtnFace%1").arg(FBulina))
                                                     : fButtonFace;
    if (picture.isNull()) {
        if (ForcedColor >= 1) DrawButtonPlate(canvas, TRect(0, 0, W, H), BackColor, FModBack, false, -3, false, state == 3, false, false);
        else FColor = BackColor;
    } else {
        const QImage first = picture.copy(0, 0, picture.width() / 3, picture.height());
        QImage work(first.size(), QImage::Format_RGB32);
        work.fill(ToQColor(BackColor));
        {
            QPainter p(&work);
            if (FUseColor) p.fillRect(work.rect().adjusted(MaskLeft, MaskTop, -MaskRight, -MaskBott), ToQColor(FaceColor));
            p.drawImage(0, 0, first);
        }
        FPlateColor = AverageCenterColor(work);
        if (ThemeMode == 2) FPlateColor = DarkThemeColor(FPlateColor);
        FPlateKnown = true;
        DrawButtonPlate(canvas, TRect(0, 0, W, H), FPlateColor, FModBack, state == 2, -3, state == 1, state == 3, false, false);
    }
    QImage graphic = IsNavBtn ? ImageSource().Picture(QStringLiteral("Nav"))
                              : (!fPict.isNull() ? fPict
                                                 : (FKind != TQormButtonKind::mkCustom ? ImageSource().BtnGetGraphic(FKind) : QImage()));
    if (!graphic.isNull()) {
        const int gw = graphic.width() / 3, gh = graphic.height();
        QPoint glyphAt, captionAt;
        PlaceGlyphAndCaption(QSize(gw, gh), QSize(), glyphAt, captionAt, true);
        const int frame = state == 3 ? 1 : (state == 1 ? 2 : 0);
        DrawGraphicPart(canvas, TRect(glyphAt.x(), glyphAt.y(), glyphAt.x() + gw, glyphAt.y() + gh), QPoint(frame * gw, 0), graphic);
    }
    return face;
}

void TQormGlassButton::PaintButton(TCanvas& canvas, bool) {
    const int W = width(), H = height();
    const bool disabled = !isEnabled();
    TColor back = ForcedColor >= 1 ? ForcedColor : BackColor;
    if (ForcedColor < 1) {
        if (auto* transparent = qobject_cast<TQormTransparentPanel*>(parentWidget())) back = transparent->AStartColor;
    }
    if (back != BackColor) {
        BackColor = back;
        FaceStatus = 0;
    }
    if (ForceRedraw) {
        FaceStatus = 0;
        ForceRedraw = false;
    }
    const TColor b = ParentBackColor(this, BackColor);
    if (b != FModBack) {
        FModBack = b;
        FaceStatus = 0;
    }
    if (text().isEmpty()) FCentered = true;
    const bool pressed = FMouseDown || isDown();
    FNumGlyphs = 3;
    if (Tag(this) < -9989) FCaptionOver = true;
    FaceColor = FUseColor ? fMaskColor : BackColor;
    int state = 0, bit = 1;
    if (disabled) state = 3, bit = 8;
    else if (pressed) state = 2, bit = 4;
    else if (FDrawFace) state = 1, bit = 2;
    if (!(FaceStatus & bit) || FGlifa.width() != 4 * W || FGlifa.height() != H) {
        if (FGlifa.width() != 4 * W || FGlifa.height() != H) {
            FGlifa = QImage(4 * W, H, QImage::Format_RGB32);
            FaceStatus = 0;
        }
        FaceStatus |= bit;
        const QImage face = MakeFace(state, pressed);
        QPainter p(&FGlifa);
        p.drawImage(state * W, 0, face);
    }
    canvas.Draw(0, 0, FGlifa.copy(state * W, 0, W, H));
    if (!FCaptionV) return;
    canvas.Font = TFont::From(font(), FontColorOf(this));
    bool multiLine = false;
    QString caption = text();
    const int amp = caption.indexOf(QLatin1String("&&"));
    const QSize size = MeasureCaption(canvas, amp >= 0 ? QString(caption).replace(amp, 2, QStringLiteral("&")) : caption, multiLine);
    QImage graphic = IsNavBtn ? ImageSource().Picture(QStringLiteral("Nav"))
                              : (!fPict.isNull() ? fPict : ImageSource().BtnGetGraphic(FKind));
    QPoint glyphAt, captionAt;
    PlaceGlyphAndCaption(graphic.isNull() || FKind == TQormButtonKind::mkCustom ? QSize() : QSize(graphic.width() / 3, graphic.height()),
                         size, glyphAt, captionAt, true);
    const int role = IsNavBtn ? ButtonRole(FKind, ModalResult()) : 0;
    TColor fontColor = canvas.Font.Color;
    if (role == 0) {
        if (FKind == TQormButtonKind::mkAccentWhite && ContrastRatio(fontColor, FModBack) < 3) fontColor = ContrastTextColor(FModBack);
        if (FPlateKnown && ThemeActive() && ContrastRatio(fontColor, FPlateColor) < 3) fontColor = ContrastTextColor(FPlateColor);
    }
    QString shown = caption;
    if (shown != QLatin1String("#")) shown.replace(QLatin1Char('#'), QLatin1Char('\n'));
    TRect r(captionAt.x(), captionAt.y(), captionAt.x() + size.width() + 1, captionAt.y() + size.height());
    const unsigned format = DT_CENTER | (multiLine ? DT_WORDBREAK : DT_SINGLELINE);
    canvas.Brush.Clear = true;
    if (role != 0) {
        const TColor fill = [&] {
            QImage scratch(qMax(W, 1), qMax(H, 1), QImage::Format_RGB32);
            TCanvas c(scratch);
            return DrawSoftRolePlate(c, TRect(0, 0, W, H), role, b, pressed, FDrawFace, disabled);
        }();
        canvas.Font.Color = disabled ? RoleCaptionColor(fill, true) : (ColorBrightness(fill) < 141 ? clWhite : clBlack);
        if (pressed) r = r.Offset(1, 1);
        DrawButtonCaption(canvas, shown, r, format);
    } else if (!disabled || Tag(this) < -9899) {
        canvas.Font.Color = fontColor;
        if (FDrawFace) {
            canvas.Font.Color = SelFontColor != 0 ? SelFontColor : ShadeColor(fontColor, 10, 5);
            if (pressed) r = r.Offset(1, 1);
        }
        DrawButtonCaption(canvas, shown, r, format);
    } else {
        if (FDisableColor == -1) FDisableColor = DarkenColor(FColor, 3);
        const TColor color = FPlateKnown && ThemeMode == 2 ? RoleCaptionColor(FPlateColor, true) : FDisableColor;
        DrawColoredText(canvas, r, QString(shown).remove(QLatin1Char('&')), format | DT_NOPREFIX, color);
    }
    canvas.Brush.Clear = false;
    PaintMenuMarks(canvas, captionAt, size.height(), pressed);
}

TQormGlassButton* StripGlassButton(QWidget* parent, const char* name, TQormButtonKind kind, int modalResult,
                                   int size, gui::TAlign align) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetKind(kind);
    b->SetCaptionVisible(false);
    b->SetModalResult(modalResult);
    b->resize(size, size);
    gui::SetAlign(b, align);
    return b;
}

}  // namespace qox::forms
