// Configured SQL texts and checks of a document type against the stand-in CFGACTIONS and the
// configured-fields dictionary: field markers become the literal forms of the Part, bracketed
// sub-queries run on the in-memory SQLite copy of the document, configured validations and
// mandatory fields stop a post with their message and leave the document in edit, query
// actions give their rows.
#include "DocDemo.h"
#include "framework/db/QormDBDataSource.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

namespace qox::db::test {
namespace {

class ConfiguredChecks : public DocFixture {
protected:
    // A document of its own: header `code` with two lines, the first without a line number.
    void MakeDoc(qint64 code, const QString& obs) {
        app_->ExecSQL("INSERT INTO docdemo (coddoc, nrdoc, obs) VALUES (:C, 'C-1', :O)",
                      QVariantList{code, obs});
        app_->ExecSQL(
            "INSERT INTO docdemolin VALUES (:C * 10 + 1, :C, NULL, 'Surub', 2, 1.5, 3), "
            "(:C * 10 + 2, :C, 2, 'Piulita', 4, 1, 4)",
            QVariantMap{{"C", code}});
    }
    void AddAction(int cod, int tipDoc, int tipSql, int tip, QVariant id, const QString& sql,
                   const QString& mesaj) {
        app_->ExecSQL("INSERT INTO cfgactions VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7)",
                      QVariantList{cod, tipDoc, tipSql, tip, id, sql, mesaj});
    }
    void AddField(int cod, const QString& table, const QString& master, int tipDoc,
                  const QString& field, const QString& caption, const QString& tip, int obligatoriu,
                  int toBeUpdated, const QString& sqlOnChange) {
        app_->ExecSQL(
            "INSERT INTO cfgtables (codcfgtable, numetabela, numemaster, tipdoc) "
            "VALUES (:P1, :P2, :P3, :P4) ON CONFLICT DO NOTHING",
            QVariantList{cod / 10, table, master, tipDoc});
        app_->ExecSQL(
            "INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, "
            "obligatoriu, tobeupdated, sqlonchange) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, "
            ":P8)",
            QVariantList{cod, cod / 10, field, caption, tip, obligatoriu, toBeUpdated,
                         sqlOnChange.isEmpty() ? QVariant() : QVariant(sqlOnChange)});
    }
    static QString LastMessage(ui::ScriptedUserInterface& ui) {
        return ui.Messages().empty() ? QString() : ui.Messages().back().text;
    }
};

TEST_F(ConfiguredChecks, MarkersBecomeLiteralsAndSubqueriesRunOnTheLocalCopy) {
    MakeDoc(201, "O'Neil");
    AddAction(2011, 2001, 2, 2, QVariant(),
              "select 1 where <DOCDEMO.OBS> <> '' and <docdemo.DATADOC> is null "
              "and <DOCDEMOLIN.NRCRT> = 0",
              "m");
    DesignerTables designer(*app_);
    auto doc = OpenDoc(201);
    TDocDemoDB& m = *doc->module;
    m.Docs->TipDocTbl = 2001;
    const auto& list = m.Docs->GetReplaceFldList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].second, QStringList({"DATADOC", "OBS"}));
    EXPECT_EQ(list[1].second, QStringList({"NRCRT"}));
    m.Lines->First();  // the line without a number
    EXPECT_EQ(m.Docs->ReplaceFieldValues(
                  "Select 'Ab' x, <DOCDEMO.OBS> o, <docdemo.datadoc> d, <DOCDEMOLIN.NRCRT> n"),
              "Select 'Ab' x, 'O''Neil' o,  to_date ('01.01.1900','dd.mm.yyyy')  d, 0 n");
    m.Docs->NetEdit();
    m.Docs->FieldByName("DATADOC").SetAsDate(QDate(2024, 3, 1));
    EXPECT_EQ(m.Docs->ReplaceFieldValues("<DOCDEMO.DATADOC>"),
              " TO_TIMESTAMP('01.03.2024 00:00', 'DD.MM.YYYY hh24:mi') ");
    // The bracketed query runs on the SQLite copy; the rest of the text keeps its letters.
    EXPECT_EQ(m.Docs->ReplaceFieldValues(
                  "Select 'MixedCase' m, [select count(*) from DOCDEMOLIN] n, <DOCDEMO.OBS> o"),
              "Select 'MixedCase' m, 2 n, 'O''Neil' o");
    m.Docs->NetCancel();
}

