// TQormLista: one list (report) of the list engine, identified by list id and version. A caller
// creates it, declares parameters and columns (mostly through the list catalogue), runs it with
// Init (or InitforDoc), and frees it. The run builds the result on the database server in per-
// run work tables (raw table, final "W" table, pivot table), loads it into a memory table and
// shows, prints or exports it; the server drives the same object without a window (its window
// and grid exist hidden). One thread: the list lives in the thread that created it.
//
// The object's members keep the names of the list engine, grouped as its parts use them; the
// definition API that catalogue code uses is AddField, DelField, ClearParams, AddParam and the
// grid's sort and group items (Fields(), Grid()).
#pragma once

#include "lists/ListEnvironment.h"
#include "lists/ListTypes.h"
#include "lists/Macros.h"
#include "platform/data/FieldDef.h"
#include "platform/ui/UserInterface.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qox::data {
class DataSet;
class MemTable;
}  // namespace qox::data

namespace qox::rtl {
class IniFile;
}

namespace qox::session {
class TKConst;
}

namespace qox::db {
class TQormSQLConnection;
class TQormDBSQLTable;
class TQormDBStoredProc;
}  // namespace qox::db

namespace qox::lists {

class TListaForm;
class TPaintLines;
class TQoBloc;
class TQormLGrid;
class TQormLGroupItem;
class TQormListColumn;

// One declared field of a list.
struct TQormListField {
    QString Name;  // as declared (case kept)
    QString DisplayName;
    data::FieldType FieldType = data::FieldType::String;
    int FieldLen = 0;
    bool DateField = false;     // exactly TimeStamp
    bool NumericField = false;  // SmallInt, Integer, Word, Float, Bcd, FMTBcd
    TQormListColumnTypes ColumnType;
    int Tag = 0;
    QString CodeFieldName;
};

// The declared fields in order of declaration, keyed by the upper-cased name.
class TListFields {
public:
    int Count() const { return int(items_.size()); }
    const QString& Key(int i) const { return items_.at(i).first; }
    TQormListField& Items(int i) const { return *items_.at(i).second; }
    int IndexOf(const QString& name) const;  // by the upper-cased name; -1 when absent
    TQormListField* Find(const QString& name) const;
    void Append(std::unique_ptr<TQormListField> field);
    void Delete(int i) { items_.erase(items_.begin() + i); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TQormListField>>> items_;
};

// A name with a text attached (calculated and level columns with their expressions, colour
// conditions with theirs), in order.
struct TNamedText {
    QString Name;
    QString Text;
};
using TNamedTexts = std::vector<TNamedText>;
int IndexOfName(const TNamedTexts& list, const QString& name);  // exact comparison

// A pivot field with its attached texts: for value fields the aggregate, short label and kind;
// for pivot columns the distinct values.
struct TPivotEntry {
    QString Name;
    QStringList Values;
};

// The ten inputs of Init, kept for the later phases.
struct TInitVar {
    db::TQormSQLConnection* Connection = nullptr;
    QString tmptable;
    QString procname;
    QString fara_total;
    bool LikeDocument = false;
    QString NumeDepozitare;
    bool BUserList = false;
    QString CustomViewName;
    bool BExpertList = false;
    QString BExpertName;
};

// The working texts of one run.
struct TInitDB2Var {
    qint64 idDrepturi = 0;
    int Drepturi = 0;
    bool FaraFiltru = false;
    QString TmpName;
    int IndexExecSQL = 0;
    int IndexAlter = 0;
    int Y1 = 0, M1 = 0, D1 = 0, Y2 = 0, M2 = 0, D2 = 0;
    // Raw step.
    QString createcols;
    QString BrutCols;
    QString BlindCols;
    QString NullRecord;
    QString NewRecords;
    QString NewSuplRecords;
    // Final step.
    QString cols, sumcols, groupcols, sortcols, grsortcols, soldcols, resetsoldcols;
    QString CtrlCols;
    QString SuplimentCols;
    QString TotalExpresieCalc;
    bool ExistaGrupVisibil = false;
    QString Global_NumeDepozitare;
    // Calculated columns.
    QString BufExpr;
    QString S;
    // Pivot.
    QString sCols, sColVals, PivCols, PivTotCols, PivTotCalc;
};

// The print settings exchanged with the document printer.
struct TPrintSetupSettings {
    QString PrinterName;
    int TextMode = 0;
    int LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    bool Landscape = false;
    bool Condensed = false;
    bool EightLines = false;
    bool Modified = false;
    int PaperSize = 9;
    int PaperTray = 7;
};

// Where a rebuild command comes from: the window's rebuild button, or another command (the
// menu item, the filter row's question) that does not ask again.
enum class TRebuildSender { None, Button };

class TQormLista {
public:
    // Creation: `tag` carries the version in its high 16 bits and the id in its low 16 bits
    // (0 when there is no sender). The two stored-table flags say that the caller brings a
    // stored final or raw table. Errors pass on; the half-built object is freed.
    TQormLista(qint64 id, qint64 tag, bool hasSender, bool temporarDepozitatFinal,
               bool temporarDepozitatBrut, db::TQormSQLConnection* connection,
               bool listareQuiet, bool afisareQuiet, session::TKConst* kconst = nullptr);
    // A list without server steps at creation (id and version given), for results opened
    // from files and for building lists in memory.
    struct Offline {};
    TQormLista(Offline, qint64 id, qint64 ver, db::TQormSQLConnection* connection = nullptr);
    virtual ~TQormLista();
    TQormLista(const TQormLista&) = delete;
    TQormLista& operator=(const TQormLista&) = delete;

