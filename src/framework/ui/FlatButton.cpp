#include "framework/ui/FlatButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ButtonPlates.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/Toolbars.h"

namespace qox::forms {

using namespace gui;

TQormButton::TQormButton(QWidget* owner) : TButton(owner) {
    Construct(TQormButtonKind::mkCustom);
}

TQormButton::TQormButton(QWidget* owner, TQormButtonKind kind) : TButton(owner) {
    Construct(kind);
}

void TQormButton::Construct(TQormButtonKind kind) {
    if (int(kind) < 0 || int(kind) >= KindTableCount) throw std::out_of_range("TQormButton: tip de buton in afara tabelei");
    FKind = kind;
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setText(KindInfo(kind).Caption);
    TButton::SetModalResult(KindInfo(kind).ModalResult);
    resize(KindInfo(kind).Width, 40);
    if (auto* toolbar = qobject_cast<TQormBtnToolbar*>(parentWidget())) toolbar->SetChildAt(this, FKind);
}

void TQormButton::SetKind(TQormButtonKind kind) {
    if (kind == FKind) return;
    if (int(kind) < KindTableCount) {
        if (text().isEmpty()) setText(KindInfo(kind).Caption);
        if (!MRAssigned) TButton::SetModalResult(KindInfo(kind).ModalResult);
    }
    if (auto* toolbar = qobject_cast<TQormBtnToolbar*>(parentWidget())) {
        toolbar->SetChildAt(nullptr, FKind);
        FKind = kind;
        toolbar->SetChildAt(this, FKind);
    } else {
        FKind = kind;
    }
    update();
}

void TQormButton::SetColor(TColor color) {
    if (color == FColor) return;
    if (color == 0) {
        QWidget* parent = parentWidget();
        if (parent && (qobject_cast<TPanel*>(parent) || parent->isWindow())) FColor = ColorOf(parent);
    } else {
        FColor = color;
    }
    update();
}

void TQormButton::SetModalResult(int value) {
    TButton::SetModalResult(value);
    MRAssigned = true;
}

void TQormButton::SetGlyph(const QImage& glyph) {
    FGlyph = glyph;
    update();
}

void TQormButton::SetCaptionVisible(bool value) {
    FCaption = value;
    update();
}

void TQormButton::AddWiz() {
    if (!FaraAddWiz) WizAddClickLine(this, text());
}

void TQormButton::Click() {
    AddWiz();
    TButton::Click();
    if (auto* toolbar = qobject_cast<TQormToolbar*>(parentWidget())) toolbar->ClickMe(FKind);
}

void TQormButton::enterEvent(QEnterEvent* event) {
    TButton::enterEvent(event);
    if (LightButton) {
        auto* focused = qobject_cast<TQormButton*>(QApplication::focusWidget());
        if (focused && focused != this && focused->LightButton) setFocus();
    }
    FDrawFace = true;
    update();
}

void TQormButton::leaveEvent(QEvent* event) {
    TButton::leaveEvent(event);
    if (!hasFocus()) FDrawFace = false;
    update();
}

void TQormButton::focusInEvent(QFocusEvent* event) {
    TButton::focusInEvent(event);
    FDrawFace = true;
    update();
}

void TQormButton::focusOutEvent(QFocusEvent* event) {
    TButton::focusOutEvent(event);
    FDrawFace = false;
    update();
}

void TQormButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && IsColorButton && SelectColorHook()) {
        const TColor chosen = SelectColorHook()(FColor);
        if (chosen != FColor) SetColor(chosen);
    }
    TButton::mouseReleaseEvent(event);
}

