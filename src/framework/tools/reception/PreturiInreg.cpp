// Registration prices of reception details; part of TNIR_LIVR_Obj.
#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/prices/PreturiReceptie.h"
#include "framework/tools/queries/AccountCategories.h"
#include "framework/tools/reception/GardaRanduri.h"
#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

// The detail column that links it to its stock line and the stock line's markup percent.
bool Legatura(const QString& stoc, int& legatura, int& adaos) {
    if (stoc == QLatin1String("INTRARI1")) legatura = 2, adaos = 20;
    else if (stoc == QLatin1String("DVI1")) legatura = 4, adaos = 35;
    else if (stoc == QLatin1String("LIVR1")) legatura = 14, adaos = 40;
    else return false;
    return true;
}

// "PU" of the order line, read as text with "." taken as ","; false when it is no number.
bool PretLinieComanda(qint64 codComanda1, double& pret) {
    QString text = GetStrFromTable(codComanda1, QStringLiteral("CODCOMANDA1"), QStringLiteral("PU"),
                                   QStringLiteral("COMANDA1"));
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    rtl::FormatSettings fs = rtl::ServerFormatSettings();
    double v = 0;
    if (!rtl::TryStrToFloat(text, v, fs)) return false;
    pret = v;
    return true;
}

}  // namespace

bool TNIR_LIVR_Obj::AdaosLaNir() const {
    if (TNIRLIVR && (TNIRLIVR->Fields(9).AsInteger() == 12 || TNIRLIVR->Fields(9).AsInteger() == 13))
        return false;
    return ConstBool(QStringLiteral("AdaosLaNir"), false) || ForceAdaosLaNir;
}

double TNIR_LIVR_Obj::ProcentAdaos() const {
    if (fldKNIRLIVR_ProcAdaos < 0 || !KNIRLIVR) return 0;
    return KNIRLIVR->Fields(fldKNIRLIVR_ProcAdaos).AsFloat();
}

double TNIR_LIVR_Obj::PretComanda(bool& gasit) {
    gasit = false;
    double pret = 0;
    if (!KPU) return 0;
    const QVariant cheie = N(3).Value();
    if (ConstInt(QStringLiteral("PRETNIRNTCMDCLI")) == 1 &&
        KPU->Locate(KPU->Fields(0).FieldName(), cheie) && KPU->Fields(29).AsInteger() == 18 &&
        KPU->Fields(30).AsLargeInt() != 0)
        gasit = PretLinieComanda(KPU->Fields(30).AsLargeInt(), pret) || gasit;
    if (ConstInt(QStringLiteral("PretNirNTCmd")) == 1 && KLink &&
        KPU->Locate(KPU->Fields(0).FieldName(), cheie) &&
        KLink->Locate(QStringLiteral("CODTRANSF1"), KPU->Fields(0).Value()))
        gasit = PretLinieComanda(KLink->Fields(1).AsLargeInt(), pret) || gasit;
    return pret;
}

