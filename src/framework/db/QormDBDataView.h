// Data views. A description (TQormDBDataViewInfo) sits on a data module and says how the
// records of the module's editable table are browsed: caption, columns, the SQL text, the kind
// of data set that runs it, the edit form, the rights function code. Forms, lists and data
// connections ask it for a view data set by form identifier (GetView): a detailed description
// keeps one view per identifier (and owns it), any other hands out a new data set that the
// caller owns. Each view data set carries its run-time properties (TQormDBDataViewProps),
// reached from any data set through GetViewProps. The rights of the current user reduce the
// operations a description offers; EditOneRecord, AddOneRecord and DeleteOneRecord edit one
// record of the table through the description's edit form.
#pragma once

#include "framework/db/ConnectionList.h"
#include "framework/db/FormLinks.h"
#include "framework/db/QormDBDataLink.h"
#include "framework/db/QormDBTable.h"
#include "framework/db/SearchTables.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace qox::db {

class TQormDBModule;
class TQormDBDataViewProps;

enum class TQormDBViewMode { vmTable, vmSQLTable, vmSQL, vmQuery, vmUnknown };

struct TQormDBColumn {
    QString FieldName;
    QString Title;  // the field name is shown when empty
    int Width = 0;
    bool Visible = true;
};

// The search-table configuration of a description (kept for the search forms).
struct TQormDBDataViewCfg {
    QString Name = QStringLiteral("SearchTableConfiguration");
    QStringList Settings;
};

// Process-wide values the data views read.
inline std::atomic<int> DataViewCounter{0};  // the running number of descriptions
inline std::atomic<int> CodeFieldIndex{0};   // view column holding the record code
inline std::atomic<int> DefaultHelpContext{10197};

class TQormDBDataViewInfo {
public:
    using BindParamsEvent = std::function<void(TQormDBSQLTable& sender, data::Params& params)>;
    using ViewNotify = std::function<void(TQormDBDataViewInfo&)>;
    using DataSetNotify = std::function<void(data::DataSet&)>;
    using ChooseEvent = std::function<void(QChar& key, data::DataSet&, bool& canChoose)>;
    using ShowSearchEvent = std::function<void(TQormDBDataViewInfo&, data::DataSet&)>;
    using GridPropsEvent = std::function<void(SearchFormLink& form, data::DataSet&)>;
    using PropsNotify = std::function<void(TQormDBDataViewProps&)>;

    explicit TQormDBDataViewInfo(TQormDBModule* owner = nullptr);
    virtual ~TQormDBDataViewInfo();
    TQormDBDataViewInfo(const TQormDBDataViewInfo&) = delete;
    TQormDBDataViewInfo& operator=(const TQormDBDataViewInfo&) = delete;

