#include "framework/db/QormDBDetailTable.h"

#include "framework/db/DbNames.h"
#include "framework/db/QormDBMasterTable.h"
#include "framework/db/QormDBMemTable.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

namespace qox::db {

TQormDBDetailTable::TQormDBDetailTable() = default;

TQormDBDetailTable::~TQormDBDetailTable() {
    try {
        Close();
    } catch (...) {
    }
    SetMasterTable(nullptr);
}

void TQormDBDetailTable::SetMasterTable(TQormDBMasterTable* master) {
    if (master == masterTable_) return;
    if (masterTable_) masterTable_->RemoveDetail(this);
    masterTable_ = master;
    if (master) master->AddDetail(this);
}

void TQormDBDetailTable::MasterChanged(qint64 cod) {
    if (OnMasterChange) OnMasterChange(*this, cod);
}

qint64 TQormDBDetailTable::GetMasterRecord() {
    if (masterTable_ && masterTable_->Active() && masterTable_->FieldCount() > 0)
        return masterTable_->Fields(0).AsLargeInt();
    return -1;
}

void TQormDBDetailTable::LoadProcParams() {
    if (ProcsLoaded()) return;
    TQormSQLConnection& c = CheckedConnection();
    ProcFullName(TQormDBTableSPTypes::tspCLEAR) =
        QualifyDbName(c.Admin() + ".", StoredProcName(TQormDBTableSPTypes::tspCLEAR));
    TQormDBStoredProc& clear = Proc(TQormDBTableSPTypes::tspCLEAR);
    clear.Close();
    clear.SetSqlConnection(&c);
    clear.Unprepare();
    SetProcsLoaded(&c);
    SetClearParams();
}

void TQormDBDetailTable::NetEdit() {
    pkValue_ = 0;
    SetNetState(TQormDBNetState::dsNetEdit);
}

void TQormDBDetailTable::NetPost() {
    if (IsEditing()) Post();
    RenumberAutoNumbering(*this, AutoNumberingFieldName());
    SetNetState(TQormDBNetState::dsNetBrowse);
    ApplyCachedUpdates();
}

void TQormDBDetailTable::NetCancel() {
    Cancel();
    CancelUpdates();
}

void TQormDBDetailTable::NetRefresh() {
    Refresh();
}

void TQormDBDetailTable::PostRecord() {
    NetPostHook();
}

void TQormDBDetailTable::RefreshClone() {
    if (Filtered()) SetFiltered(false);
    auto refresh = [](data::DataSet& clone) {
        clone.SetFiltered(false);
        clone.Refresh();
    };
    if (HasClone()) refresh(Clone());
    if (HasClone1()) refresh(Clone1());
}

void TQormDBDetailTable::CheckMasterEditing(TQormDBNetState state) {
    if (!masterTable_) return;
    const TQormDBNetState m = masterTable_->NetState();
    if (m != TQormDBNetState::dsNetInsert && m != TQormDBNetState::dsNetEdit)
        throw Error(QStringLiteral("Master table not in edit/insert mode!"));
    SetNetState(state);
}

void TQormDBDetailTable::DoBeforeEdit() {
    TQormDBTable::DoBeforeEdit();
    CheckMasterEditing(TQormDBNetState::dsNetEdit);
}

void TQormDBDetailTable::DoBeforeInsert() {
    TQormDBTable::DoBeforeInsert();
    CheckMasterEditing(TQormDBNetState::dsNetInsert);
}

void TQormDBDetailTable::NumberNewRow(data::DataSet& row) {
    if (row.FieldCount() == 0) return;
    row.Fields(0).SetAsLargeInt(NextPKValue());
    data::DataSource* source = MasterSource();
    data::DataSet* master = source ? source->GetDataSet() : nullptr;
    const QString link = data::SplitFieldNames(IndexFieldNames()).value(0).section(':', 0, 0);
    const QString masterField = data::SplitFieldNames(MasterFields()).value(0);
    if (master && !link.isEmpty() && !masterField.isEmpty() && master->Active())
        row.FieldByName(link).SetAsLargeInt(master->FieldByName(masterField).AsLargeInt());
}

void TQormDBDetailTable::DoAfterInsert() {
    try {
        NumberNewRow(*this);
    } catch (...) {
        TQormDBTable::DoAfterInsert();
        throw;
    }
    TQormDBTable::DoAfterInsert();
}

void TQormDBDetailTable::InitCloneRecord(data::DataSet& clone) {
    NumberNewRow(clone);
}

void TQormDBDetailTable::DoAfterOpen() {
    TQormDBTable::DoAfterOpen();
    Clone();
}

void TQormDBDetailTable::DoAfterClose() {
    TQormDBTable::DoAfterClose();
    pkValue_ = 0;
}

void TQormDBDetailTable::DoBeforeRefresh() {
    TQormDBTable::DoBeforeRefresh();
    SaveStateClone();
    ReleaseClones();
}

void TQormDBDetailTable::DoAfterRefresh() {
    TQormDBTable::DoAfterRefresh();
    RealocaClone();
    RestoreStateClone();
}

void TQormDBDetailTable::InternalRefresh() {
    try {
        TQormDBTable::InternalRefresh();
    } catch (...) {
    }
}

}  // namespace qox::db
