// The main window's session routines, the journal confirmation window and the people around
// the session (logged users, mail servers, contacts, retail posts) on the demo company.
#include "SessionFixture.h"
#include "framework/session/JurnalOk.h"
#include "framework/session/KConst.h"
#include "framework/session/SesiuneMain.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/UseriLogati.h"
#include "platform/data/Field.h"

#include <QTimer>

namespace qox::session::test {
namespace {

struct FakeMain : TFereastraSesiune {
    int closed = 0;
    QString luna;
    int keepVisible = -1;
    std::vector<LunaItem> shown;
    int rows = 0;
    int answer = -1;
    IndicatorUseri indicator;
    int indicatorShown = 0;
    QStringList recente;
    bool pending = false;
    int idleChecks = 0;
    void CloseAllChildren() override { ++closed; }
    void AfiseazaIndicatorUseri(const IndicatorUseri& i) override {
        indicator = i;
        ++indicatorShown;
    }
    void SetMeniuRecente(const QStringList& actions) override { recente = actions; }
    bool InchiderePendinta() const override { return pending; }
    bool CheckIdle(int) override {
        ++idleChecks;
        return false;
    }
    bool busyClock = false;
    QStringList events;
    bool OperatieInCurs() const override { return busyClock; }
    void SalveazaRecente(const QString& section) override { events << "recente " + section; }
    void ActiuneSubunitate2(bool on) override { events << QString("sub2 %1").arg(on); }
    void AduInFata() override { events << "fata"; }
    void AfiseazaListe() override {
        events << QString("liste %1 %2").arg(ComutareListe).arg(FirmaChange);
    }
    void SetLuna(const QString& text) override { luna = text; }
    void SetKeepVisible(int ms) override { keepVisible = ms; }
    int AlegeLuna(const std::vector<LunaItem>& items, int, int randuri) override {
        shown = items;
        rows = randuri;
        return answer;
    }
};

class MainTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 1)");
        app->VS.g_FirmaCurenta = 1;
        app->VS.g_UserID = 1;
        app->VS.g_sUser = "admin";
        TLuniSesiune& luni = LuniSesiune();
        luni.LunaInitiala = {2024, 1};
        luni.LunaLucru = {2024, 2};
        AnLucru = 2024;
        LunaLucru = 2;
        k = std::make_unique<TKConst>(nullptr, app.get());
        SetGlobalKConst(k.get());
        SetDrepturiUserID(2);  // no right AccesLaLunaBlocata
    }
    void TearDown() override {
        SetGlobalKConst(nullptr);
        k.reset();
        SessionFixture::TearDown();
    }
    std::unique_ptr<TKConst> k;
    FakeMain main;
};

TEST_F(MainTest, MonthListRowsAndLooks) {
    LuniSesiune().LunaCurenta = {2024, 3};
    LuniSesiune().AnLunaBlocata = {2024, 4};
    auto items = ItemeLuni({2024, 3}, {2025, 2}, 0, QDate(2024, 12, 15));
    EXPECT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].text, "Martie 2024");
    EXPECT_EQ(items[0].glifa, LunaItem::Interzis);  // inside the lock
    EXPECT_EQ(items[2].glifa, LunaItem::Permis);    // May
    EXPECT_TRUE(items[2].bold);
    EXPECT_EQ(items[10].fundal, 0xFF0000u);         // after today
    items = ItemeLuni({2024, 1}, {2024, 3}, 2024 * 12 + 1, QDate(2024, 12, 15));
    EXPECT_EQ(items[0].glifa, LunaItem::Interzis);  // the company's locked month
    EXPECT_EQ(items[0].fundal, 0u);
    EXPECT_EQ(items[1].glifa, LunaItem::Surub);     // before the current month
}

TEST_F(MainTest, ChoosingTheWorkMonthReloadsTheConstants) {
    main.answer = 1;  // February 2024
    LuniSesiune().LunaLucru = {2024, 1};
    AnLucru = 2024;
    LunaLucru = 1;
    StartTrace();
    AlegeLunaLucru(main, false, true);
    // January is closed: the list starts at the current month and offers February only.
    ASSERT_EQ(main.shown.size(), 2u);
    EXPECT_EQ(main.rows, 3);
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 2}));
    EXPECT_EQ(main.luna, "Februarie 2024");
    EXPECT_EQ(main.closed, 1);
    EXPECT_EQ(main.keepVisible, 0);
    EXPECT_TRUE(main.Changed);
    EXPECT_FALSE(main.Busy);
    EXPECT_EQ(Scalar("SELECT QOX_RESULT FROM pkg_globals_getlunalucru(NULL)"), "2");
}

