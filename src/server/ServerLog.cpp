#include "server/ServerLog.h"

#include "platform/rtl/MainThread.h"

#include <QDateTime>
#include <QMutex>

namespace qox::server {

namespace {
QMutex sinkMutex;
LogSink currentSink;
}  // namespace

void SetLogSink(LogSink sink) {
    QMutexLocker lock(&sinkMutex);
    currentSink = std::move(sink);
}

void LogServer(const QString& text) {
    LogSink sink;
    {
        QMutexLocker lock(&sinkMutex);
        sink = currentSink;
    }
    if (!sink) return;
    try {
        rtl::RunInMainThread([&] { sink(text); });
    } catch (...) {
        // The application is closing: the line has nowhere to go.
    }
}

QString LogStamp(const QString& title) {
    return QLatin1Char('[') +
           QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + title;
}

}  // namespace qox::server
