#include "framework/session/ProcTimeContor.h"

#include "framework/db/DbTrace.h"
#include "framework/session/Utilitare.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace qox::session {

namespace {

std::unique_ptr<TProcTimeContor> global;

qint64 Acum() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

TProcTimeContor::~TProcTimeContor() {
    try {
        SaveAnaliza();
    } catch (...) {
    }
}

void TProcTimeContor::SetProcStartTime(const QString& procName) {
    entries_[procName].StartMs = Acum();
}

void TProcTimeContor::SetProcEndTime(const QString& procName) {
    const auto it = entries_.find(procName);
    if (it == entries_.end()) return;
    ++it->second.Apeluri;
    it->second.TimpMs += Acum() - it->second.StartMs;
}

QStringList TProcTimeContor::Raport() const {
    QStringList lines;
    for (const auto& [name, a] : entries_) {
        const qint64 ms = a.TimpMs;
        const QString timp = QStringLiteral("%1 ore %2 min %3 sec %4 mls")
                                 .arg(ms / 3600000 % 24, 2, 10, QLatin1Char('0'))
                                 .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(ms % 1000, 3, 10, QLatin1Char('0'));
        QString padded = name;
        if (padded.size() < 40) padded += QString(40 - padded.size(), QLatin1Char(' '));
        lines.append("    " + padded + "\t\t\tTimp: " + timp + "\t Apeluri: " +
                     QString::number(a.Apeluri));
    }
    lines.sort();
    return lines;
}

QString TProcTimeContor::SaveAnaliza() const {
    const QString folder = rtl::ProgramFilePath(QStringLiteral("Speed"));
    if (!QDir().mkpath(folder)) {
        ui::MultiLangMsgDlg("NuPotCreaDirectorul " + QString(folder).replace("\\", "\\\\"), {},
                            ui::DialogKind::Information, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        return {};
    }
    QString program = QCoreApplication::instance()
                          ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                          : QStringLiteral("QoxWebServer");
    program = program.section(QLatin1Char('.'), 0, 0);
    const QTime now = QTime::currentTime();
    const QString path = folder + "/" + program +
                         QStringLiteral("_%1 _%2.txt")
                             .arg(now.hour(), 2, 10, QLatin1Char('0'))
                             .arg(now.minute(), 2, 10, QLatin1Char('0'));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return {};
    QTextStream out(&file);
    for (const QString& line : Raport()) out << line << "\n";
    return path;
}

TProcTimeContor* ProcTimeContorGlobal() { return global.get(); }

void SetProcTimeContorGlobal(std::unique_ptr<TProcTimeContor> counters) {
    global = std::move(counters);
    if (global)
        db::SetProcTimeCounters({[](const QString& n) { StartProcTime(n); },
                                 [](const QString& n) { EndProcTime(n); }});
    else
        db::SetProcTimeCounters({});
}

void StartProcTime(const QString& procName) {
    if (global) global->SetProcStartTime(procName);
}

void EndProcTime(const QString& procName) {
    if (global) global->SetProcEndTime(procName);
}

}  // namespace qox::session
