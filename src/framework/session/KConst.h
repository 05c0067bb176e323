// The typed constants: settings of the company kept in its schema per month and per user,
// read by symbol ("TipPMP", "BlocajIesiri", ...) as text, integer, account, number, Boolean or
// code. TKConst belongs to one connection and reads lazily: creating it and looking a symbol
// up cost no server call; a constant's code and value are asked the first time they are read
// (PKG_CATEGCONST.GETCODCONSTBYSIMBOL, then GETVALCONSTANTA for the connection's work month)
// and kept until ResetValues or ResetOne. The same object carries the month caches of the
// company's nomenclatures (items, taxes, VAT rates, accounts, banks, cost centres).
// One thread: the object and its connection belong to the thread that created them. In the
// server nothing sets the global object; every job passes its own.
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/SearchColl.h"
#include "framework/session/ShortText.h"

#include "platform/data/MemTable.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>
#include <memory>

class QTimer;

namespace qox::session {

class TKConst;
class TMyColl;

#pragma pack(push, 1)
// An account nest: the cell (column Index of descriptor Cod of kind Tip) that names an account,
// with an analytic suffix, and where the nest comes from (CodBaza of kind TipBaza).
struct TContNestRec {
    int64_t CodBaza = 0;
    int32_t TipBaza = 0;
    int32_t IndexBaza = 0;
    int64_t Cod = 0;
    int64_t Cont = -1;  // the resolved account; -1 not resolved
    int32_t Tip = 0;    // -2 to 10
    int32_t Index = 0;  // column position in the descriptor's month table
    st10 Sufix;
    st50 Nume;
};

// The accounting consequences of an item accounting operation (147 bytes).
struct TValoriDest {
    int64_t TipIOArt = 0;
    int64_t CIOArt = 0;
    int64_t CodContIO = 0;
    bool InregDiferente = false;
    bool CuDescarcare = false;
    bool CuAdaos = false;
    bool AccizeLaTransfer = false;
    bool PUStandard = false;
    bool ContProduse = false;
    bool ContImobilizari = false;
    bool ContObInventar = false;
    bool ContMaterial = false;
    int32_t MG = 0;
    int32_t TipTVANeex = 0;
    stSimbol SimbolIO;
    double ProcTVAIn = 0;
    double ValTVANeex = 0;
    double ValAdaos = 0;
    double ValProviz = 0;
    double DeltaAdaos = 0;
    double DeltaTVANeex = 0;
    double DifPMP = 0;
    st10 SufixTVANeex;
    int64_t ContVenit = 0;
};

// One bank account as documents print it.
struct TInfoBanca {
    ShortText<100> IBAN;
    ShortText<100> DenBanca;
    ShortText<100> CodSwift;
    int32_t Ordine = 0;
};
#pragma pack(pop)
static_assert(sizeof(TValoriDest) == 147);

// Entries 1 to 20 (index 0 unused).
using TBanciArray = std::array<TInfoBanca, 21>;

// One typed constant.
class TConstObj {
public:
    TConstObj(const QString& simbol, TKConst* owner);  // MyCreate

    QString Simbol;                        // with the letter case of the first request
    QString Valoare = QStringLiteral("NULL");  // "NULL" until read
    qint64 Cod = -1;                       // -1 not asked; 0 unknown to the server
    bool Virgina = true;                   // the value must be read before use
    bool MessageDone = false;              // "does not exist" was shown for it
    bool FaraMesaje = false;               // no messages, no editor; rewritten by every lookup
    TKConst* FKConst = nullptr;            // none: the application connection

    QString AsString() { return Citeste(); }
    qint64 AsInteger();  // a 32-bit decimal integer, else 0
    bool AsBoolean();
    bool AsIntegerLikeBool();
    qint64 AsCont();  // an empty account constant opens the editor (interactive only)
    double AsFloat();  // the process number format; 0 when not a number
    qint64 AsCode();
    void EditConst();

private:
    // The value, read from the server when it must be; the steps of AsString.
    const QString& Citeste();

