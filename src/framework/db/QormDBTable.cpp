// The editable table: its data, opening and closing, the server procedures of its package and
// the record lock. The net editing operations are in QormDBTableNet.cpp.
#include "framework/db/QormDBTable.h"

#include "framework/db/DbNames.h"
#include "framework/db/DbTrace.h"
#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBMemTable.h"
#include "framework/db/QormErrors.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QTime>

namespace qox::db {
namespace {

constexpr TQormDBTableSPStruc SPStruc[TableSPCount] = {
    {"SP_GOTORECORD", 1},   {"SP_CLEARTABLE", 1},   {"SP_LOCKRECORD", 1},
    {"SP_DELETERECORD", 1}, {"SP_INSERTRECORD", 0}, {"SP_POSTRECORDS", 2},
};

constexpr TQormDBTableSPTypes AllKinds[TableSPCount] = {
    TQormDBTableSPTypes::tspGOTO,   TQormDBTableSPTypes::tspCLEAR,  TQormDBTableSPTypes::tspLOCK,
    TQormDBTableSPTypes::tspDELETE, TQormDBTableSPTypes::tspINSERT, TQormDBTableSPTypes::tspPOST,
};

const QString LockedPhrase = QStringLiteral("Inregistrarea este editata de un alt utilizator");

// Field types that a field added by OnAddFields may have, and the type it gets.
bool AddedFieldType(data::FieldType in, data::FieldType& out) {
    using data::FieldType;
    switch (in) {
        case FieldType::String:
        case FieldType::WideString:
            out = FieldType::String;
            return true;
        case FieldType::SmallInt:
        case FieldType::Integer:
            out = FieldType::Integer;
            return true;
        case FieldType::Float:
            out = FieldType::Float;
            return true;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            out = FieldType::DateTime;
            return true;
        case FieldType::FMTBcd:
            out = FieldType::FMTBcd;
            return true;
        default:
            return false;
    }
}

}  // namespace

const TQormDBTableSPStruc& TableSPStruc(TQormDBTableSPTypes kind) {
    return SPStruc[int(kind)];
}

TQormDBTable::TQormDBTable() {
    for (TQormDBTableSPTypes kind : AllKinds) {
        procs_[size_t(kind)] = std::make_unique<TQormDBStoredProc>();
        procNames_[size_t(kind)] = QString::fromLatin1(TableSPStruc(kind).procName);
    }
    SetCachedUpdates(true);
    OnUpdateError = [this](data::DataSet& dataSet, const data::DatabaseError& e,
                           data::UpdateKind kind) { return ApplyUpdatesError(dataSet, e, kind); };
}

TQormDBTable::~TQormDBTable() {
    try {
        Close();
    } catch (...) {
    }
    clone1_.reset();
}

void TQormDBTable::SetNetState(TQormDBNetState value) {
    if (value == netState_) return;
    const TQormDBNetState old = netState_;
    netState_ = value;
    if (OnNetStateChange) OnNetStateChange(*this, old, value);
}

int TQormDBTable::Level() const {
    if (level_ != -1) return level_;
    data::DataSource* source = MasterSource();
    if (auto* master = source ? dynamic_cast<TQormDBTable*>(source->GetDataSet()) : nullptr)
        return master->Level() + 1;
    return level_;
}

void TQormDBTable::SetTableName(const QString& name) {
    tableName_ = name;
    numeTabla_.clear();
}

QString TQormDBTable::NumeTabla() const {
    if (numeTabla_.isEmpty()) {
        QString name = tableName_.toUpper();
        const qsizetype dot = name.indexOf('.');
        if (dot >= 0) name = name.mid(dot + 1);
        if (name.startsWith(QLatin1String("TMP_"))) numeTabla_ = name.mid(4);
    }
    return numeTabla_;
}

void TQormDBTable::SetAutoNumbering(bool value) {
    if (!Active()) autoNumbering_ = value;
}

void TQormDBTable::SetAutoNumberingFieldName(const QString& value) {
    if (!Active() && !value.isEmpty()) autoNumberingFieldName_ = value;
}

void TQormDBTable::SetTblExtensie(TQormDBTable* table) {
    if (tblExtensie_) tblExtensie_->isCustomTable = false;
    tblExtensie_ = table;
    if (table) table->isCustomTable = true;
}

void TQormDBTable::SetTblExtensieSec(TQormDBTable* table) {
    if (tblExtensieSec_) tblExtensieSec_->isCustomTable = false;
    tblExtensieSec_ = table;
    if (table) table->isCustomTable = true;
}

unsigned TQormDBTable::ParentFormIdent() const {
    return currentView_ ? unsigned(currentView_->FormIdent()) : 1u;
}

void TQormDBTable::SetCurrentView(TQormDBDataViewProps* view) {
    currentViewDataset_ = nullptr;
    if (!view) return;
    currentView_ = view;
    currentViewDataset_ = view->View();
    if (view->Info()) packageName_ = view->Info()->Package;
}

void TQormDBTable::ClearCurrentView() {
    currentView_ = nullptr;
    currentViewDataset_ = nullptr;
}

EditFormLink* TQormDBTable::CurrentEditForm() const {
    return currentView_ ? currentView_->EditForm() : nullptr;
}

bool TQormDBTable::GetChanged() {
    return TableChanged(*this);
}

// ---- clones ----

data::MemTable& TQormDBTable::Clone() {
    const bool fresh = !HasClone();
    data::MemTable& clone = TQormDBSQLTable::Clone();
    if (fresh) clone.AfterInsert = [this](data::DataSet& ds) { InitCloneRecord(ds); };
    return clone;
}

data::MemTable& TQormDBTable::Clone1() {
    CheckActive();
    if (!clone1_) clone1_ = data::MemTable::CloneOf(*this, true);
    return *clone1_;
}

void TQormDBTable::SaveStateClone() {
    auto save = [](data::DataSet* clone, CloneState& state) {
        state = CloneState{};
        if (!clone) return;
        state.allocated = true;
        state.indexName = clone->IndexName();
        state.filter = clone->Filter();
        state.filtered = clone->Filtered();
    };
    save(HasClone() ? &TQormDBSQLTable::Clone() : nullptr, cloneState_);
    save(clone1_.get(), clone1State_);
}

void TQormDBTable::ReleaseClones() {
    ReleaseClone();
    clone1_.reset();
}

void TQormDBTable::RealocaClone() {
    if (!Active()) return;
    if (cloneState_.allocated) Clone();
    if (clone1State_.allocated) Clone1();
}

void TQormDBTable::RestoreStateClone() {
    auto restore = [](data::DataSet* clone, const CloneState& state) {
        if (!clone) return;
        clone->SetIndexName(state.indexName);
        clone->SetFilter(state.filter);
        clone->SetFiltered(state.filtered);
    };
    if (HasClone() && cloneState_.allocated) restore(&TQormDBSQLTable::Clone(), cloneState_);
    if (clone1_ && clone1State_.allocated) restore(clone1_.get(), clone1State_);
}

// ---- server procedures ----

QString TQormDBTable::StoredProcName(TQormDBTableSPTypes kind) const {
    return procNames_[size_t(kind)];
}

void TQormDBTable::SetStoredProcName(TQormDBTableSPTypes kind, const QString& name) {
    if (!procs_[size_t(kind)]->Active()) procNames_[size_t(kind)] = name;
}

TQormSQLConnection& TQormDBTable::CheckedConnection() const {
    if (!SQLConnection()) throw Error(QStringLiteral("DBConnection not initialized!"));
    return *SQLConnection();
}

void TQormDBTable::LoadProcParams() {
    TQormSQLConnection& c = CheckedConnection();
    const QString schema = c.Admin() + ".";
    for (TQormDBTableSPTypes kind : AllKinds) {
        const QString& name = procNames_[size_t(kind)];
        if (kind == TQormDBTableSPTypes::tspCLEAR)
            ProcFullName(kind) = QualifyDbName(schema, name);
        else
            ProcFullName(kind) =
                QualifyDbName(schema, packageName_) + (IsPostgreSQL ? "_" : ".") + name;
    }
    // Bound once per connection: a table moved to another connection binds again.
    if (procsConnection_ == &c) return;
    procsConnection_ = &c;
    for (auto& proc : procs_) {
        proc->Close();
        proc->SetSqlConnection(&c);
        proc->Unprepare();
    }
    SetClearParams();
}

void TQormDBTable::SetGotoParams() {
    TQormDBStoredProc& p = Proc(TQormDBTableSPTypes::tspGOTO);
    p.SetProcName(ProcFullName(TQormDBTableSPTypes::tspGOTO));
    p.Argument(0).SetAsBcd(data::Bcd::FromMantissa(MasterRecord(), 0));
}

void TQormDBTable::SetClearParams() {
    TQormDBStoredProc& p = Proc(TQormDBTableSPTypes::tspCLEAR);
    p.SetProcName(ProcFullName(TQormDBTableSPTypes::tspCLEAR));
    p.Argument(0).SetAsString(tableName_);
}

void TQormDBTable::SetLockParams() {
    TQormDBStoredProc& p = Proc(TQormDBTableSPTypes::tspLOCK);
    p.SetProcName(ProcFullName(TQormDBTableSPTypes::tspLOCK));
    p.Argument(0).SetAsInteger(MasterRecord());
}

void TQormDBTable::SetInsertParams() {
    Proc(TQormDBTableSPTypes::tspINSERT).SetProcName(ProcFullName(TQormDBTableSPTypes::tspINSERT));
}

void TQormDBTable::SetDeleteParams() {
    TQormDBStoredProc& p = Proc(TQormDBTableSPTypes::tspDELETE);
    p.SetProcName(ProcFullName(TQormDBTableSPTypes::tspDELETE));
    p.Argument(0).SetAsInteger(MasterRecord());
}

void TQormDBTable::SetPostParams() {
    TQormDBStoredProc& p = Proc(TQormDBTableSPTypes::tspPOST);
    p.SetProcName(ProcFullName(TQormDBTableSPTypes::tspPOST));
    if (netState_ == TQormDBNetState::dsNetInsert)
        p.Argument(0).SetAsInteger(1);
    else if (netState_ == TQormDBNetState::dsNetEdit)
        p.Argument(0).SetAsInteger(0);
    p.Argument(1).SetAsInteger(0);
}

void TQormDBTable::InPgTransaction(const std::function<void()>& step) {
    if (!IsPostgreSQL) return step();
    TQormSQLConnection& c = CheckedConnection();
    c.StartTransaction();
    try {
        step();
        c.Commit();
    } catch (...) {
        c.RollbackQuietly();
        throw;
    }
}

void TQormDBTable::ClearTable() {
    try {
        SetClearParams();
        InPgTransaction([&] { Proc(TQormDBTableSPTypes::tspCLEAR).ExecProc(); });
    } catch (const std::exception& e) {
        ui::TraceMsg(MessageOf(e), QStringLiteral(" ClearTable"));
    }
}

void TQormDBTable::NetRefresh() {
    Fire(BeforeNetRefresh);
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } refreshing(inNetRefresh);
    InPgTransaction([&] {
        if (RemotePostRecord && OnRemoteRefreshRecord) OnRemoteRefreshRecord(*this, MasterRecord());
        ClearTable();
        SetGotoParams();
        TQormDBStoredProc& go = Proc(TQormDBTableSPTypes::tspGOTO);
        const QString timing = "SP_GOTORec " + go.ProcName();
        SetProcStartTime(timing);
        go.ExecProc();
        SetProcEndTime(timing);
    });
    CheckActive();
    Refresh();
    Fire(AfterNetRefresh);
}

