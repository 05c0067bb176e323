#include "framework/session/Login.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/Drepturi.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/Parole.h"
#include "framework/session/ServerCall.h"
#include "framework/session/TabeleComune.h"
#include "framework/session/UseriLogati.h"
#include "platform/data/Field.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QDate>

namespace qox::session {

namespace {

const QString AppDBUser = QStringLiteral("RODODURAVA");

int Mesaj(const QString& text, ui::DialogKind kind,
          ui::DialogButtons buttons = ui::DialogButton::Ok,
          ui::DialogButton implicit = ui::DialogButton::Ok) {
    return ui::MultiLangMsgDlg(text, {}, kind, ui::TextAlignment::Center, buttons, implicit);
}

rtl::IniFile Defaults() { return rtl::IniFile(rtl::ProgramFilePath(QStringLiteral("Defaults.Ini"))); }

// The session's connection connected as a database user for one step, without the company's
// session set-up, and disconnected when the step ends.
class ConectatCa {
public:
    ConectatCa(db::TQormSQLConnection& c, const QString& user, const QString& password) : c_(c) {
        c.Close();
        c.SetParam(QStringLiteral("User_Name"), user);
        c.SetParam(QStringLiteral("Password"), password);
        const QString admin = c.Admin();
        c.SetAdmin({});
        c.Open();
        c.SetAdmin(admin);
    }
    ~ConectatCa() { c_.Close(); }

private:
    db::TQormSQLConnection& c_;
};

}  // namespace

TFrmLogin::TFrmLogin(TQoLogClass* logOn)
    : LogOnObj(logOn), UseNume(MarkerFileExists(QStringLiteral("LoginWithNames.dat"), false)) {}

QStringList TFrmLogin::GetUserList() {
    db::TQormSQLConnection& c = OnlySecure ? ConnectionOrApp(nullptr) : LogOnObj->Connection();
    db::TQormDBSQLTable q(&c);
    q.SetSQL(QStringLiteral("SELECT USERNAME, NUME, CODUTILIZATOR FROM QORMADMIN.UTILIZATOR "
                            "WHERE COALESCE(INACTIV, 0) = 0 ORDER BY USERNAME"));
    q.Open();
    NamesTbl.clear();
    QStringList list;
    for (q.First(); !q.Eof(); q.Next()) {
        NamesTbl.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsLargeInt()});
        list.append(UseNume ? NamesTbl.back().Nume : NamesTbl.back().Username);
    }
    list.sort();
    return list;
}

TFrmLogin::Oferta TFrmLogin::OfertaUtilizatori(const QStringList& userList) const {
    const rtl::IniFile ini = Defaults();
    Oferta o;
    o.lockUser = ini.ReadString(QStringLiteral("LogOn"), QStringLiteral("LockU")).trimmed() ==
                 QLatin1String("1");
    o.proposed = AutoUser.isEmpty() ? ini.ReadString(QStringLiteral("LogOn"), QStringLiteral("User"))
                                    : AutoUser;
    QString all = ini.ReadString(QStringLiteral("LogOn"), QStringLiteral("AllUsers"));
    if (MarkerFileExists(QStringLiteral("ZEDuz.dat"), false)) {
        o.users = userList;
    } else if (!all.isEmpty()) {
        all.remove(QLatin1Char(' '));
        for (const QString& name : all.split(QLatin1Char(','), Qt::SkipEmptyParts))
            o.users.append(name);
        bool present = false;
        for (const QString& name : o.users)
            if (name.compare(o.proposed, Qt::CaseInsensitive) == 0) {
                o.proposed = name;  // the offered spelling is selected
                present = true;
            }
        if (!present && !o.proposed.isEmpty()) o.users.append(o.proposed);
    } else if (!o.proposed.isEmpty()) {
        o.users.append(o.proposed);
    }
    return o;
}