    // The last integer read of Valoare, kept while Valoare holds the same text.
    QString parsedText_;
    bool parsed_ = false;
    qint64 parsedValue_ = 0;
};

// The process-wide settings that ResetValues takes from constants, with their start values.
struct SetariDinConstante {
    bool AutoInfo = false;
    int ZecimaleCalc = 2;
    int ProcTVAMax = 24;
    int ProcTVAMed = 5;
    int ProcTVAMin = 9;
    bool AutoScreensaver = true;
    int ScreensaverValoare = 5;
    QChar CondDelimiter = QLatin1Char('/');
    bool JurnSafeMode = false;
    bool SkipSQLProposal = false;
    bool ViewPopulat = false;
};
SetariDinConstante& SetariConstante();

// The constants editor of the settings windows, installed by the window layer: Gaseste tells
// whether the editor's view holds the constant of a code, Editeaza opens the editor on it and
// returns when it closes. Absent: every code counts as not found.
struct EditorConstante {
    std::function<bool(qint64 cod)> Gaseste;
    std::function<void(qint64 cod)> Editeaza;
};
void SetEditorConstante(EditorConstante editor);
// Applies the interface kind of the constant "InterfataQox" (installed by the window layer).
void SetAplicaInterfata(std::function<void(int tip)> aplica);

class TKConst {
public:
    // No server call. `keepAliveTimer` is not owned.
    TKConst(QTimer* keepAliveTimer, db::TQormSQLConnection* connection);
    virtual ~TKConst();
    TKConst(const TKConst&) = delete;
    TKConst& operator=(const TKConst&) = delete;

    // The constant of a symbol (its first 30 characters, letter case ignored), created on first
    // request; never none and no server call.
    TConstObj* GetConstObj(const QString& simbol, bool faraMes = false);
    // Among the constants already read: the first whose code is `cod`.
    TConstObj* GetConstObjByCode(qint64 cod);
    // The integer of a constant, where the session's branch overrides some symbols.
    int GetValIntConstObjX(const QString& simbol, bool faraMes = false);

    QString AsString(const QString& simbol, bool faraMes = false);
    qint64 AsInteger(const QString& simbol);
    qint64 AsCont(const QString& simbol);  // as AsInteger: never opens the editor
    double AsFloat(const QString& simbol);
    bool AsBoolean(const QString& simbol);
    bool AsIntegerLikeBool(const QString& simbol);
    qint64 AsCode(const QString& simbol);

    // Month and company reset: every constant is asked again at its next read.
    void ResetValues();
    // Reset after one constant was edited.
    void ResetOne(const QString& simbol, qint64 codBaza = 0);
    void ResetMessages();
    // The schema prefix of the task tables.
    QString SkemaTaskuri(bool tmp);

    // Month flags and short journal (account nests).
    // Invalidation after a descriptor of kind tcjXX changed.
    void UpdateGlobalNestColl(int tcjXX, qint64 cod = 0);
    // Reads the user's row of LUNA_RECORDS_FLAGS; rebuilds the month configuration unless every
    // flag is set (which never happens: NSUBU1_FLG is never read).
    bool FlaguriSchimbate();
    QString GetJurnalShort();
    bool IsJurnalShort(int tag);
    void ResetJurnalShort() { fJurnalShort = QStringLiteral("?"); }
    bool JurnalShortIsNull() { return GetJurnalShort() == QLatin1String("NULL"); }
    // Item and item-object caches: a positioning answers whether the cache stands on a row of
    // the code, whose fields the caller then reads (the current row is shared state). NArt and
    // NArtObj hold their rows across months; the other three hold rows of one work month.
    data::MemTable& NArt();
    data::MemTable& NArt1();
    data::MemTable& NArtObj();
    data::MemTable& NArtObj1();
    data::MemTable& NArtObjLuna();
    bool SetRecordNart(qint64 cod);
    bool SetRecordNart1(qint64 cod, int an, int luna);
    bool SetRecordNartObj(qint64 cod);
    bool SetRecordNartObj1(qint64 cod, int an, int luna);
    bool SetInfoObiectLuna(qint64 cod);
    void ResetRecordNart(qint64 cod);
    void ResetRecordNartObj(qint64 cod);
    void ResetArticole();
    // Bulk loads for the item objects listed in TMP_MANEVRA (all of them with `all`).
    void ActualizareNArturi(qint64 codObiect);
    void GetNartObjInCash(bool all);
    void GetNartObjLunaInCash(bool all);
    void GetNartObj1InCash();
    void GetNartInCash();
    // Units of measure: CODUM, CODUM1, ZECIMALE, SECUNDARA, DEN_UM1; indexes CODUMP
    // ("CODUM;SECUNDARA") and CODUM1 (current).
    db::TQormDBSQLTable& NUM1() { return *num1_; }
    void ResetNUM1();

