// The window messages that the suite's framework sends itself (a right click posted to the
// active form, "the theme changed", designer refreshes) as Qt custom events: one event type
// that carries the message number and its two parameters. A receiver handles them in its
// `event()`; posting queues the event, sending delivers it at once and answers its result.
#pragma once

#include <QEvent>
#include <QObject>

namespace qox::gui {

constexpr int WM_ENABLE = 0x000A;
constexpr int WM_KEYDOWN = 0x0100;
constexpr int WM_CHAR = 0x0102;
constexpr int WM_USER = 0x0400;
constexpr int WM_APP = 0x8000;

// Non-client hit-test answers.
constexpr int HTERROR = -2;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;

class TMessageEvent : public QEvent {
public:
    TMessageEvent(int msg, qintptr wParam, qintptr lParam);
    static QEvent::Type Type();

    int Msg;
    qintptr WParam;
    qintptr LParam;
    qintptr Result = 0;
};

// Queues the message to target (nothing for no target).
void PostMessage(QObject* target, int msg, qintptr wParam = 0, qintptr lParam = 0);
// Delivers the message at once and answers the result the receiver set.
qintptr SendMessage(QObject* target, int msg, qintptr wParam = 0, qintptr lParam = 0);

// The message carried by an event, or none.
TMessageEvent* AsMessage(QEvent* event);

}  // namespace qox::gui
