// `TQormNiceSpeedButton`: a speed button painted as a modern plate with a deep pressed look, a
// glyph by kind or picture, and its four state faces cached until its look changes.
#pragma once

#include <QImage>

#include "framework/ui/ButtonKinds.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormNiceSpeedButton : public gui::TSpeedButton {
    Q_OBJECT
public:
    explicit TQormNiceSpeedButton(QWidget* owner = nullptr);

    int TipBulina() const { return FBulina; }
    void SetTipBulina(int value);
    TQormButtonKind Kind() const { return FKind; }
    void SetKind(TQormButtonKind kind);
    QImage Glyph_Pict() const { return FPict; }
    void SetGlyph_Pict(const QImage& picture);
    bool Centered() const { return FCentered; }
    void SetCentered(bool value);
    gui::TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(gui::TColor value);
    // The face colour of the plate (FaceColor, else the average of the chosen face picture).
    gui::TColor PlateFace() const;
    QImage Render();

    gui::TColor OldColor = 0;
    gui::TColor OldMaskColor = 0;
    gui::TColor BackColor = 1;
    int FaceStatus = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The face is made again at the next paint.
    void RebuildFace();
    QImage MakeFace(int state);
    int FBulina = 1;
    TQormButtonKind FKind = TQormButtonKind::mkCustom;
    QImage FPict;
    QImage FGlifa;
    bool FCentered = false;
    gui::TColor FFaceColor = gui::clNone;
};

}  // namespace qox::forms
