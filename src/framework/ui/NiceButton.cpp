#include "framework/ui/NiceButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ButtonPlates.h"
#include "framework/ui/FaceCache.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Perf.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/Toolbars.h"
#include "platform/gui/NonClient.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

using namespace gui;

namespace {
QPointer<TQormNiceButton>& LightedRef() {
    static QPointer<TQormNiceButton> button;
    return button;
}
}  // namespace

TQormNiceButton* TQormNiceButton::LightedButton() {
    return LightedRef();
}

TQormNiceButton::TQormNiceButton(QWidget* owner) : TButton(owner) {
    Construct(TQormButtonKind::mkCustom);
}

TQormNiceButton::TQormNiceButton(QWidget* owner, TQormButtonKind kind) : TButton(owner) {
    Construct(kind);
    IsColorButton = false;
    FaceStatus = 0;
    ForcedColor = 0;
}

void TQormNiceButton::Construct(TQormButtonKind kind) {
    FKind = kind;
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    SetBounds(this, 0, 0, 120, 30);
    setMouseTracking(true);
    TButton::SetModalResult(0);
    setText(KindInfo(kind).Caption);
    FDisableColor = -1;
    FaceStatus = 0;
    if (QWidget* parent = parentWidget()) {
        const TColor parentColor = ColorOf(parent);
        BackColor = parentColor;
        FColor = parentColor;
    }
    if (auto* toolbar = qobject_cast<TQormBtnToolbar*>(parentWidget())) toolbar->SetChildAt(this, FKind);
    if (FUseCache && FKind != TQormButtonKind::mkCustom && BigFontOn) {
        f.setPixelSize((BigFontSize * 96 + 36) / 72);
        setFont(f);
    }
}

TQormNiceButton::~TQormNiceButton() {
    if (FTimer) FTimer->stop();
    if (LightedRef() == this) LightedRef() = nullptr;
}

void TQormNiceButton::SetKind(TQormButtonKind kind) {
    if (kind == FKind) return;
    if (int(kind) < KindTableCount) {
        const TQormBtnInfo info = KindInfo(kind);
        if (!MRAssigned) TButton::SetModalResult(info.ModalResult);
        if (!CpAssigned) setText(info.Caption);
    }
    if (auto* toolbar = qobject_cast<TQormBtnToolbar*>(parentWidget())) {
        toolbar->SetChildAt(nullptr, FKind);
        FKind = kind;
        toolbar->SetChildAt(this, FKind);
    } else {
        FKind = kind;
    }
    FaceStatus = 0;
    if (FUseCache && FKind != TQormButtonKind::mkCustom) EnableCache(FCornerSizeCache);
    update();
}

void TQormNiceButton::SetCaption(const QString& caption) {
    setText(caption);
    CpAssigned = true;
    FCaptionNoShortcut = QString(caption).remove(QLatin1Char('&'));
    update();
}

void TQormNiceButton::SetModalResult(int value) {
    TButton::SetModalResult(value);
    MRAssigned = true;
}

void TQormNiceButton::SetCaptionVisible(bool value) {
    if (value == FCaptionV) return;
    FCaptionV = value;
    update();
}

