#include "framework/session/QoLogClass.h"

#include "framework/db/CompanyIdentity.h"
#include "framework/db/ConnectionList.h"
#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/session/LunaRecordsFlags.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/SessionTools.h"
#include "framework/session/Subunitati.h"
#include "framework/session/UseriLogati.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QCoreApplication>
#include <QDate>
#include <QSysInfo>

namespace qox::session {

namespace {

TQoLogClass* sesiuneCurenta = nullptr;

// The application's database user, as the stand-in schema and the settings name it.
const QString AppDBUser = QStringLiteral("RODODURAVA");

void Mesaj(const QString& text, ui::DialogKind kind, const QString& caption = {}) {
    ui::MultiLangMsgDlg(text, caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString CompanyColumns(bool implicita) {
    return QStringLiteral(
               "SELECT U.CODUTILIZATOR, %1 LastErr, U.Forced, F.CODFIRMA, F.DENFIRMA, "
               "F.SKEMAFIRMA, F.EMAIL, F.NUMEADMIN || ' ' || F.Prenumeadmin Administrator, "
               "F.CODFISCAL, F.NRJ NRREGCOM, %2 ADRESA, L.DEN_LOCALIT ORAS, J.SimbAuto JUDET, "
               "COALESCE(SUB.CODSUBUNIT, R.CODSUBUNIT) CODSUBUNIT, F.capitals, F.telefon1, "
               "F.telefon2, F.fax, COALESCE(S.codset, 1) codset, "
               "COALESCE(S.denumire, 'Set General') denumire, U.ForceLuna, F.IDFIRMA, %3, "
               "F.ISQORETAIL, SUB.Anlucru, SUB.Lunalucru, F.SECTOR, F.TIPREPREZENTANT, "
               "F.CODREPREZENTANT, F.CODPOSTAL, T.SimbAuto, COALESCE(U.NOSQLMSG, 0) NOSQLMSG, "
               "F.adresaweb ")
        .arg(implicita ? QStringLiteral("U.LastErr") : QStringLiteral("0"),
             db::SqlGetAdresa(QStringLiteral("F.sector, F.strada, F.nr1, F.nr2, F.bloc, "
                                             "F.scara, F.etaj, F.ap, NULL"),
                              QStringLiteral("QORMADMIN")),
             implicita ? QStringLiteral("R.CODSUBUNIT CODSUBUNITMAIN")
                       : QStringLiteral("F.Version"));
}

QString CompanyJoins() {
    return QStringLiteral(
        "LEFT JOIN QORMADMIN.nLocalit L ON L.codlocalit = F.codlocalit "
        "LEFT JOIN QORMADMIN.njudet J ON J.codjudet = L.codjudet "
        "LEFT JOIN QORMADMIN.ntari T ON T.codtara = L.codTara "
        "LEFT JOIN QORMADMIN.SUBUNITDEF SUB ON SUB.CODFIRMA = F.CODFIRMA "
        "AND SUB.CODUTILIZATOR = U.CODUTILIZATOR "
        "LEFT JOIN QORMADMIN.setliste S ON S.codset = U.CODSETDEF ");
}

}  // namespace

TQoLogClass* SesiuneCurenta() { return sesiuneCurenta; }
void SetSesiuneCurenta(TQoLogClass* session) { sesiuneCurenta = session; }

// ---- company rows ----

TRandFirma::TRandFirma(const data::DataSet& row) {
    for (int i = 0; i < row.FieldCount(); ++i) {
        names_.append(row.Fields(i).FieldName().toUpper());
        values_.append(row.Fields(i).IsNull() ? QVariant() : row.Fields(i).Value());
    }
}

bool TRandFirma::Has(const QString& column) const { return names_.contains(column.toUpper()); }

QString TRandFirma::Text(const QString& column) const {
    const int i = names_.indexOf(column.toUpper());
    return i < 0 || values_[i].isNull() ? QString() : values_[i].toString();
}

qint64 TRandFirma::Int(const QString& column) const {
    qint64 value = 0;
    return rtl::TryStrToInt64(Text(column).trimmed(), value) ? value : 0;
}

double TRandFirma::Float(const QString& column) const {
    const int i = names_.indexOf(column.toUpper());
    return i < 0 ? 0 : values_[i].toDouble();
}

QString FirmaImplicitaSQL(qint64 userId) {
    return CompanyColumns(true) +
           QStringLiteral("FROM QORMADMIN.UTILIZATOR U "
                          "JOIN QORMADMIN.FIRMA F ON U.codfirmadef = F.codfirma "
                          "JOIN QORMADMIN.RESTRICTUSER R ON R.coduser = U.codutilizator ") +
           CompanyJoins() + "WHERE F.CODFIRMA = R.CODFIRMA AND U.CODUTILIZATOR = " +
           QString::number(userId);
}

QString ListaFirmeSQL(qint64 userId) {
    return CompanyColumns(false) +
           QStringLiteral("FROM QORMADMIN.FIRMA F "
                          "JOIN QORMADMIN.RESTRICTUSER R ON R.codfirma = F.codfirma "
                          "JOIN QORMADMIN.UTILIZATOR U ON U.codutilizator = R.coduser ") +
           CompanyJoins() + "WHERE F.GENERAT = 1 AND U.CODUTILIZATOR = " +
           QString::number(userId) + " ORDER BY F.DENFIRMA";
}

// ---- properties ----

TQoLogClass::TQoLogClass(db::TQormSQLConnection* connection) : FConnection(connection) {
    if (!connection) throw Error(QStringLiteral("Sesiunea are nevoie de o conexiune"));
    InstaleazaLegaturaSesiune();
}

void TQoLogClass::SetUserName(const QString& value) {
    if (value == FUserName) return;
    FUserName = value;
    FConnection->VS.g_sUser = value;
    UserNameCurent = value;
    if (OnUserNameChanged) OnUserNameChanged(*this);
}

void TQoLogClass::SetPassword(const QString& value) {
    if (value == FPassword) return;
    FPassword = value;
    ParolaCurenta = value;
}

void TQoLogClass::SetFirmaLucru(const QString& value) {
    if (value == FFirmaLucru) return;
    FFirmaLucru = value;
    FConnection->VS.SysNumeFirma = value;
    if (OnFirmaChanged) OnFirmaChanged(*this);
}

void TQoLogClass::SetUserID(qint64 value) {
    if (value == FUserID) return;
    FUserID = value;
    FConnection->VS.g_UserID = value;
    UserIdCurent = value;
    SetDrepturiUserID(value);
    FConnection->VS.g_NumeUsr = NumeUsr;
}

void TQoLogClass::SetFirmaID(qint64 value) {
    if (value == FFirmaID) return;
    FFirmaID = value;
    FConnection->VS.g_FirmaCurenta = value;
}

void TQoLogClass::SetStatusLabel(const QString& text) {
    if (!StatusLabel) return;
    try {
        StatusLabel(text);
    } catch (...) {
    }
}

void TQoLogClass::Eroare(const QString& text) { Mesaj(text, ui::DialogKind::Error); }

// ---- log-on and log-off ----

bool TQoLogClass::ConnectUser(const QString& user, const QString& password,
                              const std::vector<TUtilizatorActiv>& names, bool useNume) {
    SetStatusLabel(QStringLiteral("Try to connect..."));
    FConnection->Close();
    QString typed = user;
    for (const TUtilizatorActiv& u : names) {
        if ((useNume ? u.Nume : u.Username) != typed) continue;
        if (useNume) typed = u.Username;
        NumeUsr = u.Nume;
        SetUserID(u.Cod);
        break;
    }
    const QString dbUser = db::IsPostgreSQL ? typed.toLower() : typed;
    const rtl::IniFile params(rtl::ProgramFilePath(QStringLiteral("DBParams.ini")));
    const QString charset = params.ReadString(
        db::IsPostgreSQL ? QStringLiteral("POSTGRESQL") : QStringLiteral("ORACLE"),
        QStringLiteral("CharacterSet"), db::CharacterSetSetting());
    db::SetCharacterSetSetting(charset);
    auto configure = [&](db::TQormSQLConnection& c, const QString& u, const QString& p) {
        c.SetParam(QStringLiteral("User_Name"), u);
        c.SetParam(QStringLiteral("Password"), p);
        c.SetParam(QStringLiteral("CharacterSet"), charset);
    };
    configure(*FConnection, dbUser, password);
    for (db::TQormSQLConnection* side : {ConexiuneSecundara.load(), ConexiuneTertiara.load()}) {
        if (!side) continue;
        side->Close();
        side->SetAdmin(FConnection->Admin());
        configure(*side, dbUser, password);
    }
    try {
        FConnection->Open();
        FConnection->SetConnectionMode(1);
        if (db::TQormSQLConnection* third = ConexiuneTertiara.load()) third->Open();
        SetUserName(dbUser);
        SetPassword(password);
        SetStatusLabel(QStringLiteral("Init options..."));
        if (db::TQormSQLConnection* second = ConexiuneSecundara.load()) second->Open();
    } catch (const std::exception& e) {
        const QString message = MessageOf(e);
        auto blocked = [&] {
            // The administrator's messages may tell why the account is locked.
            if (db::TQormSQLConnection* second = ConexiuneSecundara.load()) {
                try {
                    configure(*second, AppDBUser, GetDBUserPassword({}, AppDBUser));
                    second->Open();
                    FConnection->VS.g_sUser = dbUser;
                    if (PreluareMesajeNoi(dbUser) != 0 &&
                        SessionTools().AfiseazaMesajeAdministrator)
                        SessionTools().AfiseazaMesajeAdministrator();
                    second->Close();
                } catch (const std::exception&) {
                }
            }
        };
        QString text = QStringLiteral("Nume user sau parola eronata !");
        if (db::IsPostgreSQL) {
            if (message.contains(QLatin1String("is not permitted to log in"))) {
                blocked();
                text = QStringLiteral("Contul dumneavoastra este blocat ## Contactati administratorul");
            }
        } else {
            const int ora = message.toUpper().indexOf(QLatin1String("ORA-"));
            const int number = ora < 0 ? 0 : message.mid(ora + 4, 5).toInt();
            if (number == 28000) {
                blocked();
                text = QStringLiteral("Contul dumneavoastra este blocat ## Contactati administratorul");
            } else if (number == 28001) {
                blocked();
                text = QStringLiteral("Parola este expirata! Contacteaza DB administratorul...");
            }
        }
        Eroare(text);
        FConnection->SetParam(QStringLiteral("User_Name"), AppDBUser);
        FConnection->SetParam(QStringLiteral("Password"), GetDBUserPassword({}, AppDBUser));
        return false;
    }
    return SelectFirmaInitiala();
}

bool TQoLogClass::SelectFirmaInitiala() {
    SetFirmaLucru({});
    SetFirmaID(0);
    SetSkemaFirma({});
    bool ok = false;
    try {
        ok = TryFirmaImplicita();
    } catch (const std::exception&) {
        ok = false;
    }
    return ok || SelectFirmaLucru();
}

void TQoLogClass::UserLogOff() {
    if (!LogOnFacut || SesiuneSecundara || !FConnection->Connected()) return;
    struct Clear {
        TQoLogClass& self;
        ~Clear() {
            LogOnFacut = false;
            self.FFirmaLucru.clear();
        }
    } clear{*this};
    TServerCall call(nullptr, QStringLiteral("QORMADMIN.PKG_USERFIRME.LOGOFF"),
                     TServerCall::Procedure);
    call.Bcd(0, db::GetVS_UserID()).Exec();
    ui::TraceMsgHist(1, QStringLiteral("QORMADMIN."), QStringLiteral("PKG_USERFIRME.LOGOFF"));
}

// ---- company log-on ----

bool TQoLogClass::TryFirmaImplicita() {
    try {
        SetStatusLabel(QStringLiteral("Get default firm..."));
        db::TQormDBSQLTable query(FConnection);
        query.SetSQL(FirmaImplicitaSQL(FUserID));
        query.Open();
        if (query.RecordCount() != 1 || query.Fields(0).AsLargeInt() <= 0) return false;
        const TRandFirma row(query);
        SetStatusLabel(QStringLiteral("Get if available..."));
        if (!VerificaFirmaBlocata(row.Int(QStringLiteral("CodFirma")))) return false;
        LogOnFirma(row);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TQoLogClass::SelectFirmaLucru() {
    db::TQormSQLConnection& app = ConnectionOrApp(nullptr);
    db::TQormDBSQLTable query(&app);
    query.SetSQL(ListaFirmeSQL(FUserID));
    query.Open();
    if (query.IsEmpty() || query.Fields(0).AsLargeInt() <= 0) {
        Mesaj(QStringLiteral("Nu ai acces pe server la nici o firma de lucru"),
              ui::DialogKind::Information, QStringLiteral("Sistem de securitate"));
        return false;
    }
    FConnection->VS.Initializat = false;
    std::vector<TRandFirma> rows;
    QStringList firme, versiuni;
    int curenta = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        rows.emplace_back(query);
        firme.append(rows.back().Text(QStringLiteral("DenFirma")));
        versiuni.append(rows.back().Text(QStringLiteral("Version")));
        if (rows.back().Text(QStringLiteral("SkemaFirma")) == FSkemaFirma)
            curenta = int(rows.size()) - 1;
    }
    const int chosen = AlegeFirma.Alege ? AlegeFirma.Alege(firme, versiuni, curenta) : curenta;
    bool result = false;
    if (chosen >= 0 && chosen < int(rows.size())) {
        const TRandFirma& row = rows[size_t(chosen)];
        if (VerificaFirmaBlocata(row.Int(QStringLiteral("CodFirma")))) {
            LogOnFirma(row);
            if (TKConst* k = GlobalKConst()) k->SetSPV_Token({});
            const QString version = row.Text(QStringLiteral("Version"));
            const auto& versiuneBD = SessionTools().VersiuneBDFirma;
            if (versiuneBD && rtl::StrToFloatDef(version, -1) != versiuneBD())
                Mesaj(QStringLiteral("Versiune eronata!##E posibil ca verificarea de structuri "
                                     "sa fi esuat!#"),
                      ui::DialogKind::Error);
            result = true;
        } else {
            FConnection->VS.Initializat = true;
        }
    } else {
        FConnection->VS.Initializat = true;
    }
    if (!FConnection->VS.Initializat)
        Mesaj(QStringLiteral("Initializare firma eronata..."), ui::DialogKind::Error);
    return result;
}

void TQoLogClass::LogOnFirma(const TRandFirma& row) {
    SetStatusLabel(QStringLiteral("Get QoSession data..."));
    if (TKConst* k = GlobalKConst()) k->StopKeepAlive();
    UserLogOff();
    FaraMesajeSQL = row.Int(QStringLiteral("NoSQLMsg")) == 1;
    const bool fortat = row.Int(QStringLiteral("LastErr")) == 1 &&
                        !MarkerFileExists(QStringLiteral("ZEDuz.dat"), false);
    const qint64 inchideri = row.Int(QStringLiteral("Forced"));

    SetUserID(row.Int(QStringLiteral("CodUtilizator")));
    SetFirmaID(row.Int(QStringLiteral("CodFirma")));
    db::TVariabileSesiune& vs = FConnection->VS;
    vs.SysCodFiscal = row.Text(QStringLiteral("CodFiscal"));
    vs.SysNrRegCom = row.Text(QStringLiteral("NrRegCom"));
    vs.SysOras = row.Text(QStringLiteral("Oras"));
    vs.SysJudet = row.Text(QStringLiteral("Judet"));
    vs.SysIDFirma = row.Text(QStringLiteral("IDFirma"));
    vs.SysTelefon1 = row.Text(QStringLiteral("Telefon1"));
    vs.SysTelefon2 = row.Text(QStringLiteral("Telefon2"));
    vs.SysFax = row.Text(QStringLiteral("Fax"));
    vs.SysAdresaWeb = row.Text(QStringLiteral("adresaweb"));
    vs.SysTara = row.Text(QStringLiteral("SimbAuto"));
    if (vs.SysTara.isEmpty()) vs.SysTara = QStringLiteral("RO");
    vs.SysCodPostal = db::CompanyIdentity::PadPostalCode(row.Text(QStringLiteral("CodPostal")));
    vs.SysAdresa = row.Text(QStringLiteral("Adresa"));
    if (!vs.SysCodPostal.isEmpty()) vs.SysAdresa += " CP." + vs.SysCodPostal;
    vs.SysAdmin = row.Text(QStringLiteral("Administrator"));
    vs.SysAdresaEmail = row.Text(QStringLiteral("EMAIL"));
    vs.SysCapitalSocial = rtl::FormatFloat(QStringLiteral("#,##0.##"),
                                           row.Float(QStringLiteral("CAPITALS")));
    vs.SysTipReprezentant = row.Int(QStringLiteral("TIPREPREZENTANT"));
    vs.SysCodReprezentant = row.Int(QStringLiteral("CODREPREZENTANT"));
    vs.Reprez_Virgin = true;
    for (QString* field :
         {&vs.SysContBancaTrez, &vs.SysDenBancaTrez, &vs.SysBancaTrez, &vs.SysContBanca,
          &vs.SysDenBanca, &vs.SysBanca, &vs.SysContBanca2, &vs.SysDenBanca2, &vs.SysBanca2,
          &vs.SysContBanca3, &vs.SysDenBanca3, &vs.SysBanca3, &vs.SysNumeFirmaH,
          &vs.SysSubNumePrescH, &vs.SysAdresaEmailH, &vs.SysCodFiscalH, &vs.SysNrRegComH,
          &vs.SysGLNH, &vs.SysAdresaH, &vs.SysOrasH, &vs.SysTaraH, &vs.SysJudetH,
          &vs.SysTelefon1H, &vs.SysContBancaH, &vs.SysContBancaHTrez, &vs.SysDenBancaH,
          &vs.SysDenBancaHTrez})
        field->clear();
    vs.SysSubunitEFact = false;
    vs.Old_g_Subunitate = 0;
    vs.Old_g_FirmaCurenta = 0;

    CodSetListe = row.Int(QStringLiteral("CODSET"));
    DenSetListe = row.Text(QStringLiteral("DENUMIRE"));
    ForceLuna = row.Int(QStringLiteral("ForceLuna")) == 1;

    try {
        TServerCall date(ConexiuneSecundara.load() ? ConexiuneSecundara.load() : FConnection,
                         QStringLiteral("QORMADMIN.PKG_MESAJE.GET_SYSDATE"),
                         TServerCall::Function);
        date.Exec();
        db::ServerDate = int(rtl::DateToSerial(date.P(0).AsDateTime().date()));
        db::CheckServerDate();
    } catch (const std::exception&) {
        // The date check is advice; a server without the member keeps the workstation's date.
    }

    SetUserInfo();

    vs.g_Subunitate = row.Int(QStringLiteral("CodSubunit"));
    if (vs.g_Subunitate == 0) vs.g_Subunitate = 1;
    AnLucru = 0;
    LunaLucru = 0;
    Luna_Default = 0;
    Anul_Default = 0;
    if (row.Has(QStringLiteral("AnLucru")) && TipProgram != 2 && TipProgram != 3) {
        Luna_Default = int(row.Int(QStringLiteral("Lunalucru")));
        Anul_Default = int(row.Int(QStringLiteral("Anlucru")));
    }
    const QString skema = row.Text(QStringLiteral("SkemaFirma"));
    SetStatusLabel("Set SkemaFirma: " + skema);
    SetSkemaFirma(skema);
    SetStatusLabel(skema + " OK.");
    TexteFirma.clear();
    SetFirmaLucru(row.Text(QStringLiteral("DenFirma")));

    TKConst* k = GlobalKConst();
    if (k && k->K_Holding->AsInteger() != 1 && k->K_LogareDateFirma->AsInteger() != 2)
        Mesaj("Nume firma:  " + vs.SysNumeFirma + "#" +
                  "_______________________________________________###" + "Cod fiscal:  " +
                  vs.SysCodFiscal + "###" + "Nr. registrul comertului:  " + vs.SysNrRegCom +
                  "##" + "Adresa:  " + vs.SysAdresa + "  " + vs.SysOras + "  " + vs.SysJudet +
                  "  " + vs.SysTara + "####(" + skema + ")",
              ui::DialogKind::Information, QStringLiteral("Informatii firma curenta:"));
    vs.Initializat = true;
    if (row.Has(QStringLiteral("ISQoRetail")))
        FirmaRetail = row.Int(QStringLiteral("ISQoRetail")) == 1;

    SetStatusLabel(QStringLiteral("Set sysUserMail"));
    vs.SysUserMail = GetCurrentUserMail(*FConnection);
    SetStatusLabel("UserMail OK: " + vs.SysUserMail);

    SetStatusLabel(QStringLiteral("Set SubunitOnServer"));
    SetSubunitOnServer(false, nullptr);
    if (k && k->K_Holding->AsInteger() == 1)
        FConnection->GetDateSubunitH(vs.g_Subunitate, true,
                                     k->K_LogareDateFirma->AsInteger() == 1);
    SetStatusLabel(QStringLiteral("OK SubunitOnServer"));

    SetStatusLabel(QStringLiteral("After LogOn"));
    if (AfterLogOn) AfterLogOn(*this);
    SetStatusLabel(QStringLiteral("After LogOn OK"));

    SufixFolderFirmaUser = vs.g_DenFirmaPresc + "\\" + vs.g_sUser + "\\";
    LogOnFacut = true;

    if (fortat) {
        Mesaj(QStringLiteral("Am detectat inchidere fortata Qox dupa ultima rulare!"),
              ui::DialogKind::Warning,
              inchideri >= 2 ? "ATENTIE! " + QString::number(inchideri) + " inchideri fortate!"
                             : QString());
        Mesaj(QStringLiteral("Daca la final de utilizare nu iesiti din aplicatie folosind "
                             "optiunea IESIRE sau butonul [X]#aplicatia nu va functiona in "
                             "parametrii proiectati!"),
              ui::DialogKind::Information);
    }
}

void TQoLogClass::SetSkemaFirma(const QString& value) {
    const QString skema = value.isEmpty() ? QString() : db::CheckedSkema(value);
    FSkemaFirma = skema;
    FConnection->SetAdmin(skema);
    db::TQormSQLConnection* second = ConexiuneSecundara.load();
    db::TQormSQLConnection* third = ConexiuneTertiara.load();
    if (second) second->SetAdmin(skema);
    if (third) third->SetAdmin(skema);
    if (third && !third->Admin().isEmpty()) {
        third->SkipCreateTemps = true;
        third->InitVariabileSesiune();
        if (db::IsPostgreSQL && third->Connected())
            for (const char* table :
                 {"TMP_SETTASK", "TMP_SETTASK1", "TMP_SETTASKOBJ", "TMP_PKG_GLOBALS",
                  "TMP_SETTASKOBJASOC", "TMP_LST_TABS", "TMP_LIST_PARAMS", "TMP_SERVPOST",
                  "TMP_NMONEDE", "TMP_NMONEDE1", "TMP_NPART", "TMP_NPARTDISC",
                  "TMP_NPARTCODFISC", "TMP_PARTTOT", "TMP_NPART1", "TMP_SOLDPART",
                  "TMP_NPART1CRM", "TMP_NPARTB", "TMP_NPARTTR", "TMP_NPARTLSTCLASE",
                  "TMP_NPARTTR_LNK", "TMP_NPARTTR_LNK1", "TMP_NPARTCONCURENTI",
                  "TMP_NPARTOPORTUNITATI", "TMP_NPARTACTIVIT", "TMP_NPARTSUBUNIT",
                  "TMP_NPARTDOMACT", "TMP_NAGENDA", "TMP_NAGENDA1", "TMP_NPERS", "TMP_NPERS1",
                  "TMP_NPERSCONTACT", "TMP_NAGENDA_PERS", "TMP_NPERSCVSCOL", "TMP_NPERSCVLOCM",
                  "TMP_NPERSCVSKIL", "TMP_NPERSCVPAS", "TMP_NPERSCURSX", "TMP_NAGENTI1",
                  "TMP_NAGENTIVAL", "TMP_NAGENTIPROC", "TMP_AL_REFRESH", "TMP_SUBUNITDEDICATE",
                  "TMP_UTILIZATOR"})
                third->ExecuteDirect("CALL " + skema + ".CREATE_QO_TEMP('" +
                                     QLatin1String(table) + "')");
        if (third->Connected()) IncarcaSubunitatiDedicate(*third);
    }
    if (SessionTools().ClearTextFromServerCache) SessionTools().ClearTextFromServerCache();
    FConnection->VS.g_DenFirmaPresc = skema;
    FirmaPrescCurenta = skema;

    TLuniSesiune& luni = LuniSesiune();
    if (skema.isEmpty()) {
        luni.SchimbaLunaLucru({0, 0});
        luni.SetLunaCurenta({0, 0});
        luni.SetLunaInitiala({0, 0});
    } else {
        if (db::IsPostgreSQL) {
            FConnection->ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + skema + ", QORMADMIN");
            SetStatusLabel(QStringLiteral("Creating temporary tables..."));
            FConnection->CreateTemps();
        } else {
            FConnection->ExecuteDirect("ALTER SESSION SET CURRENT_SCHEMA = " + skema);
            FConnection->SetRolFirma(skema, false);
            if (second && second->Connected()) second->SetRolFirma(skema, false);
        }
        SetStatusLabel(QStringLiteral("Set USER on SERVER..."));
        SetUserOnServer(nullptr);
        SetCodFirmaOnServer(nullptr);
        ClearDebugListe(FConnection);
        const QString user = FConnection->VS.g_sUser;
        SetStatusLabel("Set " + user + " on SERVER...");
        SetUserNameOnServer(user, nullptr);
        SetStatusLabel("Set GRANT to " + user + " ...");
        SetGrants(user, FConnection->VS.g_DenFirmaPresc);
        if (!db::IsPostgreSQL) {
            FConnection->SetRolFirma(skema, true);
            if (second && second->Connected()) second->SetRolFirma(skema, true);
            if (third && third->Connected()) third->SetRolFirma(skema, true);
        }
        SetStatusLabel(QStringLiteral("Set FIRMA on SERVER..."));
        SetFirmaNameOnServer(skema, nullptr);
        SetStatusLabel("Set " + FConnection->VS.SysNumeFirma + " on SERVER...");
        SetLongFirmaNameOnServer(FConnection->VS.SysNumeFirma, nullptr);
        SetExeVersionOnServer();
        if (AfterAdminChanged) AfterAdminChanged(*this);

        luni.SchimbaLunaLucru({0, 0});
        SetStatusLabel(QStringLiteral("Read AnLuna INITIAL..."));
        luni.CitesteLunaInitiala(nullptr);
        SetStatusLabel(QStringLiteral("Read AnLuna CURENT..."));
        luni.CitesteLunaCurenta(true, nullptr);
        SetStatusLabel(QStringLiteral("Read AnLuna MAXIM..."));
        luni.CitesteLunaMaxima(nullptr);
        TAnLuna implicita{Anul_Default, Luna_Default};
        if (Anul_Default == 0) {
            const QDate azi = GetDataAzi();
            implicita = {azi.year(), azi.month()};
        }
        if (implicita.Index() > luni.LunaMaxima.Index()) implicita = luni.LunaMaxima;
        if (implicita.Index() < luni.LunaInitiala.Index()) implicita = luni.LunaInitiala;
        luni.SchimbaLunaLucru(implicita);
        SetStatusLabel(QStringLiteral("AnLuna CURENT OK..."));
        if (SessionTools().LoadRecente)
            SessionTools().LoadRecente(HostNameServer + "_" + FConnection->VS.g_DenFirmaPresc);
    }
    FConnection->SetSessionSetings();
    if (SessionTools().ElibereazaBlocarileUtilizatorului)
        SessionTools().ElibereazaBlocarileUtilizatorului();
}

// ---- the set-on-server family ----

void TQoLogClass::SetUserOnServer(db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = connection ? *connection : *FConnection;
    try {
        TServerCall call(&c, QStringLiteral("PKG_GLOBALS.SETUSERID"), TServerCall::Procedure);
        call.Bcd(0, FUserID).Exec();
        CommitIfOpen(c);
    } catch (const std::exception&) {
        Eroare(QStringLiteral("Nu pot seta UserID pe noua firma !"));
    }
    GrupUtilizator = 0;
    try {
        TServerCall grup(&c, QStringLiteral("QORMADMIN.PKG_USERFIRME.GETUSERGRUP"),
                         TServerCall::Function);
        grup.Bcd(1, db::GetVS_UserID()).Exec();
        GrupUtilizator = grup.P(0).AsLargeInt();
    } catch (const std::exception&) {
        GrupUtilizator = 0;
    }
}

void TQoLogClass::SetCodFirmaOnServer(db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = connection ? *connection : *FConnection;
    TrimiteValoare(c, QStringLiteral("PKG_GLOBALS.SETCODFIRMA"), c.VS.g_FirmaCurenta, true, {});
}

void TQoLogClass::SetUserNameOnServer(const QString& value, db::TQormSQLConnection* connection) {
    TrimiteValoare(connection ? *connection : *FConnection, QStringLiteral("PKG_GLOBALS.SETUSERNAME"),
                   value, true, QStringLiteral("Nu pot seta nume utilizator pe server !"));
}

void TQoLogClass::SetFirmaNameOnServer(const QString& value, db::TQormSQLConnection* connection) {
    TrimiteValoare(connection ? *connection : *FConnection,
                   QStringLiteral("PKG_GLOBALS.SETFIRMANAME"), value, true,
                   QStringLiteral("Nu pot seta nume prescurtat firma pe server !"));
}

void TQoLogClass::SetLongFirmaNameOnServer(const QString& value,
                                           db::TQormSQLConnection* connection) {
    TrimiteValoare(connection ? *connection : *FConnection,
                   QStringLiteral("PKG_GLOBALS.SETFIRMA_LONG_NAME"), value, false,
                   QStringLiteral("Nu pot seta nume firma pe server !"));
}

void TQoLogClass::SetExeVersionOnServer() {
    TrimiteValoare(*FConnection, QStringLiteral("PKG_GLOBALS.SET_EXE_VERSION"),
                   VersiuneProgram + BuildProgram, false,
                   QStringLiteral("Nu pot seta versiunea executabilului pe server"));
}

void TQoLogClass::TrimiteValoare(db::TQormSQLConnection& c, const QString& procedura,
                                 const QVariant& valoare, bool commit, const QString& eroare) {
    try {
        TServerCall call(&c, procedura, TServerCall::Procedure);
        if (valoare.typeId() == QMetaType::QString)
            call.Text(0, valoare.toString());
        else
            call.Bcd(0, valoare.toLongLong());
        call.Exec();
        if (commit) CommitIfOpen(c);
    } catch (const std::exception&) {
        if (!eroare.isEmpty()) Eroare(eroare);
    }
}

void TQoLogClass::SetSubunitOnServer(bool forListe, db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = connection ? *connection : *FConnection;
    ResetLunaRecordsFlags(QStringLiteral("PRETM_FLG"), &c);
    try {
        TServerCall call(&c, QStringLiteral("PKG_GLOBALS.SETSUBUNITATE"), TServerCall::Procedure);
        call.Bcd(0, c.VS.g_Subunitate).Exec();
        CommitIfOpen(c);
        if (!forListe) SetSubunitImplicita();
    } catch (const std::exception&) {
        Eroare(QStringLiteral("Nu pot seta pe server subunitatea implicita !"));
    }
    ResetLunaRecordsFlags(QStringLiteral("PRETM_FLG"), &c);
    if (!forListe) {
        try {
            IncarcaInfoSubunitati();
        } catch (const std::exception&) {
            Mesaj(QStringLiteral("Nu am putut citi informatii pentru subunitatea curenta #"),
                  ui::DialogKind::Information);
        }
        GestiuneMasterSubunitate =
            QueryScalar(c, "SELECT CODGEST FROM <OWNER>.NGEST WHERE CODSUBUNIT = " +
                               QString::number(c.VS.g_Subunitate) +
                               " AND COALESCE(GMASTER, 0) = 1 ORDER BY CODGEST")
                .toLongLong();
        if (!db::ConnectionPool().IsEmpty()) db::ConnectionPool().ResetSubunitChanged();
    }
    if (SubunitateImplicita < 2) SubunitateImplicita = 2;
    SolveSubunitate(0, true);
}

void TQoLogClass::SetSubunitImplicita() {
    TServerCall call(FConnection, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETUSERFIRME"),
                     TServerCall::Procedure);
    call.Bcd(0, FConnection->VS.g_FirmaCurenta)
        .Bcd(1, db::GetVS_UserID())
        .Bcd(2, FConnection->VS.g_Subunitate)
        .Int(3, AnLucru)
        .Int(4, LunaLucru)
        .Exec();
}

void TQoLogClass::SetGrants(const QString& userName, const QString& firmaName) {
    TServerCall call(FConnection, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETGRANTS"),
                     TServerCall::Procedure);
    call.Text(0, userName).Text(1, firmaName).Exec();
}

void TQoLogClass::SetFirmaIDOnAdmin() {
    TServerCall call(FConnection, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETFIRMAACTIVA"),
                     TServerCall::Procedure);
    call.Bcd(0, db::GetVS_UserID()).Bcd(1, FConnection->VS.g_FirmaCurenta).Exec();
}

void TQoLogClass::SetUserInfo() {
    SetStatusLabel(QStringLiteral("Set USER INFO..."));
    TServerCall call(FConnection, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETUSERINFO"),
                     TServerCall::Procedure);
    call.Text(0, FConnection->VS.g_sUser)
        .Text(1, QSysInfo::machineHostName())
        .Text(2, qEnvironmentVariable("USER"))
        .Int(3, TipProgram)
        .Bcd(4, FFirmaID)
        .Bcd(5, db::GetVS_Subunitate())
        .Exec();
    SetStatusLabel(QStringLiteral("USER INFO OK..."));
    SesiuneSecundara = false;
}

void TQoLogClass::AplicaSchimbariSesiune(db::TQormSQLConnection& c) {
    auto* pooled = dynamic_cast<db::TConnectionInstance*>(&c);
    auto step = [&](bool db::TConnectionInstance::*flag) {
        if (!pooled) return true;
        const bool set = pooled->*flag;
        pooled->*flag = false;
        return set;
    };
    if (step(&db::TConnectionInstance::UserChanged)) {
        c.SetSessionSetings();
        SetUserOnServer(&c);
        SetUserNameOnServer(c.VS.g_sUser, &c);
    }
    if (step(&db::TConnectionInstance::FirmaChanged)) {
        SetCodFirmaOnServer(&c);
        SetFirmaNameOnServer(c.VS.g_DenFirmaPresc, &c);
        SetLongFirmaNameOnServer(c.VS.SysNumeFirma, &c);
        if (SessionTools().IncarcaExtCfgTable) SessionTools().IncarcaExtCfgTable(&c);
        if (SessionTools().IncarcaTmpMachete) SessionTools().IncarcaTmpMachete(&c);
        IncarcaSubunitatiDedicate(c);
        IncarcaGestiuniDedicate(c);
        IncarcaClaseDedicate(c);
        IncarcaConturiDedicate(c);
    }
    if (step(&db::TConnectionInstance::SubunitChanged)) SetSubunitOnServer(true, &c);
    if (step(&db::TConnectionInstance::LunaChanged)) {
        TLuniSesiune& luni = LuniSesiune();
        luni.CitesteLunaCurenta(false, &c);
        luni.CitesteLunaMaxima(&c);
        luni.CitesteLunaInitiala(&c);
        luni.SetLunaLucruServer(&c, false);
    }
    SetDebugMode(DebugModeBD, &c);
    SetSubunitateDocSesiune(SubunitateAleasa, &c);
}

}  // namespace qox::session
