// Extra costs spread over reception details; part of TNIR_LIVR_Obj. The shares are
// exact decimals: each is the amount times the detail's base over the sum of the bases,
// rounded to 7 decimals, and the detail handled last takes what is left, so the shares add up
// to the amount to the last decimal.
#include "framework/db/EditGlobals.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/reception/GardaRanduri.h"
#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/worktables/Constante.h"
#include "platform/data/Bcd.h"
#include "platform/data/FieldDef.h"
#include "platform/data/MemTable.h"

#include <algorithm>
#include <vector>

namespace qox::tools {
namespace {

using data::Bcd;
using session::Rotunjire;

Bcd Zecimal(double v) { return Bcd::FromDouble(v); }

}  // namespace

double RepartizeazaTVANedeductibil(int tipTVA, int tipNeded, double coefProRata, double tva) {
    if (tipTVA == 3) return 0;
    switch (tipNeded) {
        case 1:
            return tva;
        case 2:
            return tva * coefProRata;
        case 3:
            return tva / 2;
        default:
            return 0;
    }
}

void TNIR_LIVR_Obj::DistribuieSupliment(double valSupl, int tipRep, int tipTVA, int proRata,
                                        const QString& supraFilter) {
    db::PostIfEditing(*TNIRLIVR);
    db::PostIfEditing(*KNIRLIVR);
    GardaRanduri garda(*this);
    const double curs =
        (fldKSTOC_CodKSTOC >= 0 && K(fldKSTOC_CodKSTOC).FieldName().toUpper().contains(QLatin1String("DVI")))
            ? 1
            : curs_;
    const double coef = 1 - proRata / 100.0;
    data::MemTable d;
    d.CloneCursor(*KNIRLIVR, true);
    d.SetFilter(supraFilter);
    d.SetFiltered(!supraFilter.isEmpty());
    struct Final {
        TNIR_LIVR_Obj& s;
        data::MemTable& d;
        ~Final() {
            d.SetFiltered(false);
            d.SetFilter({});
            try {
                s.TNIRLIVR->First();
            } catch (...) {
            }
        }
    } final{*this, d};
    auto paritate = [&] {
        const double p = d.Fields(46).AsFloat();
        return p == 0 ? 1.0 : p;
    };
    auto baza = [&](double q) {
        switch (tipRep) {
            case 0:
                return Zecimal(d.Fields(54).AsFloat()) * Zecimal(q) * Bcd::Divide(1, Zecimal(paritate()));
            case 1:
                return Zecimal(q) * Zecimal(d.Fields(58).AsFloat());
            case 2:
                return Zecimal(q) * Zecimal(d.Fields(59).AsFloat());
            default:
                return Bcd();
        }
    };
    Bcd B;
    int numar = 0;
    for (d.First(); !d.Eof(); d.Next(), ++numar) B = B + baza(d.Fields(6).AsFloat() * paritate());
    // The shares are kept at the decimals of the extra-cost column (at most 7).
    int scala = 7;
    const data::FieldDef def = d.Fields(17).Def();
    if (data::IsDecimalType(def.type) && def.size > 0) scala = std::min(7, def.size);
    const Bcd V = Zecimal(valSupl).Rounded(scala);
    Bcd impartit;
    const bool puInregFix = ConstInt(QStringLiteral("PUInregCuSuplim")) == 2;
    int ramase = numar;
    for (d.Last(); !d.Bof() && ramase > 0; d.Prior(), --ramase) {
        const double p46 = paritate();
        const double q = d.Fields(6).AsFloat() * p46;
        const double a = d.Fields(54).AsFloat() / p46;
        double n = 0, v = 0;
        if (fldKSTOC_TVANeded >= 0 && KSTOC->Locate(K(fldKSTOC_CodKSTOC).FieldName(),
                                                    d.Fields(fldKNIRLIVR_CodKSTOC).Value())) {
            const double k = KSTOC->FieldByName(QStringLiteral("Cant")).AsFloat() *
                             KSTOC->FieldByName(QStringLiteral("Paritate")).AsFloat();
            const double tva = k == 0 ? 0 : KSTOC->FieldByName(QStringLiteral("TVA")).AsFloat() / k * q * curs;
            n = RepartizeazaTVANedeductibil(tipTVA, K(fldKSTOC_TVANeded).AsInteger(), coef, tva);
            v = (k == 0 || q == 0) ? 0 : Rotunjire(n / q, 7);
        }
        Bcd s;
        if (B != Bcd()) {
            s = ramase == 1 ? V - impartit : Bcd::Divide(V * baza(q), B, scala);
            impartit = impartit + s;
        }
        const double sd = s.ToDouble();
        const double e = q == 0 ? 0 : Rotunjire(sd / q, 7);
        double m = d.Fields(10).AsFloat() / p46 - a;
        const double o = d.Fields(17).AsFloat();
        EnsureEditState(d);
        d.Fields(17).SetAsBcd((s + Zecimal(n)).Rounded(scala));
        d.Fields(39).SetAsFloat(n);
        auto rotunjeste = [&](double pret) {
            // RotunjirePretNir over the clone's row: its rounding kind and parity.
            const int tip = d.Fields(19).AsInteger();
            if (p46 == 1) return RoundByTipRotunjire(pret, tip);
            return Rotunjire(RoundByTipRotunjire(pret / p46, tip) * p46, 7);
        };
        if (d.Fields(49).AsInteger() == 1) {
            const double r = d.Fields(55).AsFloat() / 100;
            double w = 0;
            if (d.Fields(51).AsInteger() == 1) w = d.Fields(6).AsFloat() * d.Fields(10).AsFloat() * r / (r + 1);
            if (d.Fields(51).AsInteger() == 2) w = q * m * r / (r + 1);
            if (q != 0) m = m - (w + o) / q;
            double P = (a + e + v + m) * p46;
            if (d.Fields(51).AsInteger() == 1) P = (a + e + v + m) * (r + 1) * p46;
            if (d.Fields(51).AsInteger() == 2) P = (a + e + v + m * (r + 1)) * p46;
            if (!puInregFix) d.Fields(10).SetAsFloat(rotunjeste(P));
            d.Fields(11).SetAsFloat(Rotunjire(d.Fields(10).AsFloat() - d.Fields(54).AsFloat() - e - v, 4));
        } else {
            d.Fields(10).SetAsFloat(rotunjeste((a + e + v) * p46));
        }
        const double t = d.Fields(47).AsFloat();
        d.Fields(47).SetAsFloat(d.Fields(10).AsFloat() * d.Fields(6).AsFloat());
        d.Fields(77).SetAsFloat(valSupl);
        data::MemTable antete;
        antete.CloneCursor(*TNIRLIVR, true);
        if (antete.Locate(antete.Fields(0).FieldName(), d.Fields(1).Value())) {
            EnsureEditState(antete);
            antete.Fields(15).SetAsFloat(antete.Fields(15).AsFloat() - t + d.Fields(47).AsFloat());
            antete.Post();
        }
        d.Post();
    }
}

}  // namespace qox::tools
