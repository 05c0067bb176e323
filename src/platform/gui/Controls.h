// The run-time's component model over Qt: a control is a QWidget, its name is the objectName,
// `Tag`, `Align`, `Anchors` and `Color` are kept as properties of any QObject or QWidget, and a
// parent lays out its aligned children the run-time's way (top, bottom, left and right bands in
// order, then the client). Handlers are `TNotifyEvent`s that receive the sender. `TButton`,
// `TSpeedButton` and `TPanel` are the bases of the suite's own buttons and panels.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"

namespace qox::gui {

using TNotifyEvent = std::function<void(QObject* sender)>;

int Tag(const QObject* object);
void SetTag(QObject* object, int tag);

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

TAlign AlignOf(const QWidget* control);
// Gives the control its alignment and lays out its parent again.
void SetAlign(QWidget* control, TAlign align);
unsigned AnchorsOf(const QWidget* control);
void SetAnchors(QWidget* control, unsigned anchors);
// Places the aligned children of parent inside its contents rectangle.
void AlignControls(QWidget* parent);

// The colour a control shows; a control that never got one answers its palette's window colour.
TColor ColorOf(const QWidget* control);
// Gives the control its own colour (it then paints its background with it).
void SetColor(QWidget* control, TColor color);
bool ParentColorOf(const QWidget* control);
void SetParentColor(QWidget* control, bool on);
TColor FontColorOf(const QWidget* control);
void SetFontColor(QWidget* control, TColor color);

// Places a control the run-time's way: left, top, width and height.
void SetBounds(QWidget* control, int left, int top, int width, int height);

// The form (top-level window) a control lies on.
QWidget* FormOf(const QWidget* control);
// The component of that name among the descendants of owner; none when there is none.
QObject* FindComponent(const QObject* owner, const QString& name);

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The push button: a click sets the modal result of its form (when it has one) and then runs
// OnClick. Enter presses the form's Default button, Escape its Cancel button.
class TButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
    int ModalResult() const { return modalResult_; }
    virtual void SetModalResult(int value) { modalResult_ = value; }
    bool Default = false;
    bool Cancel = false;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Runs what a mouse or keyboard click runs.
    virtual void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int modalResult_ = 0;
};

// A button without a window of its own in the run-time: it never takes the focus; with a
// group index it stays down until another of its group goes down.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Flat = false;
    int Margin = -1;
    int Spacing = 4;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool MouseInControl() const { return mouseIn_; }
    virtual void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool down_ = false;
    bool mouseIn_ = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// The panel: a background in its colour, optional bevels and a caption.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TColor Color() const { return ColorOf(this); }
    void SetColor(TColor color) { gui::SetColor(this, color); }
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    TBevelCut BevelInner = TBevelCut::bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    Qt::Alignment Alignment = Qt::AlignCenter;
    bool ShowCaption = true;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    std::function<void(QObject* sender, Qt::MouseButton button, QPoint point)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The panel as the run-time paints it: background, bevels and caption.
    void PaintPanel(TCanvas& canvas);
    // The text of the caption the panel paints (a descendant may answer an empty one).
    virtual QString ShownCaption() const { return ShowCaption ? caption_ : QString(); }

private:
    QString caption_;
};

}  // namespace qox::gui
