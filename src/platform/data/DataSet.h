// The data set: a cursor over rows with typed fields, the base of memory tables, queries and
// stored procedures. It keeps the state machine (inactive, browse, edit, insert), navigation,
// editing with events, named indexes, ranges, text filters, cached updates and clone cursors.
// Rows live in a RecordStore shared with clones; each cursor keeps its own view of row ids
// (filtered, ranged, sorted) and rebuilds it when the shared rows changed under it.
#pragma once

#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"
#include "platform/data/RecordStore.h"
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qox::data {

class DataSource;
class FilterExpression;

// Failures of the data-set engine (state errors, missing fields, bad values).
class DataError : public qox::Error {
public:
    using qox::Error::Error;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };
using LocateOptions = int;

enum FilterOption { FilterCaseInsensitive = 1, FilterNoPartialCompare = 2 };
using FilterOptions = int;

enum UpdateRecordType {
    RecordUnmodified = 1,
    RecordModified = 2,
    RecordInserted = 4,
    RecordDeleted = 8,
    RecordsDefault = RecordUnmodified | RecordModified | RecordInserted,
    RecordsAll = 15
};
using UpdateRecordTypes = int;

enum IndexOption {
    IndexDescending = 1,
    IndexCaseInsensitive = 2,
    IndexUnique = 4,
    IndexPrimary = 8
};
using IndexOptions = int;

struct IndexDef {
    QString name;
    QString fields;  // "A;B"
    IndexOptions options = 0;
    QString descFields;     // fields sorted descending (all when IndexDescending)
    QString caseInsFields;  // text fields compared without case (all when IndexCaseInsensitive)
};

enum class DataEvent {
    ActiveChanged,
    StateChanged,
    DataSetChanged,
    DataSetScroll,
    RecordChanged,
    FieldChanged
};

// The data links of windows and sources observe a data set through this interface.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void DataSetEvent(DataSet& dataSet, DataEvent event, Field* field) = 0;
    // The data set is being destroyed; the observer must drop it.
    virtual void DataSetDestroyed(DataSet&) {}
};

struct Bookmark {
    RecordStore::RowId row = RecordStore::NoRow;
    bool IsValid() const { return row != RecordStore::NoRow; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateAction { Fail, Abort, Skip, Cancel, Applied };

class DataSet {
public:
    using Notify = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // Structure. Fields added before Open stay across Close (persistent fields); data sets that
    // bring their own columns (queries) put their columns first and the added calculated fields
    // after them.
    FieldDefs& GetFieldDefs() { return fieldDefs_; }
    Field& AddField(const FieldDef& def);
    void ClearFields();
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index) const;
    Field& FieldByName(const QString& name) const;  // throws "Field 'X' not found"
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;

    // Opening and state.
    void Open();
    void Close();
    void SetActive(bool value) { value ? Open() : Close(); }
    bool Active() const { return state_ != DataSetState::Inactive; }
    DataSetState State() const { return state_; }
    bool IsEditing() const {
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }
    virtual void Refresh();

    // Navigation over the visible rows.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    int RecNo() const;  // 1-based; 0 with no current row
    void SetRecNo(int value);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);  // throws when the row is not visible
    bool BookmarkValid(const Bookmark& bookmark) const;
    // Key fields "A;B"; values: one value, or a QVariantList with one value per field.
    bool Locate(const QString& keyFields, const QVariant& values, LocateOptions options = 0);
    QVariant Lookup(const QString& keyFields, const QVariant& values, const QString& resultFields);

    // Editing.
    void Edit();
    void Insert();
    void Append();
    // Virtual so that a table can route a post that controls ask for through its own steps.
    virtual void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    void CheckBrowseMode();  // posts a pending edit
    void AppendRecord(const QVariantList& values);
    void InsertRecord(const QVariantList& values);
    void EmptyDataSet();  // removes every row (not logged as changes)

