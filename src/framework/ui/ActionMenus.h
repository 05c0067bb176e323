// The command menus of the main windows: a menu bar (`TQormActionMainMenuBar`) and its drop-down
// menus painted flat and rounded, every colour taken from the appearance design of the main
// window's kind: the bar and its hot entries, the popups, their selected, disabled and checked
// items and separators.
#pragma once

#include <QMenuBar>
#include <QProxyStyle>

#include "framework/ui/Globals.h"

class QMenu;

namespace qox::forms {

// Paints menu bars and menus of one kind after its design.
class TQormMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TQormMenuStyle(TQormModuleKind kind);
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    TQormModuleKind Kind;
};

class TQormActionMainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The kind is the main window's when the owner is one, else mDate.
    explicit TQormActionMainMenuBar(QWidget* owner = nullptr);
    TQormModuleKind Kind() const { return FKind; }
    // A drop-down of the bar, painted after the bar's design.
    QMenu* AddMenu(const QString& title);
    // Gives the bar its design: font, bar colour and the menus' colours.
    void MakeNice(bool bold);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TQormModuleKind FKind = TQormModuleKind::mDate;
    TQormMenuStyle* style_;
};

// The separator's colour of a menu colour: lighter by 10 for light colours, darker by 2 else.
TColor SeparatorShade(TColor color, int lightFactor, int darkFactor);

}  // namespace qox::forms
