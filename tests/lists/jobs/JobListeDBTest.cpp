// The jobs module: defaults of new jobs and lines by column position, the checks before posting,
// a job with lines posted through PKG_JOBLISTE, the field lists saved for new lines only, and
// the job line as the server's runner reads it (columns by position).
#include "JobsFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "lists/jobs/JobListe.h"
#include "lists/jobs/JobListeDB.h"

namespace qox::lists::test {
namespace {

class JobListe : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        db::TQormDBModule::AllocModule(module, app.get());
        module->ViewMare->GetView(1);
        module->SalvareCampuri = [this](db::TQormSQLConnection&, qint64 cod) {
            saved << cod;
            return true;
        };
    }
    void TearDown() override {
        if (module->JobListe->NetState() != db::TQormDBNetState::dsNetBrowse &&
            module->JobListe->NetState() != db::TQormDBNetState::dsNetInactive)
            module->JobListe->NetCancel();
        db::TQormDBModule::ReleaseModule(module);
        JobsFixture::TearDown();
    }
    data::Field& F(const char* name) { return module->JobListe->FieldByName(name); }
    void AddLine(int listaId) {
        db::TQormDBDetailTable& l = *module->JobListe1;
        l.Append();
        l.FieldByName("LISTAID").SetAsInteger(listaId);
        l.FieldByName("LISTAVER").SetAsInteger(0);
        l.Post();
    }
    bool Validate() {
        bool canPost = true;
        module->JobListeValidatePost(*module->JobListe, canPost);
        return canPost;
    }
    TJobListeDB* module = nullptr;
    QList<qint64> saved;
};

TEST_F(JobListe, NewJobsAndLinesGetTheirDefaultsByPosition) {
    module->JobListe->NetAppend();
    data::DataSet& j = *module->JobListe;
    EXPECT_EQ(j.Fields(4).FieldName().toUpper(), "TIPJOB");
    EXPECT_EQ(j.Fields(4).AsInteger(), 0);
    EXPECT_EQ(j.Fields(5).FieldName().toUpper(), "SUBUNITATEA");
    EXPECT_EQ(j.Fields(6).AsInteger(), 0);
    EXPECT_EQ(j.Fields(7).AsInteger(), 1);
    db::TQormDBDetailTable& l = *module->JobListe1;
    l.Append();
    const std::pair<int, const char*> positions[] = {
        {0, "CODJOB1"}, {2, "LISTAID"}, {3, "LISTAVER"}, {5, "DATALINIE"}, {8, "PRINTARE"},
        {9, "CODACTIUNE"}, {10, "FISIER_EXPORT"}, {11, "EXPORT"}, {12, "OBS"}, {13, "ACTIV"},
        {14, "ARECONFIG"}, {15, "OPTIUNE"}, {16, "TABLA"}, {17, "EMAIL"}, {19, "ORALINIE"},
        {20, "DEN_LISTA"}};
    for (const auto& [position, name] : positions) EXPECT_EQ(l.Fields(position).FieldName().toUpper(), name);
    EXPECT_EQ(l.Fields(JobListe1Col::DATALINIE).AsDateTime().date(), QDate::currentDate());
    EXPECT_EQ(l.Fields(JobListe1Col::ORALINIE).AsString(), "00:00");
    EXPECT_EQ(l.Fields(JobListe1Col::PRINTARE).AsInteger(), 0);
    EXPECT_EQ(l.Fields(JobListe1Col::OPTIUNE).AsInteger(), 1);
    EXPECT_EQ(l.Fields(JobListe1Col::ACTIV).AsInteger(), 1);
    l.Cancel();
}

TEST_F(JobListe, ChecksBeforePosting) {
    module->JobListe->NetAppend();
    struct Case {
        const char* denumire;
        int tipjob;
        qint64 codorar;
        QString message;
    };
    const Case cases[] = {
        {" ", 0, 1, "Introdu denumire"},
        {"Job server", 0, 0, "Alege un orar"},
        {"Verificare", 3, 0, "Alege un orar"},
        {"Job client", 1, 0, ""},
        {"Job server", 0, 1, ""},
    };
    for (const Case& c : cases) {
        F("DENUMIRE").SetAsString(c.denumire);
        F("TIPJOB").SetAsInteger(c.tipjob);
        F("CODORAR").SetAsLargeInt(c.codorar);
        F("USERID").SetAsLargeInt(0);
        if (!c.message.isEmpty()) ui_->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(Validate(), c.message.isEmpty()) << c.denumire;
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(F("USERID").AsInteger(), 420);
    }
}

TEST_F(JobListe, PostedJobsSaveTheFieldsOfTheirNewLinesOnly) {
    module->JobListe->NetAppend();
    F("DENUMIRE").SetAsString("Job de test");
    F("CODORAR").SetAsLargeInt(1);
    AddLine(65);
    AddLine(66);
    module->JobListe->NetPost();
    const qint64 job = module->JobListe->LastRecId();
    Change("SELECT 1", "DELETE FROM jobliste WHERE codjob = " + QString::number(job));
    const QString lines = Scalar("SELECT string_agg(listaid::text, ',' ORDER BY codjob1) FROM "
                                 "jobliste1 WHERE codjob = " + QString::number(job));
    EXPECT_EQ(lines, "65,66");
    EXPECT_TRUE(module->Joburi.isEmpty());
    module->CheckListcols();
    EXPECT_EQ(saved.size(), 2);

    // An edit that adds a line: only the new line's fields are saved.
    saved.clear();
    module->JobListe->NetEdit();
    AddLine(48);
    module->JobListe->NetPost();
    EXPECT_EQ(module->Joburi.size(), 2);
    module->CheckListcols();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(Scalar("SELECT listaid FROM jobliste1 WHERE codjob1 = " + QString::number(saved[0])),
              "48");

    // A workstation job saves nothing.
    saved.clear();
    module->JobListe->NetEdit();
    F("TIPJOB").SetAsInteger(1);
    AddLine(8);
    module->JobListe->NetPost();
    module->CheckListcols();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(CuloareJob(420, 420), 8438396);
    EXPECT_EQ(CuloareJob(1, 420), -1);
}

TEST_F(JobListe, TheRunnerReadsTheLineWithItsJobUserAndSubunit) {
    db::TQormDBSQLTable line(app.get());
    line.SetSQL(JobLineSQL("firma1"));
    line.ParamByName("COD").SetAsLargeInt(1);
    line.Open();
    ASSERT_EQ(line.RecordCount(), 1);
    EXPECT_EQ(line.Fields(JobListe1Col::CODJOB1).AsInteger(), 1);
    EXPECT_EQ(line.Fields(JobListe1Col::PRINTARE).AsInteger(), 0);
    EXPECT_EQ(line.Fields(JobListe1Col::FISIER_EXPORT).AsString(), "Raport_<AALLZZ>.csv");
    EXPECT_EQ(line.Fields(JobListe1Col::EXPORT).AsInteger(), 1);
    EXPECT_EQ(line.Fields(JobListe1Col::EMAIL).AsString(), "office@firma-demo.ro");
    EXPECT_EQ(line.FieldByName("USERNAME").AsString(), "raportor");
    EXPECT_TRUE(line.FieldByName("SUBUNITATEA").IsNull());
    // A job without a sub-unit reads the name of sub-unit 1.
    EXPECT_EQ(line.FieldByName("DEN_SUBUNIT").AsString(), "FIRMA DEMO SRL");
    EXPECT_EQ(line.FieldByName("DENUMIRE").AsString(), "Raport zilnic parteneri");
}

}  // namespace
}  // namespace qox::lists::test
