// The data layer's trace and timing outlets. The trace window and the timing counters live in
// upper layers; they install their sinks here at start-up. Without a sink every call does
// nothing, and no call ever raises.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace qox::db {

struct TraceSinks {
    std::function<void(const QString& text)> message;       // TraceMsg (text and suffix joined)
    std::function<void(const QString& sql)> sql;            // TraceSQL, only while SQLTraceOn
    std::function<void(const QString& label)> elapsedTime;  // TraceElapsedTime
    std::function<void(const QString& name)> procStart;     // timing counters: start of a step
    std::function<void(const QString& name)> procEnd;       // and its end
};

// While set, the data layer passes its SQL texts to the SQL trace.
inline std::atomic<bool> SQLTraceOn{false};

void SetTraceSinks(TraceSinks sinks);

void TraceMsg(const QString& text, const QString& suffix = {});
void TraceSQL(const QString& sql);
void TraceElapsedTime(const QString& label);
void SetProcStartTime(const QString& name);
void SetProcEndTime(const QString& name);

}  // namespace qox::db