void TQormDBTable::NewRecord() {
    ClearTable();
    InPgTransaction([&] {
        SetInsertParams();
        Proc(TQormDBTableSPTypes::tspINSERT).ExecProc();
    });
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } refreshing(inNetRefresh);
    Refresh();
}

void TQormDBTable::DeleteRecord() {
    InPgTransaction([&] {
        NetDeleteHook();
        SetDeleteParams();
        Proc(TQormDBTableSPTypes::tspDELETE).ExecProc();
    });
}

void TQormDBTable::PostRecord() {
    lastRecId_ = 0;
    InPgTransaction([&] {
        SavingLockedDocs = true;
        SetPostParams();
        TQormDBStoredProc& post = Proc(TQormDBTableSPTypes::tspPOST);
        if (RemotePostRecord && OnRemotePostRecord) {
            OnRemotePostRecord(*this, post, lastRecId_);
        } else {
            ui::TraceMsg(QTime::currentTime().toString("hh:mm:ss:zzz") + " Start SP_Post");
            const QString timing = "SP_PostRec " + post.ProcName();
            SetProcStartTime(timing);
            post.ExecProc();
            SetProcEndTime(timing);
            lastRecId_ = post.Argument(1).AsLargeInt();
            WritePassModif(tableName_, lastRecId_);
            ui::TraceMsg(QTime::currentTime().toString("hh:mm:ss:zzz") + " end SP_Post");
        }
        ui::TraceCrono(QStringLiteral(" SP_POST"), Name());
        SavingLockedDocs = false;
    });
}

