#include "framework/db/DbTrace.h"

#include "platform/ui/Trace.h"

#include <QMutex>

namespace qox::db {
namespace {

QMutex countersLock;
ProcTimeCounters counters;

void Call(std::function<void(const QString&)> ProcTimeCounters::*member, const QString& name) {
    std::function<void(const QString&)> sink;
    {
        QMutexLocker lock(&countersLock);
        sink = counters.*member;
    }
    if (!sink) return;
    try {
        sink(name);
    } catch (...) {
    }
}

}  // namespace

void SetProcTimeCounters(ProcTimeCounters newCounters) {
    QMutexLocker lock(&countersLock);
    counters = std::move(newCounters);
}

void SetProcStartTime(const QString& name) {
    Call(&ProcTimeCounters::start, name);
}
void SetProcEndTime(const QString& name) {
    Call(&ProcTimeCounters::end, name);
}

bool SQLTraceOn() {
    return ui::TraceLog::Instance().WritesSql();
}

void TraceElapsedTime(qint64 milliseconds, const QString& label) {
    auto& log = ui::TraceLog::Instance();
    if (!log.WritesSql()) return;
    log.Add("TIME=" + QString::number(milliseconds) + " ms " + label, false);
    log.Add(QString(40, QLatin1Char('-')), false);
}

}  // namespace qox::db
