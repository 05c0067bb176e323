#include "framework/ui/TitleBar.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "framework/ui/BaseForm.h"
#include "framework/ui/Designs.h"
#include "framework/ui/FormColors.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/NamedColors.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/IniFile.h"

namespace qox::forms {

using namespace gui;

std::function<TColor(TColor)>& SelectColorHook() {
    static std::function<TColor(TColor)> hook = [](TColor start) {
        const QColor chosen = QColorDialog::getColor(ToQColor(start));
        return chosen.isValid() ? FromQColor(chosen) : start;
    };
    return hook;
}

std::function<void(QObject*)>& EditCtrlTranslationHook() {
    static std::function<void(QObject*)> hook;
    return hook;
}

TQormTitleBar::TQormTitleBar(QWidget* owner) : QWidget(owner), FStartColor(clOther), FEndColor(clActiveTitleBar) {
    Scara = 1.0;
    SetColor(this, clActiveCaption);
    setAutoFillBackground(false);
    resize(width(), int(std::lround(Scara * 25)));
    SetAlign(this, TAlign::alTop);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Layout();
}

void TQormTitleBar::SetGrayed(bool value) {
    if (!AllowGrayed) value = false;
    if (value == FGrayed) return;
    FGrayed = value;
    repaint();
}

void TQormTitleBar::SetTitleColor(TColor value) {
    FTitleColor = value;
    update();
}

void TQormTitleBar::SetIconStyle(TQormIconStyle value) {
    if (value == FIconStyle) return;
    FIconStyle = value;
    PrepareBitmaps();
    Layout();
    update();
}

void TQormTitleBar::SetCaption(const QString& value) {
    if (value == caption_) return;
    caption_ = value;
    update();
}

void TQormTitleBar::SetStartColor(TColor value) {
    FStartColor = value;
    PrepareBitmaps();
    update();
}

void TQormTitleBar::SetEndColor(TColor value) {
    FEndColor = value;
    update();
}

TColor TQormTitleBar::FlatBackColor() const {
    return FStartColor == clWhite ? TColor(15592941) : TColor(1973790);
}

void TQormTitleBar::Layout() {
    switch (FIconStyle) {
        case TQormIconStyle::isNone: IconSpace = EditForm ? 50 : 20; break;
        case TQormIconStyle::isDetail: IconSpace = ImageSource().DlgGetImage(TMsgDlgType::mtCustom).width() + 25; break;
        case TQormIconStyle::isMain:
            IconSpace = ImageSource().FacesGetImage(TQormFacesKindType::faceSiglaQorvalis).width() + 25;
            break;
        default: IconSpace = 10; break;
    }
    FWidth = width() - IconSpace - 15;
}

void TQormTitleBar::PrepareBitmaps() {
    if (FIconStyle != TQormIconStyle::isDetail && FIconStyle != TQormIconStyle::isMain) return;
    const QSize size = this->size().expandedTo(QSize(1, 1));
    FTitleBitmap = NewBitmap(size.width(), size.height(), FlatBackColor());
    FTitleBitmapGray = NewBitmap(size.width(), size.height(), FlatBackColor());
    if (FIconStyle == TQormIconStyle::isMain) {
        const QImage logo = ImageSource().FacesGetImage(FStartColor == clWhite ? TQormFacesKindType::faceSiglaQorvalisL
                                                                              : TQormFacesKindType::faceSiglaQorvalis);
        QPainter p(&FTitleBitmap);
        p.drawImage(5, (size.height() - logo.height()) / 2, logo);
    }
}

void TQormTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

int TQormTitleBar::PaletteCell() const {
    const int h = height();
    int c = 8;
    if (h > 0 && h < 26) c = (h - 2) / 3;
    return std::max(c, 1);
}

TColor TQormTitleBar::SwatchColor(int column, int row) const {
    if (column == 2 && row == 2) {
        if (auto* form = qobject_cast<TQormForm*>(EditForm.data())) return ColorToRGB(form->DesignColor());
    }
    return FormsPalette[size_t(column)][size_t(row)];
}

TColor TQormTitleBar::PickColor(int x, int y) const {
    const int c = PaletteCell();
    if (FIconStyle != TQormIconStyle::isNone || !EditForm || x < 0 || y < 0 || x > 3 * c + 2 || y > 3 * c + 2) return 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const TRect swatch((i - 1) * c + 1, (j - 1) * c + 1, i * c + 1, j * c + 1);
            if (swatch.Contains(x, y) && SwatchColor(i, j) > 0) return SwatchColor(i, j);
        }
    }
    return 0;
}

