// TSyncDoJob: one line of a list job for the method SolveJobLista, run in the main thread. It
// opens a connection of its own to the company the request names, sets the database session up
// as the job's user would have it (user, company, sub-unit, the company's last month, dedicated
// lists, templates, the statements stored for the job), then runs the line: generates the
// line's list with the job's parameters (the list engine stores the result as the line's
// newest stored result), reopens that result, publishes it as a view, prints it, exports it to
// the file the line names and mails the file. What it cannot do becomes lines of ListaErori;
// the answer is "ok" exactly when there are none.
#pragma once

#include "server/SyncRunner.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace qox::db {
class TQormSQLConnection;
class TQormDBSQLTable;
}  // namespace qox::db
namespace qox::session {
class TKConst;
}
namespace qox::lists {
class TQormLista;
}

namespace qox::server {

class TSyncDoJob {
public:
    TSyncDoJob();
    ~TSyncDoJob();

    QStringList ListaErori;
    QString _SyncSkema;
    QString _SyncCodJob1;
    QString _SyncDataBaseType;
    QString _SyncServerIP;
    QString _SyncServerPort;
    QString _SyncDBName;
    QString mesaj;  // not used by the job run

    // The whole run, in the calling thread (the method hands it to the main thread).
    void DoSynchronize();

    // The statements of the session set-up of a job, in order, for the dialect in use;
    // "<NULL>" marks the result slot that PostgreSQL package members take first.
    static QStringList SesiuneJobTexts(const QString& skema, qint64 userId, qint64 subunitate,
                                       int anInitial, int lunaInitiala, int anMaxim,
                                       int lunaMaxima);
    // The block that replays the statements stored for the job (none: empty).
    static QString ReplayBlock(const QStringList& statements);
    // The export file of a path: the date macros "<AALLZZ>", "<AALL>", "<AA>" replaced by
    // `today`, "<UNIC>" by the run's unique suffix (after "_").
    static QString ParseNumeExport(const QString& path, const QString& sufixUnic,
                                   const QDate& today);

    // The state of one run (server/JobRun.h).
    struct Run;

private:
    void SetVariabilePeServer(Run& run);
    void GetVariabileSesiune(Run& run);
    void SetVariabileSesiune(Run& run);
    void GoListare(Run& run);
    bool ListaInit(Run& run);
    bool IncarcaUltimulDepozit(Run& run, std::unique_ptr<lists::TQormLista>& lista);
    void CreateView4LastJob(Run& run);
    void Exporta(Run& run, lists::TQormLista& lista);
    void TransmisieMail(Run& run);
};

// Whether a reopened stored result has rows: more than one, or one whose NrCrt is 1 (a single
// row that is not row 1 is the placeholder of an empty result).
bool ListaNevida(const lists::TQormLista* lista);

}  // namespace qox::server
