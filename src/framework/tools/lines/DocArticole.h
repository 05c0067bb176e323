// The document lines object: every document form with item lines creates one for its header
// and line tables. It knows, by field position, where each role (item, quantity, price, value,
// VAT, parity, discount ...) sits in the two tables; it recomputes a line when one of those
// fields changes and keeps the document totals (value, VAT, document value, discount and its
// VAT) up to date by increments, shows them in its panels and writes them into the header; it
// adds items through the item picker (ArticolInLinie.cpp) and the billable taxes of a line
// (TaxeFacturabile.cpp), and deletes lines.
//
// The totals are exact decimals: each increment is added exactly and rounded to 2 decimals
// (e-invoice rounding) or 7, so the totals of a document always equal the sum of its lines.
// The form wires its line data source to DetailDataChange and DetailRecordChange; a change the
// object writes into a field reaches it again through the same data source.
#pragma once

#include "platform/data/Bcd.h"

#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
class Field;
}

namespace qox::tools {

class TSelectArtObj;
class TSelectUMSec;
class TTVaLuna;
class TValidareCont;

// A panel that shows a total: present or not, and the text it shows.
struct TPanouTotal {
    bool Exista = false;
    QString Text;
};

class TDocArticole {
public:
    using TBeforeSelect = std::function<void(data::DataSet&, bool& canSelect)>;
    using DataSetNotify = std::function<void(data::DataSet&)>;

    explicit TDocArticole(bool allocArticole);
    ~TDocArticole();
    TDocArticole(const TDocArticole&) = delete;
    TDocArticole& operator=(const TDocArticole&) = delete;

    // The header and the line table (not owned).
    data::DataSet* MasterTable = nullptr;
    data::DataSet* DocTable = nullptr;

    // Header roles.
    int fld_Curs = -1, fld_ValDoc = -1, fld_TVADoc = -1, fld_RotEFact = -1, fld_ValDiscount = -1,
        fld_TVADiscount = -1;
    // Line roles (-1: the table has no such field and the step that needs it is skipped).
    int fld_CodLinie = -1, fld_Obiect = -1, fld_TipLinie = -1, fld_Pret = -1, fld_Pret2 = -1,
        fld_Pret3 = -1, fld_Pret4 = -1, fld_Cant = -1, fld_Cant2 = -1, fld_Cant3 = -1,
        fld_Cant4 = -1, fld_Cant5 = -1, fld_Cant6 = -1, fld_Cant7 = -1, fld_Cant8 = -1,
        fld_UMSec = -1, fld_UMCorel = -1, fld_PretCorel = -1, fld_CantCorel = -1,
        fld_Valoare = -1, fld_TVA = -1, fld_Impozabil = -1, fld_Paritate = -1, fld_ProcTVA = -1,
        fld_DenObiect = -1, fld_DenUM = -1, fld_DenUMCorel = -1, fld_ProcDisc = -1,
        fld_ContServ = -1, fld_SimbolContServ = -1, fld_CodTVA = -1, fld_CodAccize = -1,
        fld_CodAccizeDVI = -1, fld_CodTaxa1 = -1, fld_CodTaxa2 = -1, fld_CodClasa = -1,
        fld_ZilePlata = -1, fld_TipPretMax = -1, fld_PretMax = -1, fld_ProcAdaos = -1,
        fld_Supliment = -1, fld_CoefUM_Cantar = -1, fld_CodExtern = -1, fld_CodIntern = -1,
        fld_DenClasa = -1, fld_RotValtaxa = -1, fld_Taxa = -1, fld_CodVamal = -1,
        fld_Producator = -1, fld_ClasaArticol = -1, fld_CodAnalizaNod = -1, fld_CodGrupa = -1,
        fld_CodAuto = 0, fld_PretVanzLei = -1, fld_TermenLivrare = -1, fld_FaraListare = -1,
        fld_GestAct = -1;

    // Settings of the document.
    bool Editabil = false;   // the totals are written into the header
    bool TVAInclus = false;  // line values include VAT (retail prices)
    bool TVANull = false;    // the lines carry no VAT
    bool TVALaMarja = false; // VAT on the margin
    bool RotunjireEFACT = false;
    bool RecalculValoriDoc = false;  // write the totals into any header in edit
    bool schimbSemnCantNepermis = false;
    bool TVALaPretOrig = false;  // VAT of price 3 times the quantity
    bool isInterfataComandaRetail = false;
    bool AlwaysUMPrincipala = false, AlwaysUMCorelata = false;
    bool FacturezTaxeAsociate = false;
    bool Blind = false;  // amounts masked with asterisks
    double ProcTVAOSS = 0;
    int CodTVAOSS = 0;
    int TipDoc() const { return tipDoc_; }
    void SetTipDoc(int value);
    int TipIO() const { return tipIO_; }
    // Chooses the automatic-taxation constant of the flow kind.
    void SetTipIO(int value);
    bool FilterArtsForVoucherSGR() const { return filterArtsForVoucherSGR_; }
    void SetFilterArtsForVoucherSGR(bool value);
    bool AutoTaxare() const { return autoTaxare_; }

    // The panels.
    TPanouTotal PanelValoare, PanelTVA, PanelValDoc, PanelValDocV, AsocPanelValDoc,
        PanelValDiscount, PanelTVADiscount;

