#include "platform/rtl/MainThread.h"

#include <QCoreApplication>
#include <QThread>
#include <future>
#include <memory>
#include <mutex>

#include "platform/rtl/Exceptions.h"

namespace qox::rtl {

bool IsMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void RunInMainThread(const std::function<void()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        // No application object, so no main loop: keep the one-at-a-time promise with a lock.
        static std::recursive_mutex alone;
        std::lock_guard lock(alone);
        work();
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    if (QCoreApplication::closingDown())
        throw Error(QStringLiteral("Aplicatia se inchide; operatia nu mai poate rula"));
    // The promise lives in the posted call; when the call is dropped unrun (the application
    // went away), its promise breaks and the waiting caller learns it.
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> done = promise->get_future();
    QMetaObject::invokeMethod(
        app,
        [promise, &work] {
            try {
                work();
                promise->set_value();
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        },
        Qt::QueuedConnection);
    promise.reset();
    try {
        done.get();
    } catch (const std::future_error&) {
        throw Error(QStringLiteral("Aplicatia se inchide; operatia nu mai poate rula"));
    }
}

}  // namespace qox::rtl