void TQormTitleBar::SaveColor(int x, int y, TColor color) {
    const int c = PaletteCell();
    if (FIconStyle != TQormIconStyle::isNone || !EditForm) return;
    if (x < 0 || y < 0 || x > 3 * c + 2 || y > 3 * c + 2) return;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const TRect swatch((i - 1) * c + 1, (j - 1) * c + 1, i * c + 1, j * c + 1);
            if (!swatch.Contains(x, y)) continue;
            if (i == 2 && j == 2 && qobject_cast<TQormForm*>(EditForm.data())) return;
            FormsPalette[size_t(i)][size_t(j)] = color;
            try {
                rtl::IniWriteString(QStringLiteral("QOX_FORMS_PALETTE"), QStringLiteral("%1.%2").arg(i).arg(j),
                                    QString::number(color), QStringLiteral("DESIGN.INI"));
            } catch (...) {
            }
            return;
        }
    }
}

void TQormTitleBar::PaintPalette(TCanvas& canvas) {
    const int c = PaletteCell();
    const int side = 3 * c + 2;
    if (LexiconOn) {
        canvas.Pen.Color = 11447982;
        canvas.Brush.Color = 8421631;
        canvas.Rectangle(TRect(0, 0, side, side));
        return;
    }
    if (!EditForm) return;
    TMdSurface surface(side, side, ColorOf(parentWidget()));
    surface.Grab(canvas, 0, 0);
    surface.Fill(TRect(0, 0, side, side), 3, ButtonCorners, 11447982);
    surface.Clip(TRect(1, 1, 3 * c + 1, 3 * c + 1), 2, ButtonCorners);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            surface.Canvas().fillRect(QRect(4 * ((i - 1) * c + 1), 4 * ((j - 1) * c + 1), 4 * c, 4 * c),
                                      ToQColor(ColorToRGB(SwatchColor(i, j))));
    surface.Unclip();
    surface.Commit(canvas, 0, 0);
}