    // The totals, and their setters (rounded, shown, written into the header).
    const data::Bcd& ValTot() const { return valTot_; }
    const data::Bcd& TVATot() const { return tvaTot_; }
    const data::Bcd& ValDoc() const { return valDoc_; }
    const data::Bcd& ValDiscount() const { return valDiscount_; }
    const data::Bcd& TVADiscount() const { return tvaDiscount_; }
    void SetValTot(const data::Bcd& value);
    void SetTVATot(const data::Bcd& value);
    void SetValDoc(const data::Bcd& value);
    void SetValDiscount(const data::Bcd& value);
    void SetTVADiscount(const data::Bcd& value);

    // The recomputations after a field of the current line changed.
    void CantChanged(double cant);
    void PretChanged(double pret);
    void ValoareChanged(const data::Bcd& valoare);
    void TVAChanged(const data::Bcd& valoare);
    void ParitateChanged(double paritate);
    void ProcDiscChanged(double procDisc);
    // The line data source's data change: the first role the field holds runs its
    // recomputation; a refused change of sign restores the quantity after a notice.
    void DetailDataChange(data::Field& field);
    // The line table moved to another row: the old values of the new current line.
    void DetailRecordChange();
    // The header row changed: the totals are taken from it.
    void MasterRecordChange();
    // Takes the current line out of the totals (and deletes it when forced).
    void DeleteRecord(bool forceDelete);
    // Stock lines with a non-negative or empty quantity, and with a negative one.
    bool ArticoleDeStoc();
    bool ArtStocNegru() const { return artStocNegru_; }
    bool ArtStocRosu() const { return artStocRosu_; }
    // Invoices that follow delivery notes (header kind 2, 9, 20 or 26).
    bool FacturaLaAviz() const;
    // Constants read by the forms.
    int ModificareCServicii() const;
    bool ArtGrupAtrib() const;
    bool ArtPeClase() const;

    // Items into lines (Part of ArticolInLinie.cpp).
    void SelecteazaArticole(bool multipleSelect);
    // The selection handler the picker calls with its chosen row.
    void ArticolAles(data::DataSet& ales);
    void SelecteazaUMSec();
    bool GetUMSec(qint64& codUM, double& paritateUM);
    void SelecteazaUMSecCorelat();
    // Billable taxes (TaxeFacturabile.cpp).
    void CheckTaxeFacturabile(bool modificare);

    // Events of the forms.
    std::function<void(qint64 contServiciu, QChar& tip)> OnGetTipLinieServiciu;
    std::function<void(TDocArticole&)> AfterParitateChanged;
    std::function<void(qint64 codCont, bool quiet, bool& canSelect)> BeforeSelectContServ;
    TBeforeSelect BeforeArtSelected;
    DataSetNotify AfterArtSelected, BeforeLineDeleted;
    TBeforeSelect CheckLiniaAfecteazaValDoc;
    std::function<void(double valoare, double procTVA, double& tva)> CalculeazaTVA;
    std::function<void(double& tva)> CalculeazaTVAMarja;
    // The text of the partner's fiscal-code lookup of the form (empty when none).
    std::function<QString()> CodFiscalLkp;

    // Flags of the last operations, read by the forms.
    bool SchimbSemnCant = false, SchimbInRosu = false, SchimbInNegru = false;
    bool SchimbareCodObiect = false, SchimbServiciuInArtStoc = false;
    bool InParitateChanged() const { return inParitateChanged_; }
    bool inValoareChanged = false, inSelectieArticole = false, inSelectArt = false,
         inCheckTaxeFacturabile = false;
    bool SelectareMultipla = false;
    double OldPU = 0, OldTVA = 0, OldCant = 0, OldProcDisc = 0;
    double FOldCant = 0;
    TValidareCont* ValidSelCont = nullptr;

    TSelectArtObj* SelArt() const { return selArt_.get(); }
    TSelectUMSec* SelUMSec() const { return selUMSec_.get(); }
    TTVaLuna& TVALuna() const { return *tvaLuna_; }

    // 2 decimals with the e-invoice rounding, else 7.
    int Zecimale() const { return RotunjireEFACT ? 2 : 7; }

private:
    data::Field& F(int index) const;
    double D(int index) const;
    data::Bcd B(int index) const;
    void Scrie(int index, double value);
    void ScrieBcd(int index, const data::Bcd& value);
    // The header's field written as the totals' setters do: directly while a master table (or
    // any header with RecalculValoriDoc) is in edit; otherwise put into edit, written and
    // posted, when `altfel` and the value differs.
    void ScrieAntet(int index, const data::Bcd& value, bool altfel, bool doarDacaDifera);
    QString Format(const data::Bcd& value, bool mascat) const;
    data::Bcd Rot(const data::Bcd& value) const { return value.Rounded(Zecimale()); }
    void CreeazaSelArt(bool joined);

    std::unique_ptr<TSelectArtObj> selArt_;
    std::unique_ptr<TSelectUMSec> selUMSec_;
    std::unique_ptr<TTVaLuna> tvaLuna_;
    data::Bcd valTot_, tvaTot_, valDoc_, valDiscount_, tvaDiscount_;
    data::Bcd oldValoare_, oldTVA_;
    double oldParitate_ = 0, oldProcDisc_ = 0;
    int tipDoc_ = 0, tipIO_ = 0;
    bool autoTaxare_ = false;
    bool filterArtsForVoucherSGR_ = false;
    bool inParitateChanged_ = false;
    bool randNouVazut_ = false;  // the row being inserted was taken as the current line
    bool artStocNegru_ = false, artStocRosu_ = false;
};

}  // namespace qox::tools