    // Account nests and predicates (answers cached in the search collections until a reset).
    qint64 ContForJurnal(int tipCont, qint64 codDescriere, int iCont, const QString& analiticCont);
    qint64 GetContForJurnal(int tipCont, qint64 codDescriere, int iCont,
                            const QString& analiticCont);
    QString SimbolCont(qint64 cod);
    int TipCont(qint64 cod);
    bool EMifix(qint64 cod);
    bool EObInv(qint64 cod);
    bool EStopaj(qint64 cod);
    bool ENededChelt(qint64 cod);
    bool EMat(qint64 cod);
    bool EOnlySP(int caz, qint64 cod);
    bool EProd(qint64 cod) { return EOnlySP(8, cod) || EOnlySP(12, cod); }
    bool ECevaCont(qint64 tip, qint64 cod);
    bool ECevaCod(qint64 tip, qint64 cod);
    bool EArtFataDisc(qint64 cod) { return ECevaCod(11, cod); }
    bool EArtfaraAuto(qint64 codObiect);
    bool EVenit(const QString& simbol, qint64 cod);
    bool EChelt(const QString& simbol, qint64 cod);
    bool EClasa8(const QString& simbol);
    qint64 GetContIOArt(qint64 codIOArt, const QString& camp);
    bool IsOnlyCeva(int caz, qint64 tipIOArt);
    void GetRecIOArt(TValoriDest& p);
    bool IOCuDescarcare(qint64 tipIOArt);
    void GetValDest(TValoriDest& dest);

    // Month tables of the work month: built on first use, freed by their resets unless the
    // server says that their kind did not change (the month flags).
    db::TQormDBSQLTable& NTaxeLuna();
    db::TQormDBSQLTable& NTVALuna();
    db::TQormDBSQLTable& NIOArtLuna();
    db::TQormDBSQLTable& NIOPartLuna();
    db::TQormDBSQLTable& NIOPersLuna();
    db::TQormDBSQLTable& NIOBankLuna();
    db::TQormDBSQLTable& NIOFilialLuna();
    db::TQormDBSQLTable& IoArt();
    db::TQormDBSQLTable& NGest();
    db::TQormDBSQLTable& NPartCaractLuna();
    db::TQormDBSQLTable& NPersCaractLuna();
    db::TQormDBSQLTable& NBankContCaractLuna();
    db::TQormDBSQLTable& NSubunitCaractLuna();
    // The partners NPartCaractLuna holds: "*" all, else codes separated by commas.
    const QString& NPartArray() const { return fNPartArray; }
    void SetNPartArray(const QString& value);
    void ResetNTaxeLuna();
    void ResetNTVALuna();
    void ResetNIOArtLuna();
    void ResetNIOPartLuna();
    void ResetNIOPersLuna();
    void ResetNIOBankLuna();
    void ResetNIOFilialLuna();
    void ResetIoArt();
    void ResetNGEST();
    void ResetNPersCaractLuna();
    void ResetNBankContCaractLuna();
    void ResetNSubunitCaractLuna();
    void ResetLunaTables();
    // The branch (sub-unit) fields of the work month; 0 (false) for a sub-unit without one.
    qint64 GetCodIOFilial(qint64 cod);
    qint64 GetCodTVAFilial(qint64 cod);
    bool Filiala_ISFirma(qint64 cod);
    int Filiala_ISTVAIncasare(qint64 cod);
    int Filiala_PrelCantBCAR(qint64 cod);
    int Filiala_Camp(qint64 cod, const QString& camp);
    bool ExistaConstrangeriTaxe();
    void SetActExistaConstrangeriTaxe(bool value) { FActExistaConstrangeriTaxe = value; }

