#include "framework/ui/ActionMenus.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include "framework/ui/Designs.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/TitleBar.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

TColor SeparatorShade(TColor color, int lightFactor, int darkFactor) {
    const TColor rgb = ColorToRGB(color);
    return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) > 382.5 ? LightenColor(color, lightFactor)
                                                                   : DarkenColor(color, darkFactor);
}

TQormMenuStyle::TQormMenuStyle(TQormModuleKind kind) : Kind(kind) {}

namespace {

void RoundedFill(QPainter* painter, const QRect& r, TColor color) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 6, 6);
    painter->fillPath(path, ToQColor(color));
    painter->restore();
}

}  // namespace

void TQormMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    const TDesignObj& d = DesignObjs(DesignsInUse ? Kind : TQormModuleKind::mDate);
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, ToQColor(d.EndTabColor));
        return;
    }
    if (element == CE_MenuBarItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item) return;
        painter->fillRect(option->rect, ToQColor(d.EndTabColor));
        const bool hot = (option->state & State_Selected) || (option->state & State_Sunken);
        if (hot && (option->state & State_Enabled))
            RoundedFill(painter, option->rect.adjusted(1, 3, -1, -3), MixColors(d.EndTabColor, d.MainMenuFontColor, 16));
        const TColor text = hot ? (DesignsInUse ? d.MainMenuSelFontColor : AccentColor) : d.MainMenuFontColor;
        painter->setPen(ToQColor(text));
        painter->drawText(option->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text);
        return;
    }
    if (element == CE_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item) return;
        const TColor sep = SeparatorShade(d.SubMenuColor, 10, 2);
        painter->fillRect(option->rect, ToQColor(d.SubMenuColor));
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = option->rect.center().y();
            painter->fillRect(QRect(option->rect.left() + 1, y, option->rect.width() - 2, 1), ToQColor(sep));
            return;
        }
        const bool enabled = option->state & State_Enabled;
        const bool selected = (option->state & State_Selected) && enabled;
        if (selected) RoundedFill(painter, option->rect.adjusted(3, 1, -4, -1), DesignsInUse ? d.SubMenuSelColor : RGB(0, 0, 128));
        if (item->checked) {
            painter->setPen(ToQColor(selected ? d.SubMenuColor : d.SubMenuSelColor));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(option->rect.right() - 10, option->rect.center().y() - 2, 4, 4));
        }
        TColor text = selected ? d.SubMenuSelFontColor : d.SubMenuFontColor;
        if (!enabled) text = (option->state & State_Selected) ? d.SubMenuSelColor : d.SubMenuColor;
        painter->setPen(ToQColor(text));
        const QRect textRect = option->rect.adjusted(28, 0, -8, 0);
        const QString label = item->text.section(QLatin1Char('\t'), 0, 0);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, label);
        const QString shortcut = item->text.section(QLatin1Char('\t'), 1);
        if (!shortcut.isEmpty()) painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, shortcut);
        if (selected) {
            painter->setPen(QPen(ToQColor(d.MainMenuSelFontColor), 1));
            const int right = option->rect.left() + 1 + 18, cy = option->rect.center().y();
            painter->drawPolyline(QPolygon({QPoint(right - 8, cy - 6), QPoint(right - 2, cy), QPoint(right - 8, cy + 6)}));
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TQormMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        const TDesignObj& d = DesignObjs(Kind);
        painter->fillRect(option->rect, ToQColor(element == PE_FrameMenu ? d.SubMenuSelColor : d.SubMenuColor));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

TQormActionMainMenuBar::TQormActionMainMenuBar(QWidget* owner) : QMenuBar(owner) {
    if (auto* main = qobject_cast<TQormMainWnd*>(owner ? owner->window() : nullptr)) FKind = main->Kind();
    style_ = new TQormMenuStyle(FKind);
    style_->setParent(this);
    setStyle(style_);
    SetColor(this, RGB(114, 114, 114));
}

QMenu* TQormActionMainMenuBar::AddMenu(const QString& title) {
    QMenu* menu = addMenu(title);
    menu->setStyle(style_);
    return menu;
}

void TQormActionMainMenuBar::MakeNice(bool bold) {
    const TDesignObj& d = DesignObjs(FKind);
    QFont font(d.MainMenuFontName);
    font.setPixelSize((d.MainMenuFontSIZE * 96 + 36) / 72);
    font.setBold(bold);
    setFont(font);
    SetColor(this, d.EndTabColor);
    for (QMenu* menu : findChildren<QMenu*>()) menu->setStyle(style_);
    update();
}

void TQormActionMainMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && TranslationMode) {
        if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(this);
        return;
    }
    QMenuBar::mousePressEvent(event);
}

}  // namespace qox::forms
