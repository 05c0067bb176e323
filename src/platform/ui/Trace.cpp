#include "platform/ui/Trace.h"

#include <QDateTime>

#include "platform/rtl/DateTimeFormat.h"

namespace qox::ui {

namespace {

QString Elapsed(std::chrono::steady_clock::duration duration) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    return rtl::FormatDateTime(QStringLiteral("nn:ss:zzz"), static_cast<double>(ms) / 86400000.0);
}

QString Now(const char* format) {
    return rtl::FormatDateTime(QString::fromLatin1(format), QDateTime::currentDateTime());
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

TraceLog& TraceLog::Instance() {
    static TraceLog log;
    return log;
}

void TraceLog::SetActive(bool active) {
    std::lock_guard lock(mutex_);
    active_ = active;
}

bool TraceLog::IsActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

void TraceLog::SetTraceMode(bool on) {
    std::lock_guard lock(mutex_);
    traceMode_ = on;
}

bool TraceLog::TraceMode() const {
    std::lock_guard lock(mutex_);
    return traceMode_;
}

void TraceLog::SetSqlMode(bool on) {
    std::lock_guard lock(mutex_);
    sqlMode_ = on;
}

bool TraceLog::SqlMode() const {
    std::lock_guard lock(mutex_);
    return sqlMode_;
}

void TraceLog::SetCapacity(std::size_t lines) {
    std::lock_guard lock(mutex_);
    capacity_ = std::max<std::size_t>(lines, 1);
    while (lines_.size() > capacity_) lines_.pop_front();
}

void TraceLog::SetQuiet(bool on) {
    std::lock_guard lock(mutex_);
    quiet_ = on;
}

bool TraceLog::Quiet() const {
    std::lock_guard lock(mutex_);
    return quiet_;
}

void TraceLog::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void TraceLog::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void TraceLog::SetSkipHolder(bool on) {
    std::lock_guard lock(mutex_);
    skipHolder_ = on;
}

bool TraceLog::SkipHolder() const {
    std::lock_guard lock(mutex_);
    return skipHolder_;
}

void TraceLog::SetNoDialogTimeStamp(bool on) {
    std::lock_guard lock(mutex_);
    noDialogTimeStamp_ = on;
}

bool TraceLog::NoDialogTimeStamp() const {
    std::lock_guard lock(mutex_);
    return noDialogTimeStamp_;
}

void TraceLog::SetBeep(std::function<void()> beep) {
    std::lock_guard lock(mutex_);
    beep_ = std::move(beep);
}

void TraceLog::Beep() {
    std::function<void()> beep;
    {
        std::lock_guard lock(mutex_);
        beep = beep_;
    }
    if (beep) beep();
}

QStringList TraceLog::Lines() const {
    std::lock_guard lock(mutex_);
    return QStringList(lines_.begin(), lines_.end());
}

QStringList TraceLog::ConstantLines() const {
    std::lock_guard lock(mutex_);
    return constants_;
}

QStringList TraceLog::DeniedLines() const {
    std::lock_guard lock(mutex_);
    return denied_;
}

void TraceLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    constants_.clear();
    denied_.clear();
    firmaLunaDone_ = false;
}

void TraceLog::Add(const QString& line, bool notify) {
    Listener listener;
    Sink sink;
    {
        std::lock_guard lock(mutex_);
        if (!active_) return;
        lines_.push_back(line);
        while (lines_.size() > capacity_) lines_.pop_front();
        if (notify) listener = listener_;
        sink = sink_;
    }
    if (sink) sink(TraceMemo::Main, line);
    if (listener) listener(line);
}

void TraceLog::AddConstant(const QString& text) {
    Sink sink;
    QStringList added;
    {
        std::lock_guard lock(mutex_);
        if (!active_) return;
        for (const QString& line : constants_)
            if (line.contains(text)) return;
        const bool flag = text.contains(QLatin1String("FLAG:"));
        if (flag) added << QString(24, QLatin1Char('_'));
        added << QLatin1Char('<') + text + QLatin1Char('>');
        if (flag) added << QString(24, QChar(0x00AF));
        constants_ << added;
        sink = sink_;
    }
    if (sink)
        for (const QString& line : added) sink(TraceMemo::Constants, line);
}

void TraceLog::AddDenied(const QString& text) {
    Sink sink;
    const QStringList added{text, QString(13, QChar(0x00AF))};
    {
        std::lock_guard lock(mutex_);
        if (!active_) return;
        denied_ << added;
        sink = sink_;
    }
    if (sink)
        for (const QString& line : added) sink(TraceMemo::Denied, line);
}

bool TraceLog::WritesTrace() const {
    return active_ && traceMode_ && !skipHolder_;
}

bool TraceLog::WritesSql() const {
    return active_ && sqlMode_ && !skipHolder_;
}

bool TraceLog::FirmaLunaDone() const {
    std::lock_guard lock(mutex_);
    return firmaLunaDone_;
}

void TraceLog::SetFirmaLunaDone(bool on) {
    std::lock_guard lock(mutex_);
    firmaLunaDone_ = on;
}

void TraceLog::MarkSql() {
    std::lock_guard lock(mutex_);
    lastSql_ = Clock::now();
}

std::optional<QString> TraceLog::ElapsedSinceSql() const {
    std::lock_guard lock(mutex_);
    if (!lastSql_) return std::nullopt;
    return Elapsed(Clock::now() - *lastSql_);
}

QString TraceLog::StartChrono(const QString& text) {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    QString lines;
    if (chronoStart_)
        lines = QStringLiteral(" Total=") + Elapsed(now - *chronoStart_) +
                QStringLiteral("->Stop prev CRONO\n");
    chronoStart_ = now;
    lastStep_ = now;
    return lines + QStringLiteral("Start CRONO: ") + Now("hh nn:ss:zzz") + QStringLiteral("->") +
           text;
}

QString TraceLog::StepChrono(const QString& text) {
    std::unique_lock lock(mutex_);
    if (!chronoStart_) {
        lock.unlock();
        return StartChrono(text);
    }
    const Clock::time_point now = Clock::now();
    const QString line = QStringLiteral("__ Total=") + Elapsed(now - *chronoStart_) +
                         QStringLiteral("(Last step=") + Elapsed(now - lastStep_) +
                         QStringLiteral(")->") + text;
    lastStep_ = now;
    return line;
}

QString TraceLog::StopChrono(const QString& text) {
    std::lock_guard lock(mutex_);
    if (!chronoStart_) return {};
    const QString line = QStringLiteral("Stop CRONO ") + text + QStringLiteral("Total=") +
                         Elapsed(Clock::now() - *chronoStart_);
    chronoStart_.reset();
    return line;
}

bool MsgHolderQuiet() {
    return TraceLog::Instance().Quiet();
}

void SetMsgHolderQuiet(bool on) {
    TraceLog::Instance().SetQuiet(on);
}

void TraceMsg(const QString& message, const QString& objectText) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesTrace()) return;
        log.SetFirmaLunaDone(false);
        log.Add(message + StripFormatCodes(objectText), true);
    } catch (...) {
    }
}

