// Diagnostics: the debugger trace interface (every operation does nothing) and the procedure
// timing counters, which add up per procedure name how often it ran and how long it took and
// write a sorted report into the "Speed" folder when they are freed. While process-wide
// counters exist, the data layer's timing hooks feed them.
#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>

namespace qox::session {

class TQormDebugger {
public:
    static void Attach(void*, bool = false) {}
    static void Detach(void*) {}
    static void LogFunctionStart(void*, const QString&, bool = false) {}
    static void LogFunctionStep(void*, const QString&) {}
    static void LogFunctionEnd(void*) {}
    static void LogString(const QString&) {}
    static TQormDebugger* GetDebugger() { return nullptr; }
    bool LogToFile = false;
    QString LogFileName;
};

struct TProcAnaliza {
    int Apeluri = 0;  // completed runs
    qint64 StartMs = 0;
    qint64 TimpMs = 0;  // total time
};

class TProcTimeContor {
public:
    TProcTimeContor() = default;
    ~TProcTimeContor();  // SaveAnaliza
    TProcTimeContor(const TProcTimeContor&) = delete;
    TProcTimeContor& operator=(const TProcTimeContor&) = delete;

    void SetProcStartTime(const QString& procName);
    void SetProcEndTime(const QString& procName);
    void ClearLists() { entries_.clear(); }
    // The report lines, sorted by name.
    QStringList Raport() const;
    // Writes the report into "Speed" beside the program; its file name.
    QString SaveAnaliza() const;
    const std::map<QString, TProcAnaliza>& Intrari() const { return entries_; }
    QString Version;

private:
    std::map<QString, TProcAnaliza> entries_;
};

// The process-wide counters (none by default); setting them routes the data layer's timing
// hooks to them, clearing them (which writes the report) routes them nowhere.
TProcTimeContor* ProcTimeContorGlobal();
void SetProcTimeContorGlobal(std::unique_ptr<TProcTimeContor> counters);
void StartProcTime(const QString& procName);
void EndProcTime(const QString& procName);

}  // namespace qox::session
