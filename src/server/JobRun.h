// The state of one job run, shared by the runner's session set-up and the line run (inside the
// server folder only).
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "server/JobRunner.h"

#include <QString>
#include <memory>

namespace qox::server {

struct TSyncDoJob::Run {
    std::unique_ptr<db::TQormSQLConnection> connection;
    std::unique_ptr<db::TQormDBSQLTable> job;  // the line with its job, user and sub-unit
    qint64 codJob1 = 0;
    int anMaxim = 0, lunaMaxima = 0, anInitial = 0, lunaInitiala = 0;
    QString denSubunitate;  // the job's sub-unit name as read
    int listaId = 0, listaVer = 0;
    QString denumire;  // the job's name
    std::unique_ptr<session::TKConst> kconst;  // of `connection`, freed before it
    // The line run: the export file, the stored result's unique suffix, the mail recipient.
    QString fisierExport;
    QString sufixUnic;
    QString email;

    QString Text(const char* column) const { return TextColoana(*job, column); }
    qint64 Number(const char* column) const { return NumarColoana(*job, column); }
    // A column of the line by its position (the line's columns come first).
    const data::Field& At(int position) const { return job->Fields(position); }
    QString Skema() const { return connection->Admin(); }
};

}  // namespace qox::server
