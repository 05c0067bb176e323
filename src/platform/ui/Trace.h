// Trace lines kept inside the program: step traces of long operations, SQL texts, chronometer
// timings and the messages shown. Nothing is written unless tracing is active (the server runs
// with it off); then TraceMsg needs the trace mode and TraceSQL the SQL mode. The lines are
// kept in memory up to a bound, oldest dropped first. No routine here ever throws.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace qox::ui {

class TraceLog {
public:
    using Listener = std::function<void(const QString& line)>;

    static TraceLog& Instance();

    void SetActive(bool active);
    bool IsActive() const;
    void SetTraceMode(bool on);  // the "Debug" switch
    bool TraceMode() const;
    void SetSqlMode(bool on);
    bool SqlMode() const;
    void SetCapacity(std::size_t lines);
    // The quiet option ("NoMsg"): messages of at most one button are only logged here.
    void SetQuiet(bool on);
    bool Quiet() const;
    // Receives the lines of TraceMsg and the chronometer.
    void SetListener(Listener listener);

    QStringList Lines() const;
    void Clear();

    // What the trace routines below use.
    void Add(const QString& line, bool notify);
    bool WritesTrace() const;
    bool WritesSql() const;
    QString StartChrono(const QString& text);
    QString StepChrono(const QString& text);
    QString StopChrono(const QString& text);

private:
    TraceLog() = default;
    using Clock = std::chrono::steady_clock;

    mutable std::mutex mutex_;
    bool active_ = false;
    bool traceMode_ = true;
    bool sqlMode_ = true;
    bool quiet_ = true;
    std::size_t capacity_ = 10000;
    std::deque<QString> lines_;
    Listener listener_;
    std::optional<Clock::time_point> chronoStart_;
    Clock::time_point lastStep_;
};

bool MsgHolderQuiet();
void SetMsgHolderQuiet(bool on);

// Adds message + the object text without its formatting codes.
void TraceMsg(const QString& message, const QString& objectText = {});
// As TraceMsg, whatever the trace mode.
void TraceMsgAlways(const QString& message, const QString& objectText = {});
// TraceMsg for levels 0 to 10; other levels write nothing.
void TraceMsgHist(int level, const QString& message, const QString& objectText = {});
void TraceSQL(const QString& sql);
// The first call starts the chronometer; later calls write the total and the step times.
void TraceCrono(const QString& message, const QString& objectText = {});
void StartCrono(const QString& text);
void StopCrono(const QString& text);
// A message shown by the message dialog: a separator with the date and time, title, text.
void TraceDialogMsg(const QString& title, const QString& text);

// Removes "&", "%", "~", "$" with a digit 1 to 5, "@" or "^" with one or two digits; the
// last character is never examined.
QString StripFormatCodes(const QString& text);

}  // namespace qox::ui
