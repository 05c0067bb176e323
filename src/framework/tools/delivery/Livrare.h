// The stock side of a document that takes goods out of stock. Its item lines are held as total
// lines (TMP_LIVRTOT) covered by delivery details (TMP_LIVR1), one per stock lot and serial lot
// a quantity leaves from. TLivrare fills and keeps those details: the lots chosen in the
// stock-link window, the automatic take-over in the order of the accounting type's stock
// method with the stock locks of the editing user, the writing of one detail from one lot,
// lines kept by value, the choice of warehouse and accounting type, and the reaction to edits
// of a total line. Both tables are read by position (the layouts of Livrare.cpp).
//
// An operation that fails leaves the total lines and details as they were before the call, and
// gives back the stock locks it had taken or released meanwhile.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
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

// Positions of the total lines (TMP_LIVRTOT).
namespace LivrTot {
enum : int {
    CodLivrTot = 0, CodLivr = 1, CodLinieDoc = 2, CodObiect = 3, UMSec = 4, Cant = 5, Gest = 6,
    CodIoArt = 7, PretAchiz = 8, PretInreg = 9, Text10 = 10, Paritate = 11, Text12 = 12,
    DenGestIoArt = 13, StocRezolvat = 14, ProcTVA = 15, Atribut16 = 16, Atribut17 = 17, MG = 18,
    Atribut20 = 20, Atribut21 = 21, CuSerii = 22, Atribut23 = 23, FiltruDim = 24, PMP = 27,
    PMPValuta = 28, PMPDoc = 29, PMPValutaDoc = 30, CodComanda1 = 31, CodCmdProdMat = 32,
    RelatieUM = 34, D1 = 35, D2 = 36, D3 = 37, Atribut38 = 38, CodCmdLivrare = 39,
    CodIoArtInterm = 40, Atribut41 = 41, CodLinieComanda = 42, AreTG = 43, CantUM1 = 46,
    CantUM2Impus = 47, Custodie = 48
};
}
// Positions of the delivery details (TMP_LIVR1).
namespace Livr1 {
enum : int {
    CodLivr1 = 0, CodLivr = 1, CodIes1 = 2, CodIntr1 = 3, CodDVI1 = 4, CodNirStoc = 5, Cant = 6,
    CodNirSer = 7, PMP = 8, UMSec = 9, CantUM1 = 10, CantUM2 = 11, CantRezervat = 13,
    CodCertif = 14, Atribut15 = 15, PMPValuta = 16, PMPDoc = 17, PMPValutaDoc = 18,
    CodIoArtInterm = 19, Atribut20 = 20, BlocatUM1 = 22, Text10 = 24, Paritate = 25, Gest = 26,
    CodIoArt = 27, CodObiect = 28, Text12 = 29, TipLinie = 30, PretInreg = 31, PretAchiz = 32,
    TVA = 34, ProcTVA = 35, CodLivrTot = 36, CodSerie = 37, TipSerie = 38, Serie = 39,
    ProcentAdaos = 40, Atribut41 = 41, TG = 42, PUMaximal = 43, Furn = 44, DataAchiz = 45,
    TipDocAchiz = 46, CodGestProd = 47, Subunitatea = 48, Atribut49 = 49, Atribut50 = 50,
    D1 = 53, D2 = 54, D3 = 55, CodLocatie = 56, DataProd = 57, Stare = 58, Obs = 59, PUVal = 60,
    Provizion = 61, SerieLot = 62, DataProd1 = 63, TG1 = 64, EUDR_RN = 65, EUDR_VN = 66,
    CodInterval = 67
};
}

// The stock-link window of subsystem 57 as the delivery calls it: it lists the stock of the
// lines' items, writes one detail per lot taken through AddLivr1Rec and answers whether the
// user confirmed. The window framework installs the maker.
struct TStocLinkCerere;
class TStocLink {
public:
    virtual ~TStocLink() = default;
    virtual bool DoSelectStoc(const TStocLinkCerere& cerere) = 0;
};
using TStocLinkFactory = std::function<std::unique_ptr<TStocLink>()>;
void SetStocLinkFactory(TStocLinkFactory factory);