// ---- the record lock ----

QString TQormDBTable::LockDocumentName() const {
    QString name = tableName_.toUpper();
    const qsizetype tmp = name.indexOf(QLatin1String("TMP_"));
    if (tmp >= 0) name.remove(tmp, 4);
    if (name == QLatin1String("NPARTTR_2")) name = QStringLiteral("NPARTTR");
    return name;
}

void TQormDBTable::ExecLockBlock(const QString& block) {
    TQormSQLConnection& c = CheckedConnection();
    c.StartTransaction();
    try {
        c.ExecuteDirect(block);
        c.Commit();
    } catch (...) {
        c.RollbackQuietly();
        throw;
    }
}

void TQormDBTable::LockRecord(bool fakeLock) {
    if (fakeLock || SkipLockRecord) {
        isLocked_ = true;
        return;
    }
    if (IsPostgreSQL) {
        // The names go into the block as literals: only plain names are accepted.
        const QString document = LockDocumentName();
        const QString keyField = FieldCount() > 0 ? Fields(0).FieldName() : QString();
        const QString bareDocument = document.section('.', -1);
        if (!IsSqlIdentifier(bareDocument) || !IsSqlIdentifier(keyField))
            throw Error("LockRecord: nume de tabela invalid: " + document);
        try {
            ExecLockBlock("BEGIN PERFORM LOCKDOCEDITAT( '" + document + "','" + keyField + "'," +
                          QString::number(MasterRecord()) + "," + QString::number(CurrentUserId()) +
                          "); END;");
        } catch (const std::exception& e) {
            const QString message = MessageOf(e);
            const qsizetype at = message.indexOf(LockedPhrase);
            if (at < 0) throw;
            QString text = message.mid(at);
            text = text.section('\n', 0, 0).section('\r', 0, 0);
            throw Error(text);
        }
    } else {
        NetLockHook();
        SetLockParams();
        Proc(TQormDBTableSPTypes::tspLOCK).ExecProc();
    }
    isLocked_ = true;
}