    // Called after each reload of the result; empty here.
    virtual void CompleteazaCampuri() {}

    qint64 ListId() const { return FID; }
    qint64 ListVer() const { return FVer; }
    TListFields& Fields() { return FFields; }
    QStringList& Params() { return FParams; }
    TQormLGrid* Grid() const { return FGrid; }
    TListaForm* Form() const { return FForm.get(); }
    data::DataSet* ResultDataSet() const;
    db::TQormSQLConnection* Connection() const;  // the list's, or the application's

    // Messages of the list: a dialog in interactive mode, else a line of ErrMessages (answer 0).
    int ListMultiLangMsgDlg(const QString& msg, const QString& capt, ui::DialogKind kind,
                            ui::TextAlignment alignment = ui::TextAlignment::Center,
                            ui::DialogButtons buttons = ui::DialogButton::Ok,
                            ui::DialogButton defButton = ui::DialogButton::Ok);
    void ExecSQLConfig(const QString& sql);
    void BagaLWorkCaption(const QString& s);
    void AddToHintLista(const QString& s);
    void BagaBWaitHint(const QString& s);

    // Parameters (named texts), pivot lists and the connection's session parameters.
    void ClearParams();
    void AddParam(const QString& name, const QString& value);
    QString ParamValue(const QString& name) const;  // empty when absent
    void GetParamNewVersion();
    void AddPivotData(const QString& value, data::DataSet& listPivot);
    void AddPivotCols(const QString& value, qint64 cod, data::DataSet& listPivot1);
    void Initializare_Qo_Params();

    // Declared columns.
    void AddField(const QString& nume, const QString& disp, data::FieldType tip, int len,
                  TQormListColumnTypes tipcol, int aTag = 0, const QString& codefieldname = {});
    void DelField(const QString& nume);
    void AddFieldFromTmpDinamicCols(db::TQormSQLConnection& connection);
    bool CheckIsFieldSizeErr(const QString& s);
    bool LargeTableMode() const { return FLargeTableMode; }
    void SetLargeTableMode(bool value);

