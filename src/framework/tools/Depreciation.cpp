#include "framework/tools/Depreciation.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

#include <cfenv>
#include <cmath>

namespace qox::tools {
namespace {

// The run-time's Round: to the nearest integer, halves to even; out of 32 bits a range error.
int RoundEven(double value) {
    const double rounded = std::nearbyint(value);
    return CheckedInt32(std::isfinite(rounded) ? qint64(rounded) : LLONG_MAX);
}

struct RandDegresiv {
    int t = 0;     // years of the first phase
    double p = 0;  // the percent
    int s = 0;
    int q = 0;
};

RandDegresiv CitesteDegresiva(int durataAni) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    const QString index = QString::number(session::LuniSesiune().LunaLucru.Index());
    QString sql = "SELECT D1.* FROM DEGRESIVA D, DEGRESIVA1 D1 WHERE D.AN * 12 + D.LUNA <= " +
                  index + " AND D1.CODDEGRES = D.CODDEGRES AND D1.UTILIZARE = " +
                  QString::number(durataAni);
    sql += db::IsPostgreSQL ? QStringLiteral(" ORDER BY D.AN * 12 + D.LUNA DESC limit 1")
                            : QStringLiteral(" ORDER BY D.AN * 12 + D.LUNA DESC");
    q.SetSQL(sql);
    q.Open();
    RandDegresiv rand;
    if (q.RecordCount() == 1) {
        rand.t = q.Fields(2).AsInteger();
        rand.p = q.Fields(4).AsFloat();
        rand.s = q.Fields(5).AsInteger();
        rand.q = q.Fields(6).AsInteger();
    }
    return rand;
}

double CoeficientDegresiv(int durataAni) {
    if (durataAni >= 2 && durataAni <= 5) return 1.5;
    if (durataAni >= 6 && durataAni <= 10) return 2;
    if (durataAni >= 11 && durataAni <= 255) return 2.5;
    return 1;
}

}  // namespace

double CalculAmortizareLuna(int an, int luna, double cumulat, double luniRamase, double valoare,
                            double multiplicator, double cota, int anStart, int lunaStart,
                            int metoda, int durataAni, const QString& tip) {
    const int h = an * 12 + luna;
    const int s = anStart * 12 + lunaStart;
    if (luniRamase == 0 || (durataAni == 0 && metoda == 3) || h < s) return 0;
    int u = RoundEven(luniRamase);
    if (u == 0) u = 1;
    double r = valoare * multiplicator;
    const double d = r - cumulat;
    const bool mifix = tip == QLatin1String("MF");
    const bool lunaStartului = an == anStart && luna == lunaStart;
    double v = 0;
    switch (metoda) {
    case 1:
        v = d / u * cota;
        break;
    case 2:
        if (mifix)
            v = h - s + 1 <= 12 ? r / 12 * 0.5 : d / u * cota;
        else
            v = lunaStartului ? d : 0;
        break;
    case 3:
        if (!mifix) {
            if (lunaStartului)
                v = d / 2;
            else if (an == anStart + durataAni && luna == lunaStart)
                v = d;
        } else {
            const double k = CoeficientDegresiv(durataAni);
            int m = u;
            while (m % 12 != 0) ++m;
            const int y = m / 12;
            if (y > 1) {
                const double l = d / y;
                int n = durataAni - y;
                double f = 0;
                for (;;) {
                    f = k / durataAni * r;
                    if (n <= 0) break;
                    --n;
                    r -= f;
                }
                v = l < f ? cota * f / 12 : d / u * cota;
            } else {
                v = d / u * cota;
            }
        }
        break;
    case 4: {
        const RandDegresiv rand = CitesteDegresiva(durataAni);
        if (rand.t <= 0) {
            ui::MultiLangMsgDlg("``Nu exista inregistrare valabila AD2 pt: " + QString::number(u) +
                                    " ani...",
                                QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                                ui::DialogButton::Ok, ui::DialogButton::Ok);
        } else {
            const int e = u - RoundEven((rand.t - rand.s) * 12.0);
            if ((rand.s - rand.q) * 12 >= e) {
                if (e != 0) v = d / e;
            } else {
                const int c = RoundEven(rand.q) - (e - RoundEven((rand.s - rand.q) * 12.0) - 1) / 12;
                for (int i = 1; i < c; ++i) r *= (100 - rand.p) / 100;
                v = rand.p / 100 * r / 12;
            }
        }
        v *= cota;
        if (v < 0) v = 0;
        break;
    }
    default:
        return 0;
    }
    return session::Rotunjire(v, 3);
}

}  // namespace qox::tools
