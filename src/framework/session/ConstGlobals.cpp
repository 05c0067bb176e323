#include "framework/session/ConstGlobals.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/Drepturi.h"
#include "framework/session/ServerCall.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QTextStream>

namespace qox::session {

namespace {

void Informatie(const QString& text) {
    ui::MultiLangMsgDlg(text, {}, ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

bool AppHasCompany(db::TQormSQLConnection* connection = nullptr) {
    db::TQormSQLConnection* c = connection ? connection : db::AppConnection.load();
    return c && !c->Admin().isEmpty();
}

TAnLuna ReadMonth(db::TQormSQLConnection* connection, const QString& name, bool zeroInputs) {
    TServerCall call(connection, name, TServerCall::Procedure);
    if (zeroInputs) call.Int(0, 0).Int(1, 0);
    call.Exec();
    return {call.P(0).AsInteger(), call.P(1).AsInteger()};
}

}  // namespace

TAnLuna GetAnLunaUrmatoare(const TAnLuna& month) {
    return month.Luna >= 12 ? TAnLuna{month.An + 1, 1} : TAnLuna{month.An, month.Luna + 1};
}

TLuniSesiune& LuniSesiune() {
    static TLuniSesiune holder;
    return holder;
}

void TLuniSesiune::SetLunaInitiala(const TAnLuna& month) {
    LunaInitiala = month;
    if (OnLunaInitialaChange) OnLunaInitialaChange(month);
}

void TLuniSesiune::SetLunaCurenta(const TAnLuna& month) {
    LunaCurenta = month;
    if (month.An + month.Luna == 0) return;
    SalveazaLunaCurenta(nullptr);
    if (OnLunaCurentaChange) OnLunaCurentaChange(month);
}

void TLuniSesiune::AvanseazaLunaCurenta() {
    SetLunaCurenta(GetAnLunaUrmatoare(LunaCurenta));
    SalveazaLunaCurenta(nullptr);
}

void TLuniSesiune::SalveazaLunaCurenta(db::TQormSQLConnection* connection) {
    if (!AppHasCompany(connection)) return;
    const QString message = QStringLiteral("Nu pot seta luna de lucru pentru firma selectata");
    if (LunaCurenta.An == 0 || LunaCurenta.Luna == 0) {
        Informatie(message);
        return;
    }
    try {
        TServerCall call(connection, QStringLiteral("PKG_SETLUNI.SETLUNACURENTA"),
                         TServerCall::Procedure);
        call.Int(0, LunaCurenta.An).Int(1, LunaCurenta.Luna).Exec();
    } catch (const std::exception&) {
        if (!FaraMesaje) Informatie(message);
    }
}

void TLuniSesiune::SchimbaLunaLucru(const TAnLuna& month) {
    if (month.Index() == LunaLucru.Index()) return;
    LunaLucru = month;
    if (FaraActualizare) return;
    session::LunaLucru = month.Luna;
    session::AnLucru = month.An;
    if (LunaLucruOnline)
        SetLunaLucruServer(db::AppConnection.load(), true);
    else
        SetLunaLucruServer(nullptr, false);
    if (OnLunaLucruChange) OnLunaLucruChange(month);
}

void TLuniSesiune::SetLunaLucruServer(db::TQormSQLConnection* connection, bool online) {
    if (!AppHasCompany() || LunaLucru.An == 0 || LunaLucru.Luna == 0) return;
    db::TQormSQLConnection& c = ConnectionOrApp(connection);
    c.ExecuteDirect(QStringLiteral("COMMIT"));
    try {
        TServerCall call(&c,
                         online ? QStringLiteral("PKG_GLOBALS.SETLUNALUCRUAPLONLINE")
                                : QStringLiteral("PKG_GLOBALS.SETLUNALUCRU"),
                         TServerCall::Procedure);
        call.Int(0, LunaLucru.An).Int(1, LunaLucru.Luna).Int(2, EsteMaster ? 1 : 0).Exec();
        c.ExecuteDirect(
            QStringLiteral("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"));
    } catch (const std::exception&) {
        if (!FaraMesaje)
            Informatie(QStringLiteral("Nu pot seta luna de lucru pentru firma selectata"));
    }
}

void TLuniSesiune::CitesteLunaCurenta(bool resetLunaLucru, db::TQormSQLConnection* connection) {
    TAnLuna month;
    try {
        month = ReadMonth(connection, QStringLiteral("PKG_SETLUNI.GETLUNACURENTA"), true);
    } catch (const std::exception&) {
        month = {};
        if (!FaraMesaje) Informatie(QStringLiteral("Nu pot citi luna curenta pentru firma selectata"));
    }
    SetLunaCurenta(month);
    if (!resetLunaLucru) return;
    TAnLuna target = month;
    if (!ForceLuna && session::AnLucru > 0) target = {session::AnLucru, session::LunaLucru};
    SchimbaLunaLucru(target);
}

void TLuniSesiune::CitesteLunaInitiala(db::TQormSQLConnection*) {
    TAnLuna month;
    try {
        month = ReadMonth(nullptr, QStringLiteral("PKG_SETLUNI.GETLUNAINITIALA"), false);
    } catch (const std::exception&) {
        month = {};
        if (!FaraMesaje)
            Informatie(QStringLiteral("Nu pot citi luna initiala pentru firma selectata"));
    }
    SetLunaInitiala(month);
}

void TLuniSesiune::CitesteLunaMaxima(db::TQormSQLConnection*) {
    try {
        LunaMaxima = ReadMonth(nullptr, QStringLiteral("PKG_SETLUNI.GETLUNAMAXIMA"), false);
    } catch (const std::exception&) {
        if (!FaraMesaje)
            Informatie(
                QStringLiteral("Nu pot accesa tabela cu lunile de lucru pentru firma selectata"));
    }
}

void TLuniSesiune::SetLunaStartAnContabil(int month) {
    if (!AppHasCompany()) return;
    LunaStartAnContabil = month == 0 ? 1 : month;
    try {
        TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.SET_LUNA_START_AN_CONTABIL"),
                         TServerCall::Procedure);
        call.Int(0, month).Exec();
    } catch (const std::exception&) {
    }
}

void TLuniSesiune::CitesteAnLunaBlocata() {
    AnLunaBlocata = ReadMonth(nullptr, QStringLiteral("PKG_GLOBALS.GETANLUNABLOCATA"), false);
}

void TLuniSesiune::SetAnLunaBlocata(const TAnLuna& month) {
    AnLunaBlocata = month;
    TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.SETANLUNABLOCATA"),
                     TServerCall::Procedure);
    call.Int(0, month.An).Int(1, month.Luna).Exec();
}

bool TLuniSesiune::TryAcquireBlocaj(const TAnLuna& month) {
    TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.TRYACQUIREBLOCAJ"),
                     TServerCall::Function);
    bool granted;
    if (db::IsPostgreSQL) {
        call.Proc().GetParams().ParamByName(QStringLiteral("An")).SetAsInteger(month.An);
        call.Proc().GetParams().ParamByName(QStringLiteral("Luna")).SetAsInteger(month.Luna);
        call.Exec();
        granted = call.Proc().GetParams().ParamByName(QStringLiteral("RESULT")).AsInteger() == 1;
    } else {
        call.Int(1, month.An).Int(2, month.Luna).Exec();
        granted = call.P(0).AsInteger() == 1;
        call.Connection().ExecuteDirect(QStringLiteral("COMMIT"));
    }
    if (granted) AnLunaBlocata = month;
    return granted;
}