    // Accounts, account constants and exchange rates of the reporting currency.
    db::TQormDBSQLTable& NContLuna();
    db::TQormDBSQLTable& NEste();
    db::TQormDBSQLTable& NCurs();
    double GetCurs(double aData);
    void ResetNContLuna();
    void ResetNEste();
    void ResetNCurs();
    void ResetCONTA();
    bool FreezeConta() const { return FFreezeConta; }
    void SetFreezeConta(bool value);
    bool SitV = false;
    qint64 MonedaV = 0;
    qint64 BancaV = 0;
    bool NotMusaiGMaster = true;

    // Cost centres.
    db::TQormDBSQLTable& NCentre() { return *ncentre_; }
    db::TQormDBSQLTable& CentreDef() { return *centreDef_; }
    void ResetNCENTRE();
    void ResetCentreDef();
    qint64 GetCodCentru(qint64 codCont, qint64 codGest, qint64 codFormatie, int tip);
    void BagaCodCentru(data::DataSet& tbl, qint64 codObiect, qint64 codCont, qint64 codGest,
                       int tip, qint64& codCentru, qint64 codFormatie);
    void CompleteazaCCLinii(data::DataSet& linii, data::DataSet* nirStoc, data::DataSet* nir,
                            const QString& tipCont);
    void CC_UpdateTable(const QString& name, const QString& campKeie, qint64 codDoc,
                        qint64 centruCost);
    // Advance lines of the posting tools: document line, kind, cost centre, value.
    std::unique_ptr<TMyColl> CodeLineColl;
    qint64 GetCodInLine(qint64 codLinie, qint64 tip);
    double GetValInLine(qint64 codLinie, qint64 tip);

    // Bank accounts of the company.
    db::TQormDBSQLTable& Banci() { return *banci_; }
    void ResetBanci();
    void GetInfoBanci(bool uno, TBanciArray& infoBanca, bool institPublica, int codMoneda,
                      qint64 subunit);
    void GetSysBanca();
    void GetSysBanca2();
    void GetSysBanca3();
    void GetSysBancaTrez();

    // Company facts.
    int GetIsServiceAuto();
    int GetIsRAC();
    void TestDirectorDeclaratii(qint64 cod, const QString& val, bool& canPost);
    bool ExistaHeaderDecl(int tip, const QString& dirTmp);
    QString SPV_Token();
    void GetOreLuna();
    void ResetGestiuniDedicate();
    void ResetClaseDedicate();
    void ResetNGESTMaster();
    qint64 GestMasterSubunit(qint64 codSubunit);
    double CoefProRata();
    bool ContaBlocata() const { return false; }
    db::TQormDBSQLTable& GestiuniDedicate() { return *gestiuniDedicate_; }
    db::TQormDBSQLTable& ClaseADedicate() { return *claseADedicate_; }
    db::TQormDBSQLTable& ClasePDedicate() { return *clasePDedicate_; }
    db::TQormDBSQLTable& NGestMaster() { return *nGestMaster_; }
    bool FolderDeclaratiiOK = false;
    int ZileLuna = 0;
    int OreLuna = 0;
    std::array<bool, 32> LaServici{};  // days 1 to 31

