// The second level of a document's stock lines: the reception or delivery headers of the
// document (one per warehouse) and their details, each the share of one stock line that enters
// one header. A document form owns one TNIR_LIVR_Obj per stock direction and hands it its data
// sets and the positions of their columns (-1: the column is absent and the step that needs it
// is skipped). The object keeps the details in step with the stock lines (NirLivr.cpp), fills
// the remainders not yet covered (Resturi.cpp), prices reception details (PreturiInreg.cpp),
// spreads extra costs (Supliment.cpp), asks serials, places details in storage locations and
// default warehouses and checks that the lines are covered (SeriiNir.cpp). Positions of the
// reception tables (TMP_NIR, TMP_NIRSTOC) are those of the stand-in schema (db 201).
// An operation that writes headers, details or serials takes GardaRanduri first: when it fails,
// their rows are put back as before the call and the error passes on.
#pragma once

#include "framework/tools/lines/DocArticole.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qox::data {
class DataSet;
class Field;
class MemTable;
}

namespace qox::tools {

class TIoArt1LunaView;

enum class TKNIRLIVRFilter { tfCodTNIRLIVR, tfCodTNIRLIVR_CodKSTOC };
enum class TTipResturi { trAll, trPozitive, trNegative, trAllInclusivServicii };

// One remainder of a stock line (base units).
struct TCantDoc {
    double CantKSTOC = 0, CantKNIRLIVR = 0, PretKSTOC = 0, PretKNIRLIVR = 0, PUMAximal = 0;
    QString DenArt, CodIntern, CodExtern;
    qint64 IndexMaster = 0, GestImplicita = 0, ContImplicit = 0;
    double D1 = 0, D2 = 0, D3 = 0;
    int RelatieUM1 = 0, RelatieUM2 = 0;
    double CantUM1KSTOC = 0, CantUM1KNIRLIVR = 0;
};

// What the serial-reception window (subsystem 44) is given and gives back.
struct TInfoNirStoc {
    qint64 CodObiect = 0, CodNIRStoc = 0, CodFurnizor = 0;
    int TipSerie = 0, UMSec = 0, UMSec1 = 0, UMSec2 = 0, RelatieUM1 = 0, RelatieUM2 = 0;
    double CantNir = 0, CantUM1 = 0, CantUM2 = 0, Paritate = 1, D1 = 0, D2 = 0, D3 = 0;
    double CoefUM = 1, Increment = 0;
    QString DenObiect, DenCoefUM;
    QDateTime DataNIR;
    // Reads CoefUM and DenCoefUM of UMSec (NUM1 joined to NUM); 1 without a single row.
    void CitesteCoefUM();
};
struct TENirSeriiCerere {
    data::DataSet* sursa = nullptr;  // a document whose serials are only shown
    TInfoNirStoc* info = nullptr;
    data::DataSet* nirSer = nullptr;
    bool readOnly = false;
    QString DenObiect, DenUM;
    double TotalUM = 0, TotalUM1 = 0, TotalUM2 = 0;
    data::DataSet* KStoc = nullptr;
    TDocArticole* DocArtObj = nullptr;
    bool FaraValidareCant = false;
    bool SerieReadOnly = false;
};
// The window: answers the modal result and writes back TotalUM1 and TotalUM2. Installed by the
// window framework; without one, no window opens and the result is 0.
using TENirSeriiFactory = std::function<int(TENirSeriiCerere&)>;
void SetENirSeriiFactory(TENirSeriiFactory factory);

// The part of a line's VAT that goes into its cost (stand-in of the posting engine's
// RepartizeazaTVAMixt for the non-deductible part): nothing under the VAT regime 3; by the line's kind of
// non-deductible VAT, 1 all of it, 2 its pro-rata share (the coefficient), 3 half, else none.
double RepartizeazaTVANedeductibil(int tipTVA, int tipNeded, double coefProRata, double tva);

class TNIR_LIVR_Obj {
public:
    using Notify = std::function<void(TNIR_LIVR_Obj&)>;
    using DataSetNotify = std::function<void(data::DataSet&)>;
    using DataSetsNotify = std::function<void(data::DataSet&, data::DataSet&)>;

    TNIR_LIVR_Obj();
    ~TNIR_LIVR_Obj();
    TNIR_LIVR_Obj(const TNIR_LIVR_Obj&) = delete;
    TNIR_LIVR_Obj& operator=(const TNIR_LIVR_Obj&) = delete;

