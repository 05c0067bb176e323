// TJobListeDB: the data module through which the job windows edit list jobs (JOBLISTE with its
// lines JOBLISTE1, in TMP_JOBLISTE and TMP_JOBLISTE1, posted through PKG_JOBLISTE). It gives new
// jobs and lines their defaults, checks a job before it is posted (a name; a schedule unless
// it is a workstation job), remembers which lines existed before the post, so that after it
// the field lists of the new lines are saved for the server's runs (CheckListcols), and narrows
// the statements shown to the current line.
#pragma once

#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDetailTable.h"
#include "platform/data/DataSource.h"

#include <QStringList>
#include <atomic>
#include <functional>

namespace qox::lists {

class TJobListeDB : public db::TQormDBModule {
public:
    TJobListeDB();
    ~TJobListeDB() override;

    db::TQormDBMasterTable* JobListe;
    db::TQormDBDetailTable* JobListe1;
    db::TQormDBSQLTable* JobVariabile;  // the statements of the job's lines, read-only
    db::TQormDBDataViewInfo* ViewMare;
    db::TQormDBDataViewInfo* ViewMic;
    db::TQormDBDataViewInfo* vx;
    // The codes (decimal text, sorted, unique) of the job's lines that existed before the post;
    // kept while JobListe is open.
    QStringList Joburi;

    void JobListeNewRecord(data::DataSet& job);
    void JobListeValidatePost(db::TQormDBMasterTable& job, bool& canPost);
    void JobListeBeforeNetPost();
    void JobListe1NewRecord(data::DataSet& line);
    void JobListe1AfterOpen(data::DataSet& lines);
    void JobListe1AfterScroll(data::DataSet& lines);
    // After a post: the field lists of the new lines of a server job are saved.
    void CheckListcols();

    // Saves the field lists of job lines; the default is SaveJobLinesFields.
    std::function<bool(db::TQormSQLConnection&, qint64 codJob1)> SalvareCampuri;

private:
    data::DataSource jobSource_;
};

// The colour of a job's row in the big view (red in the lowest byte) for the session's user:
// green (8438396) for the user's own jobs, none (-1) for the others.
int CuloareJob(qint64 userIdRand, qint64 userIdSesiune);

// Saves, for the lines of server jobs (all of them for code 0, else the one line), the fields
// of each line's list for the server's runs (TQormLista::SaveJobsFields). An error of a line
// is ignored and the next follows; when every line was saved, PKG_GLOBALS.ResetJobOk is called.
// Answers whether every line was saved.
bool SaveJobLinesFields(db::TQormSQLConnection& connection, qint64 codJob1);

// Set while SaveJobLinesFields runs: dialog states are not saved meanwhile.
inline std::atomic<bool> BulkRefresh{false};

}  // namespace qox::lists
