// `TQormNiceButton`, the push button of the suite: a kind (a preset of caption, modal result and
// glyph), a painted face (a plate of the modern look; a confirm or dismiss button takes its role's
// colours), one hot ("lighted") button in the whole process, protection of its click against
// re-entry, the action recorder's script line of every click, and the form disabled while its
// click runs when asked. A kind whose face picture was given paints from the process-wide face
// cache. The touch and glass buttons derive from it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>

#include "framework/ui/BaseForm.h"
#include "framework/ui/ButtonKinds.h"
#include "framework/ui/ModernDraw.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormNiceButton : public gui::TButton, public TColorButtonFlag, public TAutoDisableParent {
    Q_OBJECT
public:
    explicit TQormNiceButton(QWidget* owner = nullptr);
    TQormNiceButton(QWidget* owner, TQormButtonKind kind);
    ~TQormNiceButton() override;

    TQormButtonKind Kind() const { return FKind; }
    void SetKind(TQormButtonKind kind);
    QString GetCaption() const { return text(); }
    void SetCaption(const QString& caption);
    QString CaptionNoShortcut() const { return FCaptionNoShortcut; }
    void SetModalResult(int value) override;
    bool CaptionVisible() const { return FCaptionV; }
    void SetCaptionVisible(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    bool ForcedDown() const { return FForcedDown; }
    void SetForcedDown(bool value);
    bool Lighted() const { return FDrawFace; }
    void SetLighted(bool value);
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return fSelectat; }
    void SetSelectat(bool value);
    bool Invisible() const { return FInvisible; }
    void SetInvisible(bool value);
    QImage Glyph_Pict() const { return fPict; }
    void SetGlyph_Pict(const QImage& picture);
    QImage Glyph_BtnFace() const { return fButtonFace; }
    void SetGlyph_BtnFace(const QImage& picture);
    bool Glyph_UseColor() const { return FUseColor; }
    void SetGlyph_UseColor(bool value);
    bool Glyph_Corner() const { return fCorner; }
    void SetGlyph_Corner(bool value);
    TColor Glyph_MaskColor() const { return fMaskColor; }
    void SetGlyph_MaskColor(TColor value);
    bool UseCache() const { return FUseCache; }
    void SetUseCache(bool value) { FUseCache = value; }

    void Click() override;
    virtual void AddWiz();
    void EnableCache(int cornerSize);
    void SkipAutoDisableParent() override { ParentForm = nullptr; }
    void SetAutoDisableParent();
    void SetIsColorButton(bool on) override { IsColorButton = on; }
    // Whether a point (screen coordinates) lies on the painted parts.
    virtual bool IsOnButton(const QPoint& globalPos) const;
    // The button as it paints in its present state.
    QImage Render();

    static TQormNiceButton* LightedButton();

    bool LightButton = true;
    int GlyphWidth = 0;
    int GlyphHeight = 0;
    bool SkipOverButton = false;
    QPointer<QWidget> ParentForm;
    bool IsColorButton = false;
    TColor FDisableColor = -1;
    TColor ForcedColor = 0;
    TColor OldColor = 0;
    TColor OldMaskColor = 0;
    TColor BackColor = 0;
    bool VoodooButton = false;
    TColor LightColor = 0;
    TColor LightColor1 = 0;
    TColor LightColor2 = 0;
    TColor LightColor3 = 0;
    TColor LightColor4 = 0;
    bool FaraAddWiz = false;
    int FaceStatus = 0;
    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    QObject* Original = nullptr;
    QString Prefix = QStringLiteral("Qox_NButt");

protected:
    // Paints the button's face on the canvas of an image of the button's size.
    virtual void PaintButton(gui::TCanvas& canvas, bool pressed);
    bool Pressed() const { return FForcedDown || isDown(); }
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void Activate();
    // The caption with "#" as line breaks, measured (word-wrapped when it has a line break).
    QSize MeasureCaption(gui::TCanvas& canvas, const QString& caption, bool& multiLine) const;

    TQormButtonKind FKind = TQormButtonKind::mkCustom;
    TColor FColor = gui::clWindow;
    bool FCaptionV = true;
    bool MRAssigned = false;
    bool CpAssigned = false;
    QImage FGlyph;
    QImage FGlifa;
    QImage fPict;
    QImage fButtonFace;
    TColor fMaskColor = 0;
    bool fCorner = false;
    int fCornerPoints = 0;
    int MaskLeft = 0;
    int MaskRight = 0;
    int MaskTop = 0;
    int MaskBott = 0;
    bool FClickInProcess = false;
    bool FUseCache = true;
    int FCornerSizeCache = 8;
    bool FUseColor = false;
    bool FMouseDown = false;
    bool FDrawFace = false;
    bool FForcedDown = false;
    QString FCaptionNoShortcut;
    bool FIsBold = false;
    bool fSelectat = false;
    bool FInvisible = false;
    QTimer* FTimer = nullptr;

private:
    // Everything a drawn face depends on: a paint with the same key copies the last face.
    struct TFaceKey {
        QSize Size;
        bool Pressed = false, Lighted = false, Disabled = false, Focused = false, CaptionVisible = false;
        QString Text;
        QFont Font;
        TColor FontColor = 0, Color = 0, Back = 0;
        int Kind = 0, ModalResult = 0, Theme = 0, Style = 0;
        qint64 Glyph = 0, Face = 0, Bitmap = 0, Graphic = 0;
        TModernTokens Tokens;
        bool operator==(const TFaceKey&) const = default;
    };
    TFaceKey FaceKey();
    void Construct(TQormButtonKind kind);
    TFaceKey lastKey_;
    QImage lastFace_;
};

}  // namespace qox::forms
