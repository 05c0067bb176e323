// The master table: its details and the net operations over the whole document. Configured
// SQL texts are in ConfiguredSql.cpp, configured checks in ValidateExtensii.cpp, the post
// comparison test in NetPostSnapshot.cpp.
#include "framework/db/QormDBMasterTable.h"

#include "framework/db/DbNames.h"
#include "framework/db/DbTrace.h"
#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBMemTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace qox::db {
namespace {

bool Editing(TQormDBNetState state) {
    return state == TQormDBNetState::dsNetInsert || state == TQormDBNetState::dsNetEdit;
}

std::mutex editGuard;
std::set<QString> tablesInEdit;

}  // namespace

// ---- the registry of tables in edit ----

QString OwnerPrefix() {
    if (IsPostgreSQL) return {};
    TQormSQLConnection* c = AppConnection;
    return c ? c->Admin().toUpper() + "." : QString();
}

void RegisterTableInEdit(const QString& tableName, bool inEdit) {
    std::lock_guard lock(editGuard);
    if (inEdit)
        tablesInEdit.insert(tableName.toUpper());
    else
        tablesInEdit.erase(tableName.toUpper());
}

bool IsTableInEdit(const QString& tableName) {
    const QString prefix = OwnerPrefix();
    std::lock_guard lock(editGuard);
    if (tablesInEdit.count(prefix + tableName.toUpper())) return true;
    QString name = tableName.toUpper();
    if (name.contains('.')) name = name.section('.', 1);
    name = name.left(100);
    static const std::map<QString, QStringList> related = {
        {"TMP_COMANDA", {"TMP_IESIRI", "TMP_INTRARI", "TMP_TRANSF"}},
        {"TMP_IESIRI",
         {"TMP_COMANDA", "TMP_INTRARI", "TMP_TRANSF", "TMP_TREZOR", "TMP_COMPENS", "TMP_NC"}},
        {"TMP_INTRARI",
         {"TMP_COMANDA", "TMP_IESIRI", "TMP_TRANSF", "TMP_TREZOR", "TMP_COMPENS", "TMP_NC"}},
        {"TMP_TREZOR", {"TMP_IESIRI", "TMP_INTRARI", "TMP_COMPENS", "TMP_NC"}},
        {"TMP_COMPENS", {"TMP_IESIRI", "TMP_INTRARI", "TMP_TREZOR", "TMP_NC"}},
        {"TMP_NC", {"TMP_IESIRI", "TMP_INTRARI", "TMP_TREZOR", "TMP_COMPENS"}},
    };
    auto it = related.find(name);
    if (it == related.end()) return false;
    for (const QString& other : it->second)
        if (tablesInEdit.count(prefix + other)) return true;
    return false;
}

// ---- construction ----

TQormDBMasterTable::TQormDBMasterTable() = default;

TQormDBMasterTable::~TQormDBMasterTable() {
    try {
        Close();
    } catch (...) {
    }
    if (Editing(NetState())) RegisterTableInEdit(TableName(), false);
    localSQLMod_.reset();
    ResetReplaceFldList();
    for (TQormDBDetailTable* detail : details_)
        if (detail) detail->masterTable_ = nullptr;
    details_.clear();
}

// ---- details ----

void TQormDBMasterTable::AddDetail(TQormDBDetailTable* detail) {
    if (!detail || std::find(details_.begin(), details_.end(), detail) != details_.end()) return;
    details_.push_back(detail);
}

void TQormDBMasterTable::RemoveDetail(TQormDBDetailTable* detail) {
    if (!detail) return;
    auto it = std::find(details_.begin(), details_.end(), detail);
    if (it != details_.end()) details_.erase(it);
}

void TQormDBMasterTable::RemoveDetail(int index) {
    if (index < 0 || index >= DetailCount() || !details_[size_t(index)]) return;
    details_.erase(details_.begin() + index);
}

void TQormDBMasterTable::ReleaseDetail(TQormDBDetailTable* detail) {
    if (!detail) return;
    auto it = std::find(details_.begin(), details_.end(), detail);
    if (it != details_.end()) ReleaseDetail(int(it - details_.begin()));
}

void TQormDBMasterTable::ReleaseDetail(int index) {
    if (index < 0 || index >= DetailCount() || !details_[size_t(index)]) return;
    TQormDBDetailTable* detail = details_[size_t(index)];
    details_[size_t(index)] = nullptr;
    detail->masterTable_ = nullptr;
    // The detail is freed by whoever owns it (its data module); here it only leaves its slot.
    if (FreeDetail) FreeDetail(detail);
}