class TLivrare;
struct TStocLinkCerere {
    TLivrare* livrare = nullptr;
    data::DataSet* masterTbl = nullptr;
    QDate dataReferinta;
    bool marireStoc = false, clonareStoc = false;
    int tipDoc = 0;
    qint64 subunitateDoc = 0;
};

class TLivrare {
public:
    using Notify = std::function<void(TLivrare&)>;
    using Validare = std::function<void(data::DataSet& livrTot, data::DataSet& stoc, bool& can)>;
    using Ajustare = std::function<void(data::DataSet& livrTot, data::DataSet& stoc, double& cant)>;

    // The tables of the document (not owned); livrVal and the reception tables may be null.
    TLivrare(data::DataSet* livrTot, data::DataSet* livr1, data::DataSet* livr1Initial,
             data::DataSet* livrVal, data::DataSet* intrari, data::DataSet* intrari1,
             data::DataSet* nir, data::DataSet* nirStoc, data::DataSet* nirSer,
             std::function<QDate()> dataReferinta, std::function<void()> resturiProc,
             bool marireStoc, int tipDoc);
    ~TLivrare();
    TLivrare(const TLivrare&) = delete;
    TLivrare& operator=(const TLivrare&) = delete;

    // Settings of the form.
    TIoArt1LunaView* ViewIoArt1 = nullptr;
    data::DataSet* Iesiri1 = nullptr;
    data::DataSet* IesValLink = nullptr;
    data::DataSet* NirStocInitial = nullptr;
    data::MemTable* ManScanari = nullptr;
    bool SediuVanzIndirecte = false, IntrariInRosu = false, FromDVI = false;
    bool LivrareDinComenzi = false, DispLivrare = false, DoarDinRezervariCmdLink = false;
    bool IndiferentGestCodIoArt = false, FaraRupereLagaturiLivr1 = false;
    bool PretInregPretV = false, PretInreg_e_PretVanzare = false;
    bool Nemodal = false, ForceReadOnly = false, Blind = false, DoarLaPretuldeReferinta = false;
    double PretReferinta = 0;
    QString DoarSeria, SeriePrelAut, LocatiiPrelAut, DoarTG;
    qint64 CodNirstocImpus = 0, CodPart = 0;
    int CodPartCustIntrare = 0, KlaSold = 0, TGPrioritar = 1;
    bool PrelAutomataRetur = false;
    double CantUM2Impus = 0;

    // State while operations run.
    bool PrelucrareBulk = false, LivrariNegative = false, DePeLivrare = false;
    bool InStocSelection = false, InParitateChanged = false;
    double Preluat = 0;
    bool FromPreluareAutomata() const { return fromPreluareAutomata_; }

    // Events.
    Notify OnLivr1Generat, OnLivr1ValoricGenerat, BeforeStocSelection, AfterStocSelection,
        BeforeStartOperation, AfterStopOperation, AfterGestCodIoartSelected;
    Validare CondLocalaPreluareAutomata;
    Ajustare AjustareKantPreluataDinStoc;
    std::function<void(data::DataSet&, bool& afectare)> AfectareCoerentaStoc;

    data::DataSet* MasterTbl() const { return masterTbl_; }
    void SetMasterTbl(data::DataSet* value);
    bool ModificareLivrareValida();
    bool MarireVoucherSGR() const;
    static QString GetDenGestX(const QString& den);
    static QString GetDenIoArtX(const QString& den);