    // The run.
    bool Init(db::TQormSQLConnection* connection, const QString& tmptable,
              const QString& procname, const QString& fara_total = {}, bool likeDocument = false,
              const QString& numeDepozitare = {}, bool bUserList = false,
              const QString& customViewName = {}, bool bExpertList = false,
              const QString& bExpertName = {});
    bool InitforDoc(db::TQormSQLConnection* connection, const QString& tmptable,
                    const QString& procname, const QString& fara_total = {},
                    bool likeDocument = false);
    void SetFTmpTable(const QString& tmptable);
    const QString& FTmpTable() const { return Internal_FTmpTable; }
    void GetDinamicColls(const QString& aTable);
    void GetUserDetalii();
    QString Get_From_TMP_MANEVRA();

    // Header and footer texts, print settings, filter caption and search.
    QStringList& GetHeaderFooter(THFIndex index) { return FHeaderFooter[index]; }
    void SetHeaderFooter(THFIndex index, const QStringList& value);
    void ParseHeaders();
    void ParseMacros(THFIndex index);  // the paint macros of one text (Macros.h)
    TPaintLines& HFParsedOf(THFIndex index) { return *HFParsed[index]; }
    void GetPrintSettings(TPrintSetupSettings& settings) const;
    void SetPrintSettings(const TPrintSetupSettings& settings);
    bool Modified() const { return FModified; }
    void SetModified(bool value);
    QString TraduFiltru(const QString& clauza);
    bool DoFind(bool primu);

    // Generation.
    bool InitDB2(bool forConfigChanged);
    bool GetDateBruteLista(bool forConfigChanged);
    void AlterTMP(const QString& campuriNoi, const QString& campuriNoiSupl);
    void DropTmptable(const QString& tbl = {});
    void TraceDebugListe(db::TQormSQLConnection& connection);
    bool GetTemporarFinal(bool forConfigChanged);
    int ColumnKind(const QString& fieldName) const;
    bool FinisareTemporarFinal(bool forConfigChanged);
    void GeneratePIV(const QString& cmd, const QString& tbl);
    void ResetPivotData(int piv);
    bool RefacereListaWebServer();
    // The window's rebuild command: from the button (asks first) or from the menu or the
    // filter row (does not ask).
    void RefacereListaClick(TRebuildSender sender);
    // Runs the generation again in the calling thread and refreshes the grid; the grid is
    // shown again whatever happens.
    bool RefacereLista(bool forConfigChanged);
    // The window's filter command: the list's filter dialog, a rebuild when it answers 4.
    void BFiltruButtonClick();
    // The grid's filter event: chooses the filter mode (Part table: 0 search the loaded rows,
    // 1 replace the list's filter, 2 add to it, 3 supplement it for this result) and answers
    // whether the filter needs SQL (a rebuild).
    void GridDoFiltrare(bool& sqlFiltering);
    void GridCreateFiltered(const QString&) {}
    void EvaluateCalculate();
    void ZeroBlindCols();

    // Configuration.
    std::unique_ptr<db::TQormDBSQLTable> GetColumnRecord(const QString& colName);
    bool ColumnEXISTSInVer(const QString& colName);
    bool ColumnVisibleInVer(const QString& colName);
    void CheckDinamicColls(const QString& colName, int maxim);
    void LoadConfig();
    void Load_ParametriCustom();
    void SaveConfig(const QString& savingToFile = {});
    // Asks the new-version dialog (ListEnvironment().NewVersionDialog), then saves.
    bool SaveNewVersion();
    // The new-version dialog's answers: the name, the chosen set (0 base, 1 general, 2 the set
    // of code setCurent).
    bool SaveNewVersion(const QString& newName, int setChoice, qint64 setCurent = 0);
    void InitPivot();
    QString GetPivotName(const QString& fieldName);
    bool NuEPiv(const QString& s) const;
    bool SaveJobsFields(db::TQormSQLConnection& connection);