    bool NPART1_FLG = false, NBANK1_FLG = false, NPERS1_FLG = false, NSUBU1_FLG = false,
         NGEST1_FLG = false, NART_FLG = false, NARTOBJ_FLG = false, IOART_FLG = false,
         NTVA_FLG = false, NTAXE_FLG = false, IOPART_FLG = false, IOPERS_FLG = false,
         TARIFE_FLG = false, PRETM_FLG = false, IOFILIAL_FLG = false, IOBANK_FLG = false;
    QString sCONTA;  // "_CONTA" when the flags table has the accounting variants
    // A double click on a line of the constants trace: "symbol = value".
    void EditconstFromMsgHolder(const QString& mesaj);

    db::TQormSQLConnection* Connection() const { return FConnection; }
    // The work month of the object's month tables and values: its connection's, else the
    // session's.
    TAnLuna LunaLucruK() const;
    // Stops the keep-alive timer (a company log-on restarts it through ResetValues).
    void StopKeepAlive();
    bool KeepAliveActiv() const;
    // Starts the keep-alive timer again at its interval (nothing without a timer).
    void PornesteKeepAlive();
    void SetSPV_Token(const QString& value) { fSPV_Token = value; }
    int Count() const { return int(Constante.size()); }

    // Run modes.
    bool DEBUG_MODE = false;
    bool MultiThreading_MODE = true;
    bool QuietMode = false;
    qint64 Debug_CodDoc = 0;
    qint64 Debug_TipDoc = 0;
    QString Debug_FSalvez;
    QString Debug_FRefac;

    // The fixed constants, looked up at creation.
    TConstObj* K_TipUMSpeciale;
    TConstObj* K_ViewPopulat;
    TConstObj* K_AutoInfo;
    TConstObj* K_MesajAdaosIn;
    TConstObj* K_MesajAdaosOut;
    TConstObj* K_BlocajIesiri;
    TConstObj* K_BlocajIntrari;
    TConstObj* K_BlocajTransf;
    TConstObj* K_BlocajTrezor;
    TConstObj* K_ListCertif;
    TConstObj* K_ListDL;
    TConstObj* K_CereDataExp;
    TConstObj* K_CereCantitate;
    TConstObj* K_CerePret;
    TConstObj* K_CereUM;
    TConstObj* K_CereSerie;
    TConstObj* K_PachetDateListe;
    TConstObj* K_RedGreenCopies;
    TConstObj* K_TipPMP;
    TConstObj* K_SplitJurnal;
    TConstObj* K_SplitJurnalBC;
    TConstObj* K_Holding;
    TConstObj* K_ContabPeCoteTVA;
    TConstObj* K_LogareDateFirma;
    TConstObj* K_ctVenit;
    TConstObj* K_ctChelt;
    TConstObj* K_ctClasa8;
    TConstObj* K_ctBancaImplicita;
    TConstObj* K_ctBancaImplicita2;
    TConstObj* K_ctBancaImplicita3;
    TConstObj* K_ctBancaImplicitaTrez;
    TConstObj* K_ctEfactBanci;
    TConstObj* K_EFactExpBanci;
    TConstObj* K_ctTipListare;
    TConstObj* K_ctCaleListeLocale;
    TConstObj* K_ctCaleListeComune;
    TConstObj* K_ctDravinAlias;
    TConstObj* K_ctSitV;
    TConstObj* K_ctBancaSitV;
    TConstObj* K_ctMonedaSitV;

