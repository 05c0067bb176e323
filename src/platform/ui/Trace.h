// Trace lines kept inside the program: step traces of long operations, SQL texts, chronometer
// timings, the messages shown, the typed constants read and the refused rights. Nothing is
// written unless tracing is active (the message holder is open; the server runs with it off);
// then TraceMsg needs the trace mode and TraceSQL the SQL mode. The lines are kept in memory up
// to a bound, oldest dropped first, and handed to the holder's window. No routine here throws.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace qox::ui {

// The holder's three memos: the trace lines, the constants read, the refused rights.
enum class TraceMemo { Main, Constants, Denied };

class TraceLog {
public:
    using Listener = std::function<void(const QString& line)>;
    using Sink = std::function<void(TraceMemo memo, const QString& line)>;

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
    // Receives every line written, with its memo (the holder's window).
    void SetSink(Sink sink);
    // While the action recorder uses the holder as its script, the trace routines write nothing.
    void SetSkipHolder(bool on);
    bool SkipHolder() const;
    // Set around a series of messages: no separator and time stamp before each.
    void SetNoDialogTimeStamp(bool on);
    bool NoDialogTimeStamp() const;
    // Sounds after each message traced (the holder's " Beep" box).
    void SetBeep(std::function<void()> beep);

    QStringList Lines() const;
    QStringList ConstantLines() const;
    QStringList DeniedLines() const;
    void Clear();

    // What the trace routines below use.
    void Add(const QString& line, bool notify);
    // A line of the constants memo (once while it is there) or of the refused rights.
    void AddConstant(const QString& text);
    void AddDenied(const QString& text);
    bool WritesTrace() const;
    bool WritesSql() const;
    // The company and month header is the last line written.
    bool FirmaLunaDone() const;
    void SetFirmaLunaDone(bool on);
    void MarkSql();
    // Time since the last SQL line, none when no SQL was traced.
    std::optional<QString> ElapsedSinceSql() const;
    void Beep();
    QString StartChrono(const QString& text);
    QString StepChrono(const QString& text);
    QString StopChrono(const QString& text);

private:
    TraceLog() = default;
    using Clock = std::chrono::steady_clock;

    mutable std::mutex mutex_;
    // Read without the lock by the checks that run before every traced step.
    std::atomic<bool> active_{false};
    std::atomic<bool> traceMode_{true};
    std::atomic<bool> sqlMode_{true};
    bool quiet_ = true;
    std::size_t capacity_ = 10000;
    std::deque<QString> lines_;
    QStringList constants_;
    QStringList denied_;
    Listener listener_;
    Sink sink_;
    std::function<void()> beep_;
    std::atomic<bool> skipHolder_{false};  // read without the lock as well
    bool noDialogTimeStamp_ = false;
    bool firmaLunaDone_ = false;
    std::optional<Clock::time_point> lastSql_;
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
// A typed constant read ("Simbol =valoare"): listed once in the constants memo.
void TraceMsgK(const QString& message, const QString& objectText = {});
// A refused right ("Denied:" and the function).
void TraceMsgP(const QString& message, const QString& objectText = {});
// "TIME=" and the time since the last SQL line, then a rule.
void TraceElapsedTime(const QString& text);
// The header of the company and work month ("Administrare QoEnterprise" without a company).
void TraceFirmaLunaLine(const QString& company, const QString& month);

// Removes "&", "%", "~", "$" with a digit 1 to 5, "@" or "^" with one or two digits; the
// last character is never examined.
QString StripFormatCodes(const QString& text);

}  // namespace qox::ui