TEST_F(MainTest, ForcedMonthNeverShowsTheList) {
    ForceLuna = true;
    AlegeLunaLucru(main, true, true);
    EXPECT_TRUE(main.shown.empty());
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 2}));  // today, lowered to the maximum
    ForceLuna = false;
}

TEST_F(MainTest, SteppingTheMonthStopsAtTheBounds) {
    MutaLunaLucru(main, 1);  // February is the last month
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 2}));
    EXPECT_EQ(main.closed, 0);
    MutaLunaLucru(main, -1);
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 1}));
    MutaLunaLucru(main, -1);  // before the initial month
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 1}));
    // Stepping back from the locked month itself is refused.
    app->ExecSQL("SELECT pkg_globals_setanlunablocata(NULL, 2024, 2)");
    LuniSesiune().LunaLucru = {2024, 2};
    ui->AnswerMessage(ui::ModalResult::Ok);
    MutaLunaLucru(main, -1);
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 2}));
    app->ExecSQL("SELECT pkg_globals_setanlunablocata(NULL, 0, 0)");
}

TEST_F(MainTest, MonthsThatMayBeWorkedIn) {
    LuniSesiune().LunaCurenta = {2024, 2};
    LuniSesiune().AnLunaBlocata = {2024, 3};
    EXPECT_TRUE(LunaOperabila(2024 * 12 + 1));
    EXPECT_FALSE(LunaOperabila(2024 * 12 + 3));
    EXPECT_TRUE(LunaOperabila(2024 * 12 + 4));
    SetDrepturiUserID(1);
    FreeDrepturi();
    EXPECT_TRUE(LunaOperabila(2024 * 12 + 3));
}

TEST_F(MainTest, JournalWindowWaitsForTheOtherUser) {
    app->ExecSQL("INSERT INTO jurnrefac (userid, tip, anluna) VALUES (2, 0, 24290)");
    EXPECT_FALSE(FlagOkRefacereJurnal(0));
    TJurnalOkFrm window(0);
    EXPECT_FALSE(window.MsgTimerTimer());
    db::TQormDBSQLTable& users = window.BUsersClick();
    ASSERT_EQ(users.RecordCount(), 1);
    EXPECT_EQ(users.FieldByName("UserName").AsString(), "ana");
    EXPECT_TRUE(window.ForteazaDeblocare());  // nobody else logged on in the month
    EXPECT_TRUE(FlagOkRefacereJurnal(0));
    EXPECT_TRUE(VerificaRefacereJurnal(0));
    EXPECT_EQ(TJurnalOkFrm::Mesaj(),
              "REFACERE JURNAL IN CURS DE EXECUTIE.\n  Asteapta !\n sau apasa butonul abandon...\n "
              "JURNAL de inregistrari contabile");
}

TEST_F(MainTest, LoggedUsersAndTheMasterFlag) {
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = 1, compname = 'PC1', anlucru = "
                 "2024, lunalucru = 2, estemaster = 1 WHERE codutilizator = 1");
    StartTrace();
    auto useri = GetUseriLogati();
    EXPECT_EQ(useri->RecordCount(), 1);
    EXPECT_TRUE(EsteMaster);
    EXPECT_TRUE(TraceLines().contains("GetUseriLogati: IsMaster=True"));
    const IndicatorUseri indicator = AfiseazaUseriActivi(true, false);
    EXPECT_EQ(indicator.buton, "1");
    EXPECT_EQ(indicator.eticheta, "1_=_Utilizatori_activi:\nadmin__/_PC1_(Februarie_2024)_/_ADMINISTRATORI\n");
    app->VS.g_sUser = "altul";
    GetUseriLogati();
    EXPECT_FALSE(EsteMaster);
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = NULL, estemaster = NULL");
}

TEST_F(MainTest, MailServersOfTheUser) {
    IncarcaServereMail(*app);
    ASSERT_EQ(TabelaServereMail->RecordCount(), 2);
    TabelaServereMail->First();
    EXPECT_EQ(TabelaServereMail->FieldByName("IMPLICIT").AsInteger(), 1);
    ui->AnswerChoice(-1);
    EXPECT_EQ(AlegeServerMail(*app), 0);
    ui->AnswerChoice(1);
    EXPECT_EQ(AlegeServerMail(*app), 2);
}