    // Releases the locks and deletes the details of the current total line.
    void CurataLivr1();
    // The stock-link window for the total lines.
    void Selecteaza_din_Stoc(qint64 subunitateDoc);
    // Serves every unresolved total line from the stock lots of its item.
    void PreluareAutomata();
    // One lot (the current record of `stocRec`) into one detail of the current total line.
    void AddLivr1Rec(data::DataSet& livrTot, data::DataSet& stocRec);
    // Lines kept by value.
    void SolvePretAchizVal();
    void DoSolveStocValoricLinie(data::DataSet& stocVal, bool prelAutomata);
    void LinieValoricaDetalii();
    // Warehouse and accounting type of one line, of all lines, of unresolved lines.
    struct Alegere {
        qint64 gest = -1, codIoArt = -1;
        QString denGest, denIoArt;
    };
    // Asks the warehouse and (with the right MODIFTIPCONTARTSETAT) the accounting type in their
    // views; true when at least one was chosen.
    bool Cere_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView, Alegere& alegere);
    void Select_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView);
    void SelectAll_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView,
                                 bool checkLinieComanda);
    void Select_Gest_Nerezolvate(data::DataSet* gestView);
    void Select_IoArt_Nerezolvate(data::DataSet* ioArtView, bool isContIntermediar);
    // The total lines' data change: keeps the line's details consistent with it.
    void LivrTotDataChange(data::Field* field);

    // Server round trips of the last PreluareAutomata (the benchmark prints them).
    int RoundTrips() const { return roundTrips_; }

private:
    friend class BatchBlocare;
    struct Rezervari;
    struct Loturi;
    class GardaLivrare;
    bool ValoricLinie() const;
    // Runs `lucru` under a guard between the operation's start and stop events.
    void Operatie(const std::function<void(GardaLivrare&)>& lucru);
    // Runs `actiune` on every total line in an operation, with the progress window; a line that
    // may no longer be changed stops the run, keeping the lines changed before it.
    void PeFiecareLinie(const std::function<void(data::DataSet&)>& actiune);
    void Elibereaza();
    void ReScaleaza();
    void CopiazaIoArt();
    void ServesteLinie(Loturi& loturi, data::MemTable& lot, Rezervari& rezervari,
                       bool partial[1]);
    double CantTotala(data::DataSet& livr1) const;
    // The document link of a new detail (position 2, or 3 / 4 for a reception in red).
    void LegaturaDocument(data::DataSet& livr1);
    // Appends a detail with the next negative code when the table gives it none.
    void AppendLivr1(data::DataSet& livr1);
    qint64 CodNouLivr1();
    void AdaugaLivrVal(data::DataSet& livr1);

    data::DataSet* livrTot_;
    data::DataSet* livr1_;
    data::DataSet* livr1Initial_;
    data::DataSet* livrVal_;
    data::DataSet* intrari_;
    data::DataSet* intrari1_;
    data::DataSet* nir_;
    data::DataSet* nirStoc_;
    data::DataSet* nirSer_;
    std::function<QDate()> dataReferinta_;
    std::function<void()> resturiProc_;
    bool marireStoc_;
    int tipDoc_;
    data::DataSet* masterTbl_ = nullptr;
    std::array<qint64, 3> fCodes_{};
    int fIndexMaster_ = 0;
    bool fromPreluareAutomata_ = false;
    int roundTrips_ = 0;
    int operatiiInCurs_ = 0;  // depth of the guarded operations under way
    struct Blocare {
        qint64 codNirStoc, codNirSer;
        double cant, cantRez;
    };
    // Locks the current operation sent to the server and releases it sent, to give back on
    // failure.
    std::vector<Blocare> blocateTrimise_, eliberateTrimise_;
    // While the take-over runs, its lines' releases and locks are only gathered here and sent
    // in one batch each at its end, not per line.
    std::vector<Blocare> blocateAcum_, eliberateAcum_;
    bool blocariAmanate_ = false;
    qint64 contorLivr1_ = 0;
    bool contorLivr1Gata_ = false;
};

}  // namespace qox::tools
