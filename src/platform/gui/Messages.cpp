#include "platform/gui/Messages.h"

#include <QCoreApplication>

namespace qox::gui {

TMessageEvent::TMessageEvent(int msg, qintptr wParam, qintptr lParam)
    : QEvent(Type()), Msg(msg), WParam(wParam), LParam(lParam) {}

QEvent::Type TMessageEvent::Type() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostMessage(QObject* target, int msg, qintptr wParam, qintptr lParam) {
    if (target) QCoreApplication::postEvent(target, new TMessageEvent(msg, wParam, lParam));
}

qintptr SendMessage(QObject* target, int msg, qintptr wParam, qintptr lParam) {
    if (!target) return 0;
    TMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.Result;
}

TMessageEvent* AsMessage(QEvent* event) {
    return event && event->type() == TMessageEvent::Type() ? static_cast<TMessageEvent*>(event)
                                                          : nullptr;
}

}  // namespace qox::gui