// The automatic reception price (C) of the current detail.
double TNIR_LIVR_Obj::PretReceptieAutomat(data::DataSet* linie) {
    const bool livr1 = NumeKSTOC() == QLatin1String("LIVR1");
    qint64 gestImplicita = 0;
    double c = 0, b = 0;
    int a = 0;
    if (linie) {
        if (data::Field* g = linie->FindField(QStringLiteral("GestImplicita"))) gestImplicita = g->AsLargeInt();
        if (livr1) {
            double p = linie->FieldByName(QStringLiteral("Paritate")).AsFloat();
            if (p == 0) p = 1;
            c = linie->FieldByName(QStringLiteral("PretInreg")).AsFloat() / p;
            b = linie->FieldByName(QStringLiteral("ProcentAdaos")).AsFloat();
            a = linie->FieldByName(QStringLiteral("AreTVANeex")).AsInteger();
        }
    }
    EnsureEditState(*KNIRLIVR);
    const double tva = N(55).AsFloat() / 100;
    qint64 gest = T(7).AsLargeInt();
    if (gest == 0) gest = gestImplicita;
    double p46 = N(46).AsFloat();
    if (p46 == 0) p46 = 1;
    double pret = 0;
    if (!SelectieManualaPretReceptie) {
        pret = GetPretReceptie(N(8).AsLargeInt(), gest, N(54).AsFloat() / p46, tva, p46, Moneda == 0,
                               false, N(51).AsInteger(), N(27).AsFloat(), 0);
    } else if (TipNir() == 12 && ConstInt(QStringLiteral("ClickPUDest")) == 2 && linie) {
        double p = linie->FieldByName(QStringLiteral("Paritate")).AsFloat();
        if (p == 0) p = 1;
        pret = (KNIRLIVR->FieldByName(QStringLiteral("TVA")).AsFloat() + 1) *
               linie->FieldByName(QStringLiteral("PretAchiz")).AsFloat() / p;
    } else {
        int tip = -1;
        double valoare = 0;
        if (!SelectCatPretReceptie(N(44).AsString(), N(8).AsLargeInt(), gest, tip, valoare, livr1)) return 0;
        if (tip > 0) {
            if (tip == 6 || tip == 7) valoare = b;
            int tipTVA = N(51).AsInteger();
            if (livr1 && a == 1 && (tip == 3 || tip == 6 || tip == 8)) tipTVA = 0;
            pret = CalculeazaPretReceptie(N(8).AsLargeInt(), tip, valoare, N(54).AsFloat() / p46, tva,
                                          p46, Moneda == 0, false, tipTVA, N(27).AsFloat(), c);
        }
    }
    if (pret == 0 && (TipNir() == 12 || TipNir() == 13)) {
        db::PostIfEditing(*KSTOC);
        data::MemTable sursa;
        sursa.CloneCursor(*KSTOC, true);
        if (sursa.Locate(sursa.Fields(0).FieldName(), N(14).Value())) {
            data::Field* dif = sursa.FindField(QStringLiteral("DifPret"));
            if (dif && dif->AsInteger() > 0) {
                const bool neex = sursa.FieldByName(QStringLiteral("AreTVANeex")).AsInteger() != 0;
                if (neex)
                    pret = N(51).AsInteger() != 0 ? sursa.FieldByName(QStringLiteral("PretInreg")).AsFloat()
                                                  : sursa.FieldByName(QStringLiteral("PretAchiz")).AsFloat();
                else
                    pret = N(51).AsInteger() != 0 ? 0 : sursa.FieldByName(QStringLiteral("PretInreg")).AsFloat();
            }
        }
    }
    if (pret == 0 && N(51).AsInteger() == 0) pret = N(54).AsFloat();
    return pret;
}

void TNIR_LIVR_Obj::DoCalculPretInreg(bool calculAutomat) {
    GardaRanduri garda(*this);
    int legatura = -1, coloanaAdaos = -1;
    const bool cunoscut = Legatura(NumeKSTOC(), legatura, coloanaAdaos);
    data::MemTable clona;
    clona.CloneCursor(*KSTOC);
    data::DataSet* linie = nullptr;
    if (cunoscut && clona.Locate(clona.Fields(fldKSTOC_CodKSTOC >= 0 ? fldKSTOC_CodKSTOC : 0).FieldName(),
                                 N(legatura).Value()))
        linie = &clona;
    data::Field* tipNir = TNIRLIVR->FindField(QStringLiteral("TipNir"));
    if (AdaosLaNir() && (!tipNir || tipNir->AsInteger() != 6)) {
        double procent = 0;
        if (cunoscut) procent = linie ? linie->Fields(coloanaAdaos).AsFloat() : ProcentAdaos();
        if (N(49).AsInteger() == 1) {
            EnsureEditState(*KNIRLIVR);
            if (EsteMifix(N(53).AsLargeInt())) {
                N(10).SetAsFloat(N(54).AsFloat());
            } else {
                const double a = N(54).AsFloat(), m = procent / 100 + 1, t = N(55).AsFloat() / 100 + 1;
                switch (N(51).AsInteger()) {
                    case 0: N(10).SetAsFloat(a * m); break;
                    case 1: N(10).SetAsFloat(a * m * t); break;
                    case 2: N(10).SetAsFloat(a + (a * m - a) * t); break;
                    default: break;
                }
            }
        }
        return;
    }
    if (DocArtObj.InParitateChanged()) return;
    const int tn = TipNir();
    double pret = 0;
    bool dinComanda = false;
    if (calculAutomat) {
        if (tn == 12) {
            const double p = PretComanda(dinComanda);
            if (dinComanda) pret = p;
        }
        if (pret == 0) pret = PretReceptieAutomat(linie);
    } else if (tn != 12) {
        if (N(51).AsInteger() == 0) pret = N(54).AsFloat();
    } else if (linie) {
        data::Field* dif = linie->FindField(QStringLiteral("DifPret"));
        if (!dif || dif->AsInteger() <= 0) {
            if (N(51).AsInteger() == 0) pret = N(54).AsFloat();
        } else if (linie->FieldByName(QStringLiteral("AreTVANeex")).AsInteger() != 0) {
            pret = N(51).AsInteger() != 0 ? linie->FieldByName(QStringLiteral("PretInreg")).AsFloat()
                                          : linie->FieldByName(QStringLiteral("PretAchiz")).AsFloat();
        } else {
            pret = N(51).AsInteger() != 0 ? 0 : linie->FieldByName(QStringLiteral("PretInreg")).AsFloat();
        }
        const double p = PretComanda(dinComanda);
        if (dinComanda) pret = p;
    }
    EnsureEditState(*KNIRLIVR);
    N(10).SetAsFloat(pret);
    if (tipNir && tn == 13 && ScriePretTransfer13) {
        double u = 0;
        if (KPU && KPU->Locate(KPU->Fields(0).FieldName(), N(3).Value())) {
            const double d = KPU->Fields(34).AsFloat() == 0 ? 1 : KPU->Fields(34).AsFloat();
            u = KPU->Fields(6).AsFloat() / d;
        }
        ScriePretTransfer13(u, TipModifPret, *KNIRLIVR, clona);
    } else if (tipNir && tn == 12 && ScriePretTransfer12) {
        ScriePretTransfer12(*KNIRLIVR, clona);
    }
    if (N(49).AsInteger() == 1) {
        EnsureEditState(*KNIRLIVR);
        const double s = N(6).AsFloat() == 0 ? 0 : N(17).AsFloat() / N(6).AsFloat();
        N(11).SetAsFloat(RotunjirePretNir(N(10).AsFloat() - (s + N(54).AsFloat()), false));
        KNIRLIVR->Post();
    }
}

