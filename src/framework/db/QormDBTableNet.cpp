// The net editing operations of the editable table: the network state machine that combines
// the local edit with the server's record lock, the work-table procedures and the data view
// listing the records, and the writing of the cache into the work table.
#include "framework/db/EditGlobals.h"
#include "framework/db/FastApplyUpdates.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBMemTable.h"
#include "framework/db/QormDBTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::db {
namespace {

bool Editing(TQormDBNetState state) {
    return state == TQormDBNetState::dsNetInsert || state == TQormDBNetState::dsNetEdit;
}

}  // namespace

void TQormDBTable::FinishNetState() {
    if (!Editing(NetState())) return;
    ApplyCachedUpdates();
    NetPost();
}

void TQormDBTable::NetEdit() {
    if (!SkipNetEvents) Fire(BeforeNetEdit);
    if (Editing(NetState())) return;
    LockRecord(false);
    Edit();
    SetNetState(TQormDBNetState::dsNetEdit);
    if (!SkipNetEvents) Fire(AfterNetEdit);
}

void TQormDBTable::NetPost() {
    if (!SkipNetEvents) Fire(BeforeNetPost);
    if (!Editing(NetState())) {
        const QString who = Name().isEmpty() ? QString() : Name() + ": ";
        throw data::DataError(who + QStringLiteral("Database not in edit/insert mode"));
    }
    NetPostHook();
    insidePost_ = true;
    try {
        Post();
    } catch (...) {
        insidePost_ = false;
        throw;
    }
    insidePost_ = false;
    ApplyCachedUpdates();
    // The lock is kept until the documents are written: a failed post leaves the record
    // locked while it is still being edited, so that nobody else overwrites it meanwhile.
    try {
        PostRecord();
    } catch (...) {
        Edit();
        throw;
    }
    if (IsLocked()) {
        try {
            UnlockRecord();
        } catch (const std::exception& e) {
            // The documents are written: an unlock that fails must not make the user post
            // them again. The lock ends with this session at the latest.
            ui::TraceMsg(MessageOf(e), QStringLiteral(" UnlockRecord"));
        }
    }
    if (CurrentView()) CurrentView()->RefreshCrtRecord(LastRecId(), false);
    SetNetState(TQormDBNetState::dsNetBrowse);
    NetRefresh();
    if (!SkipNetEvents && MasterRecord() != 0) Fire(AfterNetPost);
}

void TQormDBTable::NetCancel() {
    Fire(BeforeNetCancel);
    if (!Editing(NetState())) return;
    NetCancelHook();
    Cancel();
    WritePassModif(TableName(), FieldCount() > 0 ? Fields(0).AsLargeInt() : 0);
    CancelUpdates();
    if (IsLocked()) UnlockRecord();
    const TQormDBNetState was = NetState();
    SetNetState(TQormDBNetState::dsNetBrowse);
    if (was == TQormDBNetState::dsNetEdit) NetRefresh();
    Fire(AfterNetCancel);
}

void TQormDBTable::NetDelete() {
    Fire(BeforeNetDelete);
    if (IsLocked()) {
        const QString who = Name().isEmpty() ? QString() : Name() + ": ";
        throw data::DataError(who + QStringLiteral("Record Locked"));
    }
    LoadProcParams();
    DeleteRecord();
    if (NetState() != TQormDBNetState::dsNetInactive) ClearTable();
    if (Active()) Refresh();
    if (CurrentView()) {
        if (data::DataSet* view = CurrentView()->View(); view && view->Active() && !view->IsEmpty())
            view->Delete();
        else if (!CurrentView()->View())
            CurrentView()->RefreshCrtRecord(LastRecId(), false);
    }
    Fire(AfterNetDelete);
}

void TQormDBTable::OpenForAppend() {
    if (NetState() != TQormDBNetState::dsNetInactive || Active()) return;
    openForAppend_ = true;
    try {
        Open();
    } catch (...) {
        openForAppend_ = false;
        throw;
    }
    openForAppend_ = false;
}

void TQormDBTable::NetAppend() {
    struct Flags {
        TQormDBTable& t;
        explicit Flags(TQormDBTable& table) : t(table) { t.inAppend = true; }
        ~Flags() {
            t.inAppend = false;
            t.inNetRefresh = false;
        }
    } flags(*this);
    Fire(BeforeNetAppend);
    try {
        FinishNetState();
    } catch (...) {
        return;
    }
    OpenForAppend();
    NewRecord();
    LockRecord(true);
    Edit();
    SetNetState(TQormDBNetState::dsNetInsert);
    Fire(OnNewRecord);
    Fire(AfterNetAppend);
}

void TQormDBTable::NetMove(void (data::DataSet::*move)()) {
    try {
        FinishNetState();
    } catch (...) {
        return;  // a pending edit that cannot be finished keeps the table where it is
    }
    if (data::DataSet* view = CurrentViewDataset()) (view->*move)();
    NetRefresh();
}

void TQormDBTable::NetNext() {
    NetMove(&data::DataSet::Next);
}

void TQormDBTable::NetPrev() {
    NetMove(&data::DataSet::Prior);
}

void TQormDBTable::NetFirst() {
    NetMove(&data::DataSet::First);
}

void TQormDBTable::NetLast() {
    NetMove(&data::DataSet::Last);
}

void TQormDBTable::ApplyCachedUpdates() {
    if (!UpdatesPending()) return;
    TQormSQLConnection& c = CheckedConnection();
    if (IsPostgreSQL) c.StartTransaction();
    bool ok = false;
    if (!UpdateOptions().KeyFields.isEmpty() && TableSwitchesOfProcess().FastApplyEnabled) {
        if (Filtered()) SetFiltered(false);
        CancelRange();
        DisableControls();
        try {
            QString table = TableName();
            const QString prefix = c.Admin() + ".";
            const qsizetype at = table.indexOf(prefix, 0, Qt::CaseInsensitive);
            if (!c.Admin().isEmpty() && at >= 0) table.remove(at, prefix.size());
            ok = FastApplyUpdates(*this, table, c, false);
        } catch (...) {
            ok = false;
        }
        EnableControls();
    } else {
        try {
            ok = ApplyUpdates(-1) == 0;
        } catch (...) {
            if (IsPostgreSQL) c.RollbackQuietly();
            throw;
        }
    }
    if (IsPostgreSQL) {
        if (!ok) {
            c.RollbackQuietly();
            throw Error(QStringLiteral("NetUpdateRecord error"));
        }
        CommitUpdates();
        c.Commit();
    } else {
        if (!ok) throw Error(QStringLiteral("NetUpdateRecord error"));
        if (TableSwitchesOfProcess().UseOldCommitUpdate) CommitUpdates();
    }
    if (Active()) {
        if (HasClone()) TQormDBSQLTable::Clone().Refresh();
        if (HasClone1()) Clone1().Refresh();
    }
}

void TQormDBTable::DoAfterPost() {
    TQormDBSQLTable::DoAfterPost();
    if (MaxCachedChanges >= 1 && ChangeCount() >= MaxCachedChanges) ApplyCachedUpdates();
}

}  // namespace qox::db