    // The grid, its printed lines and the window's placeholder row.
    void CreateListaForm(bool isDocument);
    void InitFormatting();
    void CalcRowHeights();
    int SpecialRowHeight() const;
    void BagaLiniaFantoma();
    int DoGridToText(THFIndex areaCode, int lineWidth, int liniaCurenta);
    bool IsNoAppName();
    void BCloseClick();

    // Saving and export.
    void DoExport(const QString& numeExport, const QString& extensie, const QString& separator);
    QString SaveListaWebServer(const QString& aName, const QString& aPath);
    std::unique_ptr<data::MemTable> CreateTbl(const QString& cale = {}) const;
    void DeleteSalvare(const QString& cale);
    void SaveHeader(const QString& cale);
    void LoadHeader(QString& titlu, QString& filtru);
    bool GetProviderLista(const QString& numeDepozitare);
    void OpenSavedResult();
    QString SaveLista(const QString& aName, const QString& aPath);
    QString CaptionListOfFields(const QString& fields) const;
    QString SavedResultBasePath(const QString& folderConstant);

    // Identity and version.
    qint64 FID = 0;
    qint64 FVer = 0;
    qint64 FOldVer = 0;
    qint64 FSetId = 0;
    qint64 CodSetListe = 1;
    QString Modul = QStringLiteral("@");
    QString FDisplayName;
    qint64 Unic = 0;
    QString Instanceid;
    QString NumeDepozitOracle;
    qint64 CodModificari = 0;

    // Connection and server objects.
    db::TQormSQLConnection* FConnection = nullptr;  // not owned; null: the application's
    session::TKConst* FKConst = nullptr;  // not owned; null: the global constants object
    std::unique_ptr<db::TQormDBStoredProc> FSP;
    std::unique_ptr<db::TQormDBStoredProc> FSPx;
    QString ConnectionName;
    bool OnThread = false;
    bool FSPInProgress = false;
    bool ForceCloseLista = false;

    // Run inputs and working texts.
    TInitVar InitVar;
    TInitDB2Var InitDB2Var;
    QString Internal_FTmpTable;
    QString FTmpTableOld;
    QString FProcName;
    QString JOB_ProcName;
    QString FFaraTotal;
    QString FCustomView;
    bool FUserList = false;
    bool FExpertList = false;
    QString ViewName;

    // Mode flags.
    bool ListareQuiet = false;
    bool AfisareQuiet = false;
    bool PrintareQuiet = false;
    bool ExportQuiet = false;
    bool ListareJob = false;
    bool QuietMode = false;
    bool Temporar = true;
    bool IsListareDetalii = false;
    bool FInvisibleMode = false;
    bool TemporarDepozitatFinal = false;
    bool TemporarDepozitatBrut = false;
    bool FortareUltimulDepozit = false;
    bool BreakDown = false;
    bool IsLoadedFromDisk = false;
    bool ForExportPDF = false;
    bool ListareBulk = false;
    bool FirstBulk = true;
    bool InUpdate = true;
    bool FConfigMODE = false;
    bool FSafeMODE = false;
    bool FDebugMODE = false;
    bool CuColDinamice = false;
    bool GenerareEtalon = false;
    bool FaraJurnal = false;
    bool LocalEnglishVer = false;
    bool NotBlind = true;
    bool FromSaveJobsFields = false;
    bool ReadParamsFromOracle = false;
    bool Speciala = false;
    bool VerifCorespCont = false;
    bool SeExporta = false;
    bool InclusivHeader = false;
    bool InclusivFooter = false;
    bool ListaCuSold = false;
    bool BCanChangeGroups = true;
    bool FaraDenSubunitate = false;

    // Job data.
    qint64 CodJob1 = 0;
    QString JCL_CodJob1 = QStringLiteral("JCL");
    QDateTime JOB_DataIni, JOB_DataFin;
    QString Job_FaraTotal;
    QString Job_CeAmSelectat;
    QString JOB_NumeExport = QStringLiteral("?");
    QString NumeDepozitQuiet = QStringLiteral("?");
    QString FObsListaJob;
    QString ErrMessages;
    QString FiltruAlerta;

