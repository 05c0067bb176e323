// A switchable in-process profiler of the drawing and window code: code brackets an operation
// with PerfBegin and PerfEnd under a text key, and the profiler adds up the count, the total and
// the longest time per key. Off unless Defaults.Ini says [Perf] Enabled=1; then Ctrl+F11 starts
// a new measuring window and Ctrl+F12 appends a report to "qox_perf.txt". Off, every call is one
// flag test. Main thread only.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <map>

class QTimer;

namespace qox::forms {

struct TPerfRec {
    std::int64_t Count = 0;
    std::int64_t Ticks = 0;
    std::int64_t Max = 0;
};

bool PerfEnabled();
// Switches the profiler on or off (start-up reads Defaults.Ini; tests call it directly).
void SetPerfEnabled(bool on);
// Reads [Perf] Enabled of Defaults.Ini in the program folder and switches accordingly.
void InitPerf();

std::int64_t PerfBegin();
void PerfEnd(const QString& key, std::int64_t start);
void PerfEndObj(const QString& prefix, const QObject* object, std::int64_t start);
void PerfReset();
// Appends the report to the file and resets the table.
void PerfDump();
// The measurements so far.
std::map<QString, TPerfRec> PerfTable();
// Ticks per second of the counter (nanoseconds).
std::int64_t PerfFrequency();
// The report file: TEMP (or the program folder) + "qox_perf.txt".
QString PerfReportFile();

// The other parts' names for the same profiler.
inline std::int64_t PerfStart() { return PerfBegin(); }
inline void PerfStop(const QString& name, std::int64_t start) { PerfEnd(name, start); }
inline void PerfRecord(const QString& name, const QObject* control, std::int64_t start) {
    PerfEndObj(name, control, start);
}

// Watches Ctrl+F11 and Ctrl+F12 every 150 ms; each combination acts once while held.
class TPerfPoller : public QObject {
public:
    TPerfPoller();
    // One tick with the state of the two combinations (the timer reads the keyboard).
    void Tick(bool resetHeld, bool dumpHeld);

private:
    QTimer* timer_;
    bool prev11_ = false;
    bool prev12_ = false;
};

}  // namespace qox::forms