    // Observers and control updates.
    void AddObserver(DataSetObserver* observer);
    void RemoveObserver(DataSetObserver* observer);
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Indexes and ranges.
    void AddIndex(const QString& name, const QString& fields, IndexOptions options = 0,
                  const QString& descFields = {}, const QString& caseInsFields = {});
    void DeleteIndex(const QString& name);
    void ClearIndexes();
    // Drops the index definitions (and an index name choosing one); IndexFieldNames stays, as
    // it is a setting of the data set, not an index definition.
    void ClearIndexDefs();
    const std::vector<IndexDef>& IndexDefs() const { return indexDefs_; }
    void SetIndexName(const QString& name);
    const QString& IndexName() const { return indexName_; }
    // "A;B:D;C:N": ":D" descending, ":N" text without case, ":DN" both.
    void SetIndexFieldNames(const QString& fields);
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    QStringList ActiveIndexFields() const;
    // Range over the leading fields of the current index (bounds included unless exclusive).
    void SetRange(const QVariantList& start, const QVariantList& end, bool startExclusive = false,
                  bool endExclusive = false);
    void CancelRange();
    bool HasRange() const { return range_.active; }
    bool FindKey(const QVariantList& values);
    void FindNearest(const QVariantList& values);

    // Moves to the first, next, prior or last row that matches the filter text, whether the
    // filter is switched on or not; false (cursor unchanged) when there is none.
    bool FindFirst();
    bool FindNext();
    bool FindPrior();
    bool FindLast();
    bool Found() const { return found_; }

    // The value of an aggregate over the visible rows: "SUM(expr)", "COUNT(*)", "COUNT(expr)",
    // "MIN(expr)", "MAX(expr)", "AVG(expr)", expr in the filter syntax; nulls are skipped, and an
    // aggregate of no values is null (COUNT: 0).
    QVariant Aggregate(const QString& text) const;
    // An expression in the filter syntax evaluated on the current row.
    QVariant Evaluate(const QString& expression) const;

    // Filters.
    void SetFilter(const QString& text);
    const QString& Filter() const { return filterText_; }
    void SetFiltered(bool value);
    bool Filtered() const { return filtered_; }
    void SetFilterOptions(FilterOptions options);
    FilterOptions GetFilterOptions() const { return filterOptions_; }
    std::function<bool(DataSet&)> OnFilterRecord;
    void SetOnFilterRecord(std::function<bool(DataSet&)> handler);

    // Cached updates.
    void SetCachedUpdates(bool value) { cachedUpdates_ = value; }
    bool CachedUpdates() const { return cachedUpdates_; }
    UpdateStatus GetUpdateStatus() const;
    void SetUpdateRecordTypes(UpdateRecordTypes types);  // the change filter
    UpdateRecordTypes GetUpdateRecordTypes() const { return changeFilter_; }
    bool UpdatesPending() const;
    int ChangeCount() const;
    void CancelUpdates();
    void CommitUpdates();
    void RevertRecord();
    // Visits the logged changes in order (the cursor is placed on each); the visitor says what
    // became of the change: Applied drops it from the log, Cancel reverts it, Skip and Fail keep
    // it, Abort keeps it and stops the walk. Returns the number of changes that failed (Fail,
    // Abort).
    int VisitChanges(const std::function<UpdateAction(DataSet&, UpdateKind)>& visitor);

    // Master and detail: with a master source, this data set shows only the rows whose fields
    // named by IndexFieldNames equal the master's current fields named by MasterFields ("A;B"),
    // following the master as it moves or changes; none while the master is closed or empty.
    void SetMasterSource(DataSource* source);
    DataSource* MasterSource() const;
    void SetMasterFields(const QString& fields);
    const QString& MasterFields() const { return masterFields_; }

    // Clone cursors: this data set shows the rows of `source` with its own cursor, index,
    // filter and range. `reset` starts with no index, filter and range; `keepSettings` keeps
    // this data set's own settings; otherwise the source's are copied.
    void CloneCursor(DataSet& source, bool reset = false, bool keepSettings = false);

