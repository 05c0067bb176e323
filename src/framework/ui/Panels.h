// The suite's panels: `TQormPaintedPanel`, the panel of almost every window (rounded corners,
// multi-line captions with "#", the designer's marks and rubber band), `TQormMovePanel` and
// `TQormTitleMovePanel`, which move their window when dragged, `TQormNetscapeToolbar`, a button
// bar that collapses to a thin strip, `TQormTransparentPanel`, which shows what lies behind it
// (the main window's gradient or the parent's pixels) under a tinted veil, and
// `TQormResizePanels`, the rubber band of the designer's multiple selection.
#pragma once

#include <QImage>
#include <QPointer>

#include "framework/ui/Globals.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormTouchButton;

class TQormMovePanel : public gui::TPanel {
    Q_OBJECT
public:
    explicit TQormMovePanel(QWidget* owner = nullptr);

    bool MoveToTheLeft = false;
    bool Moved = false;
    bool Down = false;
    int StartMoving = 1000;
    QPoint Orig;
    bool AutoArange = false;
    int MinX = 0;
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TQormTitleMovePanel : public TQormMovePanel {
    Q_OBJECT
public:
    using TQormMovePanel::TQormMovePanel;
};

class TQormNetscapeToolbar : public gui::TPanel {
    Q_OBJECT
public:
    explicit TQormNetscapeToolbar(QWidget* owner = nullptr);

    bool Hidden() const { return FHidden; }
    void SetHidden(bool value);
    TQormTouchButton* Button() const { return FButton; }
    gui::TNotifyEvent OnShowHide;
    int FullHeight() const { return FFullHeight; }

private:
    void ButtonClick();
    TQormTouchButton* FButton;
    bool FHidden = false;
    int FFullHeight = 38;
};

class TQormTransparentPanel : public QWidget {
    Q_OBJECT
public:
    explicit TQormTransparentPanel(QWidget* owner = nullptr);

    const QImage& Background() const { return FBackground; }
    void CaptureBackground();
    void ClearBackground() { FBackground = QImage(); }
    // The colour shown at a point (background with the veil).
    TColor GetColor(int x, int y);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor value);
    int BlendAlpha() const { return FBlendAlpha; }
    void SetBlendAlpha(int value);

    TQormModuleKind Kind = TQormModuleKind::mDate;
    int BmpTop = 0;
    TColor AStartColor = 0;
    TColor AEndColor = 0;
    bool UniColor = false;
    bool MainWndParent = false;
    gui::TNotifyEvent OnEndShow;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QImage FBackground;
    TColor FBlendColor = 0;
    int FBlendAlpha = 0;
};

class TQormPaintedPanel : public gui::TPanel {
    Q_OBJECT
public:
    explicit TQormPaintedPanel(QWidget* owner = nullptr);

    bool RoundCorners() const { return FRoundCorners; }
    void SetRoundCorners(bool value);
    bool Selectat() const { return fSelectat; }
    void SetSelectat(bool value);
    bool Invisible() const { return FInvisible; }
    void SetInvisible(bool value);
    // The radius the corners are painted with (0: none) and the inset that keeps children off them.
    int CornerRadius() const;
    static int CornerInset(int radius);
    int FCornerInset = 0;

    gui::TNotifyEvent OnPaint;
    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    QObject* Original = nullptr;
    QString Prefix = QStringLiteral("QOX_Panel");

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QString ShownCaption() const override;
    void UpdateInset();

private:
    bool FRoundCorners = false;
    bool fSelectat = false;
    bool FInvisible = false;
};

// The rubber band of a selection, four one-pixel red panels.
class TQormResizePanels {
public:
    TQormResizePanels(QWidget* parent, int left, int top);
    ~TQormResizePanels();
    void PaintAt(int x, int y);

    int LastLeft = 0;
    int LastTop = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

private:
    QPointer<QWidget> PLeft, PTop, PRight, PBott;
};

}  // namespace qox::forms
