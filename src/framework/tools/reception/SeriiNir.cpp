// Receptions by serial numbers, storage locations and default warehouses and the consistency
// of stock lines and details; part of TNIR_LIVR_Obj.
#include "framework/db/EditGlobals.h"
#include "framework/db/FormLinks.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/reception/GardaRanduri.h"
#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/worktables/CautaInVedere.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

#include <QHash>
#include <cmath>
#include <exception>
#include <map>

namespace qox::tools {

TENirSeriiFactory ENirSeriiInstalat();

void TInfoNirStoc::CitesteCoefUM() {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT U1.PARITATE, U.DEN_UM FROM NUM1 U1 JOIN NUM U ON U.CODUM = U1.CODUM WHERE "
             "U1.CODUM1 = " + QString::number(UMSec));
    q.Open();
    if (q.RecordCount() != 1) return;
    CoefUM = q.Fields(0).AsFloat();
    DenCoefUM = q.Fields(1).AsString();
}

// ---- receptions by serial numbers ----

void TNIR_LIVR_Obj::ReceptiePeSerii(bool readOnly, data::DataSet* sursa) {
    ReceptiiPeSeriiModalResult = 0;
    if (N(13).AsInteger() <= 0 && !sursa) return;
    db::PostIfEditing(*KNIRLIVR);
    GardaRanduri garda(*this);
    TInfoNirStoc info;
    info.CantNir = N(6).AsFloat();
    info.CantUM1 = N(22).AsFloat();
    info.CantUM2 = N(23).AsFloat();
    info.UMSec = N(7).AsInteger();
    info.CodFurnizor = CodFurnizor;
    info.CitesteCoefUM();
    info.UMSec1 = N(60).AsInteger();
    info.UMSec2 = N(61).AsInteger();
    info.D1 = N(34).AsFloat();
    info.D2 = N(35).AsFloat();
    info.D3 = N(36).AsFloat();
    info.RelatieUM1 = N(65).AsInteger();
    info.RelatieUM2 = N(66).AsInteger();
    info.Paritate = N(46).AsFloat();
    info.TipSerie = N(13).AsInteger();
    info.CodObiect = N(8).AsLargeInt();
    info.DenObiect = (N(6).AsString() + " " + N(45).AsString() + " " + N(44).AsString()).left(100);
    info.CodNIRStoc = N(0).AsLargeInt();
    session::TKConst& k = KConstOrGlobal();
    if (k.SetRecordNart(GetCodArticolObiect(info.CodObiect)))
        if (data::Field* f = k.NArt().FindField(QStringLiteral("IncrementSerie"))) info.Increment = f->AsFloat();
    info.DataNIR = T(6).AsDateTime();
    TENirSeriiCerere cerere;
    cerere.sursa = sursa;
    cerere.info = &info;
    cerere.nirSer = KNIRSER;
    cerere.readOnly = readOnly;
    cerere.DenObiect = N(44).AsString();
    cerere.TotalUM = N(6).AsFloat();
    cerere.TotalUM1 = N(22).AsFloat();
    cerere.TotalUM2 = N(23).AsFloat();
    cerere.DenUM = N(45).AsString();
    cerere.KStoc = KSTOC;
    cerere.DocArtObj = &DocArtObj;
    cerere.FaraValidareCant = ConstInt(QStringLiteral("SemnifSerie")) == 2;
    if (!readOnly)
        if (data::Field* mg = KNIRLIVR->FindField(QStringLiteral("MGParinte")))
            cerere.SerieReadOnly = mg->AsInteger() != 0 && mg->AsInteger() != 5;
    TENirSeriiFactory fereastra = ENirSeriiInstalat();
    if (!fereastra) return;
    ReceptiiPeSeriiModalResult = fereastra(cerere);
    if (!readOnly && !sursa) {
        EnsureEditState(*KNIRLIVR);
        N(22).SetAsFloat(cerere.TotalUM1);
        N(23).SetAsFloat(cerere.TotalUM2);
    }
}

void TNIR_LIVR_Obj::CereSeriiNIR() {
    if (!EsteNirStoc()) return;
    GardaRanduri garda(*this);
    PentruDetaliileLiniei([&] {
        ReceptiePeSerii(false, nullptr);
        if (ReceptiiPeSeriiModalResult == 1 && AfterReceptiePeSeriiDone) AfterReceptiePeSeriiDone(*this);
    });
}

// ---- storage locations and default warehouses ----