void TQormNiceButton::SetColor(TColor color) {
    FColor = color;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::SetGlyph(const QImage& glyph) {
    FGlyph = glyph;
    update();
}

void TQormNiceButton::SetForcedDown(bool value) {
    if (value && !FMouseDown) {
        if (!FTimer) {
            FTimer = new QTimer(this);
            FTimer->setSingleShot(true);
            FTimer->setInterval(20);
            connect(FTimer, &QTimer::timeout, this, [this] {
                FForcedDown = false;
                FMouseDown = false;
                update();
            });
        }
        FTimer->start();
    } else if (!value && FTimer) {
        FTimer->stop();
        FTimer->deleteLater();
        FTimer = nullptr;
    }
    FForcedDown = value;
    update();
}

void TQormNiceButton::SetLighted(bool value) {
    if (value == FDrawFace) return;
    if (value) {
        if (LightedRef() && LightedRef() != this) LightedRef()->SetLighted(false);
        LightedRef() = this;
    } else if (LightedRef() == this) {
        LightedRef() = nullptr;
    }
    FDrawFace = value;
    update();
}

void TQormNiceButton::SetIsBold(bool value) {
    FIsBold = value;
    QFont f = font();
    f.setBold(value);
    setFont(f);
    update();
}

void TQormNiceButton::SetSelectat(bool value) {
    fSelectat = value;
    update();
}

void TQormNiceButton::SetInvisible(bool value) {
    FInvisible = value;
    update();
}

void TQormNiceButton::SetGlyph_Pict(const QImage& picture) {
    fPict = picture;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::SetGlyph_BtnFace(const QImage& picture) {
    fButtonFace = picture;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::SetGlyph_UseColor(bool value) {
    if (value == FUseColor) return;
    FUseColor = value;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::SetGlyph_Corner(bool value) {
    if (value == fCorner) return;
    fCorner = value;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::SetGlyph_MaskColor(TColor value) {
    if (value == fMaskColor) return;
    fMaskColor = value;
    FaceStatus = 0;
    update();
}

void TQormNiceButton::EnableCache(int cornerSize) {
    FUseCache = true;
    FCornerSizeCache = cornerSize;
    if (FKind != TQormButtonKind::mkCustom && !fButtonFace.isNull()) FaceCache().Build(FKind, fButtonFace, cornerSize);
}

void TQormNiceButton::SetAutoDisableParent() {
    QWidget* form = nullptr;
    QWidget* owner = window();
    if (owner && owner != this) form = owner;
    ParentForm = form;
}

void TQormNiceButton::AddWiz() {
    if (!FaraAddWiz) WizAddClickLine(this, text());
}

void TQormNiceButton::Click() {
    if (FClickInProcess) return;
    FClickInProcess = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FClickInProcess};
    QPointer<TQormNiceButton> self(this);
    AddWiz();
    if (!VoodooButton) ui::StartCrono(text());
    if (FKind == TQormButtonKind::mkAdd || FKind == TQormButtonKind::mkPlusAdd || FKind == TQormButtonKind::mkMinusDel)
        ParentForm = nullptr;
    if (ParentForm) {
        QPointer<QWidget> form = ParentForm;
        const bool wasEnabled = form->isEnabled();
        form->setEnabled(false);
        try {
            TButton::Click();
        } catch (...) {
            if (form) form->setEnabled(wasEnabled);
            throw;
        }
        if (form) form->setEnabled(wasEnabled);
    } else {
        TButton::Click();
    }
    if (!self) return;
    if (!FMouseDown) SetForcedDown(true);
    if (auto* toolbar = qobject_cast<TQormToolbar*>(parentWidget())) toolbar->ClickMe(FKind);
    if (hasFocus()) SetLighted(true);
}

bool TQormNiceButton::IsOnButton(const QPoint& globalPos) const {
    if (SkipOverButton) return true;
    const QPoint p = mapFromGlobal(globalPos);
    const int faceHeight = ImageSource().FacesGetImage(TQormFacesKindType::faceButton).height();
    const int bandTop = (height() - faceHeight) / 2;
    if (GlyphWidth < 1) {
        if (!FCaptionV) return true;
        return p.y() >= bandTop && p.y() < bandTop + faceHeight && p.x() >= 0 && p.x() < width();
    }
    const int gy = (height() - GlyphHeight) / 2;
    const bool inGlyph = FCaptionV ? (p.x() >= 34 - GlyphWidth && p.x() < 35 && p.y() >= gy && p.y() < gy + GlyphHeight)
                                   : (p.x() >= 0 && p.x() < GlyphWidth && p.y() >= gy && p.y() < gy + GlyphHeight);
    if (inGlyph) return true;
    if (!FCaptionV) return false;
    return p.x() >= 35 && p.x() < width() && p.y() >= bandTop && p.y() < bandTop + faceHeight;
}

bool TQormNiceButton::hitButton(const QPoint& pos) const {
    if (FormDesignActive && fSelectat) return rect().contains(pos);
    return IsOnButton(mapToGlobal(pos));
}

void TQormNiceButton::Activate() {
    if (isEnabled() && qobject_cast<TQormNiceButton*>(QApplication::focusWidget()) &&
        QApplication::focusWidget() != this)
        setFocus();
    SetLighted(true);
}

void TQormNiceButton::enterEvent(QEnterEvent* event) {
    TButton::enterEvent(event);
    if (IsOnButton(event->globalPosition().toPoint())) Activate();
}

void TQormNiceButton::leaveEvent(QEvent* event) {
    TButton::leaveEvent(event);
    if (isEnabled() && !hasFocus()) SetLighted(false);
}

void TQormNiceButton::mouseMoveEvent(QMouseEvent* event) {
    TButton::mouseMoveEvent(event);
    const bool on = IsOnButton(event->globalPosition().toPoint());
    if (on && !FDrawFace) Activate();
    else if (!on && FDrawFace && isEnabled() && !hasFocus()) SetLighted(false);
}

void TQormNiceButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && TranslationMode) {
        if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(this);
        return;
    }
    TButton::mousePressEvent(event);
    FMouseDown = true;
    update();
}

void TQormNiceButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && IsColorButton && SelectColorHook()) {
        const TColor chosen = SelectColorHook()(FColor);
        if (chosen != FColor) {
            SetColor(chosen);
            LightColor = 0;
        }
    }
    TButton::mouseReleaseEvent(event);
    FMouseDown = false;
    update();
}

