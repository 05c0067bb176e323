#include "framework/tools/queries/TextDecoders.h"

#include "framework/session/KConst.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/Constante.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QDate>

namespace qox::tools {
namespace {

quint16 Numar(const QString& text) {
    int value = 0;
    if (!rtl::TryStrToInt(text, value)) return 0;
    if (value < 0 || value > 65535) throw Error(QStringLiteral("Range check error"));
    return quint16(value);
}

}  // namespace

void DecodeDataNasteriiCNP(const QString& cnp, quint16& an, quint16& luna, quint16& zi) {
    an = luna = zi = 0;
    if (cnp.size() < 6) return;
    an = Numar(cnp.mid(1, 2));
    luna = Numar(cnp.mid(3, 2));
    zi = Numar(cnp.mid(5, 2));
    switch (cnp.at(0).unicode()) {
        case '1':
        case '2':
            an += 1900;
            break;
        case '3':
        case '4':
            an += 1800;
            break;
        case '5':
        case '6':
            an += 2000;
            break;
        default:
            break;
    }
}

void DecodeDataLot(qint64 codObiect, data::DataSet& nirSer) {
    QDate lot;
    const QString cod = nirSer.Fields(20).AsString();
    if (cod.size() > 4) {
        int an = 0, zi = 0;
        if (rtl::TryStrToInt(cod.left(4), an) && an >= 1 && an <= 9999 &&
            rtl::TryStrToInt(cod.mid(4, 3), zi))
            lot = QDate(an, 1, 1).addDays(zi - 1);
    }
    try {
        EnsureEditState(nirSer);
        if (lot.isValid()) {
            nirSer.Fields(11).SetAsDate(lot);
            int zile = 0;
            session::TKConst& k = KConstOrGlobal();
            if (k.SetRecordNartObj(codObiect))
                zile = k.NArtObj().FieldByName(QStringLiteral("ZileValabil")).AsInteger();
            if (zile > 0) nirSer.Fields(13).SetAsDate(lot.addDays(zile));
        } else {
            nirSer.Fields(11).Clear();
        }
        if (nirSer.IsEditing()) nirSer.Post();
    } catch (const std::exception&) {
        // A lot code that gives no date changes nothing more.
    }
}

qint64 FirstNonZero(qint64 a, qint64 b, qint64 c, int tip) {
    qint64 ordine[3];
    switch (tip) {
        case 1:
            ordine[0] = a, ordine[1] = b, ordine[2] = c;
            break;
        case 2:
            ordine[0] = a, ordine[1] = c, ordine[2] = b;
            break;
        case 3:
            ordine[0] = b, ordine[1] = c, ordine[2] = a;
            break;
        case 4:
            ordine[0] = c, ordine[1] = b, ordine[2] = a;
            break;
        default:
            return 0;
    }
    for (qint64 v : ordine)
        if (v != 0) return v;
    return 0;
}

bool EsteOperatorRelational(const QString& text) {
    static const QStringList operatori = {"=", "<", ">", "<>", "<=", ">="};
    return !text.isEmpty() && operatori.contains(text);
}

QString MaskWithStars(const QString& text) { return QString(text.size(), QLatin1Char('*')); }

bool GetTextCautareColoana(const GrilaCautare& forma, const QString& camp, QString& text) {
    text.clear();
    if (!forma.areFiltru) return false;
    for (int k = 1; k < forma.celule.size(); ++k) {
        const QString& celula = forma.celule.at(k);
        if (celula.isEmpty() || k - 1 >= forma.campuri.size()) continue;
        const QString& numeCamp = forma.campuri.at(k - 1);
        if (!numeCamp.isEmpty() && numeCamp.toUpper() == camp) {
            text = celula;
            return true;
        }
    }
    return false;
}

}  // namespace qox::tools