QDate GetDataAzi() {
    if (DataAzi.isValid()) return DataAzi;
    DataAzi = QDate::currentDate();
    QFile file(rtl::ProgramFilePath("Azi" + db::GetVS_DenFirmaPresc() + ".Dat"));
    if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        const QString line = in.readLine().trimmed();
        QDate date;
        if (!line.isEmpty() && rtl::TryStrToDate(line, date)) DataAzi = date;
    }
    return DataAzi;
}

TAnLuna GetAnLunaLucruConexiune(const db::TQormSQLConnection* connection) {
    if (connection && connection->VS.AnLucru + connection->VS.LunaLucru != 0)
        return {connection->VS.AnLucru, connection->VS.LunaLucru};
    return LuniSesiune().LunaLucru;
}

QString AnLunaLucruStr() { return QString::number(LuniSesiune().LunaLucru.Index()); }
QString AnLucruStr() { return QString::number(LuniSesiune().LunaLucru.An); }
QString LunaLucruStr() { return QString::number(LuniSesiune().LunaLucru.Luna); }

QString TextLunaLucru() {
    const TAnLuna& m = LuniSesiune().LunaLucru;
    return QStringLiteral("%1/%2").arg(m.An).arg(m.Luna, 2, 10, QLatin1Char('0'));
}

