// `TQormButton`, the flat button: an owner-drawn button with a kind (kinds 0 to 107 only), a glyph
// laid out like the run-time's bitmap button (layout, margin, spacing, glyph frames), a caption,
// and the recorder and colour hooks of the nice button. A light button whose colour matches its
// background shows only its fill until the mouse lights it.
#pragma once

#include <QImage>

#include "framework/ui/BaseForm.h"
#include "framework/ui/ButtonKinds.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormButton : public gui::TButton, public TColorButtonFlag {
    Q_OBJECT
public:
    explicit TQormButton(QWidget* owner = nullptr);
    // A kind above 107 raises a range error.
    TQormButton(QWidget* owner, TQormButtonKind kind);

    TQormButtonKind Kind() const { return FKind; }
    void SetKind(TQormButtonKind kind);
    TColor Color() const { return FColor; }
    // 0 takes the parent panel's or form's colour.
    virtual void SetColor(TColor color);
    void SetModalResult(int value) override;
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    bool CaptionVisible() const { return FCaption; }
    void SetCaptionVisible(bool value);
    void SetIsColorButton(bool on) override { IsColorButton = on; }
    void Click() override;
    virtual void AddWiz();
    QImage Render();
    bool Lighted() const { return FDrawFace; }

    bool UseBorderColor = false;
    TColor UsedBorderColor = gui::clBlack;
    bool ForcedDown = false;
    bool LightButton = true;
    int Delta = 0;
    int Margin = -1;
    int Spacing = 0;
    int NumGlyphs = 3;
    gui::TButtonLayout ButtonLayout = gui::TButtonLayout::blGlyphLeft;
    bool IsColorButton = true;
    TColor FDisableColor = -1;
    TColor OldColor = 0;
    bool VoodooButton = false;
    bool FaraAddWiz = false;
    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    QObject* Original = nullptr;
    QString Prefix = QStringLiteral("Qox_MButt");

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void Paint(gui::TCanvas& canvas);

private:
    void Construct(TQormButtonKind kind);
    TQormButtonKind FKind = TQormButtonKind::mkCustom;
    TColor FColor = gui::clBtnFace;
    bool MRAssigned = false;
    bool FDrawFace = false;
    bool FCaption = true;
    QImage FGlyph;
};

}  // namespace qox::forms