TQormDBDetailTable* TQormDBMasterTable::GetDetail(int index) const {
    return index >= 0 && index < DetailCount() ? details_[size_t(index)] : nullptr;
}

namespace {

template <typename Step>
void ForEachDetail(const std::vector<TQormDBDetailTable*>& details, Step step) {
    const auto copy = details;
    for (TQormDBDetailTable* detail : copy)
        if (detail) step(*detail);
}

}  // namespace

void TQormDBMasterTable::OpenDetails() {
    ForEachDetail(details_, [&](TQormDBDetailTable& d) {
        d.SetPackageName(PackageName());
        d.SetSQLConnection(SQLConnection());
        d.SetOpeningForAppend(true);
        try {
            d.Open();
        } catch (...) {
            d.SetOpeningForAppend(false);
            throw;
        }
        d.SetOpeningForAppend(false);
    });
}

void TQormDBMasterTable::CloseDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.Close(); });
}

void TQormDBMasterTable::EditDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.NetEdit(); });
}

void TQormDBMasterTable::PostDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.NetPost(); });
}

void TQormDBMasterTable::CancelDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.NetCancel(); });
}

void TQormDBMasterTable::DeleteDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.NetDelete(); });
}

void TQormDBMasterTable::LockDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.LockRecord(false); });
}

void TQormDBMasterTable::UnlockDetails() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.UnlockRecord(); });
}

void TQormDBMasterTable::RefreshDetails() {
    const bool commit = !TableSwitchesOfProcess().UseOldCommitUpdate;
    ForEachDetail(details_, [&](TQormDBDetailTable& d) {
        if (!d.Active()) return;
        try {
            if (commit) d.CommitUpdates();
            d.Refresh();
        } catch (const std::exception& e) {
            const QString message = MessageOf(e);
            if (!message.contains(
                    QLatin1String("[FireDAC][Comp][DS]-200. Bookmark is not found for dataset")))
                throw;
            ui::TraceMsg(d.Name() + " : " + message, QStringLiteral("Eroare RefreshDetails"));
        }
    });
}

void TQormDBMasterTable::RefreshDetailsClone() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.RefreshClone(); });
}

void TQormDBMasterTable::ClearDetails() {
    if (!ClearTempsName.isEmpty()) {
        TQormSQLConnection& c = CheckedConnection();
        if (IsPostgreSQL) c.StartTransaction();
        try {
            TQormDBStoredProc proc;
            proc.SetSqlConnection(&c);
            proc.SetProcName(QualifyDbName(c.Admin() + ".", PackageName()) + "." + ClearTempsName);
            proc.ExecProc();
            if (IsPostgreSQL) c.Commit();
        } catch (const std::exception& e) {
            if (IsPostgreSQL) c.RollbackQuietly();
            ui::TraceMsg(MessageOf(e), QStringLiteral(" ClearDetails"));
        }
        return;
    }
    QString block;
    ForEachDetail(details_,
                  [&](TQormDBDetailTable& d) { block += "Delete FROM " + d.TableName() + ";\r"; });
    if (block.isEmpty()) return;
    CheckedConnection().ExecuteDirect("Begin\r" + block + "End;");
}

void TQormDBMasterTable::SortDetailsByLevel() {
    const int count = DetailCount();
    for (int i = 0; i + 1 < count; ++i) {
        int best = -1, bestLevel = 0;
        for (int j = i; j < count; ++j) {
            TQormDBDetailTable* d = details_[size_t(j)];
            const int level = d ? d->Level() : 0;
            if (level > bestLevel) {
                best = j;
                bestLevel = level;
            }
        }
        if (best > i)
            std::rotate(details_.begin() + i, details_.begin() + best, details_.begin() + best + 1);
    }
}

bool TQormDBMasterTable::GlobalChanged() {
    if (Changed()) return true;
    for (TQormDBDetailTable* d : details_)
        if (d && d->Changed()) return true;
    return false;
}

// ---- overrides ----

void TQormDBMasterTable::SetNetState(TQormDBNetState value) {
    const TQormDBNetState old = NetState();
    if (value == old) return;
    if (Editing(old)) RegisterTableInEdit(TableName(), false);
    TQormDBTable::SetNetState(value);
    if (Editing(value)) RegisterTableInEdit(TableName(), true);
}

qint64 TQormDBMasterTable::GetMasterRecord() {
    return CurrentView() ? CurrentView()->CrtRecCod() : 0;
}