bool LunaLucruInainte() {
    return LuniSesiune().LunaLucru.Index() < LuniSesiune().LunaCurenta.Index();
}

bool FaraInchideriSubunit() {
    const TLuniSesiune& luni = LuniSesiune();
    const int index = luni.LunaInitiala.An == luni.LunaLucru.An ? luni.LunaInitiala.Index()
                                                                 : luni.LunaLucru.An * 12 + 1;
    TServerCall call(nullptr, QStringLiteral("PKG_JURNAL.COUNT_INCHIDERISUBUNIT"),
                     TServerCall::Function);
    call.Int(1, index).Exec();
    return call.P(0).AsInteger() == 0;
}

int GetLunaFirmaBlocata() {
    TServerCall call(nullptr, QStringLiteral("QORMADMIN.PKG_USERFIRME.GET_LUNAFIRMA_BLOCAT"),
                     TServerCall::Function);
    call.Bcd(1, db::GetVS_FirmaCurenta()).Exec();
    return call.P(0).AsInteger();
}

bool LunaBlocata(int anLunaReferinta, int an, int luna) {
    const int blocata = GetLunaFirmaBlocata();
    const TLuniSesiune& luni = LuniSesiune();
    if (an == 0 && luna == 0) {
        an = luni.LunaLucru.An;
        luna = luni.LunaLucru.Luna;
    }
    if (anLunaReferinta == 0) anLunaReferinta = luni.LunaLucru.Index();
    if (blocata == anLunaReferinta) return false;
    const int x = an * 12 + luna;
    const int curenta = luni.LunaCurenta.Index();
    const int lock = luni.AnLunaBlocata.Index();
    if (!AreDreptAcces(QStringLiteral("AccesLaLunaBlocata"), QStringLiteral("@"), 1) &&
        curenta <= x && x <= lock)
        return false;
    if (x < curenta) return false;
    return x > lock || EsteMaster;
}

int NrUseriLogatiLuna(db::TQormSQLConnection& connection) {
    TServerCall call(&connection, QStringLiteral("QORMADMIN.PKG_USERFIRME.NRUSERILOGATILUNA"),
                     TServerCall::Function);
    call.Bcd(1, connection.VS.g_FirmaCurenta)
        .Int(2, LuniSesiune().LunaCurenta.Index())
        .Int(3, LuniSesiune().LunaLucru.Index())
        .Exec();
    return call.P(0).AsInteger();
}

void LockLunaFirma(db::TQormSQLConnection& connection, qint64 value) {
    try {
        TServerCall call(&connection, QStringLiteral("QORMADMIN.PKG_USERFIRME.LOCKLUNAFIRMA"),
                         TServerCall::Procedure);
        call.Bcd(0, connection.VS.g_FirmaCurenta).Bcd(1, value).Exec();
    } catch (const std::exception&) {
        Informatie(QStringLiteral(
            "Firma curenta nu poate fi blocata. Verifica daca QormService este activ !"));
        throw;
    }
}

}  // namespace qox::session
