#include "framework/tools/queries/FormHelpers.h"

#include "framework/session/ConstGlobals.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"

namespace qox::tools {

bool RunListFormCheck(const CheckBoxLink& box, bool doarVizibil) {
    if (doarVizibil) return box.Visible() && box.Checked();
    return box.Checked();
}

int BoolToInt(bool value) { return value ? 1 : 0; }

int FlagToIndex(int flag) {
    switch (flag) {
        case 0:
        case 1:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        case 8:
            return 4;
        case 16:
            return 5;
        default:
            return 0;
    }
}

bool VerificaLunaCalendaristica(bool doarDacaInterzis) {
    if (doarDacaInterzis && ConstInt(QStringLiteral("ALTELUNICALEND")) != 2) return true;
    const QDate azi = QDate::currentDate();
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    if (azi.year() * 12 + azi.month() == lucru.Index()) return true;
    MesajAvertizare(
        QStringLiteral("``Nu poti genera documente pe luni diferite de luna calendaristica !  "),
        mlAtentie);
    return false;
}

QString GetDreptAprobare(int tipDoc) {
    switch (tipDoc) {
        case 1:
        case 2:
            return QStringLiteral("APROBATINTRARI");
        case 8:
            return QStringLiteral("APROBCMDF");
        case 18:
            return QStringLiteral("APROBCMDC");
        case 35:
            return QStringLiteral("APROBNCDIV");
        case 43:
            return QStringLiteral("APROBCMDG");
        case 44:
            return QStringLiteral("APROBCMDSUB");
        case 51:
            return QStringLiteral("APROBOFERTA");
        default:
            return {};
    }
}

void SetDreptSalarizare(bool value, db::TQormSQLConnection& connection) {
    ProcedureCall("PKG_GLOBALS.SET_DREPT_SALARIZARE", &connection).Bool(0, value).Exec();
}

}  // namespace qox::tools