bool TQormDBMasterTable::GetObjectChanged() {
    if (TQormDBTable::GetObjectChanged()) return true;
    for (TQormDBDetailTable* d : details_)
        if (d && d->ObjectChanged()) return true;
    return false;
}

bool TQormDBMasterTable::GetChanged() {
    return TQormDBTable::GetChanged() || NetState() == TQormDBNetState::dsNetInsert;
}

void TQormDBMasterTable::NetPostHook() {
    PostDetails();
    TQormDBTable::NetPostHook();
}

void TQormDBMasterTable::NetDeleteHook() {
    DeleteDetails();
    TQormDBTable::NetDeleteHook();
}

void TQormDBMasterTable::NetCancelHook() {
    CancelDetails();
    TQormDBTable::NetCancelHook();
}

void TQormDBMasterTable::NetLockHook() {
    LockDetails();
    TQormDBTable::NetLockHook();
}

void TQormDBMasterTable::NetUnlockHook() {
    UnlockDetails();
    TQormDBTable::NetUnlockHook();
}

void TQormDBMasterTable::OpenDetailsHook() {
    ForEachDetail(details_, [](TQormDBDetailTable& d) { d.OpenDetailsHook(); });
}

void TQormDBMasterTable::NetEdit() {
    TQormDBTable::NetEdit();
    EditDetails();
}

void TQormDBMasterTable::NetPost() {
    bool canPost = true;
    CurrCodeIsLost = false;
    if (!SkipNetEvents && OnValidatePost) {
        SetProcStartTime("Validate " + Name());
        OnValidatePost(*this, canPost);
        SetProcEndTime("Validate " + Name());
        SetProcStartTime("ValidExtens " + Name());
        ValidateExtensii();
        SetProcEndTime("ValidExtens " + Name());
    }
    if (!canPost) throw Abort();
    const bool testMode = TableSwitchesOfProcess().TestNetPostMode;
    if (testMode) SaveNetPostSnapshot();
    data::DataSet* view = CurrentViewDataset();
    auto viewCode = [&]() -> qint64 {
        return view && view->Active() && view->FieldCount() > 0 && !view->IsEmpty()
                   ? view->Fields(0).AsLargeInt()
                   : 0;
    };
    const qint64 oldCode = viewCode();
    const bool wasInsert = NetState() == TQormDBNetState::dsNetInsert;
    TQormDBTable::NetPost();
    if (testMode) CompareNetPostSnapshot();
    CurrCodeIsLost = !wasInsert && view && viewCode() != oldCode;
    try {
        const QString upper = TableName().toUpper();
        const qsizetype tmp = upper.indexOf(QLatin1String("TMP_"));
        if (tmp >= 0 && FieldCount() > 0)
            ClearTextFromServerRec(upper.mid(tmp + 4).left(255), Fields(0).AsLargeInt());
        if (CurrentView()) CurrentView()->MustResetCache = true;
    } catch (...) {
    }
}

void TQormDBMasterTable::NetRefresh() {
    TQormDBTable::NetRefresh();
    if (GetMasterRecord() == 0 || FieldCount() == 0) return;
    const qint64 code = Fields(0).AsLargeInt();
    ForEachDetail(details_, [&](TQormDBDetailTable& d) {
        if (d.Active()) d.MasterChanged(code);
    });
}

void TQormDBMasterTable::ClearTable() {
    ClearDetails();
    TQormDBTable::ClearTable();
}

void TQormDBMasterTable::Post() {
    if (InsidePost())
        TQormDBTable::Post();
    else
        NetPost();
}

bool TQormDBMasterTable::IsBOF() {
    return CurrentView() ? CurrentView()->IsBof() : TQormDBTable::IsBOF();
}

bool TQormDBMasterTable::IsEOF() {
    return CurrentView() ? CurrentView()->IsEof() : TQormDBTable::IsEOF();
}

void TQormDBMasterTable::DoAfterOpen() {
    SortDetailsByLevel();
    OpenDetails();
    TQormDBTable::DoAfterOpen();
    OpenDetailsHook();
}

void TQormDBMasterTable::DoBeforeClose() {
    TQormDBTable::DoBeforeClose();
    CloseDetails();
}

void TQormDBMasterTable::InternalRefresh() {
    if (!TableSwitchesOfProcess().UseOldCommitUpdate) CommitUpdates();
    TQormDBTable::InternalRefresh();
    RefreshDetails();
}

}  // namespace qox::db