void TQormDBTable::UnlockRecord() {
    if (!isLocked_) return;
    if (IsPostgreSQL) {
        ExecLockBlock("BEGIN PERFORM UNLOCKDOCEDITAT('" + LockDocumentName() + "'," +
                      QString::number(MasterRecord()) + "," + QString::number(CurrentUserId()) +
                      "); END;");
    } else {
        NetUnlockHook();
    }
    isLocked_ = false;
}

// ---- opening and closing ----

void TQormDBTable::DoBeforeOpen() {
    if (SQLTraceOn()) ui::TraceSQL("****PackageName: " + packageName_);
    SetProcStartTime(QStringLiteral("TQormDBTable.Open"));
    timingOpen_ = true;
    TQormSQLConnection& c = CheckedConnection();
    InternalBeforeOpen();
    DisableControls();
    try {
        if (IsPostgreSQL) {
            UpdateOptions().UpdateTableName = tableName_;
        } else if (tableName_.contains('.')) {
            UpdateOptions().UpdateTableName = tableName_;
        } else {
            SetTableName(c.Admin() + "." + tableName_);
            UpdateOptions().UpdateTableName = tableName_;
        }
        SetSQL("SELECT * FROM " + tableName_);
        if (!c.Connected()) c.Open();
        LoadProcParams();
        TQormDBSQLTable::DoBeforeOpen();
        if (OnAddFields) {
            ClearFields();
            TFieldDefList list;
            OnAddFields(list);
            for (const data::FieldDef& entry : list.Items()) {
                data::FieldType type;
                if (!AddedFieldType(entry.type, type)) continue;
                data::FieldDef def;
                def.name = entry.name;
                def.type = type;
                def.size = type == data::FieldType::String ? entry.size : 0;
                if (type == data::FieldType::FMTBcd) {
                    def.size = entry.size;
                    def.precision = entry.precision;
                }
                def.kind = data::FieldKind::InternalCalc;
                AddField(def).SetReadOnly(false);
            }
        }
        Fire(OnCreateIndex);
    } catch (...) {
        EnableControls();
        throw;
    }
}

