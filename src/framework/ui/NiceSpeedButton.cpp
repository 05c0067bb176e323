#include "framework/ui/NiceSpeedButton.h"

#include <QPainter>

#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Designs.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/Theme.h"

namespace qox::forms {

using namespace gui;

TQormNiceSpeedButton::TQormNiceSpeedButton(QWidget* owner) : TSpeedButton(owner) {
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    SetBounds(this, 0, 0, 36, 16);
    SetParentColor(this, true);
}

void TQormNiceSpeedButton::RebuildFace() {
    BackColor = 1;
    FaceStatus = 0;
    update();
}

void TQormNiceSpeedButton::SetTipBulina(int value) {
    FBulina = value;
    RebuildFace();
}

void TQormNiceSpeedButton::SetKind(TQormButtonKind kind) {
    FKind = kind;
    RebuildFace();
}

void TQormNiceSpeedButton::SetGlyph_Pict(const QImage& picture) {
    FPict = picture;
    RebuildFace();
}

void TQormNiceSpeedButton::SetCentered(bool value) {
    FCentered = value;
    update();
}

void TQormNiceSpeedButton::SetFaceColor(TColor value) {
    FFaceColor = value;
    FaceStatus = 0;
    update();
}

TColor TQormNiceSpeedButton::PlateFace() const {
    if (FFaceColor != clNone) return FFaceColor;
    const int n = (FBulina == 2 || (FBulina >= 4 && FBulina <= 19)) ? FBulina : 1;
    const QImage picture = ImageSource().Picture(QStringLiteral("BtnFace%1").arg(n));
    if (picture.isNull()) return clBtnFace;
    QImage first(picture.width() / 3, picture.height(), QImage::Format_RGB32);
    first.fill(ToQColor(BackColor));
    QPainter p(&first);
    p.drawImage(0, 0, picture.copy(0, 0, first.width(), first.height()));
    p.end();
    return DarkThemeColor(AverageCenterColor(first));
}

QImage TQormNiceSpeedButton::MakeFace(int state) {
    const int W = width(), H = height();
    QImage face(qMax(W, 1), qMax(H, 1), QImage::Format_RGB32);
    face.fill(ToQColor(BackColor));
    TCanvas canvas(face);
    DrawButtonPlate(canvas, TRect(0, 0, W, H), PlateFace(), BackColor, state == 2, -3, state == 1, state == 3, false, true);
    const QImage graphic = !FPict.isNull() ? FPict
                                           : (FKind != TQormButtonKind::mkCustom ? ImageSource().BtnGetGraphic(FKind) : QImage());
    if (!graphic.isNull()) {
        const int gw = graphic.width() / 3, gh = graphic.height();
        int x = (W - gw) / 2, y = (H - gh) / 2;
        if (!text().isEmpty() && !FCentered) x = Margin >= 0 ? Margin : 4;
        if (state == 2) x += 1, y += 1;
        const int frame = state == 3 ? 1 : (state == 1 || state == 2 ? 2 : 0);
        DrawGraphicPart(canvas, TRect(x, y, x + gw, y + gh), QPoint(frame * gw, 0), graphic);
    }
    return face;
}

QImage TQormNiceSpeedButton::Render() {
    const int W = qMax(width(), 1), H = qMax(height(), 1);
    QWidget* parent = parentWidget();
    const TColor back = parent ? ColorOf(parent) : ColorOf(this);
    if (back != BackColor) {
        BackColor = back;
        FaceStatus = 0;
    }
    int state = 0, bit = 1;
    if (!isEnabled()) state = 3, bit = 8;
    else if (Down() || isDown()) state = 2, bit = 4;
    else if (MouseInControl()) state = 1, bit = 2;
    if (FGlifa.width() != 4 * W || FGlifa.height() != H) {
        FGlifa = QImage(4 * W, H, QImage::Format_RGB32);
        FaceStatus = 0;
    }
    if (!(FaceStatus & bit)) {
        FaceStatus |= bit;
        QPainter p(&FGlifa);
        p.drawImage(state * W, 0, MakeFace(state));
    }
    QImage image = FGlifa.copy(state * W, 0, W, H);
    const QString caption = text();
    if (!caption.isEmpty()) {
        TCanvas canvas(image);
        canvas.Font = TFont::From(font(), FontColorOf(this));
        canvas.Brush.Clear = true;
        QString shown = caption;
        if (shown != QLatin1String("#")) shown.replace(QLatin1Char('#'), QLatin1Char('\n'));
        const bool multi = shown.contains(QLatin1Char('\n'));
        TRect r(3 + (Tag(this) < -9989 ? 8 : 0), 0, W, H);
        if (state == 2) r = r.Offset(1, 1);
        const unsigned format = DT_CENTER | (multi ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        if (state != 3) {
            canvas.Font.Color = ShadeColor(canvas.Font.Color, 10, 5);
            canvas.Font.Color = FFaceColor != clNone ? ContrastTextColor(FFaceColor)
                                                     : EnsureTextContrast(canvas.Font.Color, PlateFace());
            if (multi) {
                TRect m = r;
                canvas.DrawText(shown, m, format | DT_CALCRECT);
                r.Top = (H - m.Height()) / 2;
            }
            DrawButtonCaption(canvas, shown, r, format);
        } else {
            DrawColoredText(canvas, r, QString(shown).remove(QLatin1Char('&')), format | DT_NOPREFIX, 0x808080);
        }
    }
    return image;
}

void TQormNiceSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

}  // namespace qox::forms