TFrmLogin::Verificare TFrmLogin::VerificaUser(const QString& user) {
    Verificare v;
    db::TQormSQLConnection& c = LogOnObj->Connection();
    if (user.compare(c.VS.g_sUser, Qt::CaseInsensitive) == 0) return v;
    const ConectatCa conectat(c, AppDBUser, GetDBUserPassword({}, AppDBUser));
    qint64 cod = 0;
    for (const TUtilizatorActiv& u : NamesTbl)
        if (u.Username == user) cod = u.Cod;
    db::TQormDBSQLTable q(&c);
    q.SetSQL(QStringLiteral("SELECT CodUtilizator, Inactiv, MID, COALESCE(zile_valab_pass, 0) "
                            "ZileValabilitateParola, DATA_PAROLA DataParola, "
                            "COALESCE(FORCENEWPASS, 0) ForteazaParolaNoua FROM "
                            "QORMADMIN.utilizator WHERE CodUtilizator = %1")
                 .arg(cod));
    q.Open();
    if (q.RecordCount() == 1) {
        const int mid = q.FieldByName(QStringLiteral("MID")).AsInteger();
        if (mid >= 10 && mid <= 12 && !MarkerFileExists(QStringLiteral("ZEDuz.dat"), false)) {
            v.inactiv = true;
            Mesaj("USER \"" + user +
                      "\": e folosit deja in DocImpServer si RestServer!#Logarea nu este permisa...",
                  ui::DialogKind::Error);
        } else {
            v.inactiv = q.FieldByName(QStringLiteral("Inactiv")).AsInteger() == 1;
        }
        const int valab = q.FieldByName(QStringLiteral("ZileValabilitateParola")).AsInteger();
        const data::Field& data = q.FieldByName(QStringLiteral("DataParola"));
        if (valab < 1)
            v.zile = 9999;
        else if (!data.IsNull())
            v.zile = valab - int(data.AsDateTime().date().daysTo(QDate::currentDate()));
        else
            v.zile = -1;
        v.parolaNoua = q.FieldByName(QStringLiteral("ForteazaParolaNoua")).AsInteger() != 0;
    }
    db::TQormDBSQLTable sesiuni(&c);
    sesiuni.SetSQL(QStringLiteral(
        "SELECT F.DENFIRMA, A.USENAME, A.CLIENT_HOSTNAME FROM pg_stat_activity A JOIN "
        "QORMADMIN.UTILIZATOR U ON UPPER(U.USERNAME) = UPPER(A.USENAME) JOIN QORMADMIN.FIRMA F ON "
        "F.CODFIRMA = U.FIRMAACTIVA WHERE UPPER(A.USENAME) = UPPER(:U)"));
    sesiuni.ParamByName(QStringLiteral("U")).SetAsString(user);
    sesiuni.Open();
    if (!sesiuni.IsEmpty()) {
        v.altaSesiune = true;
        v.firmaAltaSesiune = sesiuni.Fields(0).AsString();
    }
    return v;
}

void TFrmLogin::SchimbaParola(const QString& user, const QString& password) {
    Mesaj(QStringLiteral("Parola a fost setata de catre administratorul aplicatiei! # Pentru a "
                         "intra in program trebuie schimbata"),
          ui::DialogKind::Error);
    db::TQormSQLConnection& c = LogOnObj->Connection();
    const ConectatCa conectat(c, user, password);
    TFrmPasswConfirm confirm(&c, true, 0);
    if (!PasswConfirmWindow || PasswConfirmWindow(confirm) != ui::ModalResult::Ok) return;
    TServerCall call(&c, QStringLiteral("QORMADMIN.PKG_USERFIRME.SCHIMBAPAROLA"),
                     TServerCall::Procedure);
    call.Text(0, user).Text(1, confirm.GetPasswword()).Exec();
    CommitIfOpen(c);
    Mesaj(QStringLiteral("Parola a fost schimbata cu succes ! # va rugam sa va reautentificati"),
          ui::DialogKind::Information);
}