void TNIR_LIVR_Obj::CalculPreturiInregistrare() {
    GardaRanduri garda(*this);
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
        if (N(49).AsInteger() == 1) DoCalculPretInreg(true);
}

void TNIR_LIVR_Obj::PropagaProcAdaos(double procAdaosNou, int destField, bool memoValue) {
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        AutomatizareCalculPret();
        if (memoValue) {
            EnsureEditState(*KNIRLIVR);
            N(destField).SetAsFloat(procAdaosNou);
        }
        if (N(49).AsInteger() != 0) DoCalculPretInreg(automatizareCalculPret_);
        db::PostIfEditing(*KNIRLIVR);
    });
}

void TNIR_LIVR_Obj::PreiaValoriIoArt(qint64 codIoArt) {
    AutomatizareCalculPret();
    if (codIoArt <= 0 || !ViewIoArt1) return;
    GardaRanduri garda(*this);
    data::DataSet& v = ViewIoArt1->View();
    v.Close();
    v.Open();
    const int vechi49 = N(49).AsInteger();
    if (!v.Locate(QStringLiteral("CodIoArt"), codIoArt)) {
        MesajEroare(QStringLiteral("Nu gasesc informatii la nivel de luna pentru tipul contabil selectat"));
        return;
    }
    EnsureEditState(*KNIRLIVR);
    struct Final {
        data::DataSet& d;
        ~Final() {
            try {
                db::PostIfEditing(d);
            } catch (...) {
            }
        }
    } final{*KNIRLIVR};
    N(48).SetValue(v.Fields(19).Value());
    N(49).SetValue(v.Fields(16).Value());
    N(50).SetValue(v.Fields(12).Value());
    N(51).SetValue(v.Fields(17).Value());
    N(53).SetValue(v.Fields(2).Value());
    N(52).SetAsString(v.Fields(18).AsString());
    N(69).SetAsInteger(0);
    N(12).SetAsFloat(N(51).AsInteger() >= 1 ? N(55).AsFloat() / 100 : 0);
    double p46 = N(46).AsFloat();
    if (p46 == 0) p46 = 1;
    if (N(49).AsInteger() == 0) {
        N(69).SetValue(v.Fields(22).Value());
        double pret;
        bool mifix = false;
        data::MemTable sursa;
        if (TipDoc == 12 && (TransferCorectie & 2) != 0) {
            sursa.CloneCursor(*KSTOC, true);
            if (sursa.Locate(QStringLiteral("CodLIVR1"), N(14).Value())) {
                const qint64 tip = sursa.FieldByName(QStringLiteral("CodIoArt")).AsLargeInt();
                if (v.Locate(QStringLiteral("CodIoArt"), tip))
                    mifix = KConstOrGlobal().EMifix(v.Fields(2).AsLargeInt());
                v.Locate(QStringLiteral("CodIoArt"), codIoArt);
            }
        }
        if (mifix) {
            double amo = 0;
            const qint64 sursaLot = sursa.FieldByName(QStringLiteral("CodNIRStoc")).AsLargeInt();
            if (sursaLot > 0) {
                const qint64 lot = (TipDoc == 12 && N(0).AsLargeInt() != -1) ? N(0).AsLargeInt() : sursaLot;
                const session::TAnLuna l = session::LuniSesiune().LunaLucru;
                db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
                q.SetSQL("SELECT MF1.AMO FROM MIFIX1 MF1 JOIN NIRSTOC NS ON NS.CODNIRSTOC = "
                         "MF1.CODNIRSTOC WHERE NS.CODNIRSTOC = " + QString::number(lot) +
                         " AND MF1.ANSTART * 12 + MF1.LUNASTART = " + QString::number(l.An * 12 + l.Luna) +
                         " AND NS.CANTNIR = 1");
                q.Open();
                if (q.RecordCount() == 1) amo = q.Fields(0).AsFloat();
            }
            pret = sursa.Fields(31).AsFloat() - amo;
        } else if (N(69).AsInteger() != 0 && N(70).AsFloat() != 0) {
            pret = N(70).AsFloat() * p46;
        } else if (KSTOC->Locate(KSTOC->Fields(fldKSTOC_CodKSTOC).FieldName(),
                                 N(fldKNIRLIVR_CodKSTOC).Value())) {
            pret = PretAchizFaraTVA(curs_ * K(fldKSTOC_Pret).AsFloat(), true);
        } else {
            pret = PretAchizFaraTVA(N(54).AsFloat(), true);
        }
        if (RotunjirePretNir(pret, false) != N(10).AsFloat()) {
            N(54).SetAsFloat(pret);
            N(10).SetAsFloat(RotunjirePretNir(pret, false));
            N(11).SetAsFloat(0);
        }
    } else if (vechi49 == 0 || vechi49 == 1) {
        if (OnGetPretReceptie)
            OnGetPretReceptie(*KNIRLIVR);
        else
            DoCalculPretInreg(automatizareCalculPret_);
    }
}

