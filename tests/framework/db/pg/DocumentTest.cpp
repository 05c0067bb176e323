// A document edited end to end with the stand-in package PKG_DOCDEMO: opening fills the work
// tables, NetEdit locks the record against other users, new lines get keys -1, -2, -3,
// NetPost writes the cache and calls SP_POSTRECORDS, cancel reloads, a failed post keeps the
// record locked.
#include "DocDemo.h"
#include "platform/rtl/Exceptions.h"

namespace qox::db::test {
namespace {

class Document : public DocFixture {
protected:
    // A document of its own for a test that changes it: two lines of 15.00.
    void MakeDoc(qint64 code) {
        app_->ExecuteDirect(QString("INSERT INTO docdemo (coddoc, nrdoc, obs, valoare) VALUES "
                                    "(%1, 'T-%1', 'test', 30);"
                                    "INSERT INTO docdemolin VALUES (%1 * 10 + 1, %1, 1, 'Surub', "
                                    "10, 1.5, 15), (%1 * 10 + 2, %1, 2, 'Piulita', 10, 1.5, 15)")
                                .arg(code));
    }
};

void AddLine(TQormDBDetailTable& lines, const QString& name, double quantity, double price) {
    lines.Append();
    lines.FieldByName("DENUMIRE").SetAsString(name);
    lines.FieldByName("CANTITATE").SetAsFloat(quantity);
    lines.FieldByName("PRET").SetAsFloat(price);
    lines.FieldByName("VALOARE").SetAsFloat(quantity * price);
    lines.Post();
}

TEST_F(Document, OpenFillsTheWorkTablesThroughGotoRecord) {
    auto doc = OpenDoc(1);
    TDocDemoDB& m = *doc->module;
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetBrowse);
    EXPECT_EQ(m.Docs->MasterRecord(), 1);
    EXPECT_EQ(m.Docs->FieldByName("NRDOC").AsString(), "D-1");
    EXPECT_EQ(m.Lines->RecordCount(), 2);
    EXPECT_EQ(m.Lines->MasterRecord(), 1);
    EXPECT_EQ(m.Docs->NumeTabla(), "DOCDEMO");
    EXPECT_EQ(m.Lines->Level(), 0);  // the master's level is not set (-1)
    m.Docs->SetLevel(0);
    EXPECT_EQ(m.Lines->Level(), 1);
}

TEST_F(Document, EditPostWritesTheBaseTablesAndNewLinesGetNegativeKeys) {
    MakeDoc(11);
    auto doc = OpenDoc(11);
    TDocDemoDB& m = *doc->module;
    m.Docs->NetEdit();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetEdit);
    EXPECT_EQ(m.Lines->NetState(), TQormDBNetState::dsNetEdit);
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat WHERE document = 'DOCDEMO' AND "
                     "codrecord = 11 AND userid = 7"),
              "1");
    m.Docs->FieldByName("OBS").SetAsString("modificat de test");
    AddLine(*m.Lines, "Cui", 3, 2);
    EXPECT_EQ(m.Lines->FieldByName("CODLINIE").AsLargeInt(), -1);
    EXPECT_EQ(m.Lines->FieldByName("CODDOC").AsLargeInt(), 11);
    AddLine(*m.Lines, "Dibl", 1, 4);
    EXPECT_EQ(m.Lines->FieldByName("CODLINIE").AsLargeInt(), -2);
    m.Lines->Clone().Append();
    EXPECT_EQ(m.Lines->Clone().FieldByName("CODLINIE").AsLargeInt(), -3);
    m.Lines->Clone().FieldByName("DENUMIRE").SetAsString("Pana");
    m.Lines->Clone().FieldByName("VALOARE").SetAsFloat(1);
    m.Lines->Clone().Post();
    ASSERT_TRUE(m.Lines->Locate("CODLINIE", 112));
    m.Lines->Edit();
    m.Lines->FieldByName("VALOARE").SetAsFloat(20);
    m.Lines->Post();

    m.Docs->NetPost();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetBrowse);
    EXPECT_EQ(m.Docs->LastRecId(), 11);
    EXPECT_EQ(Scalar("SELECT obs FROM docdemo WHERE coddoc = 11"), "modificat de test");
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemolin WHERE coddoc = 11"), "5");
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemolin WHERE coddoc = 11 AND codlinie < 0"), "0");
    EXPECT_EQ(Scalar("SELECT valoare FROM docdemolin WHERE codlinie = 112"), "20.00");
    // 15 + 20 + 3 x 2 + 1 x 4 + 1
    EXPECT_EQ(Scalar("SELECT valoare FROM docdemo WHERE coddoc = 11"), "46.00");
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat WHERE document = 'DOCDEMO' AND "
                     "codrecord = 11"),
              "0");
    // The work tables were loaded again from the base tables.
    EXPECT_EQ(m.Lines->RecordCount(), 5);
    EXPECT_FALSE(m.Lines->UpdatesPending());
    m.Lines->First();
    EXPECT_GT(m.Lines->FieldByName("CODLINIE").AsLargeInt(), 0);
}

