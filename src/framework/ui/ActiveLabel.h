// `TQormActiveLabel`, the suite's label: a plain label, or with IsFormated its caption drawn from
// the active label's mark-up (styles, named colours, sizes, shadows, blinking words, the
// accelerator, rows). It grows to its formatted text and never shrinks; its click (and its
// accelerator) focuses the control it labels. `TQormFmtLabel` is the formatted info label with
// the other mark-up, which also places itself in its parent.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "framework/ui/FormattedText.h"
#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;

class TQormActiveLabel : public QLabel {
    Q_OBJECT
public:
    explicit TQormActiveLabel(QWidget* owner = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool IsFormated() const { return FIsFormated; }
    void SetIsFormated(bool value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    int ShadowSize() const { return FShadowSize; }
    void SetShadowSize(int value);
    TColor AccelColor() const { return FAccelColor; }
    void SetAccelColor(TColor value);
    int BlinkingInterval() const { return FBlinkingTimer.interval(); }
    void SetBlinkingInterval(int ms) { FBlinkingTimer.setInterval(ms); }
    bool BlinkingEnabled() const { return FBlinkingEnabled; }
    void SetBlinkingEnabled(bool value);
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Transparent = false;
    // The colour in which blinking words disappear: the label's, or its owner's when transparent.
    TColor BlinkingColor() const;
    // The focus control that the label's click and accelerator focus.
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* control) { setBuddy(control); }
    // Height of the rows of the last formatted drawing.
    int calculatedHeight() const { return FCalculatedHeight; }
    // The layout of the caption (built when needed).
    const TFmtText& Layout();
    // Words hidden by the blinking right now.
    bool BlinkingHidden() const { return !FBlinkingState; }
    // One tick of the blinking timer.
    void BlinkTick();
    // The label as a form loads it: a font of size 9 or 10 becomes 8.
    void Loaded();

    QString Prefix = QStringLiteral("Qox_Label");
    bool CustomAdded = false;
    QObject* Original = nullptr;
    bool VisibleInForm = false;
    bool HiddenByUser = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Rebuild();
    void DrawLayout(QPainter& painter);

    bool FIsFormated = false;
    TColor FShadowColor = gui::clBtnShadow;
    int FShadowSize = 1;
    TColor FAccelColor = gui::clRed;
    bool FBlinkingEnabled = false;
    bool FBlinkingState = true;
    bool FIsBold = false;
    int FCalculatedHeight = 0;
    bool FTextIsDraw = false;
    TFmtText FText;
    QTimer FBlinkingTimer;
};

enum class TQormAlign { alMNone, alMTop, alMBottom, alMLeft, alMRight, alMCenter };

class TQormFmtLabel : public QLabel {
    Q_OBJECT
public:
    explicit TQormFmtLabel(QWidget* owner = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    TQormAlign Align() const { return FAlign; }
    void SetAlign(TQormAlign value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    bool Transparent = false;
    // The rows of the caption as the last paint laid them out.
    TFmtText Layout() const;
    // The size and place the caption asks for (applied at each paint).
    void Arrange();
    void Loaded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TQormAlign FAlign = TQormAlign::alMNone;
    TColor FShadowColor = gui::clBtnShadow;
    bool FAcces = true;
};

}  // namespace qox::forms