void TNIR_LIVR_Obj::DataChangeReceptii(data::Field* field) {
    if (!field || skipModiPretInreg_) return;
    GardaRanduri garda(*this);
    const double s = N(6).AsFloat() == 0 ? 0 : N(17).AsFloat() / N(6).AsFloat();
    switch (field->Index()) {
        case 9:
            if (N(17).AsFloat() != 0) N(17).SetAsFloat(0);
            PreiaValoriIoArt(field->AsLargeInt());
            if (TipNir() == 12 && ScriePretTransfer12) {
                data::MemTable clona;
                clona.CloneCursor(*KSTOC);
                ScriePretTransfer12(*KNIRLIVR, clona);
            }
            break;
        case 10: {
            skipModiPretInreg_ = true;
            struct Final {
                bool& f;
                ~Final() { f = false; }
            } final{skipModiPretInreg_};
            const qint64 cont = N(53).AsLargeInt();
            const bool inreg = N(49).AsInteger() > 0 && !EsteMifix(cont) && !EsteObInv(cont) &&
                               !EsteImbunatatireMifix(cont);
            N(10).SetAsFloat(RotunjirePretNir(field->AsFloat(), inreg));
            if (N(49).AsInteger() == 1) {
                N(11).SetAsFloat(RotunjirePretNir(N(10).AsFloat() - (N(54).AsFloat() + s), false));
                db::PostIfEditing(*KNIRLIVR);
            }
            break;
        }
        case 18:
            if (!NIRBlocat) N(6).SetValue(field->Value());
            break;
        case 54:
            if (SkipModiPretAchiz) break;
            AutomatizareCalculPret();
            if (N(49).AsInteger() != 0 && !EsteMifix(N(53).AsLargeInt())) {
                N(11).SetAsFloat(N(10).AsFloat() - RotunjirePretNir(N(54).AsFloat() + s, false));
                DoCalculPretInreg(automatizareCalculPret_);
            } else {
                N(10).SetValue(field->Value());
                N(11).SetAsFloat(0);
            }
            db::PostIfEditing(*KNIRLIVR);
            break;
        default:
            break;
    }
}

}  // namespace qox::tools