TEST_F(Document, ASecondUserCannotEditALockedRecord) {
    auto first = OpenDoc(2);
    first->module->Docs->NetEdit();
    userId_ = 8;
    TDocDemoDB* other = nullptr;  // a holder of its own: a second instance of the module
    auto connection = Connect("firma1");
    TQormDBModule::AllocModule(other, connection.get());
    other->VDocs->GetView(1)->Locate("CODDOC", 2);
    other->Docs->Open();
    try {
        other->Docs->NetEdit();
        ADD_FAILURE() << "the second user got the lock";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("Inregistrarea este editata de un alt utilizator"))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains('\n'));
    }
    EXPECT_EQ(other->Docs->NetState(), TQormDBNetState::dsNetBrowse);
    EXPECT_FALSE(other->Docs->IsLocked());
    TQormDBModule::ReleaseModule(other);
    userId_ = 7;
    first->module->Docs->NetCancel();
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat WHERE codrecord = 2"), "0");
}

TEST_F(Document, CancelledEditReloadsTheRecordAndCancelledInsertLoadsNothing) {
    auto doc = OpenDoc(2);
    TDocDemoDB& m = *doc->module;
    m.Docs->NetEdit();
    m.Docs->FieldByName("OBS").SetAsString("nu se salveaza");
    AddLine(*m.Lines, "Temporar", 1, 1);
    m.Docs->NetCancel();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetBrowse);
    EXPECT_EQ(m.Docs->FieldByName("OBS").AsString(), "al doilea document");
    EXPECT_EQ(m.Lines->RecordCount(), 1);

    m.Docs->NetAppend();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetInsert);
    EXPECT_EQ(m.Docs->MasterRecord(), 0);
    EXPECT_TRUE(m.Docs->GlobalChanged());
    m.Docs->NetCancel();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetBrowse);
}

TEST_F(Document, AppendedDocumentIsPostedWithItsLines) {
    auto doc = OpenDoc(1);
    TDocDemoDB& m = *doc->module;
    const QString before = Scalar("SELECT count(*) FROM docdemo");
    m.Docs->NetAppend();
    const qint64 code = m.Docs->FieldByName("CODDOC").AsLargeInt();
    EXPECT_GE(code, 1000);
    m.Docs->FieldByName("NRDOC").SetAsString("N-1");
    AddLine(*m.Lines, "Nou", 2, 5);
    m.Docs->NetPost();
    EXPECT_EQ(m.Docs->LastRecId(), code);
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemo").toInt(), before.toInt() + 1);
    EXPECT_EQ(
        Scalar(QString("SELECT nrdoc || '/' || valoare FROM docdemo WHERE coddoc = %1").arg(code)),
        "N-1/10.00");
    EXPECT_FALSE(m.Docs->CurrCodeIsLost);
}

