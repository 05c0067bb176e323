#include "framework/tools/reception/NirLivr.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/FormLinks.h"
#include "framework/db/QormDBDataView.h"
#include "framework/session/Drepturi.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/prices/Coeficienti.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/reception/GardaRanduri.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/worktables/CautaInVedere.h"
#include "framework/tools/worktables/DataSetHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace qox::tools {
namespace {

TENirSeriiFactory& ENirSerii() {
    static TENirSeriiFactory factory;
    return factory;
}

}  // namespace

void SetENirSeriiFactory(TENirSeriiFactory factory) { ENirSerii() = std::move(factory); }
TENirSeriiFactory ENirSeriiInstalat() { return ENirSerii(); }

TNIR_LIVR_Obj::TNIR_LIVR_Obj() = default;

TNIR_LIVR_Obj::~TNIR_LIVR_Obj() {
    GolesteResturi();
    if (TNIRLIVR) TNIRLIVR->AfterScroll = nullptr;
}

bool TNIR_LIVR_Obj::EsteNirStoc() const {
    return KNIRLIVR && KNIRLIVR->Name().toUpper() == QLatin1String("NIRSTOC");
}

QString TNIR_LIVR_Obj::NumeKSTOC() const { return KSTOC ? KSTOC->Name().toUpper() : QString(); }

data::Field& TNIR_LIVR_Obj::K(int p) const { return KSTOC->Fields(p); }
data::Field& TNIR_LIVR_Obj::N(int p) const { return KNIRLIVR->Fields(p); }
data::Field& TNIR_LIVR_Obj::T(int p) const { return TNIRLIVR->Fields(p); }

int TNIR_LIVR_Obj::TipNir() const {
    if (!TNIRLIVR) return 0;
    data::Field* f = TNIRLIVR->FindField(QStringLiteral("TipNir"));
    return f ? f->AsInteger() : 0;
}

// ---- life cycle and navigation ----

QString TNIR_LIVR_Obj::FiltruKNIRLIVR() {
    if (!TNIRLIVR || !KNIRLIVR || !TNIRLIVR->Active() || !KNIRLIVR->Active()) return {};
    if (TNIRLIVR->IsEmpty()) {
        KNIRLIVR->SetFiltered(false);
        return {};
    }
    KNIRLIVR->SetFiltered(true);
    const QString antet = N(fldKNIRLIVR_CodTNIRLIVR).FieldName() + " = " +
                          QString::number(T(fldTNIRLIVR_CodTNIRLIVR).AsLargeInt());
    if (TipKNIRLIVRFiltru == TKNIRLIVRFilter::tfCodTNIRLIVR) return antet;
    QString text = "(" + antet + ")and(" + N(fldKNIRLIVR_CodKSTOC).FieldName() + " = " +
                   QString::number(K(fldKSTOC_CodKSTOC).AsLargeInt()) + ")";
    if (TipDoc == 18 && KNIRLIVR->FindField(QStringLiteral("CodComand1Orig")))
        text.chop(1), text += QStringLiteral(")and(CodComand1Orig=0 or CodComand1Orig is null)");
    return text;
}

void TNIR_LIVR_Obj::TNIRLIVRAfterScroll() {
    DocArtObj.MasterRecordChange();
    if (TNIRLIVR && !TNIRLIVR->IsEmpty() && NeedFilterChild && KNIRLIVR) {
        KNIRLIVR->SetFiltered(true);
        KNIRLIVR->SetFilter(FiltruKNIRLIVR());
        KNIRLIVR->First();
    }
}

void TNIR_LIVR_Obj::TNIRLIVRForceNewRecord() {
    GardaRanduri garda(*this);
    TNIRLIVR->Append();
    if (GestiuneImpusa != -1 && fldTNIRLIVR_Gest >= 0) T(fldTNIRLIVR_Gest).SetAsLargeInt(GestiuneImpusa);
    db::PostIfEditing(*TNIRLIVR);
    TNIRLIVRAfterScroll();
}

