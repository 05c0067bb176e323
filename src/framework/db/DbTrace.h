// The data layer's timing outlets beside the trace lines of platform/ui: the process-wide
// timing counters (installed by an upper layer; absent, the calls do nothing) and the elapsed
// time written after a traced SQL text. No call ever raises.
#pragma once

#include <QString>
#include <functional>

namespace qox::db {

struct ProcTimeCounters {
    std::function<void(const QString& name)> start;  // start of a named step
    std::function<void(const QString& name)> end;    // its end
};

void SetProcTimeCounters(ProcTimeCounters counters);
void SetProcStartTime(const QString& name);
void SetProcEndTime(const QString& name);

// True while SQL texts are traced.
bool SQLTraceOn();
// "TIME=" with the milliseconds and the label, then a separator line, while SQL is traced.
void TraceElapsedTime(qint64 milliseconds, const QString& label);

}  // namespace qox::db