TEST_F(MainTest, ContactsForMailing) {
    LoadInfoAgenda(0, 100, 1, 0, 0, 0);
    // The partner's address, its contact and contact person 1 once, with the lower implicit.
    ASSERT_EQ(ListaInfoAgenda.size(), 2u);
    EXPECT_EQ(ListaInfoAgenda[0].Nume, "Part: REPREZENTANT FISCAL SRL");
    EXPECT_EQ(ListaInfoAgenda[1].Nume, "Contact: POP ANA");
    EXPECT_EQ(ListaInfoAgenda[1].implicit, 2);
    EXPECT_EQ(ListaInfoAgenda[1].Telefon, "0740;111");
    EXPECT_EQ(EmailuriAgenda(), "fiscal@reprezentant.ro;ana.pop@reprezentant.ro;");
    LoadInfoAgenda(0, 0, 0, 0, 2, 0);
    ASSERT_EQ(ListaInfoAgenda.size(), 1u);
    EXPECT_EQ(ListaInfoAgenda[0].implicit, 2);
    EXPECT_EQ(ListaInfoAgenda[0].Nume, "Subunit: FIRMA DEMO SRL PUNCT CLUJ");
    ClearInfoAgenda();
    EXPECT_EQ(EmailuriAgenda(), "");
}

TEST_F(MainTest, RetailPostsOfTheUserElseOfTheCompany) {
    LuniSesiune().LunaLucru = {2024, 2};
    TConexiuniRetail admin(nullptr, app.get());
    ASSERT_EQ(admin.ListaConexiuni().size(), 1u);
    EXPECT_EQ(admin.ListaConexiuni()[0].nume, "QoxRETAIL_P01");
    app->VS.g_UserID = 2;
    TConexiuniRetail ana(nullptr, app.get());
    ASSERT_EQ(ana.ListaConexiuni().size(), 1u);
    EXPECT_EQ(ana.ListaConexiuni()[0].nume, "QoxRETAIL_P02");  // the company's post
    const QList<qint64> posts = {1, 2};
    TConexiuniRetail given(&posts, app.get());
    EXPECT_EQ(given.ListaConexiuni().size(), 2u);
}

TEST_F(MainTest, PersonWhoDrewUpADocument) {
    QStringList params;
    AdaugaParametriIntocmit(1, [&](const QString& n, const QString& v) { params << n + "=" + v; });
    EXPECT_EQ(params.at(0), "Intocmit nume =IONESCU");
    params.clear();
    AdaugaParametriIntocmit(99, [&](const QString& n, const QString& v) { params << n + "=" + v; });
    EXPECT_EQ(params, QStringList({"Intocmit nume =...nedefinit...", "Intocmit prenume=...nedefinit...",
                                   "Intocmit CNP=...nedefinit..."}));
}

// The active-users indicator follows a month step, and a click that finds the window busy;
// a refused step leaves it.
TEST_F(MainTest, IndicatorOfActiveUsersAfterMonthSteps) {
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = 1, compname = 'PC1', anlucru = "
                 "2024, lunalucru = 2 WHERE codutilizator = 1");
    MutaLunaLucru(main, 1);  // refused: February is the last month
    EXPECT_EQ(main.indicatorShown, 0);
    MutaLunaLucru(main, -1);
    EXPECT_EQ(main.indicatorShown, 1);
    EXPECT_EQ(main.indicator.buton, "1");
    main.Busy = true;
    MutaLunaLucru(main, 1);
    EXPECT_EQ(main.indicatorShown, 2);
    EXPECT_EQ(LuniSesiune().LunaLucru, (TAnLuna{2024, 1}));
    main.Busy = false;
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = NULL");
}

TEST_F(MainTest, RecentActionsMenuTakesTheFirstTenUsableEntries) {
    const QStringList recent{"aFact", "?", "", "aNir", "a5", "a6", "a7", "a8", "a9", "a10", "a11"};
    RefaMeniuRecente(main, recent);
    EXPECT_EQ(main.recente, QStringList({"aFact", "aNir", "a5", "a6", "a7", "a8", "a9", "a10"}));
}

TEST_F(MainTest, IdleHookHoldsTheKeepAliveTimer) {
    QTimer timer;
    timer.setInterval(60000);
    TKConst withTimer(&timer, app.get());
    SetGlobalKConst(&withTimer);
    timer.start();
    VerificaInactivitate(main);
    EXPECT_EQ(main.idleChecks, 1);
    EXPECT_TRUE(timer.isActive());
    main.pending = true;  // a shut-down already pending: no second check
    VerificaInactivitate(main);
    EXPECT_EQ(main.idleChecks, 1);
    timer.stop();
    VerificaInactivitate(main);  // a stopped timer stays stopped
    EXPECT_FALSE(timer.isActive());
    SetGlobalKConst(k.get());
}

