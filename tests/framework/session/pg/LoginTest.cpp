// The log-on of a user of the demo company through the login window's logic: the offered
// users, the checks before connecting (reserved users, password expiry, wrong passwords),
// the unattended log-on with the company and the rights, and the password windows.
#include "SessionFixture.h"
#include "framework/session/Login.h"
#include "framework/session/Parole.h"
#include "framework/session/Utilitare.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

namespace qox::session::test {
namespace {

const char* AnaPassword = "Ana-Pass-2024";

class LoginTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        const auto& db = qox::test::TestDatabase::Get();
        db.ExecSuper(std::string("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                 "'ana') THEN CREATE ROLE ana LOGIN; END IF; END $$; "
                                 "ALTER ROLE ana PASSWORD '") +
                     AnaPassword + "'; GRANT \"RODODURAVA\" TO ana;");
        rtl::SetProgramFolder(home.path());
        Write("DBParams.ini", "[DBUSER]\nKeyMaterial=k\nDefaultPassword=" +
                                  db.password.toUtf8() + "\n");
        Write("SkipRegional.dat", "");
        session = std::make_unique<TQoLogClass>(app.get());
    }
    void TearDown() override {
        session.reset();
        rtl::SetProgramFolder({});
        app->Close();
        qox::test::TestDatabase::Get().SetConnectionParams(*app);
        app->SetAdmin("firma1");
        app->Open();
        SessionFixture::TearDown();
    }
    void Write(const QString& name, const QByteArray& content) {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir home;
    std::unique_ptr<TQoLogClass> session;
};

TEST_F(LoginTest, OfferedUsersFollowDefaultsIni) {
    TFrmLogin login(session.get());
    Write("Defaults.Ini", "[LogOn]\nAllUsers=ab, Cd,ef\nUser=CD\n");
    TFrmLogin::Oferta o = login.OfertaUtilizatori({});
    EXPECT_EQ(o.users, QStringList({"ab", "Cd", "ef"}));
    EXPECT_EQ(o.proposed, "Cd");
    EXPECT_FALSE(o.lockUser);
    Write("Defaults.Ini", "[LogOn]\nAllUsers=ab, Cd,ef\nUser=gh\nLockU= 1 \n");
    o = login.OfertaUtilizatori({});
    EXPECT_EQ(o.users, QStringList({"ab", "Cd", "ef", "gh"}));
    EXPECT_TRUE(o.lockUser);
    EXPECT_EQ(login.GetUserList(), QStringList({"admin", "ana", "qoxsrv"}));  // ion is inactive
}

TEST_F(LoginTest, UnattendedLogOnOpensTheDefaultCompanyAndLoadsTheRights) {
    ui->AnswerMessage(ui::ModalResult::Ok);  // the password expires in 5 days
    ASSERT_TRUE(session->UserLogOn(false, AnaPassword, "ANA"));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Parola expira in 5 zile\nSchimbati parola!");
    EXPECT_EQ(session->UserName(), "ana");
    EXPECT_EQ(session->UserID(), 2);
    EXPECT_EQ(session->SkemaFirma(), "FIRMA1");
    EXPECT_EQ(app->VS.g_Subunitate, 2);
    EXPECT_EQ(app->Param("User_Name"), "ana");
    EXPECT_TRUE(DrepturiIncarcate());
    EXPECT_EQ(GetDreptFunctie("ARTICOLE", false, "@"), 5);
    EXPECT_EQ(UltimulUser, "ana");
    rtl::IniFile ini(home.filePath("Defaults.Ini"));
    EXPECT_EQ(ini.ReadString("LogOn", "User"), "ana");
}

// The typed password and the application user's password reach the connections only: no
// trace line, SQL included, holds either.
TEST_F(LoginTest, PasswordsNeverReachTheTrace) {
    StartTrace();
    ui->AnswerMessage(ui::ModalResult::Ok);
    ASSERT_TRUE(session->UserLogOn(false, AnaPassword, "ana"));
    const QString appPassword = qox::test::TestDatabase::Get().password;
    const QStringList lines = TraceLines();
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(AnaPassword)) << qPrintable(line);
        EXPECT_FALSE(!appPassword.isEmpty() && line.contains(appPassword)) << qPrintable(line);
    }
}

