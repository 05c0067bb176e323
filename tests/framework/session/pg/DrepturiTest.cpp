// Rights per function on the demo users: levels as bit sets, the refusal message and trace,
// and the fail-closed rule for work that runs without a user.
#include "SessionFixture.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/SessionLink.h"

namespace qox::session::test {
namespace {

class DrepturiTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        StartTrace();
    }
    void LogOnAs(qint64 user) { SetDrepturiUserID(user); }
};

TEST_F(DrepturiTest, LevelsPassAndFailByBits) {
    LogOnAs(2);  // ana: ARTICOLE at level 5
    for (int level : {1, 4, 5}) EXPECT_TRUE(AreDreptAcces("ARTICOLE", "@", level)) << level;
    for (int level : {2, 8, 16}) EXPECT_FALSE(AreDreptAcces("ARTICOLE", "@", level)) << level;
    EXPECT_TRUE(AreDreptAcces("ARTICOLE", "@", 0));
    EXPECT_EQ(GetDreptFunctie("  ARTICOLE ", false, "@"), 5);
    EXPECT_EQ(GetDenFunctie("ARTICOLE"), "Nomenclator articole");
}

TEST_F(DrepturiTest, RefusalWritesDeniedWithTheFunctionsName) {
    LogOnAs(2);
    ui::TraceLog::Instance().Clear();
    EXPECT_FALSE(AreDreptAcces("ARTICOLE", "NOM", 2));
    EXPECT_TRUE(TraceLines().contains("Denied:Nomenclator articole (NOM)"));
    EXPECT_TRUE(ui->Messages().empty());
    // An unknown code has level 0 and is named by its code.
    EXPECT_TRUE(AreDreptAcces("NECUNOSCUT", "@", 0));
    EXPECT_FALSE(AreDreptAcces("NECUNOSCUT", "@", 1));
    EXPECT_TRUE(TraceLines().contains("Denied:NECUNOSCUT (@)"));
}

TEST_F(DrepturiTest, AccesRefuzatShowsTheMessageOnce) {
    LogOnAs(2);
    EXPECT_FALSE(AccesRefuzat("", "NOM"));
    EXPECT_FALSE(AccesRefuzat("ARHIHADOC", "DOC"));
    EXPECT_TRUE(ui->Messages().empty());
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(AccesRefuzat("PERSGDPR", "DWH"));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "ACCES INTERZIS !\n________________________\nNu ai dreptul la aceasta optiune.");
    EXPECT_EQ(ui->Messages()[0].caption, "Sistem de securitate");
    EXPECT_EQ(ui->Messages()[0].kind, ui::DialogKind::Information);
    EXPECT_TRUE(TraceLines().contains("Denied:Date personale GDPR (" + ModulDWH + ")"));
}

TEST_F(DrepturiTest, UserZeroGrantsEverythingOnlyInAnInteractiveRun) {
    ModInteractiv = true;
    EXPECT_EQ(GetDreptFunctie("ORICE", false, "@"), AccesTotal);
    EXPECT_FALSE(AccesRefuzat("ORICE", "@"));
    EXPECT_FALSE(DrepturiIncarcate());
    // A server job whose user was never set: refused, nothing loaded.
    ModInteractiv = false;
    EXPECT_EQ(GetDreptFunctie("ARTICOLE", false, "@"), 0);
    EXPECT_FALSE(AreDreptAcces("ARTICOLE", "@", 1));
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(AccesRefuzat("ARTICOLE", "@"));
    EXPECT_FALSE(DrepturiIncarcate());
}

TEST_F(DrepturiTest, TableIsLoadedOnceAndAgainAfterFree) {
    LogOnAs(1);
    EXPECT_EQ(GetDreptFunctie("ARTICOLE", false, "@"), AccesTotal);
    EXPECT_TRUE(DrepturiIncarcate());
    // Grants changed by the administrator reach the session at the next load only.
    Change("UPDATE qormadmin.grupfunctie SET acces = 1 WHERE codgrupuser = 1 AND codfunctie = 1",
           "UPDATE qormadmin.grupfunctie SET acces = 2147483647 WHERE codgrupuser = 1 AND "
           "codfunctie = 1");
    EXPECT_EQ(GetDreptFunctie("ARTICOLE", false, "@"), AccesTotal);
    FreeDrepturi();
    EXPECT_EQ(GetDreptFunctie("ARTICOLE", false, "@"), 1);
    EXPECT_EQ(DrepturiTabela().size(), 4u);
    EXPECT_EQ(DrepturiTabela()[0].Prot.isEmpty(), false);
}