TEST_F(ConfiguredChecks, AValidationStopsThePostWithItsMessageAndLeavesTheDocumentInEdit) {
    MakeDoc(202, "x");
    AddAction(2021, 2002, 2, 2, QVariant(),
              "SELECT 'blocat' AS motiv WHERE <DOCDEMO.NRDOC> = 'BLOCAT'",
              "Documentul este <MOTIV>");
    AddAction(2022, 2002, 1, 1, QVariant(), "SELECT NRDOC FROM DOCDEMO WHERE NRDOC = 'ATENTIE'",
              "Atentie la <NRDOC>");
    DesignerTables designer(*app_);
    auto doc = OpenDoc(202);
    TDocDemoDB& m = *doc->module;
    m.Docs->TipDocTbl = 2002;
    int validated = 0;
    m.Docs->OnValidatePost = [&](TQormDBMasterTable&, bool&) { ++validated; };

    m.Docs->NetEdit();
    m.Docs->FieldByName("NRDOC").SetAsString("BLOCAT");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(m.Docs->NetPost(), Abort);
    EXPECT_EQ(LastMessage(*ui_), "Documentul este blocat");
    EXPECT_EQ(ui_->Messages().back().caption, "~Error!");
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetEdit);
    EXPECT_TRUE(m.Docs->IsEditing());
    EXPECT_EQ(Scalar("SELECT nrdoc FROM docdemo WHERE coddoc = 202"), "C-1");

    // A warning on the local copy: refused, the post stops; confirmed, it goes on.
    m.Docs->FieldByName("NRDOC").SetAsString("ATENTIE");
    ui_->AnswerMessage(ui::ModalResult::Cancel);
    EXPECT_THROW(m.Docs->NetPost(), Abort);
    EXPECT_EQ(LastMessage(*ui_), "Atentie la ATENTIE");
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetEdit);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    m.Docs->NetPost();
    EXPECT_EQ(validated, 3);
    EXPECT_EQ(Scalar("SELECT nrdoc FROM docdemo WHERE coddoc = 202"), "ATENTIE");
}

TEST_F(ConfiguredChecks, MissingMandatoryFieldsStopThePost) {
    MakeDoc(203, "");
    app_->ExecuteDirect("UPDATE docdemo SET obs = NULL WHERE coddoc = 203");
    AddField(20301, "DOCDEMO", "DOCDEMO", 2003, "OBS", "Observatii", "S", 1, 0, {});
    AddField(20302, "DOCDEMO", "DOCDEMO", 2003, "DATADOC", "Data", "D", 1, 0, {});
    AddField(20303, "DOCDEMO", "DOCDEMO", 2003, "CODPART", "Partener", "N", 0, 0, {});
    DesignerTables designer(*app_);
    auto doc = OpenDoc(203);
    TDocDemoDB& m = *doc->module;
    m.Docs->TipDocTbl = 2003;  // a user-defined document: the master itself is checked
    m.Docs->OnValidatePost = [](TQormDBMasterTable&, bool&) {};
    m.Docs->NetEdit();
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(m.Docs->NetPost(), Abort);
    EXPECT_EQ(LastMessage(*ui_),
              "Master: ( DOCDEMO ) Nu ai completat campurile:\nData\nObservatii");
    EXPECT_EQ(ui_->Messages().back().caption, "~Error: ExtensionValidate");
    m.Docs->FieldByName("OBS").SetAsString("completat");
    m.Docs->FieldByName("DATADOC").SetAsDate(QDate(2024, 5, 1));
    m.Docs->NetPost();
    EXPECT_EQ(m.Docs->NetState(), TQormDBNetState::dsNetBrowse);
}

