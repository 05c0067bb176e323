// The large buttons of touch screens, menus and toolbars. `TQormTouchButton`: a glyph with an
// optional coloured badge behind it, a caption placed by a layout (glyph left, right, top or
// bottom, with margin and spacing), the drop-down mark of menu buttons (Tag below -9989) and a flat
// chevron variant. `TQormGlassButton`: a face whose colour comes from a face picture chosen by its
// badge number, its four state faces cached until its look changes, and two navigation variants.
#pragma once

#include "framework/ui/NiceButton.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormTouchButton : public TQormNiceButton {
    Q_OBJECT
public:
    explicit TQormTouchButton(QWidget* owner = nullptr);

    int TipBulina() const { return FBulina; }
    void SetTipBulina(int value);
    bool CaptionOver() const { return FCaptionOver; }
    void SetCaptionOver(bool value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    gui::TButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(gui::TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    bool UseBorderColor() const { return FUseBorderColor; }
    void SetUseBorderColor(bool value);
    TColor UsedBorderColor() const { return FUsedBorderColor; }
    void SetUsedBorderColor(TColor value);
    bool IsOnButton(const QPoint& globalPos) const override;
    // The glyph's and the caption's places for a glyph box and a caption size.
    void PlaceGlyphAndCaption(QSize glyph, QSize caption, QPoint& glyphAt, QPoint& captionAt, bool glass) const;

    TColor SelFontColor = 0;
    int CodUnic = 0;
    bool FlatChevron = false;
    TColor FlatBack = gui::clNone;
    TColor FlatInk = gui::clNone;

protected:
    void PaintButton(gui::TCanvas& canvas, bool pressed) override;
    void PaintMenuMarks(gui::TCanvas& canvas, const QPoint& captionAt, int captionHeight, bool pressed);

    int FBulina = 0;
    bool FCentered = false;
    bool FCaptionOver = false;
    int FNumGlyphs = 0;
    gui::TButtonLayout FButtonLayout = gui::TButtonLayout::blGlyphLeft;
    int FSpacing = -1;
    int FMargin = -1;
    bool FUseBorderColor = false;
    TColor FUsedBorderColor = gui::clWhite;
};

class TQormGlassButton : public TQormTouchButton {
    Q_OBJECT
public:
    explicit TQormGlassButton(QWidget* owner = nullptr);
    void ChangeBulina(int value) { FBulina = value; }
    // The plate colour of the last face made, when known.
    bool PlateKnown() const { return FPlateKnown; }
    TColor PlateColor() const { return FPlateColor; }

    TColor FaceColor = 0;
    bool IsNavBtn = false;
    bool ForceRedraw = false;
    bool IsNavSmall = false;

protected:
    void PaintButton(gui::TCanvas& canvas, bool pressed) override;
    void changeEvent(QEvent* event) override;

private:
    QImage MakeFace(int state, bool pressed);
    TColor FModBack = -1;
    TColor FPlateColor = 0;
    bool FPlateKnown = false;
};

// A glass button of a window's button strip: named, of its kind, without caption, with its modal
// result, size by size and aligned in its parent.
TQormGlassButton* StripGlassButton(QWidget* parent, const char* name, TQormButtonKind kind, int modalResult,
                                   int size = 36, gui::TAlign align = gui::TAlign::alRight);

}  // namespace qox::forms