void TQormNiceButton::focusInEvent(QFocusEvent* event) {
    TButton::focusInEvent(event);
    SetLighted(true);
}

void TQormNiceButton::focusOutEvent(QFocusEvent* event) {
    TButton::focusOutEvent(event);
    SetLighted(false);
}

void TQormNiceButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled() && LightedRef() == this) LightedRef() = nullptr;
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        const TColor parentColor = ColorOf(parentWidget());
        BackColor = parentColor;
        FColor = parentColor;
        FaceStatus = 0;
    }
    TButton::changeEvent(event);
}

void TQormNiceButton::resizeEvent(QResizeEvent* event) {
    FaceStatus = 0;
    TButton::resizeEvent(event);
}

QSize TQormNiceButton::MeasureCaption(TCanvas& canvas, const QString& caption, bool& multiLine) const {
    QString text = caption;
    if (text != QLatin1String("#")) text.replace(QLatin1Char('#'), QLatin1Char('\n'));
    multiLine = text.contains(QLatin1Char('\n'));
    TRect r(0, 0, 10000, 0);
    const int screenHalf = window() && window()->screen() ? window()->screen()->geometry().width() / 2 : 960;
    r.Right = screenHalf;
    canvas.DrawText(text, r, DT_CALCRECT | DT_NOPREFIX | DT_CENTER | (multiLine ? DT_WORDBREAK : DT_SINGLELINE));
    return QSize(r.Width(), r.Height());
}

