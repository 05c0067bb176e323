// The rules and painters all the suite's buttons share: a button's role in a dialog (confirm or
// dismiss), the rounded "plates" painted on an anti-aliased surface whose colours follow the
// state, the role and what lies behind the button, the caption routine, the kind glyphs and their
// light and grey copies, the colour helpers of buttons (WCAG contrast, theme adaptation, the
// colour behind a button) and helpers other controls call (smooth rounded rectangles, check
// marks, forgetting cached faces, recolouring a panel's buttons).
#pragma once

#include <QImage>
#include <QString>

#include "framework/ui/ButtonKinds.h"
#include "framework/ui/ModernDraw.h"

class QWidget;

namespace qox::forms {

// A process-wide button style that wins over the BTN_STYLE token (-1: none).
extern int ButtonStyleOverride;
QString ButtonStyleName(int style);

// 1 confirm, 2 dismiss, 0 neither.
int ButtonRole(TQormButtonKind kind, int modalResult);
// The radius of a plate of style on a w x h plate.
int PlateRadius(int style, int w, int h);

TColor EnsureTextContrast(TColor text, TColor back);
TColor DisabledTextColor(TColor face, TColor fallback);
TColor HoverColor(TColor face);
TColor RoleCaptionColor(TColor fill, bool disabled);
// The colour behind a button (its parent's), or deflt without a parent.
TColor ParentBackColor(const QWidget* button, TColor deflt);
// The average of up to nine pixels on the vertical centre line; clBtnFace for an empty bitmap.
TColor AverageCenterColor(const QImage& bitmap);

// States: disabled wins over pressed, pressed over hot.
void DrawButtonPlate(TCanvas& canvas, const TRect& r, TColor face, TColor back, bool pressed, int radiusToken, bool hot,
                     bool disabled, bool focused, bool sunken);
TColor DrawRolePlate(TCanvas& canvas, const TRect& r, int role, TColor back, bool pressed, bool hot, bool disabled,
                     bool focused);
TColor DrawSoftRolePlate(TCanvas& canvas, const TRect& r, int role, TColor back, bool pressed, bool hot, bool disabled);
void DrawNavPlate(TCanvas& canvas, const TRect& r, TQormButtonKind kind, TColor back, bool pressed, bool hot,
                  bool disabled);
// The caption with "&" underlining the next character, in the canvas font's colour.
void DrawButtonCaption(TCanvas& canvas, const QString& text, const TRect& r, unsigned format);

QImage KindGraphic(TQormButtonKind kind);
int KindGraphicFrames(TQormButtonKind kind);
QImage GraphicForBack(TQormButtonKind kind, const QImage& graphic, TColor back);
// One frame of a multi-frame graphic drawn at dest with its transparency.
void DrawGraphicPart(TCanvas& canvas, const TRect& dest, QPoint sourceOrigin, const QImage& graphic);
bool KindHasOwnFace(TQormButtonKind kind);

void DrawSmoothRoundRect(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius, bool allCorners, int inset);
// Mark: 0 none, 1 check, 2 dash, 3 dot.
void DrawCheckMark(TCanvas& canvas, const TRect& r, TColor fill, TColor border, TColor back, int radius, int mark,
                   TColor markColor, bool circle);
// Every button inside the control forgets its cached faces; all are repainted.
void ResetButtonFaces(QWidget* control);
// Every glass, touch and speed button, label and edit inside a panel takes new colours.
void RecolorPanelButtons(QWidget* panel, TColor panelColor, TColor buttonColor, TColor fontColor, TColor selFontColor,
                         int badge);
// ResetButtonFaces: every nice button and speed button loses its hover and pressed look.
void ResetButtonLooks(QWidget* control);
// ColorPanelControls of the main windows: RecolorPanelButtons with the touch buttons' border.
void ColorPanelControls(QWidget* panel, TColor panelColor, TColor buttonColor, TColor fontColor, TColor selFontColor,
                        int badge);

}  // namespace qox::forms