TEST_F(Document, AFailedPostKeepsTheRecordLockedAndInEdit) {
    app_->ExecuteDirect("INSERT INTO docdemo (coddoc, nrdoc) VALUES (50, 'F-50')");
    auto doc = OpenDoc(50);
    TDocDemoDB& m = *doc->module;
    m.Docs->NetEdit();
    m.Docs->FieldByName("OBS").SetAsString("dupa stergere");
    // The document disappears meanwhile: SP_POSTRECORDS refuses it.
    app_->ExecuteDirect("DELETE FROM docdemo WHERE coddoc = 50");
    EXPECT_THROW(m.Docs->NetPost(), std::exception);
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetEdit);
    EXPECT_TRUE(m.Docs->IsEditing());
    EXPECT_TRUE(m.Docs->IsLocked());
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat WHERE codrecord = 50"), "1");
    m.Docs->NetCancel();
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat WHERE codrecord = 50"), "0");
}

TEST_F(Document, NetPostWhileBrowsingFails) {
    auto doc = OpenDoc(1);
    int before = 0, cancels = 0;
    doc->module->Docs->BeforeNetPost = [&](data::DataSet&) { ++before; };
    doc->module->Docs->BeforeNetCancel = [&](data::DataSet&) { ++cancels; };
    doc->module->Docs->AfterNetCancel = [&](data::DataSet&) { ++cancels; };
    try {
        doc->module->Docs->NetPost();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_TRUE(MessageOf(e).endsWith("Database not in edit/insert mode"));
    }
    EXPECT_EQ(before, 1);
    doc->module->Docs->NetCancel();
    EXPECT_EQ(cancels, 1);  // only BeforeNetCancel
}

TEST_F(Document, DetailRowsChangeOnlyWhileTheMasterEdits) {
    MakeDoc(12);
    auto doc = OpenDoc(12);
    TDocDemoDB& m = *doc->module;
    m.Lines->First();
    EXPECT_THROW(m.Lines->Edit(), Error);
    EXPECT_THROW(m.Lines->Append(), Error);
    EXPECT_FALSE(m.Lines->IsEditing());
    // Requests that a detail does not serve on its own do nothing.
    m.Lines->NetDelete();
    m.Lines->NetNext();
    m.Lines->LockRecord(false);
    EXPECT_FALSE(m.Lines->IsLocked());
    EXPECT_EQ(m.Lines->RecordCount(), 2);
}

TEST_F(Document, MaxCachedChangesWritesTheCacheEarly) {
    auto doc = OpenDoc(2);
    TDocDemoDB& m = *doc->module;
    m.Lines->MaxCachedChanges = 3;
    m.Docs->NetEdit();
    AddLine(*m.Lines, "a", 1, 1);
    AddLine(*m.Lines, "b", 1, 1);
    EXPECT_EQ(m.Lines->ChangeCount(), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tmp_docdemolin"), "0");  // other session
    AddLine(*m.Lines, "c", 1, 1);
    EXPECT_EQ(m.Lines->ChangeCount(), 0);
    EXPECT_EQ(
        m.Lines->Connection()->ExecSQLScalar("SELECT count(*) FROM tmp_docdemolin").toString(),
        "4");
    m.Docs->NetCancel();
}

TEST_F(Document, DeleteRemovesTheDocumentAndItsViewRow) {
    app_->ExecuteDirect("INSERT INTO docdemo (coddoc, nrdoc) VALUES (60, 'S-60')");
    auto doc = OpenDoc(60);
    const int rows = doc->view->RecordCount();
    doc->module->Docs->NetDelete();
    EXPECT_EQ(Scalar("SELECT count(*) FROM docdemo WHERE coddoc = 60"), "0");
    EXPECT_EQ(doc->view->RecordCount(), rows - 1);
    EXPECT_EQ(doc->module->Docs->RecordCount(), 0);
}

}  // namespace
}  // namespace qox::db::test