    // Data sets (not owned). Their names (DataSet::Name, compared in upper case) tell the
    // tables apart: details "NIRSTOC", stock lines "INTRARI1", "DVI1" or "LIVR1", headers "NIR".
    data::DataSet *KSTOC = nullptr, *TNIRLIVR = nullptr, *KNIRLIVR = nullptr, *KNIRSER = nullptr,
                  *KPU = nullptr, *KLink = nullptr;
    TDocArticole DocArtObj{false};
    TIoArt1LunaView* ViewIoArt1 = nullptr;

    // Column positions.
    int fldKSTOC_Cant = -1, fldKSTOC_Paritate = -1, fldKSTOC_Pret = -1, fldKSTOC_ProcTVA = -1,
        fldKSTOC_CodKSTOC = -1, fldKSTOC_TipLinie = -1, fldKSTOC_DenObiect = -1,
        fldKSTOC_CodObiect = -1, fldKSTOC_UmSec = -1, fldKSTOC_DenUM = -1,
        fldKSTOC_CodIoArt = -1, fldKSTOC_Autonumbering = -1, fldKSTOC_GestImplicita = -1,
        fldKSTOC_ProcAdaos = -1, fldKSTOC_TVANeded = -1, fldKSTOC_PUMaximal = -1,
        fldKSTOC_CantUM1 = -1, fldKSTOC_CodIntern = -1, fldKSTOC_CodExtern = -1;
    int fldKNIRLIVR_CodTNIRLIVR = -1, fldKNIRLIVR_CodKSTOC = -1, fldKNIRLIVR_Cant = -1,
        fldKNIRLIVR_Paritate = -1, fldKNIRLIVR_Pret = -1, fldKNIRLIVR_ProcTVA = -1,
        fldKNIRLIVR_PretAchiz = -1, fldKNIRLIVR_Adaos = -1, fldKNIRLIVR_Cant2 = -1,
        fldKNIRLIVR_DenObiect = -1, fldKNIRLIVR_CodObiect = -1, fldKNIRLIVR_UMSec = -1,
        fldKNIRLIVR_DenUM = -1, fldKNIRLIVR_CodIoArt = -1, fldKNIRLIVR_IndexMaster = -1,
        fldKNIRLIVR_ProcAdaos = -1, fldKNIRLIVR_CodLocatie = -1, fldKNIRLIVR_D1 = -1,
        fldKNIRLIVR_D2 = -1, fldKNIRLIVR_D3 = -1, fldKNIRLIVR_RelatieUM1 = -1,
        fldKNIRLIVR_RelatieUM2 = -1, fldKNIRLIVR_CantUM1 = -1, fldKNIRLIVR_UM1 = -1,
        fldKNIRLIVR_PUMAximal = -1;
    int fldTNIRLIVR_CodTNIRLIVR = -1, fldTNIRLIVR_Gest = -1;

    // Settings and state.
    bool NeedFilterChild = true;
    qint64 Moneda = 0;
    double Curs() const { return curs_; }
    void SetCurs(double value);
    bool SkipModiPretAchiz = false;
    bool RepartizareGestImplicite = false;
    TKNIRLIVRFilter TipKNIRLIVRFiltru = TKNIRLIVRFilter::tfCodTNIRLIVR;
    bool DoarCantPozitive = false;
    int ReceptiiPeSeriiModalResult = 0;
    int TransferCorectie = 0;
    bool NIRBlocat = false, SkipRecalulFromCurs = false, InInsertResturi = false;
    qint64 GestiuneImpusa = -1;
    bool ForceAdaosLaNir = false, InGestImplicieProcess = false;
    bool SelectieManualaPretReceptie = false;
    int TipModifPret = 0;
    bool AllowChangeObiectNirLivr = false, NirUMPrincipala = false;
    int CodFurnizor = 0;
    int TipDoc = 0;
    std::function<bool(data::DataSet& kstoc)> Pozitionare_KStoc_KNIRLIVR;

    // Events.
    DataSetNotify OnGetPretReceptie, ModifyOrderBeforeGetRest;
    DataSetsNotify OnSynchronize_KSTOC_KNIRLIVR;
    Notify AfterReceptiePeSeriiDone, AfterLinieRestInserata, BeforeStartInsertResturi,
        AfterInsertResturi;
    // The transfer price writers of reception kinds 12 and 13 (subsystem 6, transfers):
    // (details, stock-line clone[, unit price, TipModifPret]). Not set: nothing is written.
    std::function<void(data::DataSet&, data::DataSet&)> ScriePretTransfer12;
    std::function<void(double, int, data::DataSet&, data::DataSet&)> ScriePretTransfer13;
    // The item-object search of ChangeObiectNirLivr (the items data module's small object
    // view): given the article, answers the chosen "CodObiect" and its name.
    std::function<bool(qint64 codArticol, qint64& codObiect, QString& denumire)> AlegeObiect;