    // Rights.
    bool ForceAcces = false;
    bool lstExport = false, lstAdauga = false, lstModific = false, lstPrint = false,
         lstSave = false, lstDWH = false;

    // Parameters and columns.
    QStringList ParmNames, ParmValues;
    std::vector<TPivotEntry> PivotData, PivotCols;
    QStringList PivotFields;
    TListFields FFields;
    QStringList DinamicColls;  // FIELDNAME=DISPLAY
    std::vector<std::pair<QString, int>> DinamicRoots;
    QStringList PosibleDinamicColls;
    int CateDinamice = 0;
    QStringList FParams;
    TNamedTexts FCalculate, FColorate, FEtajateDoc;
    QStringList ExpresiiCol;
    QStringList FIndexes;
    QString FSortColsOverride;
    QString StandardGroups;

    // Configuration.
    bool PIVOT = false;
    bool PIVOT_FIRMA = false;
    bool IsGrafic = false;
    bool STARTGrafic = false;
    bool OpenWithGraphVisible = false;
    bool Centralizat = false;
    int FIsDocument = 0;
    int FPacketRecords = 0;
    bool NoGrid = false;
    QString WordTemplate;
    std::array<int, 4> HFUserHeights{};
    bool PFOnLastPage = false;
    bool LFBreakable = false;
    bool FilterActive = false;
    bool FilterWarn = false;
    bool FilterView = false;
    QString WhereClause;
    QString GridClause;
    QString FilterCaption;
    QString GetFiltrareBuffer;
    int TipFiltrare = 0;
    QString Nav_CodDoc_Name = QStringLiteral("NAV_CODDOC");
    QString Nav_CodDoc1_Name = QStringLiteral("NAV_CODDOC1");
    QString Nav_TipDoc_Name = QStringLiteral("NAV_TIPDOC");
    QString NAV_NirStoc_Name = QStringLiteral("NAV_NIRSTOC");
    QString NAV_FiltruLivr_Name = QStringLiteral("NAV_FILTRULIVR");
    QString Nav_CodObiect_Name = QStringLiteral("CODOBIECT");
    // The item whose images the document printer draws (0: none), and its image table
    // (FILENAME, DOC): none while CodObiect is 0 or when the query fails.
    qint64 CodObiect = 0;
    db::TQormDBSQLTable* ImageTbl();
    int FGroupDen = -1;

    // Header, footer and print settings.
    std::array<QStringList, HFCount> FHeaderFooter;
    std::array<std::unique_ptr<TPaintLines>, HFCount> HFParsed;
    std::array<QStringList, HFCount> NamesParsed;
    // The paint macros of the eight texts, parsed with them.
    std::array<TMacroResult, HFCount> HFMacros;
    QString WallPaper;  // watermark of printed pages
    // Asked by the printer for the cells of group total rows: whether to draw the field's own
    // text (by reference, false on entry) and the group's text (by reference).
    std::function<void(TQormListColumn& column, bool& drawNormally, QString& text)>
        FOnCheckGroupCellDrawing;
    QString PrinterName;
    int TextMode = 0;
    int LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    bool Landscape = false;
    bool Condensed = false;
    bool EightLines = true;
    bool EightLinesPrint = false;
    int PaperSize = 9;
    int PaperTray = 7;
    int Copies = 1;

    // Window objects: the window owns the grid.
    std::unique_ptr<TListaForm> FForm;
    TQormLGrid* FGrid = nullptr;
    std::unique_ptr<data::MemTable> FDataSet;
    std::unique_ptr<db::TQormDBSQLTable> FSqlDataset;
    std::unique_ptr<db::TQormDBSQLTable> FImageTbl;
    std::unique_ptr<TQoBloc> Bloc;
    QString FMasterCommandText;
    int UniformRowH = 0;
    bool IDSerCuRanduri = false;
    int K_FSerRand = 1;
    int K_FExpSerRand = 1;

