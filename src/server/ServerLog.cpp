#include "server/ServerLog.h"

#include "platform/rtl/Guarded.h"
#include "platform/rtl/MainThread.h"

#include <QDateTime>

namespace qox::server {

namespace {
rtl::Guarded<LogSink> currentSink;
}  // namespace

void SetLogSink(LogSink sink) {
    currentSink.Set(std::move(sink));
}

void LogServer(const QString& text) {
    const LogSink sink = currentSink.Get();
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