    QString Name;  // component name on the module
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value) { caption_ = value; }
    bool NoTitle = false;
    int Width = 0, Height = 0;
    std::vector<TQormDBColumn> Columns;
    QString IndexName;
    QString SearchFormName;  // a custom search form class without its leading "T"
    bool EditOnDblClick = false;
    bool Detailed = false;
    TQormDBEditMode EditMode = 0;
    bool FiltruVid = false;
    TQormDBEditFormClass EditClass;
    QString Package;
    TQormDBTable* Table = nullptr;
    TQormDBViewMode ViewMode = TQormDBViewMode::vmSQL;
    TQormDBDataViewCfg ViewConfig;
    QString SQL;  // the view's text, or a table name for vmTable
    bool SQLFiltered = false;
    QString SQLFilteredByPK;  // pattern that refreshes a filtered view at one key
    bool GetViewClosed = false;
    QString InfoDecodeTable, InfoDecodePackage;
    QString PermissionName;  // rights function code
    bool UseDate = false, UseInfo = false, UseEkiv = false, UseSelectAll = false, UseObj = false,
         UseArhivaDoc = false;
    bool PersistanceEnabled = false;
    bool DecodeFromServerObj = false;
    bool IsMultiLuna = false;
    bool IsCustomForm() const { return isCustomForm_; }
    void SetIsCustomForm(bool value) { isCustomForm_ = value; }

    PropsNotify OnGetHints;
    DataSetNotify OnShowArhivaDoc, AfterFilterApplied;
    ChooseEvent OnChoose;
    ViewNotify AfterChoose, OnCustomizeSqlText, AfterRecordAdded, OnProcessCodBare;
    ShowSearchEvent BeforeShowSearch, AfterShowSearch;
    GridPropsEvent OnCustomizeSearchGridProps;
    BindParamsEvent OnBindParams;
    TQormDBEventStub& EventStub() { return eventStub_; }

    // Public fields of the search forms and lists.
    QString SaveName;
    QString LookupCols, SuplimCols, SuplimColsDisplay, SuplimColsAlias, SuplimFilter,
        SuplimFilterCFGTABLES1, SuplimJoins;
    int Index = 0;  // running number of the description in the process
    int ModuleInUse = 0, RealModuleInUse = 0;
    bool StopAccesAlteLuni = false, SingleDocument = true, ForteazaToate = false,
         InSelectAll = false, ForceAddRecord = false, ViewFromTemp = false, TempCreated = false,
         ConfigLoaded = false, AreColoaneSuplimentare = false, ScanareCodBare = false,
         ModifyNestedLoop = false;

    TQormDBModule* Module() const { return owner_; }
    bool Destroying() const { return destroying_; }
    // The owner module's connection, or the one set here.
    TQormSQLConnection* SQLConnection() const;
    void SetSQLConnection(TQormSQLConnection* connection);

    // The view data set for a form identifier (nullptr for vmUnknown). A detailed description
    // owns its views (one per identifier); for any other the caller owns the new data set.
    data::DataSet* GetView(int ident);
    data::DataSet* FindView(int ident) const;
    void RemoveView(int ident);
    void ReleaseView(int ident);
    virtual data::DataSet* CreateView(int ident);
    // Reads the additional columns, joins and filter of the per-user "_Design" file once.
    void LoadSQLConfig();
    // Copies the description's settings (not its events) from another one.
    void Assign(const TQormDBDataViewInfo& source);
    // After the description was set up by its module.
    void Loaded();

    // Rights and one-record editing.
    bool InitDrepturi(QString& suplimentCaption);
    void EditOneRecord(int ident, const FormPlacement* allignForm, int locateIndex, qint64 code,
                       bool autoEdit, bool nonModal, TMultiFormsItem* multiElement);
    qint64 AddOneRecord(int ident, const FormPlacement* allignForm, bool nonModal,
                        TMultiFormsItem* multiElement);
    void DeleteOneRecord(int locateIndex, qint64 code);

private:
    friend class TQormDBDataViewProps;
    friend class TQormDBModule;  // sets itself as the owner of the descriptions it adds
    void CheckMasterTable() const;
    void Bind(data::DataSet& view);
    // Places an edit form beside the align form, or centres it.
    static void PlaceForm(EditFormLink& form, const FormPlacement* allignForm);
    // Locates `code` in the field locateIndex of the table's current view; shows the message
    // when it is not there.
    bool LocateForEdit(int locateIndex, qint64 code);
    std::unique_ptr<EditFormLink> MakeEditForm(int ident, bool nonModal,
                                               TMultiFormsItem* multiElement);

    TQormDBModule* owner_;
    QString caption_;
    bool isCustomForm_ = false;
    TQormSQLConnection* connection_ = nullptr;
    TQormDBEventStub eventStub_;
    std::vector<data::DataSet*> views_;  // views of a detailed description, owned
    bool destroying_ = false;
};

// What every view data set offers, whatever its class.
class IQormDBGenericDataView {
public:
    virtual ~IQormDBGenericDataView() = default;
    virtual TQormDBDataViewProps& GetProps() = 0;
    virtual bool MoveToPK(qint64 code) = 0;
    int Tag = 0;  // the form identifier
};

// The properties of any view data set; nullptr for other data sets and for nullptr.
TQormDBDataViewProps* GetViewProps(data::DataSet* dataSet);

