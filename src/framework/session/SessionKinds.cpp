#include "framework/session/SessionKinds.h"

#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/ServerCall.h"
#include "framework/db/VariabileSesiune.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <limits>

namespace qox::session {

namespace {

void Informatie(const QString& text) {
    ui::MultiLangMsgDlg(text, {}, ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

}  // namespace

bool ExecSP(const QString& procName, db::TQormSQLConnection* connection) {
    TServerCall(connection, procName, TServerCall::Procedure).Exec();
    return true;
}

void ExecSPCod(qint64 value, const QString& procName, db::TQormSQLConnection* connection) {
    TServerCall call(connection, procName, TServerCall::Procedure);
    call.Bcd(0, value).Exec();
}

void ExecSPInt(int value, const QString& procName, db::TQormSQLConnection* connection) {
    TServerCall call(connection, procName, TServerCall::Procedure);
    call.Int(0, value).Exec();
}

void ExecSPText(const QString& text, const QString& procName) {
    TServerCall call(nullptr, procName, TServerCall::Procedure);
    call.Text(0, text).Exec();
}

void SetTipIntrare(int tip) { ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.SETTIPINTRARE")); }

void SetTipIesire(int tip) {
    ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.SETTIPIESIRE"));
    TipIesire = tip;
}

void SetTipComanda(int tip) {
    ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.SETTIPCOMANDA"));
    TipComanda = tip;
}

void SetTipOferta(int tip) {
    ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.SETTIPOFERTA"));
    TipOferta = tip;
}

void SetTipDocCasaBanca(int tip, qint64 cod) {
    TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.SETTIPDOCCASABANCA"),
                     TServerCall::Procedure);
    call.Bcd(0, tip).Bcd(1, cod).Exec();
    TipDocCasaBanca = tip;
}

void SetTipMiscareInterna(int tip) {
    ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.SETTIPMISCAREINTERNA"));
}

void SetTipCategorie(const QString& categorie) {
    ExecSPText(categorie, QStringLiteral("PKG_CATEGCONST.SETTIPCATEGORIE"));
}

void SetDebugMode(bool on, db::TQormSQLConnection* connection) {
    TServerCall call(connection, QStringLiteral("PKG_GLOBALS.SETDEBUGMODE"),
                     TServerCall::Procedure);
    call.P(0).SetAsBoolean(on);
    call.Exec();
}

void ClearDebugListe(db::TQormSQLConnection* connection) {
    ExecSP(QStringLiteral("PKG_GLOBALS.CLEARDEBUGLISTE"), connection);
}

bool FlagOkRefacereJurnal(int tip) {
    TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.FLAG_OK_REFACEREJURNAL"),
                     TServerCall::Function);
    call.Int(1, tip).Exec();
    return call.P(0).AsInteger() == 0;
}

void ClearFlagRefacereJurnal(int tip, db::TQormSQLConnection* connection) {
    ExecSPInt(tip, QStringLiteral("PKG_GLOBALS.CLEARFLAG_REFACEREJURNAL"), connection);
}

void SetJurnRefacFlg(int value) { ExecSPInt(value, QStringLiteral("PKG_GLOBALS.SET_JURNREFAC_FLG")); }

bool NimeniNuRefaceJurnal() {
    const QVariant count = QueryScalar(
        ConnectionOrApp(nullptr),
        QStringLiteral(" SELECT COUNT(*) FROM <OWNER>.JURNREFAC WHERE COALESCE(USERID, 0) <> 0 "
                       "AND USERID <> ") +
            QString::number(db::GetVS_UserID()));
    return count.toLongLong() == 0;
}

bool AsteaptaRefacereJurnal() {
    const int saved = MsgDlgAutoClose;
    struct Restore {
        int value;
        ~Restore() { MsgDlgAutoClose = value; }
    } restore{saved};
    MsgDlgAutoClose = 10;
    for (;;) {
        const int answer = ui::MultiLangMsgDlg(
            QStringLiteral("REFACERE JURNAL IN CURS DE EXECUTIE.##  Asteapta !## sau apasa "
                           "butonul abandon...# JURNAL de inregistrari contabile"),
            {}, ui::DialogKind::Information, ui::TextAlignment::Center, ui::DialogButton::Abort,
            ui::DialogButton::Abort);
        if (answer == ui::ModalResult::Abort) return false;
        // Any other answer: the dialog closed by itself after the auto-close time.
        if (NimeniNuRefaceJurnal()) return true;
    }
}

QString GetDenDoc(qint64 tipDoc, qint64 codDoc) {
    TServerCall call(nullptr, QStringLiteral("PKG_LIST_BASE_UTILS.GETDENDOC"),
                     TServerCall::Function);
    call.Bcd(1, tipDoc).Bcd(2, codDoc).Exec();
    return call.P(0).AsString();
}

QString DenumireTipDoc(int tip, bool arenda) {
    switch (tip) {
        case 0: return {};
        case 1: return QStringLiteral("~Abonament");
        case 2:
        case 3: return QStringLiteral("~Leasing");
        case 5: return QStringLiteral("~Nota credit");
        case 7: return QStringLiteral("~Casa marcat");
        case 8: return QStringLiteral("~Cantar");
        case 9: return QStringLiteral("~In asteptare");
        case 11: return QStringLiteral("~BCAR");
        case 12: return QStringLiteral("~Avans comanda");
        case 13: return QStringLiteral("~Inventar");
        case 14: return QStringLiteral("~Custodie");
        case 15: return QStringLiteral("~Majorari");
        case 16: return QStringLiteral("~Avans contract");
        case 18: return QStringLiteral("~Materii prime contract");
        case 19: return QStringLiteral("~Garantii contract");
        case 20: return arenda ? QStringLiteral("~ARENDA") : QStringLiteral("~Plata in natura");
        case 21: return QStringLiteral("~``RATE");
        default: return QStringLiteral("~?");
    }
}

int NumaraDocument(const QString& tabela, qint64 codDoc, qint64 tipDoc) {
    return QueryScalar(ConnectionOrApp(nullptr),
                       "SELECT COUNT(*) FROM " + tabela + " WHERE CODDOC = " +
                           QString::number(codDoc) + " AND TIPDOC = " + QString::number(tipDoc))
        .toInt();
}

int NumaraDocumente(qint64 codDoc, qint64 tipDoc) {
    if (codDoc < std::numeric_limits<int>::min() || codDoc > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    return NumaraDocument(QStringLiteral("DOCUMENTE"), codDoc, tipDoc);
}

void SetVariabileDocument(qint64 codDoc, int tip) {
    // Both forms end with a point, which the server is sent without.
    const QString skema = tip == 54 ? GetKConst().SkemaTaskuri(false)
                                    : ConnectionOrApp(nullptr).Admin() + ".";
    TServerCall call(nullptr, QStringLiteral("PKG_DOCUMENTE.SET_VARIABILE"),
                     TServerCall::Procedure);
    call.Bcd(0, codDoc).Bcd(1, tip).Text(2, skema.left(skema.size() - 1)).Exec();
}

int GetBancaProdV() {
    TKConst& k = GetKConst();
    const qint64 banca = k.GetConstObj(QStringLiteral("BancaProdV"))->AsInteger();
    return int(banca > 0 ? banca : k.GetConstObj(QStringLiteral("BancaSitV"))->AsInteger());
}

void GenereazaCarnete(int codSubunit) {
    ui::StartProgres(QStringLiteral("Generare carnete documente"), false);
    struct Stop {
        ~Stop() { ui::StopProgres(); }
    } stop;
    TServerCall call(nullptr, QStringLiteral("PKG_NOMSUBUNIT.GENEREAZACARNETE"),
                     TServerCall::Function);
    call.Bcd(1, codSubunit).Exec();
    CommitIfOpen(call.Connection());
    Informatie(QStringLiteral("Au fost generate %1 carnete").arg(call.P(0).AsString()));
}

void DoMonitor(const QString& text1, const QString& text2, int value) {
    TServerCall call(nullptr, QStringLiteral("PKG_SERVICE.DOMONITOR"), TServerCall::Procedure);
    call.Text(0, text1).Text(1, text2).Int(2, value).Exec();
}

void UnlockUserRecords() {
    db::TQormSQLConnection* app = db::AppConnection.load();
    if (!app || app->Admin().isEmpty()) return;
    ExecSP(QStringLiteral("PKG_SERVICE.UNLOCK_USER_RECORDS"), app);
}

QDateTime GetSysdateServer() {
    db::TQormSQLConnection* second = ConexiuneSecundara.load();
    if (!second) throw Error(QStringLiteral("Nu exista conexiunea secundara"));
    TServerCall call(second, QStringLiteral("QORMADMIN.PKG_MESAJE.GET_SYSDATE"),
                     TServerCall::Function);
    call.Exec();
    return call.P(0).AsDateTime();
}

double GetServiceVersion() {
    TServerCall call(nullptr, QStringLiteral("qormadmin.pkg_userfirme.GetServiceVersion"),
                     TServerCall::Function);
    call.Exec();
    return call.P(0).AsBcd().ToDouble() / 10000;
}

}  // namespace qox::session