// The title bar's company combo: the recent lists saved under the host and company, the company
// chosen again, the flags cleared and the window brought to the front; nothing while a long
// operation runs. The lists combo shows the lists window with its flags set meanwhile.
TEST_F(MainTest, CompanyAndListsCombos) {
    TQoLogClass session(app.get());
    session.SetUserID(1);
    ASSERT_TRUE(session.TryFirmaImplicita());
    main.Sesiune = &session;
    QStringList offered;
    session.AlegeFirma.Alege = [&](const QStringList& firme, const QStringList&, int curenta) {
        offered = firme;
        return curenta;
    };
    HostNameServer = "pgdemo";
    main.busyClock = true;
    ClickComboSesiune(main, 0);
    EXPECT_TRUE(main.events.isEmpty());
    EXPECT_TRUE(offered.isEmpty());
    main.busyClock = false;
    ClickComboSesiune(main, 0);
    EXPECT_FALSE(offered.isEmpty());
    ASSERT_GE(main.events.size(), 3);
    EXPECT_EQ(main.events.first(), "recente pgdemo_FIRMA1");
    EXPECT_TRUE(main.events.contains("sub2 1") || main.events.contains("sub2 0"));
    EXPECT_EQ(main.events.last(), "fata");
    EXPECT_EQ(main.indicatorShown, 1);
    EXPECT_FALSE(main.Busy);
    EXPECT_FALSE(main.FirmaChange);
    // Cancelled: the flags are cleared all the same.
    main.events.clear();
    session.AlegeFirma.Alege = [](const QStringList&, const QStringList&, int) { return -1; };
    ClickComboSesiune(main, 0);
    EXPECT_EQ(main.events, QStringList({"recente pgdemo_FIRMA1", "fata"}));
    EXPECT_FALSE(main.Busy);
    main.events.clear();
    ClickComboSesiune(main, 4);
    EXPECT_EQ(main.events, QStringList({"liste 1 1"}));
    EXPECT_FALSE(main.ComutareListe);
    EXPECT_FALSE(main.FirmaChange);
    main.Valid = false;
    ClickComboSesiune(main, 4);
    EXPECT_EQ(main.events.size(), 1);
    HostNameServer.clear();
}

// The polls run on their own connections: none there, no poll; a failing poll tells once and
// stops the poll timer.
TEST_F(MainTest, PollsForMessagesAndTasks) {
    app->VS.g_DenFirmaPresc = "firma1";
    app->ExecSQL("INSERT INTO qormadmin.mesaje (username, skemafirma, text) VALUES ('ana', "
                 "'FIRMA1', 'Salut'), ('ana', NULL, 'Pentru toti'), ('admin', NULL, 'Altul')");
    EXPECT_EQ(PreluareMesajeNoi("ana"), -1);  // no secondary connection
    auto second = Connect();
    ConexiuneSecundara = second.get();
    EXPECT_EQ(PreluareMesajeNoi("ANA"), 2);
    // The task package is not in this company: the poll reports it and stops its timer.
    auto third = Connect();
    ConexiuneTertiara = third.get();
    int stopped = 0;
    OpresteTimerPreluare = [&] { ++stopped; };
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(PreluareTaskuriNoi("ana"), 0);
    EXPECT_EQ(stopped, 1);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Probleme la preluare taskuri.\nPreluare suspendata temporar");
    OpresteTimerPreluare = nullptr;
    ConexiuneSecundara = nullptr;
    ConexiuneTertiara = nullptr;
    app->ExecSQL("DELETE FROM qormadmin.mesaje");
}

// A master user may not move into a locked month while another master works in it: the other
// is named and the work month is sent to the server as a non-master's.
TEST_F(MainTest, AnotherMasterInTheLockedMonthRefusesTheChange) {
    app->ExecSQL("SELECT pkg_globals_setanlunablocata(NULL, 2024, 3)");
    LuniSesiune().AnLunaBlocata = {2024, 3};
    LuniSesiune().LunaCurenta = {2024, 2};
    LuniSesiune().LunaLucru = {2024, 2};
    EsteMaster = false;
    EXPECT_FALSE(VerificaLunaMaster(main));  // not a master: refused without a word
    EXPECT_TRUE(ui->Messages().empty());
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = 1, compname = 'PC1', anlucru = "
                 "2024, lunalucru = 2, estemaster = 1 WHERE codutilizator IN (1, 2)");
    app->VS.g_sUser = "admin";
    EsteMaster = true;
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaLunaMaster(main));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Exista deja un MASTER activ:\nana(PC1)");
    EXPECT_EQ(ui->Messages()[0].caption, "Atentie");
    // After the locked month every master may work.
    LuniSesiune().LunaLucru = {2024, 4};
    EXPECT_TRUE(VerificaLunaMaster(main));
    app->ExecSQL("UPDATE qormadmin.utilizator SET firmaactiva = NULL, estemaster = NULL");
    app->ExecSQL("SELECT pkg_globals_setanlunablocata(NULL, 0, 0)");
    EsteMaster = false;
}

}  // namespace
}  // namespace qox::session::test