void TQormDBTable::DoAfterOpen() {
    try {
        ClearIndexDefs();
        SetNetState(TQormDBNetState::dsNetBrowse);
        if (!openForAppend_) NetRefresh();
        InternalAfterOpen();
    } catch (...) {
        TQormDBSQLTable::DoAfterOpen();
        EnableControls();
        throw;
    }
    TQormDBSQLTable::DoAfterOpen();
    EnableControls();
    if (timingOpen_) SetProcEndTime(QStringLiteral("TQormDBTable.Open"));
    timingOpen_ = false;
}

void TQormDBTable::DoAfterClose() {
    ClearIndexDefs();
    SetTblExtensie(nullptr);
    SetTblExtensieSec(nullptr);
    if (TQormSQLConnection* c = SQLConnection()) {
        const QString prefix = c->Admin() + ".";
        const qsizetype at = tableName_.indexOf(prefix);
        if (!prefix.isEmpty() && at >= 0)
            SetTableName(QString(tableName_).remove(at, prefix.size()));
    }
    ReleaseClones();
    for (auto& proc : procs_) proc->Unprepare();
    SetNetState(TQormDBNetState::dsNetInactive);
    TQormDBSQLTable::DoAfterClose();
}

void TQormDBTable::CheckActive() const {
    TQormDBSQLTable::CheckActive();
    if (netState_ == TQormDBNetState::dsNetInactive)
        throw Error(QStringLiteral("NetDatasetClosed"));
}

data::UpdateAction TQormDBTable::ApplyUpdatesError(data::DataSet& dataSet,
                                                   const data::DatabaseError& e, data::UpdateKind) {
    const QString key = dataSet.FieldCount() > 0 ? dataSet.Fields(0).AsString() : QString();
    const QString keyName = FieldCount() > 0 ? Fields(0).FieldName() : QString();
    ui::MultiLangMsgDlg(
        QString("Eroare ApplyUpdates ## %1 : %2 ... %3").arg(keyName, key, MessageOf(e)), QString(),
        ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
        ui::DialogButton::Ok, -1);
    return data::UpdateAction::Cancel;
}

}  // namespace qox::db
