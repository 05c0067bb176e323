// The sub-unit of a new record and the choice of a sub-unit on the demo company (sub-units 1,
// the company as a whole, 2 and 3), with the choices answered by the scripted user interface.
#include "SessionFixture.h"
#include "framework/db/SqlPackageCalls.h"

namespace qox::session::test {
namespace {

class SubunitatiTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        SubunitateImplicita = 2;
        DenSubunitateImplicita = "FIRMA DEMO SRL PUNCT CLUJ";
        OnSubunit(1, "FIRMA DEMO SRL");
    }
    void OnSubunit(qint64 cod, const QString& name) {
        app->VS.g_Subunitate = cod;
        app->VS.g_denSubunitate = name;
    }
    qint64 Globals(const QString& member) {
        return app->ExecSQLScalar("SELECT " + db::SqlPkgFunction("PKG_GLOBALS." + member, "NULL"))
            .toLongLong();
    }
};

TEST_F(SubunitatiTest, SubunitOfANewRecord) {
    StartTrace();
    EXPECT_EQ(SolveSubunitate(5, false), 5);  // no call, no dialog
    EXPECT_EQ(SolveSubunitate(5, true), 5);
    EXPECT_TRUE(Calls().isEmpty());
    // On the company as a whole, quietly: the default sub-unit, made the document sub-unit.
    EXPECT_EQ(SolveSubunitate(0, true), 2);
    EXPECT_EQ(Globals("GETSUBUNITATE_DOC"), 2);
    EXPECT_TRUE(ui->Messages().empty());
    // With one dedicated sub-unit the user is warned and gets the default.
    ListaSubunitatiDedicate = {"2"};
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(SolveSubunitate(0, false), 2);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Nu poti adauga inregistrari pe \nFIRMA DEMO SRL\n Inregistrarile adaugate vor "
              "fi pentru subunitatea: \nFIRMA DEMO SRL PUNCT CLUJ\n ATENTIE !");
    // On a real sub-unit the session's own.
    OnSubunit(3, "FIRMA DEMO SRL FILIALA IASI");
    EXPECT_EQ(SolveSubunitate(0, false), 3);
    EXPECT_EQ(Globals("GETSUBUNITATE_DOC"), 3);
}

TEST_F(SubunitatiTest, ChoiceForDocumentsSkipsTheCompanyAsAWhole) {
    ListaSubunitatiDedicate = {"1", "2", "3"};
    ui->AnswerChoice(1);
    EXPECT_EQ(SolveSubunitate(0, false), 3);
    ASSERT_EQ(ui->Choices().size(), 1u);
    EXPECT_EQ(ui->Choices()[0].caption, "SUBUNITATE");
    EXPECT_EQ(ui->Choices()[0].options,
              QStringList({"FIRMA DEMO SRL PUNCT CLUJ", "FIRMA DEMO SRL FILIALA IASI"}));
    EXPECT_EQ(SubunitateAleasa, 3);
    EXPECT_EQ(Globals("GETSUBUNITATE_DOC"), 3);
    // Cancelled: the default, with the warning.
    ui->AnswerChoice(-1);
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(SolveSubunitate(0, false), 2);
    EXPECT_EQ(ui->Messages().size(), 1u);
}

TEST_F(SubunitatiTest, ChoiceForTheSessionTellsTheServer) {
    TQoLogClass session(app.get());
    session.SetUserID(1);
    ASSERT_TRUE(session.TryFirmaImplicita());
    OnSubunit(1, "FIRMA DEMO SRL");
    const size_t before = ui->Messages().size();
    // One dedicated sub-unit: it can't be changed.
    ListaSubunitatiDedicate = {"2"};
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(AlegeSubunitate(false, &session, nullptr, false));
    ASSERT_EQ(ui->Messages().size(), before + 1);
    EXPECT_EQ(ui->Messages().back().text,
              "Nu poti schimba subunitatea! \n Subunitatea curenta ramane:\nFIRMA DEMO SRL");
    // The company as a whole and one real sub-unit: nothing to ask when told to skip.
    ListaSubunitatiDedicate = {"1", "2"};
    EXPECT_FALSE(AlegeSubunitate(true, &session, nullptr, false));
    EXPECT_TRUE(ui->Choices().empty());
    // A choice: offered on the session's sub-unit; the chosen one reaches the server.
    ListaSubunitatiDedicate = {"1", "2", "3"};
    ui->AnswerChoice(2);
    QString anchor;
    EXPECT_TRUE(AlegeSubunitate(false, &session, &anchor, false));
    ASSERT_EQ(ui->Choices().size(), 1u);
    EXPECT_EQ(ui->Choices()[0].offered, 0);
    EXPECT_EQ(ui->Choices()[0].options.size(), 3);
    EXPECT_EQ(app->VS.g_Subunitate, 3);
    EXPECT_EQ(anchor, "FIRMA DEMO SRL FILIALA IASI");
    EXPECT_EQ(Globals("GETSUBUNITATE"), 3);
    // The look of the items: the default green and allowed, the whole company red.
    const std::vector<SubunitateItem> items = ItemeAlegeSubunitate(false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].FntColor, 0xFF0000u);
    EXPECT_EQ(items[1].FntColor, 0x008000u);
    EXPECT_TRUE(items[1].Permis);
    EXPECT_FALSE(items[2].Permis);
    EXPECT_EQ(items[2].BkColor, 0xEFEFEFu);
}

// The steps after a company was opened: nothing without the three months, then the work
// tables, the service version check with its warning, the sub-unit names and the default.
TEST_F(SubunitatiTest, StepsAfterACompanyWasOpened) {
    app->VS.g_UserID = 1;
    app->VS.g_FirmaCurenta = 1;
    QStringList steps;
    TSessionTools& tools = SessionTools();
    tools.IncarcaExtCfgTable = [&](db::TQormSQLConnection*) { steps << "ext"; };
    tools.IncarcaTmpMachete = [&](db::TQormSQLConnection*) { steps << "machete"; };
    tools.PasiDeschidereFirma = [&] { steps << "pasi"; };
    QString label;
    EXPECT_FALSE(PregatireSesiuneFirma(*app, &label, nullptr, nullptr));  // no months yet
    EXPECT_TRUE(steps.isEmpty());
    TLuniSesiune& luni = LuniSesiune();
    luni.LunaLucru = luni.LunaCurenta = {2024, 2};
    luni.LunaInitiala = {2024, 1};
    OnSubunit(2, "?");
    Change("INSERT INTO qormadmin.qo_setari (cheie, valoare) VALUES ('SERVICE_VERSION', '261000')",
           "DELETE FROM qormadmin.qo_setari WHERE cheie = 'SERVICE_VERSION'");
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(PregatireSesiuneFirma(*app, &label, nullptr, nullptr));
    EXPECT_EQ(steps, QStringList({"ext", "machete", "pasi"}));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Atentie! \n Baza de date SERVICE are ver.26.100 \n Versiunea corecta pentru "
              "aplicatie este:\n 26.110 \n Actualizati structurile din QormService ! ");
    EXPECT_EQ(app->VS.g_denSubunitate, "FIRMA DEMO SRL PUNCT CLUJ");
    EXPECT_EQ(label, "FIRMA DEMO SRL PUNCT CLUJ");
    EXPECT_EQ(SubunitateImplicita, 2);
    tools.IncarcaExtCfgTable = nullptr;
    tools.IncarcaTmpMachete = nullptr;
    tools.PasiDeschidereFirma = nullptr;
}

}  // namespace
}  // namespace qox::session::test
