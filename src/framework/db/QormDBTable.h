// TQormDBTable: the data set behind every editable object of a data module (a document header,
// its lines, a nomenclature record). It is a query over a work table of its connection (by
// convention "TMP_" + the base table), filled, locked, posted and deleted by six server
// procedures of the table's package, and it keeps its own edits in the cache until NetPost
// writes them to the work table. Editing goes only through the net operations (NetEdit,
// NetPost, NetCancel, NetDelete, NetAppend), which drive the network state. The class is
// abstract: the master table and the detail table are the ones created.
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace qox::data {
class MemTable;
}

namespace qox::db {

class TFieldDefList;
class TQormDBDataViewProps;
class EditFormLink;

enum class TQormDBNetState { dsNetInsert, dsNetEdit, dsNetBrowse, dsNetInactive };

enum class TQormDBTableSPTypes { tspGOTO, tspCLEAR, tspLOCK, tspDELETE, tspINSERT, tspPOST };
constexpr int TableSPCount = 6;

struct TQormDBTableSPStruc {
    const char* procName;
    int params;
};
// SP_GOTORECORD 1, SP_CLEARTABLE 1, SP_LOCKRECORD 1, SP_DELETERECORD 1, SP_INSERTRECORD 0,
// SP_POSTRECORDS 2.
const TQormDBTableSPStruc& TableSPStruc(TQormDBTableSPTypes kind);

// Operations a data view offers (bits of TQormDBEditMode).
enum TQormDBEditOperation { eoAdd = 1, eoAddChild = 2, eoView = 4, eoEdit = 8, eoDelete = 16 };
using TQormDBEditMode = int;
constexpr TQormDBEditMode AllEditOperations = eoAdd | eoAddChild | eoView | eoEdit | eoDelete;

class TQormDBTable : public TQormDBSQLTable {
public:
    using NetStateChangeEvent =
        std::function<void(TQormDBTable&, TQormDBNetState oldState, TQormDBNetState newState)>;
    using RemotePostRecordEvent =
        std::function<void(TQormDBTable&, TQormDBStoredProc& originalProc, qint64& lastId)>;
    using RemoteRefreshRecordEvent = std::function<void(TQormDBTable&, qint64 lastId)>;
    using AddFieldsEvent = std::function<void(TFieldDefList& fieldList)>;

    TQormDBTable();
    ~TQormDBTable() override;

    TQormDBEditMode EditMode = 0;  // kept for the forms
    bool ModuleOpen = false;       // the data module opens the table with itself
    int TableID = 0;
    int MaxCachedChanges = 0;  // write the cache to the work table after this many changes

    TQormDBNetState NetState() const { return netState_; }
    virtual void SetNetState(TQormDBNetState value);
    // The stored level; -1 with a master source on an editable table: its level + 1.
    int Level() const;
    void SetLevel(int value) { level_ = value; }

    // The work table; on Oracle qualified by the company schema while the table is open.
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name);
    // The base table's name: TableName upper-cased, without schema and "TMP_" (empty for a
    // table that is no work table).
    QString NumeTabla() const;
    // Server package of the record procedures (taken from the current view).
    const QString& PackageName() const { return packageName_; }
    void SetPackageName(const QString& name) { packageName_ = name; }

    bool AutoNumbering() const { return autoNumbering_; }
    void SetAutoNumbering(bool value);  // only while closed
    const QString& AutoNumberingFieldName() const { return autoNumberingFieldName_; }
    void SetAutoNumberingFieldName(const QString& value);  // only while closed, not empty

    TQormDBTable* TblExtensie() const { return tblExtensie_; }
    void SetTblExtensie(TQormDBTable* table);
    TQormDBTable* TblExtensieSec() const { return tblExtensieSec_; }
    void SetTblExtensieSec(TQormDBTable* table);

    bool ObjectChanged() { return GetObjectChanged(); }
    qint64 MasterRecord() { return GetMasterRecord(); }
    bool Changed() { return GetChanged(); }
    qint64 LastRecId() const { return lastRecId_; }
    bool IsLocked() const { return isLocked_; }
    unsigned ParentFormIdent() const;

    TQormDBDataViewProps* CurrentView() const { return currentView_; }
    // Binds the view showing the table: its data set and package; nullptr only forgets the
    // view's data set.
    void SetCurrentView(TQormDBDataViewProps* view);
    void ClearCurrentView();
    data::DataSet* CurrentViewDataset() const { return currentViewDataset_; }
    EditFormLink* CurrentEditForm() const;

    // Clone cursors over the table's rows, made on first use (rows inserted through Clone are
    // numbered by InitCloneRecord).
    data::MemTable& Clone();
    data::MemTable& Clone1();
    bool HasClone1() const { return clone1_ != nullptr; }
    void SaveStateClone();
    void ReleaseClones();
    void RealocaClone();
    void RestoreStateClone();

    // Name of one of the six server procedures; renamed only while it is not active.
    QString StoredProcName(TQormDBTableSPTypes kind) const;
    void SetStoredProcName(TQormDBTableSPTypes kind, const QString& name);
    TQormDBStoredProc& Proc(TQormDBTableSPTypes kind) { return *procs_[size_t(kind)]; }