    // Session texts.
    qint64 SubunitateCurentaLista = 0;
    QString DenSubunitateCurentaLista;
    qint64 SubunitateFortata = 0;
    QString CeAmSelectat;
    QString Prenume;
    int AnCreare = 0;
    int LunaCreare = 0;
    QString l_UserNume, l_UserPrenume, l_UserCNP;
    QString DenSubunit, CIFSubunit, AdresaSubunit, LocalitSubunit, JudetSubunit,
        RegComSubunit, BancaSubDen, BancaSubSimb, ContSubunit, TelefonSubunit, EmailSubunit,
        CapitalSocialSubunit;

    // Saved results.
    QString SourceFileL, SourceFileC, ListaPath;
    QString dskTitlu, dskFiltru;
    QString FInfoFile;
    QString LastSoughtString;

protected:
    // Shared creation steps of both constructors.
    void CreateLists();

private:
    friend class ListEngineAccess;
    void Rights();
    bool AskStoredJobResult();
    void StoredJobResult(bool& brut, bool& final);
    void SyncUserColumnSizes();
    // A fresh stored-procedure object on the list's connection, named and unprepared.
    db::TQormDBStoredProc& NewFSP(const QString& procName);
    QString ConstString(const QString& name) const;
    qint64 ConstInteger(const QString& name) const;
    void DeclareSystemFields(bool documentList);
    bool InitPrim();
    bool InitSec();
    void GetFiltrare();
    void ShowServerError(const QString& message);
    void ExecuteTotalsAndColours(const QString& finalTable, bool storageTable);
    void PivotStep(bool forConfigChanged);
    void BuildColumnLists();
    QString RowFilter();
    void ExecutePendingCalc(QString& pending);
    void ExecuteAggregateCalc(const QString& name, QString expr);
    void LoadConfigHead(data::DataSet& row);
    void LoadConfigExpressions(data::DataSet& rows);
    void LoadConfigColumns(data::DataSet& cols, data::DataSet& tits, data::DataSet* pivot,
                           data::DataSet* pivot1);
    void LoadConfigGroups(data::DataSet& rows);
    int lastVisibleFromConfig_ = 0;
    std::unique_ptr<rtl::IniFile> FieldsIniFile;
    bool FModified = false;
    bool FLargeTableMode = true;
};

// The rights of a list id: 20000 to 24999 and the other expert ranges fold to their base.
qint64 FoldRightsId(qint64 id);
// The SQL words of a column specification for a field kind (GenerateTMP).
QString ColumnSpecType(data::FieldType type);
// A leading comma removed, then the last character removed.
void ClearCommas(QString& s);
// The list with the upper-cased item and the separator appended, unless already there.
QString AddIfMissing(const QString& list, const QString& item, const QString& separator);
// Removes the first occurrence of the name with one comma from a comma list.
void CurataCamp(const QString& name, QString& list);
// Whether an expression aggregates (SUM(, MIN(, MAX( once blanks are removed).
bool IsGroupFunction(const QString& s);
// The work-table name of a run: base, user and instance, at most 25 characters.
QString WorkTableName(const QString& base, const QString& user, const QString& instance);
// The filter text of a list as an SQL condition and its caption.
QString ComposeListFilter(const QString& text, QString& caption);

// Process-wide list counters and helpers of the engine.
qint64 GetSeqNextVal(db::TQormSQLConnection* connection, const QString& sequence,
                     const QString& schema);
int CountTableRows(db::TQormSQLConnection* connection, const QString& table);
void SaveUserColumnSize(db::TQormSQLConnection* connection, qint64 listId,
                        const QString& column, int size);

}  // namespace qox::lists
