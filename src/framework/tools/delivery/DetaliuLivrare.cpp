// One delivery detail from one stock lot, and the lines kept by value; part of the delivery
// object.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionValues.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/delivery/GardaLivrare.h"
#include "framework/tools/delivery/Livrare.h"
#include "framework/tools/delivery/StocMoment.h"
#include "framework/tools/queries/AccountCategories.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/queries/PackageWrappers.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Trace.h"

namespace qox::tools {
namespace {

using session::Rotunjire;

QString Numar(double v) { return rtl::FloatToStr(v); }

}  // namespace

qint64 TLivrare::CodNouLivr1() {
    data::DataSet& d = *livr1_;
    if (!contorLivr1Gata_) {
        contorLivr1Gata_ = true;
        const bool filtrat = d.Filtered();
        d.SetFiltered(false);
        for (d.First(); !d.Eof(); d.Next())
            contorLivr1_ = std::min(contorLivr1_, d.Fields(Livr1::CodLivr1).AsLargeInt());
        d.SetFiltered(filtrat);
    }
    return --contorLivr1_;
}

void TLivrare::LegaturaDocument(data::DataSet& d) {
    const QVariant linie = livrTot_->Fields(LivrTot::CodLinieDoc).Value();
    if (IntrariInRosu)
        d.Fields(FromDVI ? Livr1::CodDVI1 : Livr1::CodIntr1).SetValue(linie);
    else
        d.Fields(Livr1::CodIes1).SetValue(linie);
}

void TLivrare::AppendLivr1(data::DataSet& d) {
    // The next free negative code is found before the append (the walk would post the row).
    const qint64 cod = CodNouLivr1();
    d.Append();
    if (d.Fields(Livr1::CodLivr1).IsNull() || d.Fields(Livr1::CodLivr1).AsLargeInt() == 0)
        d.Fields(Livr1::CodLivr1).SetAsLargeInt(cod);
    else
        ++contorLivr1_;  // the table numbered the row itself
}

// ---- one lot into one detail ----

void TLivrare::AddLivr1Rec(data::DataSet& /*livrTot*/, data::DataSet& stocRec) {
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    auto S = [&](const char* n) -> data::Field& { return stocRec.FieldByName(QLatin1String(n)); };
    auto T = [&](int pozitie) { return t.Fields(pozitie).Value(); };
    const qint64 codIoArt = S("CODIOART").AsLargeInt();
    if (ViewIoArt1) {
        data::DataSet& v = ViewIoArt1->View();
        if (!v.Active()) v.Open();
        if (!v.Locate(QStringLiteral("CodIoArt"), codIoArt)) {
            MesajEroare(QStringLiteral(
                "Nu poti prelua de la un tip contabil##care nu are nici o descriere la nivelul "
                "lunii de lucru !"));
            return;
        }
    }
    auto optional = [&](const char* n) -> data::Field* { return stocRec.FindField(QLatin1String(n)); };
    auto copiaza = [&](int pozitie, const char* n) {
        if (data::Field* f = optional(n)) d.Fields(pozitie).SetValue(f->Value());
    };

    AppendLivr1(d);
    d.Fields(Livr1::CodLivrTot).SetValue(T(LivrTot::CodLivrTot));
    d.Fields(Livr1::CodLivr).SetValue(T(LivrTot::CodLivr));
    LegaturaDocument(d);
    d.Fields(Livr1::CodNirStoc).SetValue(S("CODNIRSTOC").Value());
    d.Fields(Livr1::CodNirSer).SetAsLargeInt(S("CODNIRSER").AsLargeInt());
    d.Fields(Livr1::Atribut49).SetValue(T(LivrTot::Atribut16));
    d.Fields(Livr1::Atribut50).SetValue(T(LivrTot::Atribut17));
    copiaza(Livr1::BlocatUM1, "BLOCATUM1");
    copiaza(Livr1::CodInterval, "CODINTERVAL");
    if (tipDoc_ == 20 && Iesiri1 && masterTbl_) {
        const int tipDocAchiz = optional("TIPDOCACHIZ") ? S("TIPDOCACHIZ").AsInteger() : 0;
        const int tipIntrare = optional("TIPINTRARESTOC") ? S("TIPINTRARESTOC").AsInteger() : 0;
        if (tipDocAchiz == 2 || tipIntrare == 14 || tipIntrare == 15) {
            data::MemTable luna;
            bool custodie = false;
            if (GetRecordIoArtLuna(codIoArt, luna, 0, 0))
                custodie = EsteCustodie(luna.Fields(2).AsLargeInt());
            const bool marcat = custodie && optional("FURN") &&
                                masterTbl_->Fields(9).AsLargeInt() == S("FURN").AsLargeInt();
            if (Iesiri1->Locate(Iesiri1->Fields(0).FieldName(), d.Fields(Livr1::CodIes1).Value())) {
                EnsureEditState(*Iesiri1);
                Iesiri1->Fields(60).SetAsInteger(marcat ? 1 : 0);
                Iesiri1->Post();
            }
        }
    }
    copiaza(Livr1::SerieLot, "SERIELOT");
    copiaza(Livr1::ProcentAdaos, "PROCENTADAOS");
    copiaza(Livr1::TipSerie, "TIPSERIE");
    copiaza(Livr1::CodSerie, "CODSERIE");
    copiaza(Livr1::Serie, "SERIE");
    copiaza(Livr1::TG, "TG");
    copiaza(Livr1::TG1, "TG1");
    copiaza(Livr1::PUMaximal, "PUMAXIMAL");
    copiaza(Livr1::Furn, "CODPART");
    copiaza(Livr1::CodGestProd, "CODGESTPROD");
    copiaza(Livr1::Subunitatea, "SUBUNITATEA");
    copiaza(Livr1::Obs, "OBS");
    copiaza(Livr1::Stare, "STARE");
    copiaza(Livr1::DataProd, "DATAPROD");
    copiaza(Livr1::DataProd1, "DATAPROD1");
    copiaza(Livr1::EUDR_RN, "EUDR_RN");
    copiaza(Livr1::EUDR_VN, "EUDR_VN");
    copiaza(Livr1::DataAchiz, "DATAACHIZ");
    copiaza(Livr1::TipDocAchiz, "TIPDOCACHIZ");
    if (tipDoc_ != 18) copiaza(Livr1::CodLocatie, "CODLOCATIE");
    d.Fields(Livr1::CodObiect).SetValue(T(LivrTot::CodObiect));
    d.Fields(Livr1::Paritate).SetValue(T(LivrTot::Paritate));
    d.Fields(Livr1::UMSec).SetValue(T(LivrTot::UMSec));
    d.Fields(Livr1::Atribut41).SetValue(T(LivrTot::Atribut20));
    d.Fields(Livr1::CodIoArtInterm).SetValue(T(LivrTot::CodIoArtInterm));
    d.Fields(Livr1::Text12).SetValue(T(LivrTot::Text12));
    d.Fields(Livr1::TipLinie).SetAsString(QStringLiteral("="));
    d.Fields(Livr1::Text10).SetValue(T(LivrTot::Text10));
    copiaza(Livr1::TVA, "TVA");
    d.Fields(Livr1::CodIoArt).SetAsLargeInt(codIoArt);
    d.Fields(Livr1::Gest).SetValue(S("GEST").Value());
    d.Fields(Livr1::ProcTVA).SetValue(T(LivrTot::ProcTVA));
    d.Fields(Livr1::PretAchiz).SetAsFloat(S("PRET").AsFloat() - S("ADAOS").AsFloat());
    if (t.Fields(LivrTot::MG).AsInteger() == 3) {
        if (masterTbl_) fCodes_[fIndexMaster_] = masterTbl_->Fields(0).AsLargeInt();
        qint64 subunitate = 0;
        if (masterTbl_)
            if (data::Field* f = masterTbl_->FindField(QStringLiteral("Subunitatea")))
                subunitate = f->AsLargeInt();
        const qint64 obiect = d.Fields(Livr1::CodObiect).AsLargeInt();
        double valuta = 0;
        d.Fields(Livr1::PMP).SetAsFloat(GetPMPObiect(0, fCodes_, obiect, subunitate, valuta));
        d.Fields(Livr1::PMPValuta).SetAsFloat(valuta);
        if (ConstInt(QStringLiteral("TipPMPDOC"), false) == 2) {
            double valutaDoc = 0;
            d.Fields(Livr1::PMPDoc).SetAsFloat(GetPMPObiect(1, fCodes_, obiect, subunitate, valutaDoc));
            d.Fields(Livr1::PMPValutaDoc).SetAsFloat(valutaDoc);
        } else {
            d.Fields(Livr1::PMPDoc).SetValue(d.Fields(Livr1::PMP).Value());
            d.Fields(Livr1::PMPValutaDoc).SetValue(d.Fields(Livr1::PMPValuta).Value());
        }
    } else {
        for (int p : {Livr1::PMP, Livr1::PMPValuta, Livr1::PMPDoc, Livr1::PMPValutaDoc})
            d.Fields(p).SetAsFloat(0);
    }
    d.Post();
    d.Edit();
    d.Fields(Livr1::PretInreg).SetAsFloat(S("PRET").AsFloat());
    copiaza(Livr1::CantUM1, "PRELUATUM1");
    copiaza(Livr1::CantUM2, "PRELUATUM2");
    copiaza(Livr1::D1, "D1");
    copiaza(Livr1::D2, "D2");
    copiaza(Livr1::D3, "D3");
    copiaza(Livr1::CodCertif, "CODCERTIF");
    copiaza(Livr1::PUVal, "PUVAL");
    copiaza(Livr1::Provizion, "PROVIZION");
    d.Post();

    const qint64 cod = d.Fields(Livr1::CodLivr1).AsLargeInt();
    const double preluat = S("PRELUAT").AsFloat();
    Preluat = preluat;
    DePeLivrare = true;
    try {
        if (OnLivr1Generat) OnLivr1Generat(*this);
    } catch (...) {
        DePeLivrare = false;
        try {
            d.Locate(d.Fields(Livr1::CodLivr1).FieldName(), cod);
        } catch (...) {
        }
        throw;
    }
    DePeLivrare = false;
    d.Locate(d.Fields(Livr1::CodLivr1).FieldName(), cod);
    EnsureEditState(d);
    if (LivrareDinComenzi) {
        if (cod < 0) d.Fields(Livr1::Cant).SetAsFloat(preluat);
        d.Fields(Livr1::CantRezervat).SetAsFloat(preluat);
    } else {
        d.Fields(Livr1::Cant).SetAsFloat(preluat);
        d.Fields(Livr1::CantRezervat)
            .SetAsFloat(optional("PRELDINREZERVAT") ? S("PRELDINREZERVAT").AsFloat() : 0);
    }
    d.Post();
}

double TLivrare::CantTotala(data::DataSet& livr1) const {
    double s = 0;
    for (livr1.First(); !livr1.Eof(); livr1.Next()) s += livr1.Fields(Livr1::Cant).AsFloat();
    return s;
}

// ---- lines kept by value ----

void TLivrare::SolvePretAchizVal() {
    data::DataSet& t = *livrTot_;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    TStocValObj val;
    SetFiltrareStocVal(1);
    val.Filtered = true;
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    SetLunaTemp(lucru.An, lucru.Luna);
    val.AnTemp = lucru.An;
    val.LunaTemp = lucru.Luna;
    GetAnLunaPrecedenta(lucru.An, lucru.Luna, val.AnPrec, val.LunaPrec);
    SetLunaPrecedenta(val.AnPrec, val.LunaPrec);
    const QDate referinta = dataReferinta_ ? dataReferinta_() : QDate();
    val.aGest = t.Fields(LivrTot::Gest).AsLargeInt();
    val.aCodIoart = t.Fields(LivrTot::CodIoArt).AsLargeInt();
    val.aProcTVA = t.Fields(LivrTot::ProcTVA).AsFloat() / 100;
    val.aDataLimita = referinta.toString(QStringLiteral("dd.MM.yyyy"));
    SetValoriFiltruStocVal(val.aGest, val.aCodIoart, val.aProcTVA, val.aDataLimita);
    q.SetSQL(val.MakeViewStocVal());
    q.Open();
    if (!q.IsEmpty()) DoSolveStocValoricLinie(q, false);
}

void TLivrare::DoSolveStocValoricLinie(data::DataSet& stocVal, bool prelAutomata) {
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    double paritate = t.Fields(LivrTot::Paritate).AsFloat();
    if (paritate == 0) paritate = 1;
    double r = 0, a = 0;
    bool aCunoscut = false;
    if (!prelAutomata || !Iesiri1) {
        r = t.Fields(LivrTot::PretInreg).AsFloat() / paritate;
        a = t.Fields(LivrTot::PretAchiz).AsFloat() / paritate;
        aCunoscut = true;
    } else if (!PretInregPretV) {
        r = t.Fields(LivrTot::PretInreg).AsFloat() / paritate;
    } else {
        if (Iesiri1->Locate(Iesiri1->Fields(0).FieldName(), t.Fields(LivrTot::CodLinieDoc).Value())) {
            const double p = Iesiri1->Fields(82).AsFloat();
            r = Iesiri1->Fields(9).AsFloat() / (p == 0 ? 1 : p);
        }
        data::MemTable luna;
        if (GetRecordIoArtLuna(t.Fields(LivrTot::CodIoArt).AsLargeInt(), luna, 0, 0) &&
            luna.FindField(QStringLiteral("DescarcareG")) &&
            luna.FieldByName(QStringLiteral("DescarcareG")).AsInteger() == 1) {
            EnsureEditState(t);
            t.Fields(LivrTot::PretInreg).SetAsFloat(r * paritate);
        }
    }
    auto F = [&](const char* n) { return stocVal.FieldByName(QLatin1String(n)).AsFloat(); };
    double V, A;
    if (KlaSold == 2) {
        V = F("SoldIntr");
        A = F("AdaosIntr");
        ui::TraceMsg(QStringLiteral("coef K in functie de intrari "));
        ui::TraceMsg("coef K: A (adaos intrat )=" + Numar(A));
        ui::TraceMsg("coef K: V (marfa intrata)=" + Numar(V));
    } else {
        V = F("Sold");
        A = F("Adaos");
        ui::TraceMsg(QStringLiteral("coef K in functie de sold "));
        ui::TraceMsg("coef K: A (sold adaos)=" + Numar(A));
        ui::TraceMsg("coef K: V (sold marfa)=" + Numar(V));
    }
    if (V == 0 || V - A == 0) return;
    if (t.Fields(LivrTot::PretAchiz).AsFloat() == 0) {
        EnsureEditState(t);
        t.Fields(LivrTot::PretAchiz).SetAsFloat(Rotunjire(r * (V - A) / V * paritate, 4));
        ui::TraceMsg("coef K = (V - A) / V = " + Numar((V - A) / V));
    } else if (t.Fields(LivrTot::PretInreg).AsFloat() == 0 && aCunoscut) {
        EnsureEditState(t);
        t.Fields(LivrTot::PretInreg).SetAsFloat(Rotunjire(a * V / (V - A) * paritate, 4));
    }
}

void TLivrare::AdaugaLivrVal(data::DataSet& d) {
    data::DataSet& t = *livrTot_;
    data::DataSet& v = *livrVal_;
    v.Append();
    v.Fields(1).SetValue(d.Fields(Livr1::CodLivr1).Value());
    v.Fields(2).SetValue(t.Fields(LivrTot::CodObiect).Value());
    v.Fields(3).SetValue(t.Fields(LivrTot::CodIoArt).Value());
    v.Fields(4).SetValue(t.Fields(LivrTot::Gest).Value());
    double tva = 0;
    if (ViewIoArt1) {
        data::DataSet& io = ViewIoArt1->View();
        if (!io.Active()) io.Open();
        if (io.Locate(QStringLiteral("CodIoArt"), t.Fields(LivrTot::CodIoArt).AsLargeInt()) &&
            io.Fields(17).AsFloat() >= 1)
            tva = t.Fields(LivrTot::ProcTVA).AsFloat() / 100;
    }
    v.Fields(7).SetAsFloat(tva);
    if (v.Fields(0).IsNull()) v.Fields(0).SetValue(d.Fields(Livr1::CodLivr1).Value());
    v.Post();
}

void TLivrare::LinieValoricaDetalii() {
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    const qint64 codLinie = t.Fields(LivrTot::CodLivrTot).AsLargeInt();
    d.SetFilter(" CodLivrTot = " + QString::number(codLinie));
    d.SetFiltered(true);
    struct Filtru {
        data::DataSet& d;
        ~Filtru() { d.SetFiltered(false); }
    } filtru{d};
    d.First();
    if (d.IsEmpty()) {
        AppendLivr1(d);
        d.Fields(Livr1::CodLivrTot).SetAsLargeInt(codLinie);
        d.Fields(Livr1::CodLivr).SetValue(t.Fields(LivrTot::CodLivr).Value());
        LegaturaDocument(d);
        d.Fields(Livr1::CodObiect).SetValue(t.Fields(LivrTot::CodObiect).Value());
        const double p = t.Fields(LivrTot::Paritate).AsFloat();
        d.Fields(Livr1::Paritate).SetAsFloat(p == 0 ? 1 : p);
        d.Fields(Livr1::Atribut15).SetValue(t.Fields(LivrTot::Atribut38).Value());
        d.Fields(Livr1::Atribut20).SetValue(t.Fields(LivrTot::Atribut41).Value());
        d.Fields(Livr1::UMSec).SetValue(t.Fields(LivrTot::UMSec).Value());
        d.Fields(Livr1::Text12).SetValue(t.Fields(LivrTot::Text12).Value());
        d.Fields(Livr1::TipLinie).SetAsString(QStringLiteral("="));
        d.Fields(Livr1::Text10).SetValue(t.Fields(LivrTot::Text10).Value());
        d.Fields(Livr1::CodIoArt).SetValue(t.Fields(LivrTot::CodIoArt).Value());
        d.Fields(Livr1::TipSerie).SetAsInteger(GetTipSerie(t.Fields(LivrTot::CodObiect).AsLargeInt()));
        d.Fields(Livr1::ProcTVA).SetValue(t.Fields(LivrTot::ProcTVA).Value());
        d.Fields(Livr1::Gest).SetValue(t.Fields(LivrTot::Gest).Value());
        if (t.Fields(LivrTot::Atribut16).AsFloat() > 0)
            d.Fields(Livr1::TVA).SetAsFloat(t.Fields(LivrTot::ProcTVA).AsFloat() / 100);
        d.Post();
        const qint64 cod = d.Fields(Livr1::CodLivr1).AsLargeInt();
        if (OnLivr1Generat) OnLivr1Generat(*this);
        if (OnLivr1ValoricGenerat) OnLivr1ValoricGenerat(*this);
        d.Locate(d.Fields(Livr1::CodLivr1).FieldName(), cod);
        if (livrVal_) AdaugaLivrVal(d);
    }
    auto schimba = [&](int pozitie, const QVariant& valoare) {
        if (d.Fields(pozitie).Value() == valoare) return false;
        EnsureEditState(d);
        d.Fields(pozitie).SetValue(valoare);
        return true;
    };
    schimba(Livr1::Paritate, t.Fields(LivrTot::Paritate).Value());
    schimba(Livr1::Cant, t.Fields(LivrTot::Cant).Value());
    if (schimba(Livr1::PretAchiz, t.Fields(LivrTot::PretAchiz).Value())) {
        d.Fields(Livr1::PMP).SetAsFloat(0);
        d.Fields(Livr1::PMPDoc).SetAsFloat(0);
    }
    schimba(Livr1::PretInreg, t.Fields(LivrTot::PretInreg).Value());
    schimba(Livr1::Atribut50, t.Fields(LivrTot::Atribut17).Value());
    schimba(Livr1::Atribut49, t.Fields(LivrTot::Atribut16).Value());
    if (d.IsEditing()) d.Post();
    if (!livrVal_) return;
    data::DataSet& v = *livrVal_;
    if (!v.Locate(v.Fields(1).FieldName(), d.Fields(Livr1::CodLivr1).Value())) AdaugaLivrVal(d);
    const double pa = t.Fields(LivrTot::PretAchiz).AsFloat(), pi = t.Fields(LivrTot::PretInreg).AsFloat();
    if (v.Fields(6).AsFloat() != pa || v.Fields(5).AsFloat() != pi) {
        EnsureEditState(v);
        v.Fields(6).SetAsFloat(pa);
        v.Fields(5).SetAsFloat(pi);
        v.Post();
    }
}

}  // namespace qox::tools
