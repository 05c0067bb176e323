#include "framework/db/QormDBStoredProc.h"

#include "framework/db/DbNames.h"
#include "framework/db/DbTrace.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <atomic>
#include <thread>

namespace qox::db {

bool IsSecretParamName(const QString& name) {
    const QString upper = name.toUpper();
    for (const char* word : {"PAROLA", "PASS", "PWD", "SECRET", "TOKEN", "CHEIE", "KEY"})
        if (upper.contains(QLatin1String(word))) return true;
    return false;
}

QString ProcTraceText(const QString& name, const data::Params& params) {
    QString text = name + "(";
    for (int i = 0; i < params.Count(); ++i) {
        const data::Param& p = params[i];
        text +=
            p.Name() + " = " +
            (IsSecretParamName(p.Name()) && !p.IsNull() ? QStringLiteral("***") : p.AsString()) +
            "; ";
    }
    return text + ")";
}

TQormDBStoredProc::TQormDBStoredProc() = default;

TQormDBStoredProc::~TQormDBStoredProc() {
    try {
        Close();
    } catch (...) {
    }
}

void TQormDBStoredProc::SetSqlConnection(TQormSQLConnection* connection) {
    sqlConnection_ = connection;
    SetConnection(connection);
    if (!connection) return;
    procName_ = procName_.toUpper();
    const QString skema = connection->Admin().toUpper();
    if (!procName_.isEmpty() && !skema.isEmpty() &&
        !procName_.contains(QLatin1String("QORMADMIN")) && !procName_.contains(skema))
        procName_ = skema + "." + procName_;
}

void TQormDBStoredProc::SetProcName(const QString& name) {
    if (RestServerCall && sqlConnection_ && AppConnection == sqlConnection_)
        ui::TraceMsg("Atentie, apel din RestServer pe conexiunea principala : SetProcName " + name);
    QString v = name;
    if (sqlConnection_) {
        v = v.toUpper().trimmed();
        const QString skema = sqlConnection_->Admin().toUpper();
        if (!v.contains(QLatin1String("QORMADMIN")) && !ForceSkema && !skema.isEmpty() &&
            !v.startsWith(skema + "."))
            v = skema + "." + v;
    }
    if (IsPostgreSQL) v = PgPackageName(v);
    procName_ = v;
    SetStoredProcName(v);
    if (sqlConnection_ && !Prepared()) Prepare();
}

data::Param& TQormDBStoredProc::Argument(int index) {
    data::Params& params = GetParams();
    const bool slot = params.Count() > 0 && (params[0].Name().compare(QLatin1String("QOX_RESULT"),
                                                                      Qt::CaseInsensitive) == 0 ||
                                             params[0].GetParamType() == data::ParamType::Result);
    return params[index + (slot ? 1 : 0)];
}

void TQormDBStoredProc::ExecProc() {
    const QString timingName = QStringLiteral("TQormDBStoredProc.Execproc");
    SetProcStartTime(timingName);
    if (RunOnThread)
        ExecProcOnThread();
    else
        data::PgStoredProc::ExecProc();
    SetProcEndTime(timingName);
}

void TQormDBStoredProc::ExecProcOnThread() {
    std::atomic<bool> done{false};
    QString errorMessage;
    std::thread worker([&] {
        try {
            data::PgStoredProc::ExecProc();
        } catch (const std::exception& e) {
            errorMessage = MessageOf(e);
        } catch (...) {
            errorMessage = QStringLiteral("Eroare necunoscuta");
        }
        done = true;
    });
    while (!done) {
        QThread::msleep(10);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    worker.join();
    if (!errorMessage.isEmpty()) throw Error(errorMessage);
}

void TQormDBStoredProc::DoBeforeOpen() {
    SetProcStartTime(QStringLiteral("TQormDBStoredProc.Open"));
    if (RestServerCall && sqlConnection_ && AppConnection == sqlConnection_)
        ui::TraceMsg(QStringLiteral("Atentie, apel din RestServer pe conexiunea principala"));
    data::PgStoredProc::DoBeforeOpen();
    if (SQLTraceOn()) ui::TraceSQL(ProcTraceText(procName_, GetParams()));
    openStarted_ = QDateTime::currentMSecsSinceEpoch();
}

void TQormDBStoredProc::DoAfterOpen() {
    QString label;
    if (GetParams().Count() > 0 && GetParams()[0].Name() == QLatin1String("RESULT"))
        label = GetParams()[0].Name() + " = " + GetParams()[0].AsString();
    if (SQLTraceOn()) TraceElapsedTime(QDateTime::currentMSecsSinceEpoch() - openStarted_, label);
    data::PgStoredProc::DoAfterOpen();
    SetProcEndTime(QStringLiteral("TQormDBStoredProc.Open"));
}

}  // namespace qox::db