    // 5.121: life cycle, navigation and detail maintenance.
    void TNIRLIVRAfterScroll();
    void TNIRLIVRForceNewRecord();
    QString FiltruKNIRLIVR();
    void CheckNIRLIVR(bool suntArticoleDeStoc, bool inclusivServicii);
    void InsertDetaliiKNIRLIVR(data::DataSet& kstoc);
    void DoSincronizare_KNIRLIVR_KSTOC(data::DataSet& kstoc);
    void SincronizeazaKNIRLIVR_KSTOC(data::DataSet& kstoc);
    void SeteazaUM(data::DataSet& kstoc);
    void CurataDetaliiKNIRLIVR(qint64 codKSTOC, bool skipDeleteTNIRLIVR);
    void DistribuieCant();
    void PropagaUM(int umSec, const QString& denUM, double paritate);
    void PropagaTG(const QDateTime& tg);
    void PropagaDims(double d1, double d2, double d3);
    using ValidarePropagare = std::function<void(TNIR_LIVR_Obj&, bool& accept)>;
    void PropagaPret(double pretNou, int destField, bool faraRotunjire,
                     const ValidarePropagare& validare = {});
    void DoPropagaPretAchiz();
    double PretAchizFaraTVA(double pret, bool skipRotunjire);
    double RotunjirePretNir(double pret, bool isPretInreg);
    void ChangeObiectNirLivr();
    void SelectAllCodIoArt(data::DataSet* ioArtView);

    // 5.122: remainders.
    bool Resturi(TTipResturi tip, bool getDenArt);
    void InsertResturi();
    void InsertResturiSelectiv();
    void RestSelectivOnSelect(int item);
    void InsertRest(int index);
    int NumarResturi() const { return int(resturi_.size()); }
    const TCantDoc& Rest(int index) const { return resturi_[size_t(index)].second; }
    const QStringList& GestImplicite() const { return gestImplicite_; }

    // 5.123: registration prices.
    void DoCalculPretInreg(bool calculAutomat);
    void CalculPreturiInregistrare();
    void PreiaValoriIoArt(qint64 codIoArt);
    void DataChangeReceptii(data::Field* field);
    void PropagaProcAdaos(double procAdaosNou, int destField, bool memoValue);
    double ProcentAdaos() const;
    bool AdaosLaNir() const;

    // 5.124: extra costs.
    void DistribuieSupliment(double valSupl, int tipRep, int tipTVA, int proRata,
                             const QString& supraFilter);

    // 5.125: serials.
    void ReceptiePeSerii(bool readOnly, data::DataSet* sursa);
    void CereSeriiNIR();

    // 5.126: locations and default warehouses.
    void SetAllLocatiiGest(data::DataSet& locatii);
    void SetLocatiiImpliciteGest(qint64 codGest);
    void CancelLocatii(qint64 codNIR);
    void DoRepartizareGestImplicite();

    // 5.127
    bool CoerentaKStoc_KNIRLIVR(TTipResturi tipCant, QString& denObiect);

private:
    // Keeps the rows of the headers, details and serials and the document's totals from the
    // outermost writing operation on, and puts them back when that operation fails.
    class GardaRanduri;

    bool EsteNirStoc() const;
    QString NumeKSTOC() const;
    data::Field& K(int pozitie) const;   // stock line
    data::Field& N(int pozitie) const;   // detail
    data::Field& T(int pozitie) const;   // header
    bool AreK(int pozitie) const { return pozitie >= 0 && KSTOC; }
    bool AreN(int pozitie) const { return pozitie >= 0 && KNIRLIVR; }
    // The detail walk: the step for every detail of the current stock line, header by header.
    void PentruDetaliileLiniei(const std::function<void()>& pas);
    static QString FiltruResturi(TTipResturi tip, const QString& k, const QString& q);
    double ValoareTipNir() const;
    int TipNir() const;
    bool AutomatizareCalculPret();
    double PretComanda(bool& gasit);
    double PretReceptieAutomat(data::DataSet* linie);
    void GolesteResturi();
    void AlegeResturi();  // the list of InsertResturiSelectiv

    double curs_ = 1;
    bool automatizareCalculPret_ = false;
    bool skipModiPretInreg_ = false;
    std::vector<std::pair<qint64, TCantDoc>> resturi_;
    QStringList gestImplicite_;
    std::unique_ptr<data::MemTable> cloneKStoc_;
    int operatiiInCurs_ = 0;  // depth of the guarded operations under way
};

}  // namespace qox::tools
