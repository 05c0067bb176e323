// The company log-on on the demo company: the server-side session calls in order, the session
// variables it writes, the server's package state afterwards, and the bringing up to date of a
// further connection.
#include "SessionFixture.h"
#include "framework/db/ConnectionList.h"
#include "framework/db/SqlPackageCalls.h"

namespace qox::session::test {
namespace {

class LogOnTest : public SessionFixture {
protected:
    QString Globals(db::TQormSQLConnection& c, const QString& member) {
        return c.ExecSQLScalar("SELECT " + db::SqlPkgFunction("PKG_GLOBALS." + member, "NULL"))
            .toString();
    }
};

TEST_F(LogOnTest, CompanyLogOnCallsTheServerInOrder) {
    TQoLogClass session(app.get());
    session.SetUserName("admin");
    session.SetUserID(1);
    StartTrace();
    ASSERT_TRUE(session.TryFirmaImplicita());
    // The order of the company log-on: availability, server date, session registration, the
    // schema switch (user, group, company, debug list, user name, grants, company names,
    // program version), the months (initial, current, its save, the work month with the month
    // configuration, maximum), then the sub-unit and the document sub-unit.
    const QStringList expected = {
        "PKG_USERFIRME_GET_FIRMA_BLOCAT", "PKG_MESAJE_GET_SYSDATE",
        "PKG_USERFIRME_SETUSERINFO",      "PKG_GLOBALS_SETUSERID",
        "PKG_USERFIRME_GETUSERGRUP",      "PKG_GLOBALS_SETCODFIRMA",
        "PKG_GLOBALS_CLEARDEBUGLISTE",    "PKG_GLOBALS_SETUSERNAME",
        "PKG_USERFIRME_SETGRANTS",        "PKG_GLOBALS_SETFIRMANAME",
        "PKG_GLOBALS_SETFIRMA_LONG_NAME", "PKG_GLOBALS_SET_EXE_VERSION",
        "PKG_SETLUNI_GETLUNAINITIALA",    "PKG_SETLUNI_GETLUNACURENTA",
        "PKG_SETLUNI_SETLUNACURENTA",     "PKG_GLOBALS_SETLUNALUCRU",
        "PKG_STOC_GENERARE_FACTURI_MAKE_CONFIG_LUNA", "PKG_SETLUNI_GETLUNAMAXIMA",
        "PKG_GLOBALS_SETSUBUNITATE",      "PKG_USERFIRME_SETUSERFIRME",
        "PKG_GLOBALS_SETSUBUNITATE_DOC"};
    EXPECT_EQ(Calls(), expected);

    EXPECT_EQ(Globals(*app, "GETUSERID"), "1");
    EXPECT_EQ(Globals(*app, "GETFIRMANAME"), "FIRMA1");
    EXPECT_EQ(Globals(*app, "GETANLUCRU"), "2024");
    EXPECT_EQ(Globals(*app, "GETLUNALUCRU"), "2");
    EXPECT_EQ(Globals(*app, "GETSUBUNITATE"), "1");
    EXPECT_EQ(Globals(*app, "GETSUBUNITATE_DOC"), "2");
    EXPECT_EQ(session.SkemaFirma(), "FIRMA1");
    EXPECT_EQ(session.FirmaLucru(), "FIRMA DEMO SRL");
    EXPECT_TRUE(LogOnFacut);
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 2}));
    EXPECT_EQ(LuniSesiune().LunaInitiala, (TAnLuna{2024, 1}));
    EXPECT_EQ(LuniSesiune().LunaMaxima, (TAnLuna{2024, 2}));
    EXPECT_EQ(AnLucru, 2024);
    EXPECT_EQ(LunaLucru, 2);
    EXPECT_EQ(GrupUtilizator, 1);
    EXPECT_EQ(SubunitateAleasa, 2);
    EXPECT_EQ(GestiuneMasterSubunitate, 0);  // no warehouse belongs to the company as a whole
    EXPECT_EQ(DenSetListe, "Set General");
    EXPECT_EQ(Scalar("SELECT codsubunit FROM qormadmin.subunitdef WHERE codutilizator = 1"), "1");
    EXPECT_EQ(Scalar("SELECT logat FROM qormadmin.utilizator WHERE codutilizator = 1"), "1");

    const db::TVariabileSesiune& vs = app->VS;
    EXPECT_EQ(vs.g_UserID, 1);
    EXPECT_EQ(vs.g_FirmaCurenta, 1);
    EXPECT_EQ(vs.g_DenFirmaPresc, "FIRMA1");
    EXPECT_EQ(vs.SysCodPostal, "001234");
    EXPECT_TRUE(vs.SysAdresa.endsWith(" CP.001234")) << vs.SysAdresa.toStdString();
    EXPECT_EQ(vs.SysTara, "RO");
    EXPECT_EQ(vs.SysJudet, "B");
    EXPECT_EQ(vs.SysCapitalSocial, "1.234,5");
    EXPECT_EQ(vs.SysAdmin, "POPESCU ION");
    EXPECT_TRUE(vs.Initializat);
    EXPECT_TRUE(vs.Reprez_Virgin);

    // Logging off tells the administration schema once.
    ui::TraceLog::Instance().Clear();
    session.UserLogOff();
    session.UserLogOff();
    EXPECT_EQ(Calls(), QStringList{"PKG_USERFIRME_LOGOFF"});
    EXPECT_FALSE(LogOnFacut);
    EXPECT_EQ(Scalar("SELECT logat FROM qormadmin.utilizator WHERE codutilizator = 1"), "0");
}