void TQormNiceButton::PaintButton(TCanvas& canvas, bool pressed) {
    const int w = width(), h = height();
    const bool disabled = !isEnabled();
    QImage glyphImage = (FKind == TQormButtonKind::mkCustom || FCaptionV) ? FGlyph : ImageSource().BtnGetImage(FKind);
    TColor fill = FColor;
    if (FKind == TQormButtonKind::mkBlueClose && !glyphImage.isNull() && glyphImage.valid(1, 1))
        fill = FromQColor(QColor::fromRgb(glyphImage.pixel(1, 1)));
    canvas.Brush.Color = fill;
    canvas.FillRect(TRect(0, 0, w, h));
    const int g = glyphImage.isNull() ? 0 : (FCaptionV ? 35 : glyphImage.width() / 3);
    const QImage face = ImageSource().FacesGetImage(TQormFacesKindType::faceButton);
    const int faceHeight = face.height();
    const int frameWidth = face.width() / 9;
    const TRect band(g, (h - faceHeight) / 2, w, (h - faceHeight) / 2 + faceHeight);
    const TColor back = ParentBackColor(this, FColor);
    int role = 0;
    TColor plate = 0;
    TColor faceColor = 0;
    if (FCaptionV) {
        role = ButtonRole(FKind, ModalResult());
        if (role != 0) {
            plate = DrawRolePlate(canvas, band, role, back, pressed, FDrawFace, disabled, hasFocus() || Default);
        } else {
            faceColor = face.isNull() ? clBtnFace
                                      : DarkThemeColor(FromQColor(QColor::fromRgb(face.pixel(frameWidth / 2 + frameWidth, faceHeight / 2))));
            DrawButtonPlate(canvas, band, faceColor, back, pressed, -3, FDrawFace, disabled, hasFocus(), false);
        }
        canvas.Font = TFont::From(font(), FontColorOf(this));
        canvas.Brush.Clear = true;
        const int p = frameWidth / 2;
        const int textHeight = canvas.TextHeight(QStringLiteral("Wg"));
        const int top = band.Top + (band.Height() - textHeight) / 2;
        TRect caption(g + p, top, w - p, top + textHeight);
        if (FDisableColor == -1) FDisableColor = DarkenColor(FColor, 3);
        if (role != 0) {
            canvas.Font.Color = RoleCaptionColor(plate, disabled);
            if (pressed) caption = caption.Offset(1, 1);
            DrawButtonCaption(canvas, text(), caption, DT_CENTER | DT_SINGLELINE);
        } else {
            canvas.Font.Color = EnsureTextContrast(canvas.Font.Color, faceColor);
            if (disabled) {
                DrawColoredText(canvas, caption, text(), DT_CENTER | DT_SINGLELINE, DisabledTextColor(faceColor, FDisableColor));
            } else {
                if (FDrawFace && pressed) caption = caption.Offset(1, 1);
                DrawButtonCaption(canvas, text(), caption, DT_CENTER | DT_SINGLELINE);
            }
        }
    }
    QImage graphic;
    if (!FCaptionV) graphic = GraphicForBack(FKind, KindGraphic(FKind), FColor);
    int frames = 3;
    if (!graphic.isNull()) {
        frames = KindGraphicFrames(FKind);
        GlyphWidth = graphic.width() / frames;
        GlyphHeight = graphic.height();
    } else {
        GlyphWidth = glyphImage.width() / 3;
        GlyphHeight = glyphImage.height();
    }
    if (GlyphWidth > 0) {
        const int x = FCaptionV ? 34 - GlyphWidth : 0;
        const int y = (h - GlyphHeight) / 2;
        int frame = 0;
        if (graphic.isNull() || frames == 3) {
            if (disabled) frame = 1;
            else if (FDrawFace) frame = 2;
        }
        if (!graphic.isNull()) {
            DrawGraphicPart(canvas, TRect(x, y, x + GlyphWidth, y + GlyphHeight), QPoint(frame * GlyphWidth, 0), graphic);
        } else {
            const QImage part = glyphImage.copy(frame * GlyphWidth, 0, GlyphWidth, GlyphHeight);
            canvas.DrawTransparent(x, y, part, FromQColor(QColor::fromRgb(glyphImage.pixel(0, 0))));
        }
    }
}

QImage TQormNiceButton::Render() {
    QImage image(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    image.fill(ToQColor(FColor));
    if (FUseCache && FaceCache().Valid(FKind)) {
        QPainter painter(&image);
        FaceCache().Compose(painter, width(), height(), FKind, FColor);
        return image;
    }
    TCanvas canvas(image);
    PaintButton(canvas, Pressed());
    return image;
}

TQormNiceButton::TFaceKey TQormNiceButton::FaceKey() {
    TFaceKey key;
    key.Size = size();
    key.Pressed = Pressed();
    key.Lighted = FDrawFace;
    key.Disabled = !isEnabled();
    key.Focused = hasFocus() || Default;
    key.CaptionVisible = FCaptionV;
    key.Text = text();
    key.Font = font();
    key.FontColor = FontColorOf(this);
    key.Color = FColor;
    key.Back = ParentBackColor(this, FColor);
    key.Kind = int(FKind);
    key.ModalResult = ModalResult();
    key.Theme = ThemeMode;
    key.Style = ButtonStyleOverride;
    key.Glyph = FGlyph.cacheKey();
    key.Face = ImageSource().FacesGetImage(TQormFacesKindType::faceButton).cacheKey();
    key.Bitmap = ImageSource().BtnGetImage(FKind).cacheKey();
    key.Graphic = FCaptionV ? 0 : KindGraphic(FKind).cacheKey();
    key.Tokens = Tokens();
    return key;
}

void TQormNiceButton::paintEvent(QPaintEvent*) {
    const std::int64_t start = PerfStart();
    QPainter painter(this);
    if (FUseCache && FaceCache().Valid(FKind)) {
        FaceCache().Compose(painter, width(), height(), FKind, FColor);
    } else {
        // Buttons are painted again far more often than they change.
        TFaceKey key = FaceKey();
        if (lastFace_.isNull() || !(key == lastKey_)) {
            lastFace_ = Render();
            lastKey_ = std::move(key);
        }
        painter.drawImage(0, 0, lastFace_);
    }
    PerfRecord(QStringLiteral("btn.draw."), this, start);
}

}  // namespace qox::forms
