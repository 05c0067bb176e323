#include "framework/ui/Perf.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

namespace qox::forms {

namespace {

bool enabled = false;
std::map<QString, TPerfRec> table;
std::int64_t windowStart = 0;
TPerfPoller* poller = nullptr;
bool f11Down = false;
bool f12Down = false;

// Qt keeps no asynchronous key state: the function keys' state comes from the key events that
// pass through the application.
class FunctionKeyWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool down = event->type() == QEvent::KeyPress;
            if (key->key() == Qt::Key_F11) f11Down = down;
            if (key->key() == Qt::Key_F12) f12Down = down;
        }
        return false;
    }
};

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool PerfEnabled() {
    return enabled;
}

void SetPerfEnabled(bool on) {
    enabled = on;
    table.clear();
    windowStart = Now();
    if (on && !poller && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        poller = new TPerfPoller;
}

void InitPerf() {
    const QString value =
        rtl::IniFile(rtl::ProgramFilePath(QStringLiteral("Defaults.Ini")))
            .ReadString(QStringLiteral("Perf"), QStringLiteral("Enabled"), QStringLiteral("0"))
            .trimmed();
    const bool on = value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    SetPerfEnabled(on);
}

std::int64_t PerfBegin() {
    return enabled ? Now() : 0;
}

void PerfEnd(const QString& key, std::int64_t start) {
    if (!enabled || start == 0) return;
    const std::int64_t elapsed = Now() - start;
    TPerfRec& rec = table[key];
    ++rec.Count;
    rec.Ticks += elapsed;
    rec.Max = std::max(rec.Max, elapsed);
}

void PerfEndObj(const QString& prefix, const QObject* object, std::int64_t start) {
    if (!enabled || start == 0) return;
    PerfEnd(prefix + (object ? QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1)
                             : QStringLiteral("?")),
            start);
}

void PerfReset() {
    if (!enabled) return;
    table.clear();
    windowStart = Now();
}

std::map<QString, TPerfRec> PerfTable() {
    return table;
}

std::int64_t PerfFrequency() {
    return 1000000000;
}

QString PerfReportFile() {
    const QString temp = qEnvironmentVariable("TEMP");
    const QString folder = temp.isEmpty() ? rtl::ProgramFolder() : temp;
    return folder + QStringLiteral("/qox_perf.txt");
}

void PerfDump() {
    if (!enabled) return;
    const std::int64_t end = Now();
    std::vector<std::pair<QString, TPerfRec>> rows(table.begin(), table.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.Ticks > b.second.Ticks; });
    QFile file(PerfReportFile());
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&file);
        const double f = double(PerfFrequency());
        out << "==== " << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            << "  fereastra de masurare: " << QString::number((end - windowStart) * 1000.0 / f, 'f', 1)
            << " ms  (" << QFileInfo(QCoreApplication::applicationFilePath()).fileName() << ") ====\n";
        out << QString::asprintf("%-58s %9s %12s %11s %10s\n", "punct masurat", "apeluri", "total ms",
                                 "mediu us", "max ms");
        int n = 0;
        for (const auto& [key, rec] : rows) {
            if (++n > 80) break;
            out << QString::asprintf("%-58s %9lld %12.1f %11.1f %10.2f\n", key.toLocal8Bit().constData(),
                                     static_cast<long long>(rec.Count), rec.Ticks * 1000.0 / f,
                                     rec.Ticks * 1000000.0 / f / double(std::max<std::int64_t>(rec.Count, 1)),
                                     rec.Max * 1000.0 / f);
        }
        out << "\n";
    }
    PerfReset();
}

TPerfPoller::TPerfPoller() : timer_(new QTimer(this)) {
    auto* watcher = new FunctionKeyWatcher;
    watcher->setParent(this);
    QCoreApplication::instance()->installEventFilter(watcher);
    timer_->setInterval(150);
    connect(timer_, &QTimer::timeout, this, [this] {
        const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
        Tick(ctrl && f11Down, ctrl && f12Down);
    });
    timer_->start();
}

void TPerfPoller::Tick(bool resetHeld, bool dumpHeld) {
    if (resetHeld && !prev11_) PerfReset();
    if (dumpHeld && !prev12_) PerfDump();
    prev11_ = resetHeld;
    prev12_ = dumpHeld;
}

}  // namespace qox::forms