TEST_F(LogOnTest, DefaultMonthOfTheUserRowWithinTheCompanysMonths) {
    app->ExecSQL("INSERT INTO qormadmin.subunitdef VALUES (1, 1, 1, 2024, 1)");
    TQoLogClass session(app.get());
    session.SetUserID(1);
    ASSERT_TRUE(session.TryFirmaImplicita());
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 1}));
    EXPECT_EQ(Globals(*app, "GETLUNALUCRU"), "1");
}

TEST_F(LogOnTest, NoDefaultCompanyChoosesAmongTheOpenOnes) {
    Change("UPDATE ngest SET gmaster = 1 WHERE codgest = 2",
           "UPDATE ngest SET gmaster = NULL WHERE codgest = 2");
    TQoLogClass session(app.get());
    session.SetUserID(2);  // ana works in sub-unit 2 only
    QStringList offered;
    session.AlegeFirma.Alege = [&](const QStringList& firme, const QStringList&, int) {
        offered = firme;
        return 0;
    };
    ASSERT_TRUE(session.SelectFirmaLucru());
    EXPECT_EQ(offered, QStringList{"FIRMA DEMO SRL"});
    EXPECT_EQ(app->VS.g_Subunitate, 2);
    EXPECT_EQ(SubunitateAleasa, 2);
    EXPECT_EQ(GestiuneMasterSubunitate, 2);
    EXPECT_EQ(ListaSubunitatiDedicate, QStringList());  // no third connection in this run
}

TEST_F(LogOnTest, UserWithoutCompaniesIsRefused) {
    TQoLogClass session(app.get());
    session.SetUserID(4);
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(session.SelectFirmaLucru());
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Nu ai acces pe server la nici o firma de lucru");
    EXPECT_EQ(ui->Messages()[0].caption, "Sistem de securitate");
}

TEST_F(LogOnTest, LockedCompanyIsRefusedWithItsMessage) {
    Change("UPDATE qormadmin.firma SET blocat = 2", "UPDATE qormadmin.firma SET blocat = 0");
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaFirmaBlocata(1));
    EXPECT_EQ(ui->Messages().at(0).text, "Firma incompleta ! \n Nu poti lucra momentan !");
}

// A company schema reaches SEARCH_PATH and CALL texts: only an identifier is taken, and a
// refused one leaves the session where it was.
TEST_F(LogOnTest, CompanySchemaIsAnIdentifierOnly) {
    TQoLogClass session(app.get());
    session.SetSkemaFirma("firma1");
    for (const char* bad : {"firma1; DROP TABLE luni", "firma1\"", "firma1,public", "1firma"}) {
        EXPECT_THROW(session.SetSkemaFirma(bad), Error) << bad;
        EXPECT_EQ(session.SkemaFirma(), "firma1");
        EXPECT_EQ(app->Admin(), "firma1");
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM luni"), "2");
}

TEST_F(LogOnTest, AFurtherConnectionIsBroughtUpToDate) {
    TQoLogClass session(app.get());
    session.SetUserID(1);
    ASSERT_TRUE(session.TryFirmaImplicita());
    db::TConnectionInstance other;
    qox::test::TestDatabase::Get().SetConnectionParams(other);
    other.SetAdmin("firma1");
    other.Open();
    other.VS = app->VS;
    other.UserChanged = other.FirmaChanged = other.LunaChanged = true;
    StartTrace();
    session.AplicaSchimbariSesiune(other);
    EXPECT_FALSE(other.UserChanged || other.FirmaChanged || other.LunaChanged);
    EXPECT_EQ(Globals(other, "GETUSERID"), "1");
    EXPECT_EQ(Globals(other, "GETFIRMANAME"), "FIRMA1");
    EXPECT_EQ(Globals(other, "GETLUNALUCRU"), "2");
    EXPECT_EQ(Globals(other, "GETSUBUNITATE_DOC"), "2");
    EXPECT_FALSE(Calls().contains("PKG_GLOBALS_SETSUBUNITATE"));  // the sub-unit did not change
}

}  // namespace
}  // namespace qox::session::test
