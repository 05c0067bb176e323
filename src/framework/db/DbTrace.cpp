#include "framework/db/DbTrace.h"

#include <QMutex>

namespace qox::db {
namespace {

QMutex sinksLock;
TraceSinks sinks;

template <typename Member>
void Call(Member member, const QString& text) {
    std::function<void(const QString&)> sink;
    {
        QMutexLocker lock(&sinksLock);
        sink = sinks.*member;
    }
    if (!sink) return;
    try {
        sink(text);
    } catch (...) {
    }
}

}  // namespace

void SetTraceSinks(TraceSinks newSinks) {
    QMutexLocker lock(&sinksLock);
    sinks = std::move(newSinks);
}

void TraceMsg(const QString& text, const QString& suffix) {
    Call(&TraceSinks::message, text + suffix);
}
void TraceSQL(const QString& sql) {
    Call(&TraceSinks::sql, sql);
}
void TraceElapsedTime(const QString& label) {
    Call(&TraceSinks::elapsedTime, label);
}
void SetProcStartTime(const QString& name) {
    Call(&TraceSinks::procStart, name);
}
void SetProcEndTime(const QString& name) {
    Call(&TraceSinks::procEnd, name);
}

}  // namespace qox::db
