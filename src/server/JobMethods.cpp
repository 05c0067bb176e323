#include "server/JobMethods.h"

#include "platform/rtl/Exceptions.h"
#include "server/AlertRunner.h"
#include "server/JobRunner.h"
#include "server/MaskSecrets.h"
#include "server/ORMServer.h"
#include "server/RequestValues.h"
#include "server/ResultObj.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"

namespace qox::server {

namespace {

const QString kInvalidPackage = QStringLiteral("Structura pachetului este invalida");

void LogRequest(const QString& title, const QByteArray& body) {
    LogServer(QString());
    LogServer(LogStamp(title));
    LogServer(QString::fromUtf8(MaskSecrets(body)));
}

net::HttpResponse Answer(const TResultObj& result) {
    net::HttpResponse response;
    response.status = 200;
    response.body = result.ToJson();
    LogServer(QString::fromUtf8(AnswerForLog(response.body)));
    return response;
}

TSyncDatabase Database(const RequestDoc& info) {
    return {VarToStrBlank(info["DataBaseType"]), VarToStrBlank(info["ServerIP"]),
            VarToStrBlank(info["ServerPort"]), VarToStrBlank(info["DBName"]),
            VarToStrBlank(info["Skema"])};
}

}  // namespace

net::HttpResponse SolveJobLista(const QByteArray& body) {
    TResultObj result;
    const RequestDoc doc = RequestDoc::Parse(body);
    LogRequest(QStringLiteral("]  SolveJob "), body);
    result.result = QStringLiteral("error");
    if (doc.IsBlank()) {
        result.AddError(kInvalidPackage);
        return Answer(result);
    }
    const RequestDoc info = doc["JobInfo"];
    if (VarIsBlank(info)) {
        result.AddError(QStringLiteral("Nu ai trimis parametrul JobInfo "));
        return Answer(result);
    }
    const TSyncDatabase database = Database(info);
    TSyncDoJob job;
    job._SyncSkema = database.Skema;
    job._SyncCodJob1 = VarToStrBlank(info["CodJob1"]);
    job._SyncDataBaseType = database.DataBaseType;
    job._SyncServerIP = database.ServerIP;
    job._SyncServerPort = database.ServerPort;
    job._SyncDBName = database.DBName;
    try {
        RunSynchronized([&job] { job.DoSynchronize(); });
        for (const QString& line : job.ListaErori) result.AddError(line);
        if (job.ListaErori.isEmpty()) result.result = QStringLiteral("ok");
    } catch (const std::exception& e) {
        // The answer says only "error"; the log keeps why.
        LogServer(LogStamp(QStringLiteral("]  SolveJob: ") + MessageOf(e)));
    }
    return Answer(result);
}

net::HttpResponse SolveAlerta(const QByteArray& body, int maxNumarMail, int delaySendMail) {
    TResultObj result;
    const RequestDoc doc = RequestDoc::Parse(body);
    LogRequest(QStringLiteral("]  SolveAlerta "), body);
    LogPas(QStringLiteral("]  Start DateValide "));
    bool valid = true;
    TSyncDatabase database;
    QString codAlerta;
    if (doc.IsBlank()) {
        result.AddError(kInvalidPackage);
        valid = false;
    } else if (const RequestDoc info = doc["AlertaInfo"]; VarIsBlank(info)) {
        result.AddError(QStringLiteral("Nu ai trimis parametrul \"AlertaInfo\" "));
        valid = false;
    } else {
        database = Database(info);
        codAlerta = VarToStrBlank(info["CodAlerta"]);
    }
    LogPas(QStringLiteral("]  End DateValide"));
    bool succes = false;
    if (valid) {
        LogPas(QStringLiteral("]  Start DoSyncSolveAlerta"));
        TSyncDoAlerta alerta;
        alerta._SyncSkema = database.Skema;
        alerta._SyncCodAlerta = codAlerta;
        alerta._SyncDataBaseType = database.DataBaseType;
        alerta._SyncServerIP = database.ServerIP;
        alerta._SyncServerPort = database.ServerPort;
        alerta._SyncDBName = database.DBName;
        alerta._DelaySendMail = delaySendMail;
        alerta._MaxNumarMail = maxNumarMail;
        RunSynchronized([&alerta] { alerta.DoSynchronize(); });
        for (const QString& line : alerta.ListaErori) result.AddError(line);
        succes = alerta.ListaErori.isEmpty();
        LogPas(QStringLiteral("]  End DoSyncSolveAlerta"));
    }
    result.result = valid && succes ? QStringLiteral("ok") : QStringLiteral("error");
    return Answer(result);
}

void RegisterJobMethods(TORMServer& server) {
    server.RegisterMethod(QStringLiteral("SolveJobLista"), SolveJobLista);
    server.RegisterMethod(QStringLiteral("SolveAlerta"), [](const QByteArray& body) {
        return SolveAlerta(body, GetMaxNumarMail(), GetDelaySendMail());
    });
}

}  // namespace qox::server