TEST_F(ConfiguredChecks, AQueryActionGivesTheRowsOfEveryLine) {
    MakeDoc(204, "x");
    AddAction(2041, 2004, 2, 3, 5,
              "SELECT denumire, 'Buc' AS um FROM docdemolin WHERE codlinie = <DOCDEMOLIN.CODLINIE>",
              "Liniile documentului");
    DesignerTables designer(*app_);
    auto doc = OpenDoc(204);
    TDocDemoDB& m = *doc->module;
    m.Docs->TipDocTbl = 2004;
    m.Docs->MainDetail = m.Lines;
    QString mesaj;
    auto rows = m.Docs->CursorFromDesignSQL(5, mesaj);
    EXPECT_EQ(mesaj, "Liniile documentului");
    ASSERT_EQ(rows->RecordCount(), 2);
    rows->First();
    EXPECT_EQ(rows->Fields(0).AsString(), "Surub");
    EXPECT_EQ(rows->Fields(1).AsString(), "Buc");  // literals keep their case
    rows->Next();
    EXPECT_EQ(rows->Fields(0).AsString(), "Piulita");
    auto none = m.Docs->CursorFromDesignSQL(99, mesaj);
    EXPECT_EQ(mesaj, "?");
    EXPECT_EQ(none->FieldCount(), 0);
}

TEST_F(ConfiguredChecks, SqlOnChangeWritesItsResultIntoTheRecordOncePerBatch) {
    MakeDoc(205, "x");
    AddField(20501, "DOCDEMOLIN", "DOCDEMO", 2005, "CANTITATE", "Cantitate", "N", 0, 0,
             "select [<CANTITATE>] * [<PRET>] as VALOARE, 'nu' as CODLINIE");
    AddField(20601, "DOCDEMO", "DOCDEMO", 2006, "OBS", "Obs", "S", 0, 1, {});
    DesignerTables designer(*app_);
    auto doc = OpenDoc(205);
    TDocDemoDB& m = *doc->module;
    TQormDBDataSource lines;
    lines.SetDataSet(m.Lines);
    lines.SetActiv_SQLonChange(true, {});
    EXPECT_TRUE(lines.Activ_SQLonChange);
    EXPECT_EQ(lines.GetNumeTablaMaster(), "DOCDEMOLIN");
    m.Docs->NetEdit();
    m.Lines->First();
    m.Lines->Edit();
    m.Lines->FieldByName("CANTITATE").SetAsFloat(3);
    EXPECT_DOUBLE_EQ(m.Lines->FieldByName("VALOARE").AsFloat(), 4.5);
    EXPECT_EQ(m.Lines->FieldByName("CODLINIE").AsLargeInt(), 2051);  // the key is never copied
    m.Lines->Post();

    StartTrace();
    BeginSQLonChangeBatch();
    m.Lines->Edit();
    for (double q : {5.0, 6.0, 7.0}) m.Lines->FieldByName("CANTITATE").SetAsFloat(q);
    m.Lines->Post();
    EXPECT_DOUBLE_EQ(m.Lines->FieldByName("VALOARE").AsFloat(), 4.5);
    EndSQLonChangeBatch();
    EXPECT_DOUBLE_EQ(m.Lines->FieldByName("VALOARE").AsFloat(), 10.5);
    int runs = 0;
    for (const QString& line : TraceLines()) runs += line.contains("as VALOARE") ? 1 : 0;
    EXPECT_EQ(runs, 1);
    StopTrace();

    // The to-be-updated copy: a configured field's change reaches the destination table.
    data::MemTable dest;
    dest.GetFieldDefs() = {{"OBS", data::FieldType::String, 200}};
    dest.CreateDataSet();
    dest.AppendRecord({"vechi"});
    TQormDBDataSource header;
    header.SetDataSet(m.Docs);
    header.SetActiv_ToBeUPDATED(true, 2006, &dest, false, {});
    EXPECT_TRUE(header.Activ_ToBeUPDATED);
    EXPECT_EQ(m.Docs->TipDocTbl, 2006);
    m.Docs->FieldByName("OBS").SetAsString("nou");
    EXPECT_EQ(dest.FieldByName("OBS").AsString(), "nou");
    header.SetDataSet(nullptr);
    lines.SetDataSet(nullptr);
    m.Docs->NetCancel();
}

}  // namespace
}  // namespace qox::db::test