    bool isCustomTable = false;   // serves as another table's extension table
    bool inNetRefresh = false;    // refreshing from the server
    bool SkipLockRecord = false;  // locks are only marked, never taken on the server
    bool RemotePostRecord = false;
    int TipDocTbl = 0;  // document kind of the table

    AddFieldsEvent OnAddFields;
    Notify OnCreateIndex;
    NetStateChangeEvent OnNetStateChange;
    Notify BeforeNetRefresh, AfterNetRefresh, BeforeNetEdit, AfterNetEdit, BeforeNetPost,
        AfterNetPost, BeforeNetDelete, AfterNetDelete, BeforeNetCancel, AfterNetCancel,
        BeforeNetAppend, AfterNetAppend;
    RemotePostRecordEvent OnRemotePostRecord;
    RemoteRefreshRecordEvent OnRemoteRefreshRecord;

    // Clone rows get the numbering and link of new rows (detail tables).
    virtual void InitCloneRecord(data::DataSet& clone) {}

    // Binding of the server procedures' parameters.
    virtual void SetGotoParams();
    virtual void SetClearParams();
    virtual void SetLockParams();
    virtual void SetInsertParams();
    virtual void SetDeleteParams();
    virtual void SetPostParams();

    virtual void LoadProcParams();
    // Empties the work table; never raises.
    virtual void ClearTable();

    // Network editing.
    virtual void NetEdit();
    virtual void NetPost();
    virtual void NetDelete();
    virtual void NetCancel();
    virtual void NetAppend();
    virtual void NetNext();
    virtual void NetPrev();
    virtual void NetFirst();
    virtual void NetLast();
    // Opens the table without loading a record (closed and inactive only).
    void OpenForAppend();

    // Work-table procedures and the record lock.
    virtual void NetRefresh();
    virtual void LockRecord(bool fakeLock);
    virtual void UnlockRecord();
    virtual void DeleteRecord();
    virtual void PostRecord();
    virtual void NewRecord();

    virtual bool IsEOF() { return Eof(); }
    virtual bool IsBOF() { return Bof(); }

    // The reconcile handler of failed cached changes: shows the error, cancels the change.
    data::UpdateAction ApplyUpdatesError(data::DataSet& dataSet, const data::DatabaseError& e,
                                         data::UpdateKind kind);

protected:
    virtual void InternalBeforeOpen() = 0;
    virtual void InternalAfterOpen() = 0;
    virtual bool GetChanged();
    virtual bool GetObjectChanged() { return Modified(); }
    virtual qint64 GetMasterRecord() { return -1; }
    virtual void NetPostHook() {}
    virtual void NetDeleteHook() {}
    virtual void NetCancelHook() {}
    virtual void NetLockHook() {}
    virtual void NetUnlockHook() {}
    virtual void FinishNetState();
    virtual void ApplyCachedUpdates();
    virtual void OpenDetailsHook() {}

    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoAfterClose() override;
    void DoAfterPost() override;
    void CheckActive() const override;

    // Runs `step` in a transaction of the table's connection on PostgreSQL (rolled back when
    // it fails); on Oracle the connection's own mode applies.
    void InPgTransaction(const std::function<void()>& step);
    TQormSQLConnection& CheckedConnection() const;
    // The record lock's document name: TableName upper-cased without its first "TMP_".
    QString LockDocumentName() const;
    bool OpeningForAppend() const { return openForAppend_; }
    void SetOpeningForAppend(bool value) { openForAppend_ = value; }
    bool InsidePost() const { return insidePost_; }
    void SetInsidePost(bool value) { insidePost_ = value; }
    bool ProcsLoaded() const { return procsConnection_ != nullptr; }
    void SetProcsLoaded(TQormSQLConnection* connection) { procsConnection_ = connection; }
    QString& ProcFullName(TQormDBTableSPTypes kind) { return procFullNames_[size_t(kind)]; }
    bool inAppend = false;

private:
    struct CloneState {
        bool allocated = false;
        QString indexName, filter;
        bool filtered = false;
    };
    void ExecLockBlock(const QString& block);
    // Finishes a pending edit, moves the current view, loads its record.
    void NetMove(void (data::DataSet::*move)());

    TQormDBNetState netState_ = TQormDBNetState::dsNetInactive;
    int level_ = -1;
    QString tableName_;
    QString packageName_;
    mutable QString numeTabla_;
    bool autoNumbering_ = false;
    QString autoNumberingFieldName_ = QStringLiteral("AutoNumbering");
    bool isLocked_ = false;
    bool insidePost_ = false;
    bool openForAppend_ = false;
    qint64 lastRecId_ = 0;
    TQormDBDataViewProps* currentView_ = nullptr;
    data::DataSet* currentViewDataset_ = nullptr;
    TQormDBTable* tblExtensie_ = nullptr;
    TQormDBTable* tblExtensieSec_ = nullptr;
    std::array<std::unique_ptr<TQormDBStoredProc>, TableSPCount> procs_;
    std::array<QString, TableSPCount> procNames_;      // as set (the constant table)
    std::array<QString, TableSPCount> procFullNames_;  // qualified by LoadProcParams
    TQormSQLConnection* procsConnection_ = nullptr;    // the connection the procedures use
    std::unique_ptr<data::MemTable> clone1_;
    CloneState cloneState_, clone1State_;
    bool timingOpen_ = false;
};

}  // namespace qox::db