void TraceMsgAlways(const QString& message, const QString& objectText) {
    try {
        TraceLog::Instance().Add(message + StripFormatCodes(objectText), true);
    } catch (...) {
    }
}

void TraceMsgHist(int level, const QString& message, const QString& objectText) {
    if (level >= 0 && level <= 10) TraceMsg(message, objectText);
}

void TraceSQL(const QString& sql) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesSql()) return;
        log.MarkSql();
        log.SetFirmaLunaDone(false);
        log.Add(sql, false);
    } catch (...) {
    }
}

void TraceMsgK(const QString& message, const QString& objectText) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (log.WritesTrace()) log.AddConstant(message + objectText);
    } catch (...) {
    }
}

void TraceMsgP(const QString& message, const QString& objectText) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (log.WritesTrace()) log.AddDenied(message + objectText);
    } catch (...) {
    }
}

void TraceElapsedTime(const QString& text) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesSql()) return;
        const std::optional<QString> elapsed = log.ElapsedSinceSql();
        if (!elapsed) return;
        log.Add(QStringLiteral("TIME=") + *elapsed + QLatin1Char(' ') + text, false);
        log.Add(QString(30, QChar(0x00AF)), false);
    } catch (...) {
    }
}

void TraceFirmaLunaLine(const QString& company, const QString& month) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.IsActive() || log.SkipHolder() || log.FirmaLunaDone()) return;
        log.Add(company.isEmpty() ? QStringLiteral("Administrare QoEnterprise")
                                  : QStringLiteral("Firma: ") + company + QStringLiteral(", ") + month,
                false);
        log.Add(QString(44, QChar(0x00AF)), false);
        log.SetFirmaLunaDone(true);
    } catch (...) {
    }
}

void TraceCrono(const QString& message, const QString& objectText) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesTrace()) return;
        log.SetFirmaLunaDone(false);
        log.Add(log.StepChrono(message + QLatin1Char(' ') + objectText), true);
    } catch (...) {
    }
}

void StartCrono(const QString& text) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesTrace()) return;
        for (const QString& line : log.StartChrono(text).split(QLatin1Char('\n')))
            log.Add(line, true);
    } catch (...) {
    }
}

void StopCrono(const QString& text) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.WritesTrace()) return;
        const QString line = log.StopChrono(text);
        if (!line.isEmpty()) log.Add(line, true);
    } catch (...) {
    }
}

void TraceDialogMsg(const QString& title, const QString& text) {
    try {
        TraceLog& log = TraceLog::Instance();
        if (!log.IsActive() || log.SkipHolder() || (title.isEmpty() && text.isEmpty())) return;
        log.SetFirmaLunaDone(false);
        if (!log.NoDialogTimeStamp()) log.Add(QString(23, QChar(0x00AF)) + Now("dd.mm.yyyy hh:nn:ss"), false);
        if (!title.isEmpty()) log.Add(title, false);
        if (!text.isEmpty()) log.Add(text, false);
        log.Beep();
    } catch (...) {
    }
}

QString StripFormatCodes(const QString& text) {
    QString s = text;
    int i = 0;
    while (i < s.size() - 1) {
        const QChar c = s[i];
        const QChar next = s[i + 1];
        if (c == QLatin1Char('&') || c == QLatin1Char('%') || c == QLatin1Char('~')) {
            s.remove(i, 1);
        } else if (c == QLatin1Char('$')) {
            if (next >= QLatin1Char('1') && next <= QLatin1Char('5')) {
                s.remove(i, 2);
            } else {
                ++i;
            }
        } else if ((c == QLatin1Char('@') || c == QLatin1Char('^')) && IsDigit(next)) {
            s.remove(i, i + 2 < s.size() && IsDigit(s[i + 2]) ? 3 : 2);
        } else {
            ++i;
        }
    }
    return s;
}

}  // namespace qox::ui