class TQormDBDataViewProps {
public:
    TQormDBDataViewProps(data::DataSet& view, IQormDBGenericDataView& generic);
    ~TQormDBDataViewProps();

    TQormDBDataViewInfo* Info() const { return info_; }
    void SetInfo(TQormDBDataViewInfo* info);
    bool MultiSelect = false;
    TQormDBDataViewInfo::ChooseEvent OnChoose;
    TQormDBDataViewInfo::DataSetNotify OnShowArhivaDoc;
    TQormDBDataViewInfo::ViewNotify AfterChoose;
    TQormDBDataViewInfo::ShowSearchEvent BeforeShowSearch, AfterShowSearch;
    TQormDBDataViewInfo::GridPropsEvent OnCustomizeSearchGridProps;

    data::DataSet* View() const { return &view_; }
    TQormDBTable* Table() const { return table_; }
    SearchFormLink* SearchForm() const { return searchForm_.get(); }
    EditFormLink* EditForm() const { return searchForm_ ? searchForm_->EditForm() : nullptr; }
    TQormDBViewMode ViewMode() const;
    TQormDBEditMode EditMode() const;
    void SetEditMode(TQormDBEditMode mode);
    qint64 CrtRecCod();
    void SetCrtRecCod(qint64 code);
    int FormIdent() const { return generic_.Tag; }
    bool Allocated() const { return allocated_; }
    void SetAllocated(bool value);
    bool IsBof();
    bool IsEof();
    bool ForceRefresh = false;
    bool MustResetCache = false;
    bool MessageDenied_DONE = false;
    const QString& SQLFilterText() const { return sqlFilterText_; }
    void SetSQLFilterText(const QString& text);
    bool SQLFilteringEnabled() const { return sqlFilteringEnabled_; }
    void SetSQLFilteringEnabled(bool value);

    void CreateSearch();
    // Shows the search form; its modal result (0 without a form).
    int ShowSearch(QChar& key, int hiddenColumns, qint64 initCode, int helpContext);
    bool SetToPos(QChar key, qint64 code);
    void RefreshCrtRecord(qint64 code, bool forceAppend);
    bool DeleteCode(qint64 code);

private:
    void DoCreateSearch();
    void FreeSearchForm() { searchForm_.reset(); }

    TQormSQLConnection* connection_ = nullptr;
    data::DataSet& view_;
    IQormDBGenericDataView& generic_;
    TQormDBDataViewInfo* info_ = nullptr;
    TQormDBTable* table_ = nullptr;
    std::unique_ptr<SearchFormLink> searchForm_;
    bool allocated_ = false;
    QString sqlFilterText_;
    bool sqlFilteringEnabled_ = false;
};

// What a view does when it goes (the destructors of the view classes).
void ViewDestroyed(TQormDBDataViewProps& props, IQormDBGenericDataView& view);

// The view data sets: a search table of one of three kinds that carries its properties.
// Destroyed, a view frees its search form, leaves its detailed description's list and
// releases one use of the description's module.
template <class SearchTable>
class TQormDBViewOf : public SearchTable, public IQormDBGenericDataView {
public:
    TQormDBViewOf() : props_(*this, *this) {}
    ~TQormDBViewOf() override { ViewDestroyed(props_, *this); }
    TQormDBDataViewProps& Props() { return props_; }
    TQormDBDataViewProps& GetProps() override { return props_; }
    // Stands on the record with this key, or on the first record when there is none.
    bool MoveToPK(qint64 code) override {
        const bool found = this->LocateByPK(code);
        if (!found && this->Active()) this->First();
        return found;
    }

private:
    TQormDBDataViewProps props_;
};

class TQormDBDataView : public TQormDBViewOf<TQormDBSearchTable> {};
class TQormDBDirectDataView : public TQormDBViewOf<TQormDBDirectSearchTable> {};
class TQormDBFilteredDirectDataView : public TQormDBViewOf<TQormDBFilteredDirectSearchTable> {};

}  // namespace qox::db