void TNIR_LIVR_Obj::CheckNIRLIVR(bool suntArticoleDeStoc, bool inclusivServicii) {
    db::PostIfEditing(*TNIRLIVR);
    db::PostIfEditing(*KNIRLIVR);
    // The edits posted above are the caller's own: they stay when the check fails.
    GardaRanduri garda(*this);
    if (inclusivServicii) {
        if (TNIRLIVR->IsEmpty()) TNIRLIVRForceNewRecord();
    } else if (suntArticoleDeStoc) {
        bool lipsa = TNIRLIVR->IsEmpty();
        if (!lipsa && GestiuneImpusa != -1 && fldTNIRLIVR_Gest >= 0) {
            lipsa = true;
            for (TNIRLIVR->First(); !TNIRLIVR->Eof(); TNIRLIVR->Next())
                if (T(fldTNIRLIVR_Gest).AsLargeInt() == GestiuneImpusa) {
                    lipsa = false;
                    break;
                }
        }
        if (lipsa) TNIRLIVRForceNewRecord();
    } else {
        DeleteAllRecords(*TNIRLIVR);
    }
    const qint64 cod = K(fldKSTOC_CodKSTOC).AsLargeInt();
    data::MemTable clona;
    clona.CloneCursor(*KNIRLIVR, true);
    bool gasit;
    if (TipDoc == 18 && clona.FindField(QStringLiteral("CODCOMAND1ORIG")))
        gasit = clona.Locate(clona.Fields(fldKNIRLIVR_CodKSTOC).FieldName() + ";CODCOMAND1ORIG",
                             QVariantList{cod, 0});
    else
        gasit = clona.Locate(clona.Fields(fldKNIRLIVR_CodKSTOC).FieldName(), cod);
    const QString tip = fldKSTOC_TipLinie >= 0 ? K(fldKSTOC_TipLinie).AsString() : QStringLiteral("=");
    data::Field* lansare = KSTOC->FindField(QStringLiteral("CuLansare"));
    const bool lansat = lansare && lansare->AsInteger() == 1;
    if (inclusivServicii) {
        gasit ? SincronizeazaKNIRLIVR_KSTOC(*KSTOC) : InsertDetaliiKNIRLIVR(*KSTOC);
        return;
    }
    if (gasit && (tip == QLatin1String("S") || tip == QLatin1String("V") || tip == QLatin1String("R") || lansat)) {
        CurataDetaliiKNIRLIVR(cod, false);
    } else if (tip == QLatin1String("=") && !lansat) {
        gasit ? SincronizeazaKNIRLIVR_KSTOC(*KSTOC) : InsertDetaliiKNIRLIVR(*KSTOC);
    }
}

void TNIR_LIVR_Obj::InsertDetaliiKNIRLIVR(data::DataSet& kstoc) {
    GardaRanduri garda(*this);
    KNIRLIVR->Append();
    N(fldKNIRLIVR_CodTNIRLIVR).SetValue(T(fldTNIRLIVR_CodTNIRLIVR).Value());
    N(fldKNIRLIVR_CodKSTOC).SetValue(kstoc.Fields(fldKSTOC_CodKSTOC).Value());
    if (fldKNIRLIVR_IndexMaster >= 0 && fldKSTOC_Autonumbering >= 0 && &kstoc == KSTOC)
        N(fldKNIRLIVR_IndexMaster).SetValue(kstoc.Fields(fldKSTOC_Autonumbering).Value());
    DoSincronizare_KNIRLIVR_KSTOC(kstoc);
    KNIRLIVR->Post();
}

