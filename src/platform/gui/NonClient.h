// Windows without a system frame: the suite's forms paint their own title band and frame and
// say by a hit-test code what lies under a point (caption, an edge, a title item of their own).
// One application-wide filter turns presses on the caption into moving the window, presses on
// an edge into resizing it, a double click on the caption into maximising or restoring it, and
// hands every other code to the window. The window manager's frame attributes (corner
// preference, border and caption colours, visual style) are recorded on the window.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

namespace qox::gui {

enum class TNcMouse { Press, Release, Move, DoubleClick };

class TNonClientWindow {
public:
    virtual ~TNonClientWindow() = default;
    // The hit-test code (HTCLIENT, HTCAPTION, an edge, or a code of the window's own) of a point
    // in screen coordinates.
    virtual int NcHitTest(const QPoint& globalPos) = 0;
    // A mouse event at a code that is not the client, the caption or an edge; true when handled.
    virtual bool NcMouse(int code, TNcMouse kind, Qt::MouseButton button, const QPoint& globalPos) {
        return false;
    }
    // A double click on the caption: maximises or restores the window.
    virtual void NcCaptionDoubleClick();
};

// Installs the application-wide filter (once; needs an application object).
void InstallNonClientHandling();
// The screen rectangle of a widget.
QRect GlobalRect(const QWidget* widget);

// Desktop window manager attributes, recorded on the window (a window manager of this platform
// has no such attributes).
constexpr int DWMWA_NCRENDERING_POLICY = 2;
constexpr int DWMWA_EXTENDED_FRAME_BOUNDS = 9;
constexpr int DWMWA_WINDOW_CORNER_PREFERENCE = 33;
constexpr int DWMWA_BORDER_COLOR = 34;
constexpr int DWMWA_CAPTION_COLOR = 35;
constexpr quint32 DWMWA_COLOR_DEFAULT = 0xFFFFFFFF;
constexpr quint32 DWMWCP_DEFAULT = 0;
constexpr quint32 DWMWCP_ROUND = 2;

void SetWindowAttribute(QWidget* window, int attribute, quint32 value);
std::optional<quint32> WindowAttribute(const QWidget* window, int attribute);
// The visual style given to a window ("explorer", "DarkMode_Explorer").
void SetWindowTheme(QWidget* window, const QString& name);
QString WindowThemeOf(const QWidget* window);

}  // namespace qox::gui