TEST_F(DrepturiTest, CaptionsShowTheModuleAndTheOption) {
    LogOnAs(2);
    QString module, option;
    SetDrepturiCaptions({[&](const QString& m) { module = m; }, [] { return QString("Principal"); },
                         [&] { return option; }, [&](const QString& o) { option = o; }});
    EXPECT_TRUE(AreDreptAcces("ARTICOLE", "NOM", 1));
    EXPECT_EQ(module, "NOM");
    EXPECT_EQ(option, "Optiune Articole");
    EXPECT_FALSE(AccesRefuzat("ARTICOLE", "?"));
    EXPECT_EQ(module, "Principal");
    SetDrepturiCaptions({});
}

// A data view of the demo company asks the rights of the session's user: the session object
// installs its readers when it is made and when its user is set.
TEST_F(DrepturiTest, DataViewsAskTheSessionsRights) {
    db::SetSessionLink({});
    TQoLogClass session(app.get());
    struct Case {
        qint64 user;
        QString function;
        bool opens;
        db::TQormDBEditMode mode;
        bool filtruVid;
    };
    const Case cases[] = {
        {1, "ARTICOLE", true, db::AllEditOperations, true},        // admin: every bit
        {2, "ARTICOLE", true, db::eoAdd | db::eoAddChild, false},  // ana: 1 + 4
        {2, "BLIND", true, db::eoView, false},                     // ana: 1 + 2
        {2, "PERSGDPR", false, db::AllEditOperations, false},      // ana: granted 0
        {2, "NECUNOSCUT", false, db::AllEditOperations, false},    // not in her table
    };
    for (const Case& c : cases) {
        session.SetUserID(c.user);
        FreeDrepturi();
        const size_t shown = ui->Messages().size();
        ui::TraceLog::Instance().Clear();
        if (!c.opens) ui->AnswerMessage(ui::ModalResult::Ok);
        db::TQormDBDataViewInfo view;
        view.SetCaption("Articole");
        view.PermissionName = c.function;
        view.EditMode = db::AllEditOperations;
        QString suppliment = "x";
        EXPECT_EQ(view.InitDrepturi(suppliment), c.opens) << c.user << qPrintable(c.function);
        EXPECT_EQ(view.EditMode, c.mode) << c.user << qPrintable(c.function);
        EXPECT_EQ(view.FiltruVid, c.filtruVid) << c.user << qPrintable(c.function);
        EXPECT_EQ(db::CurrentUserId(), c.user);
        if (c.opens) {
            EXPECT_EQ(ui->Messages().size(), shown);
            continue;
        }
        ASSERT_EQ(ui->Messages().size(), shown + 1) << qPrintable(c.function);
        EXPECT_EQ(ui->Messages().back().caption, "Sistem de securitate");
        const QString name = c.function == "PERSGDPR" ? "Date personale GDPR" : c.function;
        EXPECT_TRUE(TraceLines().contains("Denied:" + name + " (Articole)"))
            << qPrintable(c.function);
    }
}

TEST_F(DrepturiTest, DataViewsOfAJobWithoutUserAreRefused) {
    TQoLogClass session(app.get());
    ModInteractiv = false;
    ui->AnswerMessage(ui::ModalResult::Ok);
    db::TQormDBDataViewInfo view;
    view.PermissionName = "ARTICOLE";
    view.EditMode = db::AllEditOperations;
    QString suppliment;
    EXPECT_FALSE(view.InitDrepturi(suppliment));
    EXPECT_FALSE(DrepturiIncarcate());
}

}  // namespace
}  // namespace qox::session::test