    // Search collections (answer caches of the account predicates).
    TSearchColl GlobalNestColl{1, 35, 43};
    TSearchColl GlobalOrdColl{2, 8, 9};
    TSearchColl GlobalRepColl{2, 8, 9};
    TSearchColl GlobalStopajColl{2, 8, 9};
    TSearchColl GlobalNededCheltColl{2, 8, 9};
    TSearchColl GlobalMifixColl{2, 8, 9};
    TSearchColl GlobalObInvColl{2, 8, 9};
    TSearchColl GlobalMatColl{2, 8, 9};
    TSearchColl GlobalProdColl{2, 8, 9};
    TSearchColl GlobalSemifColl{2, 8, 9};
    TSearchColl GlobalContColl{3, 8, 43};
    TSearchColl GlobalDestValColl{4, 8, 147};

    // Company facts and e-invoice settings (-1: not read yet).
    bool Validat5904 = false;
    bool Validat5905 = false;
    bool Validat6018 = false;
    int Obs_EF_Ext = -1;
    int SkipInstructiuniPlata = -1;
    int FIsServiceAuto = -1;
    int FIsRAC = -1;

private:
    friend class TConstObj;

    QTimer* KeepAliveTimer = nullptr;
    db::TQormSQLConnection* FConnection = nullptr;
    // The constants, owned, in the order of their first request; found by symbol without
    // regard to letter case through an open-addressing table of (hash, constant).
    class Lista {
    public:
        TConstObj* Find(QStringView simbol) const;
        TConstObj* Add(std::unique_ptr<TConstObj> constant);
        size_t size() const { return items_.size(); }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }

    private:
        struct Slot {
            size_t hash = 0;
            TConstObj* constant = nullptr;
        };
        void Place(size_t hash, TConstObj* constant);
        std::vector<std::unique_ptr<TConstObj>> items_;
        std::vector<Slot> slots_;  // a power of two, at most half full
        // The constants last found, by the address of the text asked for.
        mutable std::array<TConstObj*, 64> recent_{};
    };
    Lista Constante;
    QString fSkemaTaskuri;
    QString fJurnalShort = QStringLiteral("?");
    QString fSPV_Token;  // the virtual-office token + "/", "?" none, empty not read

    // An item cache with the schema (and work month) it was built for.
    struct CacheArticole {
        std::unique_ptr<data::MemTable> table;
        QString skema;
        int luna = 0;
    };
    data::MemTable& Cache(CacheArticole& cache, bool lunar, const QString& key,
                          const std::function<void(data::MemTable&)>& structure);
    bool Pozitioneaza(data::MemTable& cache, qint64 cod, bool currentRowFirst,
                      const std::function<bool(data::MemTable&)>& read);
    void Sterge(data::MemTable& cache, qint64 cod);
    void IncarcaInCache(data::MemTable& cache, const QString& key, const QString& sql);
    CacheArticole fNArt, fNArt1, fNArtObj, fNArtObj1, fNArtObjLuna;
    std::unique_ptr<db::TQormDBSQLTable> num1_;
    bool FActExistaConstrangeriTaxe = true;
    bool FExistaConstrangeriTaxe = false;

    // A month table: its query, built by `sql` on first use with an index on `key`.
    db::TQormDBSQLTable& Tabela(std::unique_ptr<db::TQormDBSQLTable>& field, const QString& sql,
                                const QString& key, const QString& secondIndex = {},
                                bool swallowErrors = false);
    // Positions a table on a code: the current row when its first column holds it, else a
    // lookup on the current index.
    static bool PeCod(db::TQormDBSQLTable& table, qint64 cod);
    // (Re)opens one of the constructor's queries on the connection with an index on `key`.
    void Redeschide(db::TQormDBSQLTable& query, const QString& sql, const QString& key,
                    bool current = true);
    bool PredicatCached(TSearchColl& coll, int tip, qint64 cod);
    // The chart of accounts of the work month: a code's symbol, a symbol's code.
    QString SimbolContLuna(qint64 cod);
    qint64 CodContDinSimbol(const QString& simbol);
    void CitesteContLuna(qint64 cod, QString& simbol, int& tip);
    std::unique_ptr<db::TQormDBSQLTable> fNTaxeLuna, fNTVALuna, fNIOArtLuna, fNIOPartLuna,
        fNIOPersLuna, fNIOBankLuna, fNIOFilialLuna, fIoArt, fNGest, fNPartCaractLuna,
        fNPersCaractLuna, fNBankContCaractLuna, fNSubunitCaractLuna, fNContLuna, fNEste, fNCurs;
    QString fNPartArray;
    bool FFreezeConta = false;
    std::unique_ptr<db::TQormDBSQLTable> ncentre_, centreDef_, banci_, gestiuniDedicate_,
        claseADedicate_, clasePDedicate_, nGestMaster_;
};

