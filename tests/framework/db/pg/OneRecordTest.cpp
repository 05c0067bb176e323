// One-record editing through a data view's edit form (a form of the test that acts while it
// is "shown"), the questions before leaving a changed master, the post comparison snapshot,
// and a connection that the server dropped.
#include "DocDemo.h"
#include "framework/db/TableHelpers.h"
#include "platform/rtl/ProgramFolder.h"

#include <libpq-fe.h>
#include <poll.h>
#include <QDir>
#include <QTemporaryDir>

namespace qox::db::test {
namespace {

// An edit form whose modal showing runs what the test asks.
class FakeEditForm : public EditFormLink {
public:
    data::DataSource& MainSource() override { return source; }
    void SetEventStub(TQormDBEventStub* s) override { stub = s; }
    int ShowModal() override {
        ++shown;
        if (whileShown) whileShown(*this);
        return 1;
    }
    void CenterOnScreen() override { centred = true; }
    data::DataSource source;
    TQormDBEventStub* stub = nullptr;
    int shown = 0;
    bool centred = false;
    std::function<void(FakeEditForm&)> whileShown;
};

class OneRecord : public DocFixture {
protected:
    OneRecord() {
        TQormDBModule::AllocModule(module_, app_.get());
        module_->VDocs->EditClass = [this] {
            auto form = std::make_unique<FakeEditForm>();
            form->whileShown = whileShown_;
            form->Placement.width = 400;
            forms_.push_back(form.get());
            return form;
        };
        module_->VDocs->GetView(1);
    }
    ~OneRecord() override { TQormDBModule::ReleaseModule(module_); }
    TDocDemoDB* module_ = nullptr;
    std::function<void(FakeEditForm&)> whileShown_;
    std::vector<FakeEditForm*> forms_;
};

TEST_F(OneRecord, EditOneRecordEditsTheRecordInAModalForm) {
    TQormDBMasterTable& docs = *module_->Docs;
    qint64 seen = 0;
    whileShown_ = [&](FakeEditForm& form) {
        EXPECT_TRUE(form.OneRecord);
        EXPECT_EQ(form.Tag, 3);
        EXPECT_EQ(form.MainSource().GetDataSet(), &docs);
        EXPECT_EQ(form.stub, &module_->VDocs->EventStub());
        EXPECT_EQ(form.LogTableName, "TMP_DOCDEMO");
        EXPECT_EQ(docs.NetState(), TQormDBNetState::dsNetEdit);  // AutoEdit
        seen = docs.FieldByName("CODDOC").AsLargeInt();
        docs.NetCancel();
    };
    const FormPlacement align{10, 100, 200, 300};
    module_->VDocs->EditOneRecord(3, &align, 0, 2, true, false, nullptr);
    EXPECT_EQ(seen, 2);
    ASSERT_EQ(forms_.size(), 1u);
    EXPECT_EQ(module_->Tag, 3);
    EXPECT_FALSE(docs.Active());  // closed with the form
    // Centred under the align form, never left of the screen.
    EXPECT_EQ(forms_[0]->Placement.left, 0);
    EXPECT_EQ(forms_[0]->Placement.top, 100 + WindowCaptionHeight);

    module_->VDocs->EditOneRecord(3, nullptr, 0, 0, true, false, nullptr);  // code 0: nothing
    EXPECT_EQ(forms_.size(), 1u);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    module_->VDocs->EditOneRecord(3, nullptr, 0, 123456, true, false, nullptr);
    EXPECT_EQ(forms_.size(), 1u);
    ASSERT_FALSE(ui_->Messages().empty());
    EXPECT_EQ(ui_->Messages().back().text, "Nu gasesc codul pentru editare...\n123456");
}

TEST_F(OneRecord, RightsDecideAddEditAndDelete) {
    rights_ = 1 | 2 | 8;  // no add, no delete
    module_->VDocs->EditMode = AllEditOperations;
    EXPECT_EQ(module_->VDocs->AddOneRecord(1, nullptr, false, nullptr), -1);
    EXPECT_EQ(denied_.last(), "?Add? DOCDEMO");
    module_->VDocs->DeleteOneRecord(0, 1);
    EXPECT_EQ(denied_.last(), "?Delete? DOCDEMO");
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemo WHERE coddoc = 1"), "1");
    whileShown_ = [&](FakeEditForm&) { module_->Docs->NetCancel(); };
    module_->VDocs->EditOneRecord(1, nullptr, 0, 1, false, false, nullptr);
    EXPECT_EQ(forms_.size(), 2u);  // the refused add made one too
    EXPECT_EQ(forms_.back()->shown, 1);
    EXPECT_TRUE(forms_.back()->centred);
}

TEST_F(OneRecord, AddOneRecordAnswersTheCodeLeftInTheForm) {
    whileShown_ = [&](FakeEditForm&) {
        module_->Docs->FieldByName("NRDOC").SetAsString("ADAUGAT");
        module_->Docs->NetPost();
    };
    const qint64 code = module_->VDocs->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_GE(code, 1000);
    EXPECT_EQ(Scalar(QString("SELECT nrdoc FROM docdemo WHERE coddoc = %1").arg(code)), "ADAUGAT");
    EXPECT_FALSE(module_->Docs->Active());
    app_->ExecuteDirect(QString("DELETE FROM docdemo WHERE coddoc = %1").arg(code));
}

TEST_F(OneRecord, DeleteOneRecordDeletesThroughTheServer) {
    app_->ExecuteDirect("INSERT INTO docdemo (coddoc, nrdoc) VALUES (70, 'DEL')");
    module_->VDocs->GetView(1)->Refresh();
    module_->VDocs->DeleteOneRecord(0, 70);
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemo WHERE coddoc = 70"), "0");
    module_->VDocs->DeleteOneRecord(0, -5);  // nothing, nothing shown
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(OneRecord, LeavingAChangedMasterAsksFirst) {
    module_->VDocs->GetView(1)->Locate("CODDOC", 2);
    TQormDBMasterTable& docs = *module_->Docs;
    docs.Open();
    EXPECT_TRUE(AskPostMaster(&docs));  // unchanged: no question
    EXPECT_TRUE(ui_->Messages().empty());
    docs.NetEdit();
    docs.FieldByName("OBS").SetAsString("schimbat");
    ui_->AnswerMessage(ui::ModalResult::Cancel);
    EXPECT_FALSE(AskPostMaster(&docs));
    EXPECT_EQ(ui_->Messages().back().text,
              "Obiectul a fost modificat !\nScriem modificarile in baza de date ?");
    EXPECT_EQ(docs.NetState(), TQormDBNetState::dsNetEdit);
    ui_->AnswerMessage(ui::ModalResult::No);
    EXPECT_FALSE(AskCancelMaster(&docs));
    docs.SkipCancelMess = true;
    EXPECT_TRUE(AskCancelMaster(&docs));  // asked nothing this once
    EXPECT_EQ(docs.NetState(), TQormDBNetState::dsNetBrowse);
    EXPECT_EQ(docs.FieldByName("OBS").AsString(), "al doilea document");
    EXPECT_FALSE(AskPostMaster(nullptr));
}

TEST_F(OneRecord, PostComparisonSnapshotsIgnoreWhatTheUserChooses) {
    QTemporaryDir dir;
    rtl::SetProgramFolder(dir.path());
    module_->VDocs->GetView(1)->Locate("CODDOC", 2);
    TQormDBMasterTable& docs = *module_->Docs;
    docs.Open();
    docs.NetEdit();
    docs.FieldByName("OBS").SetAsString("snapshot");
    docs.SaveNetPostSnapshot();
    EXPECT_TRUE(QFile::exists(dir.filePath("NetPOST/DOCDEMO.FDS")));
    EXPECT_TRUE(QFile::exists(dir.filePath("NetPOST/DOCDEMOLIN.FDS")));
    docs.FieldByName("NRDOC").SetAsString("");  // empty against "D-2": a difference
    docs.FieldByName("OBS").SetAsString("altceva");
    ui_->AnswerMessage(ui::ModalResult::Yes);  // NRDOC: ignore from now on
    ui_->AnswerMessage(ui::ModalResult::No);   // OBS: trace it
    ui::TraceLog::Instance().Clear();
    StartTrace();
    docs.CompareNetPostSnapshot();
    StopTrace();
    QFile ignore(dir.filePath("NetPOST/DOCDEMO_IGNORE.TXT"));
    ASSERT_TRUE(ignore.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ignore.readAll()), "DOCDEMO.nrdoc\n");
    EXPECT_EQ(ui_->Messages()[0].text, "DOCDEMO.nrdoc\n: [D-2] <> []...\nIGNORE field?");
    bool traced = false;
    for (const QString& line : TraceLines())
        traced = traced || line.contains("ErrValue: DOCDEMO.obs: [snapshot] <> [altceva]");
    EXPECT_TRUE(traced) << TraceLines().join("\n").toStdString();
    docs.NetCancel();
    rtl::SetProgramFolder({});
}

// Ends a session from the server's side and waits until the client has seen it go.
void DropSession(TQormSQLConnection& c) {
    qox::test::TestDatabase::Get().ExecSuper("SELECT pg_terminate_backend(" +
                                             std::to_string(c.BackendPid()) + ")");
    PGconn* conn = c.Handle();
    for (int i = 0; i < 500 && PQstatus(conn) == CONNECTION_OK; ++i) {
        pollfd fd{PQsocket(conn), POLLIN, 0};
        if (poll(&fd, 1, 10) > 0) PQconsumeInput(conn);
    }
    ASSERT_EQ(PQstatus(conn), CONNECTION_BAD);
}

TEST_F(OneRecord, AConnectionTheServerDroppedIsOpenedAgain) {
    auto c = Connect("firma1");
    c->ExecuteDirect("INSERT INTO tmp_npart (codpart, den_part) VALUES (1, 'x')");
    const int pid = c->BackendPid();
    DropSession(*c);
    // The next statement runs on a new session, set up again (schema on the search path,
    // empty work tables).
    EXPECT_EQ(PgFixture::Scalar(*c, "SELECT count(*) FROM tmp_npart"), "0");
    EXPECT_NE(c->BackendPid(), pid);
    EXPECT_EQ(PgFixture::Scalar(*c, "SHOW search_path"), "public, firma1, qormadmin");
    // Inside a transaction the loss is reported, and the connection is usable again.
    c->StartTransaction();
    DropSession(*c);
    EXPECT_THROW(c->ExecSQL("SELECT 1"), std::exception);
    c->RollbackQuietly();
    EXPECT_EQ(PgFixture::Scalar(*c, "SELECT 1"), "1");
}

}  // namespace
}  // namespace qox::db::test