void TNIR_LIVR_Obj::SetAllLocatiiGest(data::DataSet& locatii) {
    QVariant aleasa;
    CautaInVedere(locatii, {}, 0, false, [&](data::DataSet& v) {
        aleasa = v.Fields(0).Value();
        return true;
    });
    if (!aleasa.isValid()) return;
    GardaRanduri garda(*this);
    KNIRLIVR->DisableControls();
    struct Final {
        data::DataSet& d;
        ~Final() { d.EnableControls(); }
    } final{*KNIRLIVR};
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next()) {
        EnsureEditState(*KNIRLIVR);
        N(fldKNIRLIVR_CodLocatie).SetValue(aleasa);
        KNIRLIVR->Post();
    }
}

void TNIR_LIVR_Obj::SetLocatiiImpliciteGest(qint64 codGest) {
    GardaRanduri garda(*this);
    KNIRLIVR->DisableControls();
    struct Final {
        data::DataSet& d;
        ~Final() { d.EnableControls(); }
    } final{*KNIRLIVR};
    const qint64 subunitate = db::GetVS_Subunitate();
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next()) {
        EnsureEditState(*KNIRLIVR);
        N(fldKNIRLIVR_CodLocatie)
            .SetAsLargeInt(GetLocatieImplicita(N(fldKNIRLIVR_CodObiect).AsLargeInt(), codGest, subunitate));
        KNIRLIVR->Post();
    }
}

void TNIR_LIVR_Obj::CancelLocatii(qint64 codNIR) {
    if (fldKNIRLIVR_CodLocatie < 0) return;
    GardaRanduri garda(*this);
    data::MemTable d;
    d.CloneCursor(*KNIRLIVR, true);
    d.SetFilter(d.Fields(fldKNIRLIVR_CodTNIRLIVR).FieldName() + " = " + QString::number(codNIR));
    d.SetFiltered(true);
    for (d.First(); !d.Eof(); d.Next()) {
        d.Edit();
        d.Fields(fldKNIRLIVR_CodLocatie).SetAsLargeInt(0);
        d.Post();
    }
    d.SetFiltered(false);
    d.SetFilter({});
}

void TNIR_LIVR_Obj::DoRepartizareGestImplicite() {
    GardaRanduri garda(*this);
    InGestImplicieProcess = true;
    struct Final {
        TNIR_LIVR_Obj& s;
        qint64 gestiune;
        int exceptii;
        ~Final() {
            s.InGestImplicieProcess = false;
            // A failure leaves the imposed warehouse as before too.
            if (std::uncaught_exceptions() != exceptii) s.GestiuneImpusa = gestiune;
        }
    } final{*this, GestiuneImpusa, std::uncaught_exceptions()};
    std::vector<std::pair<qint64, qint64>> harta;  // item object -> default warehouse
    auto gaseste = [&](qint64 obiect) -> const std::pair<qint64, qint64>* {
        for (const auto& e : harta)
            if (e.first == obiect) return &e;
        return nullptr;
    };
    {
        data::MemTable linii;
        linii.CloneCursor(*KSTOC, true);
        bool anuntat = false;
        for (linii.First(); !linii.Eof(); linii.Next()) {
            if (linii.Fields(fldKSTOC_TipLinie).AsString() != QLatin1String("=") ||
                linii.Fields(fldKSTOC_Cant).AsFloat() < 0)
                continue;
            const qint64 gest = linii.Fields(fldKSTOC_GestImplicita).AsLargeInt();
            if (gest == 0 && !anuntat) {
                anuntat = true;
                MesajInformare(QStringLiteral("Nu toate articolele au definite gestiuni implicite"));
            }
            const qint64 obiect = linii.Fields(fldKSTOC_CodObiect).AsLargeInt();
            if (!gaseste(obiect)) harta.emplace_back(obiect, gest);
        }
    }
    if (harta.empty()) return;
    auto antetGest = [&](qint64 gest) {
        for (TNIRLIVR->First(); !TNIRLIVR->Eof(); TNIRLIVR->Next())
            if (T(fldTNIRLIVR_Gest).AsLargeInt() == gest) return true;
        return false;
    };
    bool faraGest = false;
    for (const auto& e : harta) faraGest = faraGest || e.second == 0;
    for (const auto& [obiect, gest] : harta) {
        if (antetGest(gest)) continue;
        if (!faraGest && antetGest(0)) {
            EnsureEditState(*TNIRLIVR);
            T(fldTNIRLIVR_Gest).SetAsLargeInt(gest);
            TNIRLIVR->Post();
            continue;
        }
        GestiuneImpusa = gest;
        TNIRLIVRForceNewRecord();
    }
    auto valoare = [](data::DataSet& d) -> data::Field& { return d.FieldByName(QStringLiteral("Valoare")); };
    data::MemTable d;
    d.CloneCursor(*KNIRLIVR, true);
    d.SetFilter({});
    d.SetFiltered(false);
    for (d.First(); !d.Eof(); d.Next()) {
        const auto* e = gaseste(d.Fields(fldKNIRLIVR_CodObiect).AsLargeInt());
        if (!e || !antetGest(e->second)) continue;
        const QVariant nou = T(fldTNIRLIVR_CodTNIRLIVR).Value();
        const QVariant vechi = d.Fields(fldKNIRLIVR_CodTNIRLIVR).Value();
        if (nou == vechi) continue;
        const double v = valoare(d).AsFloat();
        data::MemTable antete;
        antete.CloneCursor(*TNIRLIVR, true);
        if (antete.Locate(antete.Fields(fldTNIRLIVR_CodTNIRLIVR).FieldName(), vechi)) {
            EnsureEditState(antete);
            valoare(antete).SetAsFloat(valoare(antete).AsFloat() - v);
            antete.Post();
        }
        d.Edit();
        d.Fields(fldKNIRLIVR_CodTNIRLIVR).SetValue(nou);
        EnsureEditState(*TNIRLIVR);
        valoare(*TNIRLIVR).SetAsFloat(valoare(*TNIRLIVR).AsFloat() + v);
        if (fldKNIRLIVR_CodLocatie >= 0) {
            const qint64 loc = d.Fields(fldKNIRLIVR_CodLocatie).AsLargeInt();
            if (loc != 0 && !LocatieInGestiune(loc, e->second)) d.Fields(fldKNIRLIVR_CodLocatie).SetAsLargeInt(0);
        }
        d.Post();
        TNIRLIVR->Post();
    }
    std::vector<QVariant> goale;
    for (TNIRLIVR->First(); !TNIRLIVR->Eof(); TNIRLIVR->Next()) {
        const QVariant cod = T(fldTNIRLIVR_CodTNIRLIVR).Value();
        data::MemTable detalii;
        detalii.CloneCursor(*KNIRLIVR, true);
        if (valoare(*TNIRLIVR).AsFloat() == 0 &&
            !detalii.Locate(detalii.Fields(fldKNIRLIVR_CodTNIRLIVR).FieldName(), cod))
            goale.push_back(cod);
    }
    for (const QVariant& cod : goale)
        if (TNIRLIVR->Locate(T(fldTNIRLIVR_CodTNIRLIVR).FieldName(), cod)) TNIRLIVR->Delete();
    TNIRLIVR->First();
    TNIRLIVRAfterScroll();
}