TEST_F(LoginTest, ChecksRefuseBeforeConnecting) {
    struct Case {
        QString user, password, message;
    };
    const Case cases[] = {
        {"", "x", "Nu ai introdus nume utilizator !"},
        {"an a", "x", "Nume utilizator invalid!"},
        {"ana", "", "Nu ai introdus parola !"},
        {"ion", "x", "Nume user sau parola eronata !"},  // not among the active users
    };
    for (const Case& c : cases) {
        TFrmLogin login(session.get());
        login.GetUserList();
        ui->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_FALSE(login.CloseQuery(ui::ModalResult::Ok, c.user, c.password)) << c.user.toStdString();
        EXPECT_TRUE(login.BlocClose);
        EXPECT_EQ(ui->Messages().back().text, c.message);
    }
}

TEST_F(LoginTest, ServerReservedUsersAndExpiredPasswords) {
    Change("UPDATE qormadmin.utilizator SET data_parola = current_date - 31 WHERE codutilizator = 2",
           "UPDATE qormadmin.utilizator SET data_parola = current_date - 25 WHERE codutilizator = 2");
    TFrmLogin login(session.get());
    login.GetUserList();
    ui->AnswerMessage(ui::ModalResult::Ok);
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(login.CloseQuery(ui::ModalResult::Ok, "qoxsrv", "x"));
    EXPECT_EQ(ui->Messages()[0].text,
              "USER \"qoxsrv\": e folosit deja in DocImpServer si RestServer!\nLogarea nu este "
              "permisa...");
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(login.CloseQuery(ui::ModalResult::Ok, "ana", AnaPassword));
    EXPECT_EQ(ui->Messages().back().text,
              "Parola userului curent a expirat.\nContactati administratorul pentru schimbarea "
              "parolei!");
}

TEST_F(LoginTest, ServerReservedUserWithTheMarkerFile) {
    Write("ZEDuz.dat", "");
    TFrmLogin login(session.get());
    login.GetUserList();
    const TFrmLogin::Verificare v = login.VerificaUser("qoxsrv");
    EXPECT_FALSE(v.inactiv);
    EXPECT_TRUE(ui->Messages().empty());
    QFile::remove(home.filePath("ZEDuz.dat"));
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(login.VerificaUser("qoxsrv").inactiv);
    EXPECT_EQ(ui->Messages().size(), 1u);
}

TEST_F(LoginTest, WrongPasswordLeavesTheApplicationUserConfigured) {
    TFrmLogin login(session.get());
    login.GetUserList();
    ui->AnswerMessage(ui::ModalResult::Ok);  // expiry warning
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(login.CloseQuery(ui::ModalResult::Ok, "ana", "gresita"));
    EXPECT_EQ(ui->Messages().back().text, "Nume user sau parola eronata !");
    EXPECT_EQ(app->Param("User_Name"), "RODODURAVA");
}

TEST_F(LoginTest, LockScreenClosesOnlyOnTheSessionsPassword) {
    db::TQormSQLConnection second;
    second.SetParam("Password", AnaPassword);
    ConexiuneSecundara = &second;
    std::vector<bool> closes;
    LoginWindow = [&](TFrmLogin& window) {
        EXPECT_TRUE(window.OnlySecure);
        EXPECT_FALSE(window.AsteaptaAprobare);
        closes.push_back(window.CloseQuery(ui::ModalResult::Ok, "", "gresita"));
        EXPECT_TRUE(window.BlocClose);
        closes.push_back(window.CloseQuery(ui::ModalResult::Cancel, "", AnaPassword));
        closes.push_back(window.CloseQuery(ui::ModalResult::Ok, "", AnaPassword));
        EXPECT_FALSE(window.BlocClose);
        return ui::ModalResult::Ok;
    };
    ShowLockLogin(session.get());
    EXPECT_EQ(closes, (std::vector<bool>{false, false, true}));
    LoginWindow = nullptr;
    ConexiuneSecundara = nullptr;
}

TEST(PasswordPolicy, ComplexityLengthAndFirstCharacter) {
    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    ui::SetUserInterface(ui);
    TFrmPasswConfirm p(nullptr, false, 0);
    p.TryPas = 0;  // no lenience
    struct Case {
        const char* password;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {"Abcdefg1", "Parola nu respecta criteriile de complexitate"},
        {"AbCd12#$", ""},
        {"#bCd12A$", "Primul caracter trebuie sa fie o litera"},
        {"AbCd12#$AbCd12#$AbCd12#$AbCd12#", "Maxim 30 caractere"},
        {"AbCd12#$ă", "Parola contine caractere invalide"},
    };
    for (const Case& c : cases) {
        if (*c.message) ui->AnswerMessage(ui::ModalResult::Ok);
        const QString text = QString::fromUtf8(c.password);
        EXPECT_EQ(p.Ok(text, text), *c.message == 0) << c.password;
        if (*c.message) EXPECT_EQ(ui->Messages().back().text, QString::fromUtf8(c.message));
    }
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(p.Ok("AbCd12#$", "AbCd12#%"));
    EXPECT_EQ(ui->Messages().back().text, "Reintrodu parola");
    ui::SetUserInterface(nullptr);
}