void TQormButton::Paint(TCanvas& canvas) {
    const int w = width(), h = height();
    const bool pressed = isDown() || ForcedDown;
    const bool disabled = !isEnabled();
    const TColor c = DarkThemeColor(FColor);
    const bool ownFace = FKind == TQormButtonKind::mkAdd || FKind == TQormButtonKind::mkPlusAdd ||
                         FKind == TQormButtonKind::mkMinusDel;
    TRect content(0, 0, w, h);
    canvas.Brush.Color = c;
    canvas.FillRect(content);
    if (!ownFace) {
        canvas.Font = TFont::From(font(), FontColorOf(this));
        if (!LightButton && (hasFocus() || Default)) canvas.Font.Bold = true;
        if (!(LightButton && ColorsClose(c, ParentBackColor(this, c), 12) && !FDrawFace)) {
            DrawButtonPlate(canvas, content, c, ParentBackColor(this, c), pressed, -4, FDrawFace, disabled,
                            Default || hasFocus(), false);
            content = content.Inflated(-2, -2);
        }
    }
    QImage strip = FGlyph;
    QImage graphic;
    int frames = NumGlyphs > 0 ? NumGlyphs : 3;
    if (strip.isNull()) {
        graphic = GraphicForBack(FKind, KindGraphic(FKind), c);
        if (graphic.isNull()) strip = ImageSource().BtnGetImage(FKind);
        else frames = KindGraphicFrames(FKind);
    }
    const QImage& source = graphic.isNull() ? strip : graphic;
    const int gw = source.isNull() ? 0 : source.width() / frames;
    const int gh = source.isNull() ? 0 : source.height();
    const QString caption = (FCaption && !ownFace) ? text() : QString();
    TRect measure(0, 0, content.Width(), 0);
    if (!caption.isEmpty()) canvas.DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
    const int tw = caption.isEmpty() ? 0 : measure.Width();
    const int th = caption.isEmpty() ? 0 : measure.Height();
    int spacing = (caption.isEmpty() || gw == 0) ? 0 : Spacing;
    int margin = Margin;
    const bool horizontal = ButtonLayout == TButtonLayout::blGlyphLeft || ButtonLayout == TButtonLayout::blGlyphRight;
    const int size = horizontal ? content.Width() : content.Height();
    const int glyph = horizontal ? gw : gh;
    const int textSize = horizontal ? tw : th;
    if (margin == -1 && spacing == -1) {
        margin = spacing = (size - glyph - textSize) / 3;
    } else if (margin == -1) {
        margin = size / 2 - (glyph + spacing + textSize) / 2;
    } else if (spacing == -1) {
        spacing = (size - margin - glyph) / 2 - textSize / 2;
    }
    QPoint glyphAt, textAt;
    switch (ButtonLayout) {
        case TButtonLayout::blGlyphLeft:
            glyphAt = QPoint(margin, (content.Height() - gh) / 2);
            textAt = QPoint(margin + gw + spacing, content.Height() / 2 - th / 2);
            break;
        case TButtonLayout::blGlyphRight:
            glyphAt = QPoint(content.Width() - margin - gw, (content.Height() - gh) / 2);
            textAt = QPoint(glyphAt.x() - spacing - tw, content.Height() / 2 - th / 2);
            break;
        case TButtonLayout::blGlyphTop:
            glyphAt = QPoint((content.Width() - gw) / 2, margin);
            textAt = QPoint(content.Width() / 2 - tw / 2, margin + gh + spacing);
            break;
        case TButtonLayout::blGlyphBottom:
            glyphAt = QPoint((content.Width() - gw) / 2, content.Height() - margin - gh);
            textAt = QPoint(content.Width() / 2 - tw / 2, glyphAt.y() - spacing - th);
            break;
    }
    glyphAt += QPoint(content.Left, content.Top);
    textAt += QPoint(content.Left, content.Top);
    if (gw > 0) {
        int frame = 0;
        if (disabled && frames > 1) frame = 1;
        else if (pressed && frames > 2) frame = 2;
        const TRect dest(glyphAt.x(), glyphAt.y(), glyphAt.x() + gw, glyphAt.y() + gh);
        if (!graphic.isNull()) DrawGraphicPart(canvas, dest, QPoint(frame * gw, 0), graphic);
        else canvas.DrawTransparent(dest.Left, dest.Top, source.copy(frame * gw, 0, gw, gh),
                                    FromQColor(QColor::fromRgb(source.pixel(0, 0))));
    }
    if (!caption.isEmpty()) {
        canvas.Brush.Clear = true;
        if (FDisableColor == -1) FDisableColor = DarkenColor(FColor, 3);
        canvas.Font.Color = EnsureTextContrast(canvas.Font.Color, c);
        const TRect r(textAt.x(), textAt.y(), textAt.x() + tw + 1, textAt.y() + th);
        if (!disabled) DrawButtonCaption(canvas, caption, r, DT_SINGLELINE);
        else DrawColoredText(canvas, r, caption, DT_SINGLELINE | DT_HIDEPREFIX, DisabledTextColor(c, FDisableColor));
        canvas.Brush.Clear = false;
    }
}

QImage TQormButton::Render() {
    QImage image(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    TCanvas canvas(image);
    Paint(canvas);
    return image;
}

void TQormButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

}  // namespace qox::forms