// ---- consistency of stock lines and details ----

bool TNIR_LIVR_Obj::CoerentaKStoc_KNIRLIVR(TTipResturi tipCant, QString& denObiect) {
    denObiect.clear();
    QHash<qint64, double> sume;
    {
        data::MemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        d.SetFiltered(false);
        for (d.First(); !d.Eof(); d.Next())
            sume[d.Fields(fldKNIRLIVR_CodKSTOC).AsLargeInt()] +=
                d.Fields(fldKNIRLIVR_Cant).AsFloat() * d.Fields(fldKNIRLIVR_Paritate).AsFloat();
    }
    data::MemTable linii;
    linii.CloneCursor(*KSTOC, true);
    QString k = linii.Fields(fldKSTOC_TipLinie).FieldName(), q = linii.Fields(fldKSTOC_Cant).FieldName();
    QString filtru = FiltruResturi(tipCant, k, q);
    if (tipCant == TTipResturi::trAllInclusivServicii)
        filtru = "(" + k + "= '=') or (" + k + "= 'S') or (" + k + "= 'V')";
    linii.SetFilter(filtru);
    linii.SetFiltered(true);
    bool rezultat = true;
    for (linii.First(); !linii.Eof(); linii.Next()) {
        const double a = session::Rotunjire(
            linii.Fields(fldKSTOC_Cant).AsFloat() * linii.Fields(fldKSTOC_Paritate).AsFloat(), 7);
        const qint64 cod = linii.Fields(fldKSTOC_CodKSTOC).AsLargeInt();
        const bool areDetalii = sume.contains(cod);
        double c = areDetalii ? session::Rotunjire(sume.value(cod), 7) : 0;
        if (tipCant == TTipResturi::trNegative) c = -c;
        if (std::fabs(a - c) > 0.001 || (a == 0 && !areDetalii)) {
            rezultat = false;
            denObiect = linii.Fields(fldKSTOC_DenObiect).AsString() + "\r\r" + rtl::FloatToStr(a) +
                        "<>" + rtl::FloatToStr(c);
            break;
        }
    }
    linii.SetFiltered(false);
    return rezultat;
}

}  // namespace qox::tools