TEST(PasswordPolicy, LenienceAcceptsAWeakPasswordAtTheThirdInsistence) {
    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    ui::SetUserInterface(ui);
    TFrmPasswConfirm p(nullptr, false, 0);  // defaults: three tries
    for (int i = 0; i < 3; ++i) ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(p.Ok("slaba123", "slaba123"));
    EXPECT_FALSE(p.Ok("slaba123", "slaba123"));
    EXPECT_TRUE(p.Ok("slaba123", "slaba123"));
    EXPECT_EQ(ui->Messages().size(), 3u);
    p.ParolaSchimbata();
    EXPECT_EQ(p.TryCnt, p.TryIni);
    p.ZileMax = 90;
    EXPECT_EQ(p.GetZileMax(-5), 90);
    EXPECT_EQ(p.GetZileMax(120), 90);
    EXPECT_EQ(p.GetZileMax(30), 30);
    p.ZileMax = 0;
    EXPECT_EQ(p.GetZileMax(30), 30);
    ui::SetUserInterface(nullptr);
}

TEST_F(LoginTest, PolicyReadFromTheAdministrationSchema) {
    Change("INSERT INTO qormadmin.passcfg VALUES (1, 3), (1, 1), (5, 10), (6, 0), (7, 60)",
           "DELETE FROM qormadmin.passcfg");
    TFrmPasswConfirm p(app.get(), false, 0);
    EXPECT_EQ(p.n_UC, 3);
    EXPECT_EQ(p.n_lc, 2);
    EXPECT_EQ(p.n_min, 10);
    EXPECT_EQ(p.TryPas, 0);
    EXPECT_EQ(p.ZileMax, 60);
    EXPECT_TRUE(p.Explicatie().contains("intre 10 si 30"));
    EXPECT_TRUE(p.Explicatie().contains("3 litere mari, 2 litere mici"));
}

TEST(RandomPassword, FifteenCharactersWithTwoOfEachClass) {
    for (int i = 0; i < 200; ++i) {
        const QString p = GenerateRandomPassword();
        ASSERT_EQ(p.size(), 15) << p.toStdString();
        int d = 0, l = 0, u = 0, s = 0;
        for (QChar c : p) {
            if (c.isDigit()) ++d;
            else if (c >= 'a' && c <= 'z') ++l;
            else if (c >= 'A' && c <= 'Z') ++u;
            else if (CaractereSpeciale.contains(c)) ++s;
            else FAIL() << p.toStdString();
        }
        EXPECT_GE(std::min({d, l, u, s}), 2) << p.toStdString();
        EXPECT_FALSE(CaractereSpeciale.contains(p[0]));
    }
}

TEST(PersonPassword, FingerprintUniquenessAndTheThreeAnswers) {
    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    ui::SetUserInterface(ui);
    data::MemTable pers;
    pers.GetFieldDefs().push_back({"CodPers", data::FieldType::LargeInt});
    pers.GetFieldDefs().push_back({"Accmas", data::FieldType::String, 40});
    pers.CreateDataSet();
    pers.AppendRecord({7, MD5Text("secret7")});
    TFrmPassword p;
    p.SetPassword(true, "9");
    p.checkUniqueness = true;
    p.dsPers = &pers;
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(p.Ok("", ""));
    EXPECT_EQ(ui->Messages().back().text, "Introduceti parola");
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(p.Ok("secret", "altceva"));
    EXPECT_EQ(ui->Messages().back().text, "Reconfirmati parola");
    ui->AnswerMessage(ui::ModalResult::Ok);
    pers.AppendRecord({9, MD5Text("dubla9")});
    pers.AppendRecord({8, MD5Text("dubla8")});
    EXPECT_FALSE(p.Ok("dubla", "dubla"));  // persons 8 and 9 both use it
    EXPECT_TRUE(p.Ok("noua", "noua"));
    EXPECT_EQ(p.GetPasswword(), MD5Text("noua9"));
    p.Cancel();
    EXPECT_EQ(p.GetPasswword(), "?");
    p.Sterge();
    EXPECT_EQ(p.GetPasswword(), "");
    ui::SetUserInterface(nullptr);
}

}  // namespace
}  // namespace qox::session::test