// An account nest of a document, resolved through a constants object.
class TContNestObj {
public:
    explicit TContNestObj(const QString& nume, TKConst* kconst = nullptr);

    int KeyLen = 35;
    TContNestRec Cell;
    bool Virgin = true;  // Cell.Cont must be worked out again
    double K = 0;        // carried for the object's users

    qint64 CodBaza() const { return Cell.CodBaza; }
    int TipBaza() const { return Cell.TipBaza; }
    int IndexBaza() const { return Cell.IndexBaza; }
    qint64 Cod() const { return Cell.Cod; }
    qint64 Cont() const { return Cell.Cont; }
    int Tip() const { return Cell.Tip; }
    int Index() const { return Cell.Index; }
    QString Sufix() const { return Cell.Sufix.Text(); }

    void Reset() { Virgin = true; }
    void SetCodBaza(qint64 value) { Cell.CodBaza = value; }
    void SetTipBaza(int value) { Cell.TipBaza = value; }
    void SetIndexBaza(int value) { Cell.IndexBaza = value; }
    void SetTip(int value) { Cell.Tip = value; }
    void SetIndex(int value) { Cell.Index = value; }
    void SetSufix(const QString& value) { Cell.Sufix.Set(value); }
    void SetCod(qint64 value);
    void SetCont(qint64 value);
    void SetNest(int tipBaza, qint64 codBaza, int indexBaza, int tip, qint64 cod, int index,
                 const QString& sufix);
    void SetNestByConst(qint64 codConst);
    void InitCont();
    TContNestRec CellNewIndex(int newIndex);
    void Assign(const TContNestRec& nest);
    QString AsSimbolCont();

private:
    TKConst* FKConst;
};

// A tax of a document line, with its account nest.
class TTaxaObj {
public:
    TTaxaObj(const QString& titlu, int indexTaxa, TKConst* kconst = nullptr);
    void Init(qint64 art, qint64 cod);
    bool eAcciza() const { return IndexTaxa == 3; }
    TContNestRec Nest(int index);

    qint64 Cod = 0;
    qint64 Art = 0;
    double Proc = 0;
    double Valoare = 0;
    int Calcul = 0;
    int IndexTaxa = 0;
    qint64 ContEx = 0;
    bool StopajLaSursa = false;
    bool ExclAccize = false;
    st30 Titlu;

private:
    TKConst* FKConst;
};

// The given constants object, else the global one (none in the server: an error).
TKConst& GetKConst(TKConst* kconst = nullptr);
TKConst* GlobalKConst();
void SetGlobalKConst(TKConst* kconst);

bool IsTipUMSpecialeNone(TKConst* kconst = nullptr);
bool IsTipUMSpeciale2(TKConst* kconst = nullptr);
bool IsTipUMSpeciale3(TKConst* kconst = nullptr);
int PrelComInchiseLuni();
// The value rounded to the decimals of a unit of measure (of its base-unit row when `bazaUM`);
// 6 decimals for unit 0 or a unit that NUM1 lacks.
double RoundToUMDecimals(double value, qint64 codUM, bool bazaUM, TKConst* kconst = nullptr);
// Opens the constants editor on the constant of a symbol.
void EditConstBySimbol(const QString& simbol);
// The goods kind chosen in a list dialog (1 to 5); the current kind on cancel.
int AlegeTipMarfa(int tipCurent);

}  // namespace qox::session