bool TFrmLogin::VerificariInainteDeConectare(const QString& user, const QString& password) {
    if (user.isEmpty()) return Mesaj(QStringLiteral("Nu ai introdus nume utilizator !"), ui::DialogKind::Error), false;
    if (user.contains(QLatin1Char(' ')))
        return Mesaj(QStringLiteral("Nume utilizator invalid!"), ui::DialogKind::Error), false;
    if (password.isEmpty()) return Mesaj(QStringLiteral("Nu ai introdus parola !"), ui::DialogKind::Error), false;
    LogOnObj->SetStatusLabel(QStringLiteral("Check already running..."));
    const Verificare v = VerificaUser(user);
    if (v.altaSesiune) SesiuneSecundara = true;
    if (v.inactiv) return Mesaj(QStringLiteral("User inactiv"), ui::DialogKind::Error), false;
    if (v.altaSesiune &&
        Mesaj(QStringLiteral("User-ul %1 este deja conectat la Qorvalis !##( Firma  de lucru : %2 "
                             ")## Fortezi reconectarea ? #")
                  .arg(user, v.firmaAltaSesiune),
              ui::DialogKind::Information, ui::DialogButton::Yes | ui::DialogButton::No,
              ui::DialogButton::Yes) != ui::ModalResult::Yes)
        return false;
    if (v.zile > 0 && v.zile < 8)
        Mesaj(QStringLiteral("Parola expira in %1 zile#Schimbati parola!").arg(v.zile),
              ui::DialogKind::Warning);
    if (v.zile <= 0) {
        Mesaj(QStringLiteral("Parola userului curent a expirat.#Contactati administratorul "
                             "pentru schimbarea parolei!"),
              ui::DialogKind::Error);
        return false;
    }
    if (v.parolaNoua) {
        SchimbaParola(user, password);
        return false;
    }
    return LogOnObj->ConnectUser(user, password, NamesTbl, false);
}

void ShowLockLogin(TQoLogClass* logOn) {
    TFrmLogin window(logOn);
    window.AsteaptaAprobare = false;
    window.OnlySecure = true;
    if (LoginWindow) LoginWindow(window);
}

bool TFrmLogin::CloseQuery(int modalResult, const QString& userText, const QString& password) {
    BlocClose = false;
    if (OnlySecure) {
        db::TQormSQLConnection* second = ConexiuneSecundara.load();
        const bool ok = modalResult == ui::ModalResult::Ok && second &&
                        password == second->Param(QStringLiteral("Password"));
        BlocClose = !ok;
        return ok;
    }
    if (AsteaptaAprobare) return true;
    if (modalResult != ui::ModalResult::Ok) {
        LogOnObj->UserLogOff();
        return true;
    }
    QString user = userText;
    if (UseNume)
        for (const TUtilizatorActiv& u : NamesTbl)
            if (u.Nume == user) user = u.Username;
    user = db::IsPostgreSQL ? user.toLower() : user.toUpper();
    UltimulUser = user;
    UltimaParola = password;
    if (VerificariInainteDeConectare(user, password)) {
        rtl::IniFile ini = Defaults();
        ini.WriteString(QStringLiteral("LogOn"), QStringLiteral("User"), LogOnObj->UserName());
        ini.UpdateFile();
        return true;
    }
    BlocClose = true;
    return false;
}

bool TQoLogClass::UserLogOn(bool asteapta, const QString& p, const QString& u) {
    if (!VerificaSetariRegionale()) return false;
    bool result = false;
    {
        TFrmLogin login(this);
        login.AsteaptaAprobare = asteapta;
        login.AutoPass = p;
        login.AutoUser = u;
        if (!u.isEmpty() && !p.isEmpty()) {
            login.GetUserList();
            result = login.CloseQuery(ui::ModalResult::Ok, u, p);
        } else if (LoginWindow) {
            result = LoginWindow(login) == ui::ModalResult::Ok;
        }
        if (result)
            LoadDrepturiUser(db::GetVS_UserID(), FConnection);
        else
            UserLogOff();
    }
    LogOnFacut = true;
    StatusLabel = {};
    return result;
}

}  // namespace qox::session