void TNIR_LIVR_Obj::DoSincronizare_KNIRLIVR_KSTOC(data::DataSet& kstoc) {
    auto k = [&](int p) -> data::Field& { return kstoc.Fields(p); };
    if (fldKNIRLIVR_DenObiect >= 0 && fldKSTOC_DenObiect >= 0)
        N(fldKNIRLIVR_DenObiect).SetValue(k(fldKSTOC_DenObiect).Value());
    if (fldKNIRLIVR_CodObiect >= 0 && fldKSTOC_CodObiect >= 0)
        N(fldKNIRLIVR_CodObiect).SetValue(k(fldKSTOC_CodObiect).Value());
    EnsureEditState(*KNIRLIVR);
    if (fldKNIRLIVR_ProcTVA >= 0 && fldKSTOC_ProcTVA >= 0)
        N(fldKNIRLIVR_ProcTVA).SetValue(k(fldKSTOC_ProcTVA).Value());
    SeteazaUM(kstoc);
    if (OnSynchronize_KSTOC_KNIRLIVR) OnSynchronize_KSTOC_KNIRLIVR(kstoc, *KNIRLIVR);
    if (fldKNIRLIVR_Paritate >= 0 && N(fldKNIRLIVR_Paritate).AsFloat() == 0)
        N(fldKNIRLIVR_Paritate).SetAsFloat(1);
    if (fldKNIRLIVR_ProcAdaos >= 0 && fldKSTOC_ProcAdaos >= 0 &&
        N(fldKNIRLIVR_ProcAdaos).AsFloat() != k(fldKSTOC_ProcAdaos).AsFloat())
        N(fldKNIRLIVR_ProcAdaos).SetValue(k(fldKSTOC_ProcAdaos).Value());
    if (fldKSTOC_Pret < 0 || fldKSTOC_Paritate < 0) return;
    const double pd = fldKNIRLIVR_Paritate >= 0 ? N(fldKNIRLIVR_Paritate).AsFloat() : 1;
    double ps = k(fldKSTOC_Paritate).AsFloat();
    if (ps == 0) ps = 1;
    double pret = pd * PretAchizFaraTVA(k(fldKSTOC_Pret).AsFloat(), true) * curs_ / ps;
    if (EsteNirStoc() && N(69).AsInteger() == 1 && N(70).AsFloat() != 0) pret = N(70).AsFloat() * pd;
    if (fldKNIRLIVR_PretAchiz >= 0 && N(fldKNIRLIVR_PretAchiz).AsFloat() != pret)
        N(fldKNIRLIVR_PretAchiz).SetAsFloat(pret);
}

