#include "platform/gui/NonClient.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "platform/gui/Messages.h"

namespace qox::gui {

namespace {

Qt::Edges EdgesOf(int code) {
    switch (code) {
        case HTLEFT: return Qt::LeftEdge;
        case HTRIGHT: return Qt::RightEdge;
        case HTTOP: return Qt::TopEdge;
        case HTBOTTOM: return Qt::BottomEdge;
        case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
        case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
        case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
        case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
        default: return {};
    }
}

Qt::CursorShape CursorOf(int code) {
    switch (code) {
        case HTLEFT:
        case HTRIGHT: return Qt::SizeHorCursor;
        case HTTOP:
        case HTBOTTOM: return Qt::SizeVerCursor;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
        default: return Qt::ArrowCursor;
    }
}

class NonClientFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        auto* frame = dynamic_cast<TNonClientWindow*>(window);
        if (!frame) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();

        if (dragging_) {
            if (dragging_ != window) return false;
            if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
                const QPoint delta = global - pressGlobal_;
                if (dragCode_ == HTCAPTION) {
                    window->move(startGeometry_.topLeft() + delta);
                } else {
                    QRect g = startGeometry_;
                    const Qt::Edges edges = EdgesOf(dragCode_);
                    const QSize minimum = window->minimumSize().expandedTo(QSize(30, 10));
                    if (edges & Qt::LeftEdge) g.setLeft(qMin(g.left() + delta.x(), g.right() - minimum.width()));
                    if (edges & Qt::RightEdge) g.setRight(qMax(g.right() + delta.x(), g.left() + minimum.width()));
                    if (edges & Qt::TopEdge) g.setTop(qMin(g.top() + delta.y(), g.bottom() - minimum.height()));
                    if (edges & Qt::BottomEdge) g.setBottom(qMax(g.bottom() + delta.y(), g.top() + minimum.height()));
                    window->setGeometry(g);
                }
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                dragging_ = nullptr;
                return true;
            }
            return true;
        }

        const int code = frame->NcHitTest(global);
        if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton && window->isWindow()) {
            if (EdgesOf(code)) window->setCursor(CursorOf(code));
            else if (window->testAttribute(Qt::WA_SetCursor) && widget == window) window->unsetCursor();
        }
        if (code == HTCLIENT || code == HTNOWHERE) return false;
        if (code == HTCAPTION || EdgesOf(code)) {
            if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton) return false;
            if (type == QEvent::MouseButtonDblClick && code == HTCAPTION && mouse->button() == Qt::LeftButton) {
                frame->NcCaptionDoubleClick();
                return true;
            }
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                QWindow* handle = window->windowHandle();
                const bool system = QGuiApplication::platformName() != QLatin1String("offscreen") && handle &&
                                    (code == HTCAPTION ? handle->startSystemMove()
                                                       : handle->startSystemResize(EdgesOf(code)));
                if (!system) {
                    dragging_ = window;
                    dragCode_ = code;
                    pressGlobal_ = global;
                    startGeometry_ = window->geometry();
                }
                return true;
            }
            return type != QEvent::MouseMove;
        }
        TNcMouse kind = TNcMouse::Move;
        if (type == QEvent::MouseButtonPress) kind = TNcMouse::Press;
        else if (type == QEvent::MouseButtonRelease) kind = TNcMouse::Release;
        else if (type == QEvent::MouseButtonDblClick) kind = TNcMouse::DoubleClick;
        return frame->NcMouse(code, kind, mouse->button(), global);
    }

private:
    QPointer<QWidget> dragging_;
    int dragCode_ = 0;
    QPoint pressGlobal_;
    QRect startGeometry_;
};

}  // namespace

void TNonClientWindow::NcCaptionDoubleClick() {
    auto* window = dynamic_cast<QWidget*>(this);
    if (!window) return;
    if (window->isMaximized()) window->showNormal();
    else window->showMaximized();
}

void InstallNonClientHandling() {
    static NonClientFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new NonClientFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

QRect GlobalRect(const QWidget* widget) {
    if (!widget) return {};
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void SetWindowAttribute(QWidget* window, int attribute, quint32 value) {
    if (window) window->setProperty(QByteArray("qoxDwm") + QByteArray::number(attribute), value);
}

std::optional<quint32> WindowAttribute(const QWidget* window, int attribute) {
    if (!window) return std::nullopt;
    const QVariant value = window->property(QByteArray("qoxDwm") + QByteArray::number(attribute));
    if (!value.isValid()) return std::nullopt;
    return value.toUInt();
}

void SetWindowTheme(QWidget* window, const QString& name) {
    if (window) window->setProperty("qoxWindowTheme", name);
}

QString WindowThemeOf(const QWidget* window) {
    return window ? window->property("qoxWindowTheme").toString() : QString();
}

}  // namespace qox::gui
