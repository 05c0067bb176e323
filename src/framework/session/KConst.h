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
#include "framework/session/SearchColl.h"
#include "framework/session/ShortText.h"

#include "platform/data/MemTable.h"

#include <QString>
#include <functional>
#include <vector>
#include <memory>

class QTimer;

namespace qox::session {

class TKConst;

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

    bool NPART1_FLG = false, NBANK1_FLG = false, NPERS1_FLG = false, NSUBU1_FLG = false,
         NGEST1_FLG = false, NART_FLG = false, NARTOBJ_FLG = false, IOART_FLG = false,
         NTVA_FLG = false, NTAXE_FLG = false, IOPART_FLG = false, IOPERS_FLG = false,
         TARIFE_FLG = false, PRETM_FLG = false, IOFILIAL_FLG = false, IOBANK_FLG = false;
    QString sCONTA;  // "_CONTA" when the flags table has the accounting variants
    // A double click on a line of the constants trace: "symbol = value".
    void EditconstFromMsgHolder(const QString& mesaj);

    db::TQormSQLConnection* Connection() const { return FConnection; }
    // Stops the keep-alive timer (a company log-on restarts it through ResetValues).
    void StopKeepAlive();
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

    // The month caches of the company's nomenclatures; each drops what it holds.
    void ResetCONTA();
    void ResetLunaTables();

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