void TNIR_LIVR_Obj::SincronizeazaKNIRLIVR_KSTOC(data::DataSet& kstoc) {
    GardaRanduri garda(*this);
    if (Pozitionare_KStoc_KNIRLIVR) {
        if (Pozitionare_KStoc_KNIRLIVR(kstoc)) {
            EnsureEditState(*KNIRLIVR);
            DoSincronizare_KNIRLIVR_KSTOC(kstoc);
        }
        return;
    }
    PentruDetaliileLiniei([&] {
        EnsureEditState(*KNIRLIVR);
        DoSincronizare_KNIRLIVR_KSTOC(kstoc);
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::PentruDetaliileLiniei(const std::function<void()>& pas) {
    TipKNIRLIVRFiltru = TKNIRLIVRFilter::tfCodTNIRLIVR_CodKSTOC;
    struct Final {
        TNIR_LIVR_Obj& s;
        ~Final() {
            s.TipKNIRLIVRFiltru = TKNIRLIVRFilter::tfCodTNIRLIVR;
            try {
                s.TNIRLIVR->First();
                s.TNIRLIVRAfterScroll();
            } catch (...) {
            }
        }
    } final{*this};
    for (TNIRLIVR->First(); !TNIRLIVR->Eof(); TNIRLIVR->Next()) {
        TNIRLIVRAfterScroll();
        KNIRLIVR->SetFilter(FiltruKNIRLIVR());
        // The steps may change the detail's columns: the codes are walked, not the cursor.
        std::vector<QVariant> coduri;
        for (bool gasit = KNIRLIVR->FindFirst(); gasit; gasit = KNIRLIVR->FindNext())
            coduri.push_back(KNIRLIVR->Fields(0).Value());
        for (const QVariant& cod : coduri)
            if (KNIRLIVR->Locate(KNIRLIVR->Fields(0).FieldName(), cod)) pas();
    }
}

void TNIR_LIVR_Obj::SeteazaUM(data::DataSet& kstoc) {
    if (fldKSTOC_UmSec >= 0 && fldKNIRLIVR_UMSec >= 0 &&
        kstoc.Fields(fldKSTOC_UmSec).AsInteger() != N(fldKNIRLIVR_UMSec).AsInteger()) {
        EnsureEditState(*KNIRLIVR);
        if (fldKNIRLIVR_Paritate >= 0 && fldKSTOC_Paritate >= 0)
            N(fldKNIRLIVR_Paritate).SetValue(kstoc.Fields(fldKSTOC_Paritate).Value());
        N(fldKNIRLIVR_UMSec).SetValue(kstoc.Fields(fldKSTOC_UmSec).Value());
        if (fldKNIRLIVR_DenUM >= 0 && fldKSTOC_DenUM >= 0)
            N(fldKNIRLIVR_DenUM).SetValue(kstoc.Fields(fldKSTOC_DenUM).Value());
    }
    if (EsteNirStoc() && NirUMPrincipala && fldKSTOC_UmSec >= 0 && fldKNIRLIVR_UMSec >= 0) {
        const qint64 principala = GetCodUMPrincipala(kstoc.Fields(fldKSTOC_UmSec).AsLargeInt());
        qint64 implicita = 0;
        QString den;
        GetInfoUMImplicita(principala, implicita, den);
        if (implicita != 0 && implicita != N(fldKNIRLIVR_UMSec).AsLargeInt()) {
            EnsureEditState(*KNIRLIVR);
            N(fldKNIRLIVR_UMSec).SetAsLargeInt(implicita);
            if (fldKNIRLIVR_DenUM >= 0) N(fldKNIRLIVR_DenUM).SetAsString(den);
            if (fldKNIRLIVR_Paritate >= 0) N(fldKNIRLIVR_Paritate).SetAsFloat(1);
        }
    }
}

void TNIR_LIVR_Obj::CurataDetaliiKNIRLIVR(qint64 codKSTOC, bool skipDeleteTNIRLIVR) {
    GardaRanduri garda(*this);
    KNIRLIVR->DisableControls();
    struct Final {
        data::DataSet& d;
        ~Final() { d.EnableControls(); }
    } final{*KNIRLIVR};
    const QString coloana = N(fldKNIRLIVR_CodKSTOC).FieldName();
    auto sterge = [&] {
        while (KNIRLIVR->Locate(coloana, codKSTOC)) DocArtObj.DeleteRecord(true);
    };
    if (TNIRLIVR->IsEmpty()) {
        sterge();
        return;
    }
    TNIRLIVR->First();
    while (!TNIRLIVR->Eof()) {
        TNIRLIVRAfterScroll();
        sterge();
        if (KNIRLIVR->IsEmpty() && !skipDeleteTNIRLIVR) {
            TNIRLIVR->Delete();
            continue;
        }
        TNIRLIVR->Next();
    }
}

void TNIR_LIVR_Obj::DistribuieCant() {
    double total = K(fldKSTOC_Cant).AsFloat() * K(fldKSTOC_Paritate).AsFloat();
    if (DoarCantPozitive) total = std::fabs(total);
    const qint64 cod = K(fldKSTOC_CodKSTOC).AsLargeInt();
    double suma = 0;
    {
        data::MemTable clona;
        clona.CloneCursor(*KNIRLIVR, true);
        clona.SetFilter(clona.Fields(fldKNIRLIVR_CodKSTOC).FieldName() + " = " + QString::number(cod));
        clona.SetFiltered(true);
        for (clona.First(); !clona.Eof(); clona.Next())
            suma += clona.Fields(fldKNIRLIVR_Cant).AsFloat() * clona.Fields(fldKNIRLIVR_Paritate).AsFloat();
    }
    if (total == suma) return;
    GardaRanduri garda(*this);
    bool primul = true;
    PentruDetaliileLiniei([&] {
        double p = N(fldKNIRLIVR_Paritate).AsFloat();
        if (p == 0) p = 1;
        EnsureEditState(*KNIRLIVR);
        if (primul) {
            primul = false;
            if (total > suma)
                N(fldKNIRLIVR_Cant).SetAsFloat(N(fldKNIRLIVR_Cant).AsFloat() + (total - suma) / p);
            else
                N(fldKNIRLIVR_Cant).SetAsFloat(total / p);
        } else if (total < suma) {
            N(fldKNIRLIVR_Cant).SetAsFloat(0);
        }
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::PropagaUM(int umSec, const QString& denUM, double paritate) {
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        EnsureEditState(*KNIRLIVR);
        if (fldKNIRLIVR_UMSec >= 0) N(fldKNIRLIVR_UMSec).SetAsInteger(umSec);
        if (fldKNIRLIVR_DenUM >= 0) N(fldKNIRLIVR_DenUM).SetAsString(denUM);
        if (fldKNIRLIVR_Paritate >= 0) N(fldKNIRLIVR_Paritate).SetAsFloat(paritate);
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::PropagaTG(const QDateTime& tg) {
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        EnsureEditState(*KNIRLIVR);
        KNIRLIVR->FieldByName(QStringLiteral("TG")).SetValue(tg);
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::PropagaDims(double d1, double d2, double d3) {
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        EnsureEditState(*KNIRLIVR);
        KNIRLIVR->FieldByName(QStringLiteral("D1")).SetAsFloat(d1);
        KNIRLIVR->FieldByName(QStringLiteral("D2")).SetAsFloat(d2);
        KNIRLIVR->FieldByName(QStringLiteral("D3")).SetAsFloat(d3);
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::PropagaPret(double pretNou, int destField, bool faraRotunjire,
                                const ValidarePropagare& validare) {
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        bool accept = true;
        if (validare) validare(*this, accept);
        if (!accept) return;
        EnsureEditState(*KNIRLIVR);
        double curs = curs_ == 0 ? 1 : curs_;
        double ps = K(fldKSTOC_Paritate).AsFloat();
        if (ps == 0) ps = 1;
        double baza;
        if (EsteNirStoc() && destField == 27)
            baza = pretNou;
        else
            baza = PretAchizFaraTVA(pretNou, true);
        if (EsteNirStoc() && destField == 54 && N(70).AsFloat() != 0 && N(69).AsInteger() == 1) {
            baza = N(70).AsFloat();
            curs = 1;
            ps = 1;
        }
        const double pd = fldKNIRLIVR_Paritate >= 0 ? N(fldKNIRLIVR_Paritate).AsFloat() : 1;
        double pret = curs * (pd * baza / ps);
        if (!faraRotunjire) pret = RotunjirePretNir(pret, false);
        N(destField).SetAsFloat(pret);
        KNIRLIVR->Post();
    });
}

void TNIR_LIVR_Obj::DoPropagaPretAchiz() {
    GardaRanduri garda(*this);
    data::MemTable linii;
    linii.CloneCursor(*KSTOC, true);
    std::vector<QVariant> coduri;
    for (linii.First(); !linii.Eof(); linii.Next())
        if (fldKSTOC_TipLinie < 0 || linii.Fields(fldKSTOC_TipLinie).AsString() == QLatin1String("="))
            coduri.push_back(linii.Fields(fldKSTOC_CodKSTOC).Value());
    for (const QVariant& cod : coduri) {
        if (!KSTOC->Locate(K(fldKSTOC_CodKSTOC).FieldName(), cod)) continue;
        PropagaPret(K(fldKSTOC_Pret).AsFloat(), fldKNIRLIVR_PretAchiz, false);
    }
}

void TNIR_LIVR_Obj::SetCurs(double value) {
    curs_ = value == 0 ? 1 : value;
    if (!KSTOC || SkipRecalulFromCurs) return;
    data::DataSet* master = DocArtObj.MasterTable;
    if (!master) return;
    const auto stare = master->State();
    if (stare == data::DataSetState::Insert || stare == data::DataSetState::Edit) DoPropagaPretAchiz();
}

double TNIR_LIVR_Obj::PretAchizFaraTVA(double pret, bool skipRotunjire) {
    if (KNIRLIVR && KNIRLIVR->Name().toUpper() == QLatin1String("DVI1")) return pret;
    double tva = 0;
    const double p = fldKNIRLIVR_ProcTVA >= 0 ? N(fldKNIRLIVR_ProcTVA).AsFloat() : 0;
    if (DocArtObj.CalculeazaTVA)
        DocArtObj.CalculeazaTVA(pret, p, tva);
    else if (DocArtObj.TVAInclus)
        tva = pret * (p / 100) / (p / 100 + 1);
    const double r = pret - tva;
    return skipRotunjire ? r : RotunjirePretNir(r, false);
}

double TNIR_LIVR_Obj::RotunjirePretNir(double pret, bool isPretInreg) {
    const int tip = KNIRLIVR->Fields(isPretInreg ? 20 : 19).AsInteger();
    double paritate = 1;
    if (data::Field* f = KNIRLIVR->FindField(QStringLiteral("paritate"))) paritate = f->AsFloat();
    if (paritate == 0) paritate = 1;
    if (paritate == 1) return RoundByTipRotunjire(pret, tip);
    return session::Rotunjire(RoundByTipRotunjire(pret / paritate, tip) * paritate, 7);
}

void TNIR_LIVR_Obj::ChangeObiectNirLivr() {
    if (!AllowChangeObiectNirLivr || !AlegeObiect) return;
    if (!KSTOC->Locate(K(fldKSTOC_CodKSTOC).FieldName(), N(fldKNIRLIVR_CodKSTOC).Value())) return;
    const qint64 obiect = K(fldKSTOC_CodObiect).AsLargeInt();
    if (!ObiectFaraValoriAtribute(obiect)) return;
    const qint64 articol = GetCodArticolObiect(N(fldKNIRLIVR_CodObiect).AsLargeInt());
    if (!ArticolAreMaiMulteObiecte(articol)) return;
    qint64 ales = 0;
    QString den;
    if (!AlegeObiect(articol, ales, den)) return;
    GardaRanduri garda(*this);
    EnsureEditState(*KNIRLIVR);
    N(fldKNIRLIVR_CodObiect).SetAsLargeInt(ales);
    if (fldKNIRLIVR_DenObiect >= 0) N(fldKNIRLIVR_DenObiect).SetAsString(den);
    KNIRLIVR->Post();
}

void TNIR_LIVR_Obj::SelectAllCodIoArt(data::DataSet* ioArtView) {
    if (!ioArtView ||
        !session::AreDreptAcces(QStringLiteral("MODIFTIPCONTARTSETAT"), QStringLiteral("@"), 1))
        return;
    ioArtView->Close();
    ioArtView->Open();
    qint64 initial = 0;
    if (TNIRLIVR && TNIRLIVR->Name().toUpper() == QLatin1String("NIR"))
        if (data::Field* g = TNIRLIVR->FindField(QStringLiteral("Gest")))
            initial = GetStrFromTable(g->AsLargeInt(), QStringLiteral("CODGEST"),
                                      QStringLiteral("CODCONT"), QStringLiteral("NGEST"))
                          .toLongLong();
    qint64 ales = -1;
    // The accounting-type reader of the work month accepts the chosen type.
    TIoArtLuna cititor;
    CautaInVedere(*ioArtView, QStringLiteral("Selecteaza tip contabil"), initial, false,
                  [&](data::DataSet& v) {
                      QChar tasta(13);
                      bool accept = true;
                      cititor.Choose(tasta, v, accept);
                      if (accept) ales = cititor.CodAles();
                      return accept;
                  });
    if (ales == -1) return;
    GardaRanduri garda(*this);
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next()) {
        EnsureEditState(*KNIRLIVR);
        N(fldKNIRLIVR_CodIoArt).SetAsLargeInt(ales);
        KNIRLIVR->Post();
    }
}

}  // namespace qox::tools