void TQormTitleBar::Paint(TCanvas& canvas, bool onImage) {
    Layout();
    const int w = width(), h = height();
    const TAlign align = AlignOf(this);
    auto gradient = [&](bool vertical) {
        const TColor start = ColorToRGB(FStartColor), end = ColorToRGB(FEndColor);
        const int steps = std::max(vertical ? h : w, 1);
        const double dr = double(GetRValue(end) - GetRValue(start)) / steps;
        const double dg = double(GetGValue(end) - GetGValue(start)) / steps;
        const double db = double(GetBValue(end) - GetBValue(start)) / steps;
        int from = 0;
        TColor last = start;
        for (int i = 0; i <= steps; ++i) {
            const TColor c = i == steps ? TColor(-1)
                                        : RGB(int(GetRValue(start) + dr * i), int(GetGValue(start) + dg * i),
                                              int(GetBValue(start) + db * i));
            if (c != last || i == steps) {
                canvas.Brush.Color = last;
                canvas.FillRect(vertical ? TRect(0, from, w, i) : TRect(from, 0, i, h));
                from = i;
                last = c;
            }
        }
    };
    switch (FIconStyle) {
        case TQormIconStyle::isHoriz:
            gradient(false);
            if (align == TAlign::alTop) {
                canvas.Brush.Color = clWhite;
                canvas.FillRect(TRect(0, h - 2, w, h));
            }
            break;
        case TQormIconStyle::isVert:
            gradient(true);
            if (Tag(this) & 2) {
                canvas.Brush.Color = clWhite;
                canvas.FillRect(TRect(0, h - 2, w, h));
            }
            break;
        case TQormIconStyle::isDetail: {
            const QImage picture = ImageSource().DlgGetImage(TMsgDlgType::mtCustom);
            const TColor back = picture.isNull() ? FlatBackColor() : FromQColor(QColor::fromRgb(picture.pixel(0, 0)));
            canvas.Brush.Color = back;
            canvas.FillRect(TRect(0, 0, w, h));
            if (!picture.isNull()) canvas.DrawTransparent(5, 3, picture, back);
            break;
        }
        case TQormIconStyle::isMain:
            if (align == TAlign::alTop) {
                if (FTitleBitmap.size() != size()) PrepareBitmaps();
                canvas.Draw(1, 0, FGrayed ? FTitleBitmapGray : FTitleBitmap);
            }
            break;
        default:
            break;
    }
    canvas.Font.Name = FontName;
    canvas.Font.SetSize(FontSize);
    canvas.Font.Bold = FontBold;
    canvas.Brush.Clear = true;
    TRect caption(IconSpace, int(std::lround(Scara * (FIconStyle == TQormIconStyle::isMain ? 20 : 5))), 0, 0);
    caption.Right = caption.Left + FWidth;
    caption.Bottom = caption.Top + int(std::lround(Scara * 20));
    const int tag = Tag(this);
    TColor color;
    if (Special) {
        caption = caption.Offset(2, 2);
        color = FGrayed ? GrayedFontColor : FontColor;
    } else if (tag == 999) {
        caption = caption.Offset(2, 2);
        color = FGrayed ? clPaper : FTitleColor;
    } else if (tag % 2 != 0) {
        color = FGrayed ? ShadeColor(FEndColor, 20, 2) : clBlack;
    } else {
        color = FGrayed ? ShadeColor(FEndColor, 20, 2) : FTitleColor;
        if (FIconStyle == TQormIconStyle::isMain) color = 15704890;
    }
    canvas.Font.Color = color;
    if (FIconStyle == TQormIconStyle::isNone) {
        PaintPalette(canvas);
        QWidget* parent = parentWidget();
        if (parent && (parent->isWindow() || qobject_cast<TPanel*>(parent))) {
            canvas.Brush.Clear = false;
            canvas.Brush.Color = ColorOf(parent);
        }
    }
    TRect text = caption;
    canvas.DrawText(caption_, text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    canvas.Brush.Clear = false;
    if (onImage && align == TAlign::alNone &&
        (FIconStyle == TQormIconStyle::isHoriz || FIconStyle == TQormIconStyle::isMain || FIconStyle == TQormIconStyle::isVert))
        QormModernCornersOnCanvas(this, canvas, -2, false, AllModernCorners);
}

QImage TQormTitleBar::Render() {
    QImage image = NewBitmap(width(), height(), ColorOf(parentWidget()));
    {
        TCanvas canvas(image);
        Paint(canvas, true);
    }
    return image;
}

void TQormTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FIconStyle == TQormIconStyle::isNone) {
        TCanvas canvas(painter);
        Paint(canvas, false);
        return;
    }
    painter.drawImage(0, 0, Render());
}

void TQormTitleBar::mousePressEvent(QMouseEvent* event) {
    if (LexiconOn && event->button() == Qt::RightButton) {
        if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(this);
        return;
    }
    QWidget::mousePressEvent(event);
}

void TQormTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (EditForm) {
        const int x = int(event->position().x()), y = int(event->position().y());
        const TColor picked = PickColor(x, y);
        TColor chosen = event->button() == Qt::LeftButton ? picked : 0;
        const int c = PaletteCell();
        const bool centre = x >= c + 1 && x < 2 * c + 1 && y >= c + 1 && y < 2 * c + 1 &&
                            qobject_cast<TQormForm*>(EditForm.data());
        if (event->button() == Qt::RightButton && !centre) {
            chosen = SelectColorHook() ? SelectColorHook()(picked) : picked;
            if (chosen == picked) chosen = 0;
            else SaveColor(x, y, chosen);
        }
        if (chosen > 0 && chosen != ColorOf(EditForm)) {
            if (auto* form = qobject_cast<TQormForm*>(EditForm.data())) {
                form->SetColor(chosen);
                SaveClassColor(form, chosen);
                SetSearchFormsColor(FormClassName(form), chosen);
            } else {
                SetColor(EditForm, chosen);
            }
            EditForm->resize(EditForm->width() + 1, EditForm->height());
        }
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace qox::forms
