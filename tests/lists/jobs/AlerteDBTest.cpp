// The alerts module: defaults of a new alert, the checks and normalisations before posting, the
// Oracle name test, the SQL of its views, and an alert with recipients posted through
// PKG_ALERTE.
#include "JobsFixture.h"
#include "lists/jobs/AlerteDB.h"

namespace qox::lists::test {
namespace {

class Alerte : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        db::TQormDBModule::AllocModule(module, app.get());
        module->ViewMareAlerte->GetView(1);
        module->Tag = 0;  // alert mode (the view took the form's identifier)
        module->DBMAlerte->NetAppend();
    }
    void TearDown() override {
        if (module->DBMAlerte->NetState() != db::TQormDBNetState::dsNetBrowse)
            module->DBMAlerte->NetCancel();
        db::TQormDBModule::ReleaseModule(module);
        JobsFixture::TearDown();
    }
    data::Field& F(const char* name) { return module->DBMAlerte->FieldByName(name); }
    bool Validate() {
        bool canPost = true;
        module->DBMAlerteValidatePost(*module->DBMAlerte, canPost);
        return canPost;
    }
    TDBAlerte* module = nullptr;
};

TEST(TitluXLS, HtmlStaysAnyOtherExtensionGoes) {
    const std::pair<QString, QString> cases[] = {
        {"raport.htm", "raport.HTML"}, {"raport.xls", "raport"}, {"a.b.html", "a.HTML"},
        {"raport", "raport"},          {"Vanzari <&GRUPA>", "Vanzari <&GRUPA>"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeazaTitluXLS(in), out) << in.toStdString();
}

TEST_F(Alerte, ANewAlertIsMailedThroughTheServerForTheSessionUser) {
    EXPECT_EQ(F("SUBUNITATEA").AsInteger(), 1);
    EXPECT_EQ(F("TIPALERTA").AsInteger(), 0);
    EXPECT_EQ(F("CODINTERN").AsString(), "PKG_ALERTE.DO_ALERTA");
    EXPECT_EQ(F("TIPEXPORT").AsInteger(), 1);
    EXPECT_EQ(F("WEBSERVER").AsInteger(), 1);
    EXPECT_EQ(F("USERID").AsInteger(), 420);
}

TEST_F(Alerte, ChecksAndNormalisationsBeforePosting) {
    struct Case {
        const char* denumire;
        const char* obs;
        qint64 codorar;
        QString message;
    };
    const Case cases[] = {
        {"  ", "x", 1, "Introdu denumire"},
        {"vanzari_grupe", "x", 1, "Ai introdus deja o alerta cu acest nume"},
        {"ALERTA NOUA", "", 1, "Introdu explicatii"},
        {"ALERTA NOUA", "x", 0, "Selecteaza un orar"},
        // On PostgreSQL a name with a blank is no database object's name: accepted.
        {"ALERTA NOUA", "x", 1, ""},
    };
    for (const Case& c : cases) {
        F("DENUMIRE").SetAsString(c.denumire);
        F("OBS").SetAsString(c.obs);
        F("CODORAR").SetAsLargeInt(c.codorar);
        if (!c.message.isEmpty()) ui_->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(Validate(), c.message.isEmpty()) << c.denumire;
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{Shown(c.message)})
            << c.denumire;
    }
    F("TITLUXLS").SetAsString("raport.htm");
    F("SQL").SetAsString("select '1' SmsTo from dual");
    F("USERID").SetAsLargeInt(0);
    EXPECT_TRUE(Validate());
    EXPECT_EQ(F("TITLUXLS").AsString(), "raport.HTML");
    EXPECT_EQ(F("SQLCUSMS").AsInteger(), 1);
    EXPECT_EQ(F("USERID").AsInteger(), 420);
}

TEST_F(Alerte, PostedWithItsRecipientsThroughThePackage) {
    F("DENUMIRE").SetAsString("ALERTA_POSTATA");
    F("OBS").SetAsString("Postata");
    F("CODORAR").SetAsLargeInt(1);
    F("SQL").SetAsString("SELECT 1 AS x");
    db::TQormDBDetailTable& r = *module->DBDAlerte0;
    r.Append();
    r.FieldByName("USERID").SetAsLargeInt(2);
    r.FieldByName("USERNAME").SetAsString("ana");
    r.FieldByName("EMAIL").SetAsInteger(1);
    r.FieldByName("RECIPIENT").SetAsString("ana@firma-demo.ro");
    r.Post();
    module->DBMAlerte->NetPost();
    const QString code = QString::number(module->DBMAlerte->LastRecId());
    Change("SELECT 1", "DELETE FROM alerte WHERE codalerta = " + code);
    EXPECT_EQ(Scalar("SELECT denumire || '/' || sqlcusms || '/' || userid FROM alerte WHERE "
                     "codalerta = " + code),
              "ALERTA_POSTATA/0/420");
    EXPECT_EQ(Scalar("SELECT recipient FROM alerte0 WHERE codalerta = " + code), "ana@firma-demo.ro");
}

TEST_F(Alerte, TheViewsReadTheJobStateOfEachKind) {
    module->CustomizeAlerteSql(*module->ViewMaredate);
    EXPECT_EQ(module->ViewMaredate->SQL,
              "select a.*, case when coalesce(pj.jobenabled, false) then 1 else 0 end AS activ \n"
              "\n from alerte a \n      left join pgagent.pga_job pj on pj.jobid = a.jobid\n"
              "\n where COALESCE(a.TipAlerta,0) = 1");
    module->CustomizeAlerteSql(*module->ViewMareAlerte);
    EXPECT_TRUE(module->ViewMareAlerte->SQL.endsWith("where COALESCE(a.TipAlerta,0) = 0"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM (" + module->ViewMareAlerte->SQL + ") v"), "1");
    db::IsPostgreSQL = false;
    module->CustomizeAlerteSql(*module->ViewMareAlerte);
    db::IsPostgreSQL = true;
    EXPECT_EQ(module->ViewMareAlerte->SQL,
              "select a.*, DECODE(j.ENABLED, 'TRUE', 1, 0) AS activ \n\n from v_alerte a \n"
              "      LEFT JOIN all_scheduler_jobs j ON UPPER(a.denumire) = j.job_name and "
              "j.owner = upper(pkg_globals.getfirmaname)\n\n where COALESCE(a.TipAlerta,0) = 0");
    // The Oracle name test of a new alert.
    ui_->AnswerMessage(ui::ModalResult::Ok);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(TDBAlerte::TestDenumire("ALERTA NOUA"));
    EXPECT_EQ(Messages(), QStringList{"Denumirea nu poate contine caracte speciala sau spatii !"});
    EXPECT_FALSE(TDBAlerte::TestDenumire("alerte"));
    EXPECT_EQ(Messages(),
              QStringList{Shown("Denumirea invalida # Exista un obiect cu aceasta denumire [FIRMA1.alerte] !")});
    EXPECT_TRUE(TDBAlerte::TestDenumire("ALERTA_LIBERA"));
}

}  // namespace
}  // namespace qox::lists::test