    // Events of the platform's data sets. OnCalcFields fills the Calculated fields of the row
    // being read (only those may be set in it); InternalCalc fields are kept in the rows.
    Notify BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete,
        BeforeScroll, AfterScroll, OnNewRecord, BeforeRefresh, AfterRefresh, OnCalcFields;

    // The shared rows (null while closed).
    const std::shared_ptr<RecordStore>& Store() const { return store_; }
    // Replaces the rows by `store` (used by loaders); the data set must be active or opening.
    void AttachStore(std::shared_ptr<RecordStore> store);
    // Bytes used by the rows of this data set.
    uint64_t MemoryBytes() const {
        return (store_ ? store_->MemoryBytes() : 0) + view_.capacity() * sizeof(RecordStore::RowId);
    }

    // Fields read the row `id` (any row of the store, visible or not) until EndProbe.
    void ProbeRow(RecordStore::RowId id) const { probe_ = id; }
    void EndProbe() const { probe_ = RecordStore::NoRow; }
    // Settles changes written elsewhere: `applied` leave the change log, `cancelled` are undone.
    void SettleChanges(const std::vector<RecordStore::RowId>& applied,
                       const std::vector<RecordStore::RowId>& cancelled);

    // Field access from Field.
    QVariant CurrentValue(int field) const;
    QVariant CurrentOldValue(int field) const;
    void SetCurrentValue(Field& field, const QVariant& value);
    const uint8_t* CurrentRow() const;

protected:
    // Builds the rows at Open: the default makes an empty store from the field definitions.
    virtual void InternalOpen();
    virtual void InternalClose() {}
    virtual void InternalRefresh();
    // The steps around the platform events; subclasses extend them.
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeInsert() { Fire(BeforeInsert); }
    virtual void DoAfterInsert() { Fire(AfterInsert); }
    virtual void DoBeforeEdit() { Fire(BeforeEdit); }
    virtual void DoAfterEdit() { Fire(AfterEdit); }
    virtual void DoBeforePost() { Fire(BeforePost); }
    virtual void DoAfterPost() { Fire(AfterPost); }
    virtual void DoBeforeCancel() { Fire(BeforeCancel); }
    virtual void DoAfterCancel() { Fire(AfterCancel); }
    virtual void DoBeforeDelete() { Fire(BeforeDelete); }
    virtual void DoAfterDelete() { Fire(AfterDelete); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoOnNewRecord() { Fire(OnNewRecord); }
    virtual void DoBeforeRefresh() { Fire(BeforeRefresh); }
    virtual void DoAfterRefresh() { Fire(AfterRefresh); }
    void Fire(const Notify& event) {
        if (event) event(*this);
    }
    void Notify_(DataEvent event, Field* field = nullptr);
    // Tables of the framework add their own closed-state test after this one.
    virtual void CheckActive() const;
    bool Refreshing() const { return refreshing_; }
    // Field definitions for a store: the given columns plus the persistent calculated fields.
    FieldDefs MergeWithPersistentFields(const FieldDefs& columns) const;
    void CreateFieldsFromStore();

private:
    class MasterLink;
    struct KeyPart {
        int field;
        bool descending;
        bool caseInsensitive;
    };
    struct Range {
        bool active = false;
        std::vector<QVariant> start, end;
        bool startExclusive = false, endExclusive = false;
    };

    void EnsureView() const;
    void RebuildView() const;
    bool RowVisible(RecordStore::RowId id) const;
    bool PassesFilter(RecordStore::RowId id) const;
    bool InRange(RecordStore::RowId id) const;
    bool MatchesMaster(RecordStore::RowId id) const;
    // Takes the master's current values again; the view follows when they changed.
    void FollowMaster(bool notify = true);
    const std::vector<KeyPart>& KeyParts() const;
    int CompareRows(RecordStore::RowId a, RecordStore::RowId b,
                    const std::vector<KeyPart>& keys) const;
    int CompareRowToValues(RecordStore::RowId id, const std::vector<KeyPart>& keys,
                           const std::vector<QVariant>& values, bool partial) const;
    std::vector<QVariant> KeyValues(const std::vector<KeyPart>& keys,
                                    const QVariantList& values) const;
    // Position in the view of the first row not below the key values; -1 when exact and no row
    // matches them.
    int SeekKey(const QVariantList& values, bool partial, bool exact);
    // Moves to a position of the view with the scroll events, off both ends.
    void ScrollTo(int pos);
    void PlaceRowInView(RecordStore::RowId id, int oldPos, bool inserted);
    bool ViewInSync() const;
    void SetPosition(int pos);
    void StartInsert(bool append);
    void ClearBuffers();
    void SetState(DataSetState state);
    void CompileFilter();
    void InvalidateView();
    // Orders the view by the index now chosen (checking it when active).
    void ApplyIndex();
    bool FindMatching(int from, int step);
    void CheckUniqueKeys(RecordStore::RowId self, const std::vector<QVariant>& values) const;
    bool MatchesLocate(RecordStore::RowId id, const std::vector<int>& fields,
                       const std::vector<QVariant>& values, LocateOptions options) const;
    // Fills the fields named by keyFields and returns the values to look for in them.
    std::vector<QVariant> LocateValues(const QString& keyFields, const QVariant& values,
                                       std::vector<int>& fields) const;
    void CheckEditing() const;

    QString name_;
    FieldDefs fieldDefs_;
    std::vector<std::unique_ptr<Field>> fields_;
    mutable std::unordered_map<QString, Field*> fieldIndex_;  // upper-cased name -> field
    int persistentCount_ = 0;
    std::shared_ptr<RecordStore> store_;
    DataSetState state_ = DataSetState::Inactive;

    // The visible rows in order and the current position in them.
    mutable std::vector<RecordStore::RowId> view_;
    mutable uint64_t viewVersion_ = 0;
    mutable bool viewDirty_ = true;
    mutable int pos_ = -1;
    mutable RecordStore::RowId currentId_ = RecordStore::NoRow;
    mutable std::vector<KeyPart> keys_;
    mutable bool keysValid_ = false;
    mutable RecordStore::RowId probe_ = RecordStore::NoRow;  // row read by filters and visitors
    bool bof_ = true, eof_ = true;

    // Edit buffer.
    std::vector<QVariant> buffer_;
    bool modified_ = false;
    bool appending_ = false;
    RecordStore::RowId insertBefore_ = RecordStore::NoRow;

    std::vector<IndexDef> indexDefs_;
    QString indexName_, indexFieldNames_;
    Range range_;
    std::unique_ptr<MasterLink> masterLink_;
    QString masterFields_;
    bool masterFollowed_ = false;         // the rows are restricted to the master's values
    std::vector<KeyPart> masterKeys_;     // the detail fields compared
    std::vector<QVariant> masterValues_;  // empty: no master row, nothing shown
    QString filterText_;
    bool filtered_ = false;
    bool found_ = false;
    bool refreshing_ = false;
    // Values of calculated fields for one row (OnCalcFields).
    mutable std::vector<QVariant> calc_;
    mutable RecordStore::RowId calcRow_ = RecordStore::NoRow;
    mutable uint64_t calcVersion_ = 0, calcEdit_ = 0;
    mutable bool calculating_ = false;
    uint64_t editGeneration_ = 1;
    FilterOptions filterOptions_ = 0;
    std::unique_ptr<FilterExpression> filter_;
    bool cachedUpdates_ = false;
    UpdateRecordTypes changeFilter_ = RecordsDefault;

    std::vector<DataSetObserver*> observers_;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
};

}  // namespace qox::data
