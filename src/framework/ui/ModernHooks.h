// The modern look reaches standard controls without subclassing them: a hook object owned by a
// control lets the control paint as usual and then paints on top (rounded corners and a frame in
// colours mixed from the control's own, the grip of a splitter). The window manager's frame
// requests for whole windows (rounded corners, border and caption colours) are recorded on the
// window, and the suite's own windows paint what they ask for.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include "framework/ui/ModernCorners.h"

class QWidget;

namespace qox::forms {

class TModernCornerHook : public QObject {
    Q_OBJECT
public:
    static TModernCornerHook* CreateFor(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners,
                                        bool frame);
    ~TModernCornerHook() override;

    int FRadius;
    bool FAlNoneOnly;
    TModernCorners FCorners;
    bool FFrame;
    bool FHot = false;
    bool FBadge = false;
    bool FFailed = false;

    // The border percentage of the control's state and the colour mixed from it.
    int BorderPercent() const;
    TColor BorderColor() const;
    // The radius the hook paints with (0 when it paints none).
    int PaintRadius() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TModernCornerHook(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners, bool frame);
    void Patch();
    QPointer<QWidget> FCtrl;
    bool painting_ = false;
};

// Attaches a corner hook or updates the one the control owns; none for no control.
TModernCornerHook* SetModernCorners(QWidget* control, int radius, bool alNoneOnly, TModernCorners corners, bool frame);
TModernCornerHook* CornerHookOf(const QWidget* control);
void SetModernBadgeCombo(QWidget* combo);

class TModernSplitterHook : public QObject {
    Q_OBJECT
public:
    static TModernSplitterHook* CreateFor(QWidget* splitter);
    TColor FBack = gui::clNone;
    bool FHot = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TModernSplitterHook(QWidget* splitter);
    QPointer<QWidget> FCtl;
};

void SetSplitterBackColor(QWidget* splitter, TColor color);
inline void SetSplitterBack(QWidget* splitter, TColor color) { SetSplitterBackColor(splitter, color); }
// Splitters get their hook, date pickers their corners; frames are walked.
void ApplyModernHooks(QWidget* owner);

// Window manager requests, recorded on the window and painted by the suite's windows.
void SetWindowRoundCorners(QWidget* window, TColor color, bool round);
void SetCaptionColor(QWidget* window, TColor color, bool use);
void SetDwmWindowFrame(QWidget* window, TColor color, bool rounded);
bool GetExtendedFrameBounds(const QWidget* window, QRect& rect);
// The look without the window manager's own frame colours: false when QOX_WIN10 is "1".
bool IsWindows11Look();
void ResetWindows11Look();
bool DisableNcRendering(QWidget* window);

}  // namespace qox::forms
