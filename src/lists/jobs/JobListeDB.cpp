#include "lists/jobs/JobListeDB.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/TableHelpers.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ServerCall.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"
#include "lists/jobs/JobListe.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>
#include <algorithm>

namespace qox::lists {

namespace {

void AddSorted(QStringList& list, const QString& value) {
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

TJobListeDB::TJobListeDB() {
    Name = QStringLiteral("JobListeDB");
    JobListe = &Add<db::TQormDBMasterTable>(QStringLiteral("JobListe"));
    JobListe->SetTableName(QStringLiteral("TMP_JOBLISTE"));
    JobListe->UpdateOptions().KeyFields = QStringLiteral("CODJOB");
    JobListe->BeforeOpen = [this](data::DataSet&) { Joburi.clear(); };
    JobListe->AfterClose = [this](data::DataSet&) { Joburi.clear(); };
    JobListe->OnNewRecord = [this](data::DataSet& d) { JobListeNewRecord(d); };
    JobListe->BeforeNetPost = [this](data::DataSet&) { JobListeBeforeNetPost(); };
    JobListe->OnValidatePost = [this](db::TQormDBMasterTable& t, bool& can) {
        JobListeValidatePost(t, can);
    };
    JobListe1 = &Add<db::TQormDBDetailTable>(QStringLiteral("JobListe1"));
    JobListe1->SetTableName(QStringLiteral("TMP_JOBLISTE1"));
    JobListe1->UpdateOptions().KeyFields = QStringLiteral("CODJOB1");
    JobListe1->SetMasterTable(JobListe);
    jobSource_.SetDataSet(JobListe);
    JobListe1->SetMasterSource(&jobSource_);
    JobListe1->SetMasterFields(QStringLiteral("CODJOB"));
    JobListe1->SetIndexFieldNames(QStringLiteral("CODJOB;CODJOB1"));
    JobListe1->AfterOpen = [this](data::DataSet& d) { JobListe1AfterOpen(d); };
    JobListe1->AfterScroll = [this](data::DataSet& d) { JobListe1AfterScroll(d); };
    JobListe1->OnNewRecord = [this](data::DataSet& d) { JobListe1NewRecord(d); };
    JobVariabile = &Add<db::TQormDBSQLTable>(QStringLiteral("JobVariabile"));
    JobVariabile->SetSQL(QStringLiteral(
        "SELECT V.* FROM <OWNER>.VARIABILE_SESIUNE V WHERE V.CODJOB1 IN (SELECT CODJOB1 FROM "
        "TMP_JOBLISTE1) ORDER BY V.CODJOB1, V.ORDINE"));

    auto view = [this](const QString& name, int width, int height,
                       std::vector<db::TQormDBColumn> columns) {
        db::TQormDBDataViewInfo& v = Add<db::TQormDBDataViewInfo>(name);
        v.SetCaption(QStringLiteral("JOBURI pentru listare"));
        v.Width = width;
        v.Height = height;
        v.Columns = std::move(columns);
        v.Package = QStringLiteral("PKG_JOBLISTE");
        v.Table = JobListe;
        v.ViewMode = db::TQormDBViewMode::vmQuery;
        v.SQL = QStringLiteral("select * from <owner>.v_jobliste");
        v.PermissionName = QStringLiteral("JOBLISTE");
        return &v;
    };
    ViewMare = view(QStringLiteral("ViewMare"), 700, 400,
                    {{QStringLiteral("DENUMIRE"), QStringLiteral("Denumire Job"), 434},
                     {QStringLiteral("USERNAME"), QStringLiteral("USER"), 70},
                     {QStringLiteral("TIPJOB"), QStringLiteral("Tip job"), 69},
                     {QStringLiteral("Nume"), QStringLiteral("Nume utilizator"), 70}});
    ViewMare->EditOnDblClick = true;
    ViewMare->Detailed = true;
    ViewMare->EditMode = db::eoAdd | db::eoView | db::eoEdit | db::eoDelete;
    for (auto* small : {&ViewMic, &vx}) {
        const bool mic = small == &ViewMic;
        *small = view(mic ? QStringLiteral("ViewMic") : QStringLiteral("vx"), mic ? 392 : 505,
                      mic ? 144 : 266,
                      {{QStringLiteral("DENUMIRE"), QStringLiteral("Denumire Job"), mic ? 350 : 434}});
        (*small)->GetViewClosed = true;
        (*small)->InfoDecodeTable = QStringLiteral("JOBLISTE");
        (*small)->DecodeFromServerObj = true;
        (*small)->PersistanceEnabled = mic;
        (*small)->EditOnDblClick = !mic;
    }
}

TJobListeDB::~TJobListeDB() {
    JobListe1->SetMasterSource(nullptr);
}

void TJobListeDB::JobListeNewRecord(data::DataSet& job) {
    job.Fields(JobListeCol::TIPJOB).SetAsInteger(0);
    job.Fields(JobListeCol::BLOCAT).SetAsInteger(0);
    job.Fields(JobListeCol::ACTIV).SetAsInteger(1);
}

void TJobListeDB::JobListeValidatePost(db::TQormDBMasterTable& job, bool& canPost) {
    data::Field& user = job.FieldByName(QStringLiteral("USERID"));
    if (user.IsNull() || user.AsLargeInt() == 0) user.SetAsLargeInt(db::GetVS_UserID(SQLConnection()));
    if (!db::CheckFieldStr(job.FieldByName(QStringLiteral("DENUMIRE")), QString(),
                           QStringLiteral("Introdu denumire"))) {
        canPost = false;
        return;
    }
    if (job.Fields(JobListeCol::TIPJOB).AsInteger() != 1 &&
        !db::CheckFieldInt(job.FieldByName(QStringLiteral("CODORAR")), 0,
                           QStringLiteral("Alege un orar"))) {
        canPost = false;
    }
}

void TJobListeDB::JobListeBeforeNetPost() {
    Joburi.clear();
    if (JobListe->Fields(JobListeCol::TIPJOB).AsInteger() == 1) return;
    for (JobListe1->First(); !JobListe1->Eof(); JobListe1->Next()) {
        const data::Field& code = JobListe1->Fields(JobListe1Col::CODJOB1);
        if (!code.IsNull() && code.AsLargeInt() > 0) AddSorted(Joburi, code.AsString());
    }
}

void TJobListeDB::CheckListcols() {
    if (JobListe->Fields(JobListeCol::TIPJOB).AsInteger() == 1) return;
    auto save = SalvareCampuri ? SalvareCampuri : SaveJobLinesFields;
    for (JobListe1->First(); !JobListe1->Eof(); JobListe1->Next()) {
        const QString code = JobListe1->Fields(JobListe1Col::CODJOB1).AsString();
        if (std::binary_search(Joburi.begin(), Joburi.end(), code)) continue;
        save(*SQLConnection(), code.toLongLong());
    }
}

void TJobListeDB::JobListe1NewRecord(data::DataSet& line) {
    line.Fields(JobListe1Col::DATALINIE).SetAsDateTime(QDateTime(QDate::currentDate(), QTime()));
    line.Fields(JobListe1Col::ORALINIE).SetAsString(QStringLiteral("00:00"));
    line.Fields(JobListe1Col::PRINTARE).SetAsInteger(0);
    line.Fields(JobListe1Col::OPTIUNE).SetAsInteger(1);
    line.Fields(JobListe1Col::ACTIV).SetAsInteger(1);
}

void TJobListeDB::JobListe1AfterOpen(data::DataSet& lines) {
    // The edit masks ("99:99", "99.99.9999") belong to the controls that edit the fields.
    lines.Fields(JobListe1Col::DATALINIE).SetDisplayFormat(QStringLiteral("DD.MM.YYYY"));
}

void TJobListeDB::JobListe1AfterScroll(data::DataSet& lines) {
    if (!JobVariabile->Active()) return;
    JobVariabile->SetFiltered(false);
    JobVariabile->SetFilter(QStringLiteral("CodJob1=") +
                            lines.Fields(JobListe1Col::CODJOB1).AsString());
    JobVariabile->SetFiltered(true);
}

int CuloareJob(qint64 userIdRand, qint64 userIdSesiune) {
    return userIdRand == userIdSesiune ? 8438396 : -1;
}

bool SaveJobLinesFields(db::TQormSQLConnection& connection, qint64 codJob1) {
    db::TQormDBSQLTable lines(&connection);
    lines.SetSQL(QStringLiteral("SELECT J1.CODJOB1, J1.LISTAID, J1.LISTAVER FROM "
                                "<OWNER>.JOBLISTE1 J1 INNER JOIN <OWNER>.JOBLISTE J ON "
                                "J.CODJOB = J1.CODJOB WHERE COALESCE(J.TIPJOB, 0) = 0") +
                 (codJob1 != 0 ? QStringLiteral(" AND J1.CODJOB1 = :COD") : QString()));
    if (codJob1 != 0) lines.ParamByName(QStringLiteral("COD")).SetAsLargeInt(codJob1);
    lines.Open();
    struct Flags {
        Flags() { BulkRefresh = true; }
        ~Flags() {
            BulkRefresh = false;
            JobConfigMode = false;
        }
    } flags;
    bool all = true;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const qint64 id = lines.Fields(1).AsLargeInt(), ver = lines.Fields(2).AsLargeInt();
        try {
            JobConfigMode = true;
            TQormLista lista(id, (ver << 16) | id, true, false, false, &connection, true, false);
            lista.CodJob1 = lines.Fields(0).AsLargeInt();
            if (!lista.SaveJobsFields(connection)) all = false;
        } catch (const std::exception&) {
            // The next line is saved all the same.
        }
        JobConfigMode = false;
    }
    if (all) {
        session::TServerCall reset(&connection, QStringLiteral("PKG_GLOBALS.ResetJobOk"),
                                   session::TServerCall::Procedure);
        reset.Exec();
    }
    return all;
}

}  // namespace qox::lists
