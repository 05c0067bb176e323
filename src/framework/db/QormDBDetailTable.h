// TQormDBDetailTable: the editable table of a document's lines (or of a nomenclature entry's
// sub-records). It follows its master table, which opens, closes, edits, posts and cancels it:
// it has no record lock, no navigation and no server post of its own. It adds the link to the
// master, negative keys for new rows (-1, -2, ... from each NetEdit), the renumbering of a
// custom line counter at post, and its clone cursors kept across refreshes. Its rows may be
// changed only while its master is in edit or insert state.
#pragma once

#include "framework/db/QormDBTable.h"

namespace qox::db {

class TQormDBMasterTable;

class TQormDBDetailTable : public TQormDBTable {
public:
    using MasterChangedEvent = std::function<void(TQormDBDetailTable&, qint64 cod)>;

    TQormDBDetailTable();
    ~TQormDBDetailTable() override;

    TQormDBMasterTable* MasterTable() const { return masterTable_; }
    // Leaves the old master's detail list and joins the new one's.
    void SetMasterTable(TQormDBMasterTable* master);
    MasterChangedEvent OnMasterChange;
    // A further table that user-defined document forms use as this detail's record master.
    TQormDBTable* RecMasterTable = nullptr;

    // The next key of a new row: -1, -2, ...
    qint64 NextPKValue() { return --pkValue_; }
    void MasterChanged(qint64 cod);
    void RefreshClone();

    void InitCloneRecord(data::DataSet& clone) override;
    void LoadProcParams() override;
    void NetEdit() override;
    void NetPost() override;
    void NetCancel() override;
    void NetRefresh() override;
    void PostRecord() override;
    void NetAppend() override {}
    void NetDelete() override {}
    void NetFirst() override {}
    void NetLast() override {}
    void NetNext() override {}
    void NetPrev() override {}
    void NewRecord() override {}
    void DeleteRecord() override {}
    void LockRecord(bool) override {}
    void UnlockRecord() override {}

protected:
    friend class TQormDBMasterTable;
    void InternalBeforeOpen() override {}
    void InternalAfterOpen() override {}
    qint64 GetMasterRecord() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    void DoAfterInsert() override;
    void DoAfterOpen() override;
    void DoAfterClose() override;
    void DoBeforeRefresh() override;
    void DoAfterRefresh() override;
    void InternalRefresh() override;

private:
    // The master must be editing; the detail takes the given network state.
    void CheckMasterEditing(TQormDBNetState state);
    // The new row's key and link to the master.
    void NumberNewRow(data::DataSet& row);

    TQormDBMasterTable* masterTable_ = nullptr;
    qint64 pkValue_ = 0;
};

}  // namespace qox::db
