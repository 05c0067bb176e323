#include "platform/data/DataSet.h"

#include "platform/data/Conversions.h"
#include "platform/data/DataSource.h"
#include "platform/data/FilterExpression.h"

#include <QRegularExpression>
#include <algorithm>

namespace qox::data {

using RowId = RecordStore::RowId;

// The detail's link to its master source: every move or change of the master makes the detail
// take the master's values again.
class DataSet::MasterLink : public DataLink {
public:
    explicit MasterLink(DataSet& detail) : detail_(detail) {}

protected:
    void ActiveChanged() override { detail_.FollowMaster(); }
    void DataSetChanged() override { detail_.FollowMaster(); }
    void RecordChanged(Field* field) override {
        if (!field) detail_.FollowMaster();
    }

private:
    DataSet& detail_;
};

DataSet::DataSet() = default;

DataSet::~DataSet() {
    masterLink_.reset();
    auto observers = observers_;
    for (DataSetObserver* o : observers) o->DataSetDestroyed(*this);
}

void DataSet::SetMasterSource(DataSource* source) {
    if (!source) {
        masterLink_.reset();
    } else {
        if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(*this);
        masterLink_->SetDataSource(source);
    }
    FollowMaster();
}

DataSource* DataSet::MasterSource() const {
    return masterLink_ ? masterLink_->GetDataSource() : nullptr;
}

void DataSet::SetMasterFields(const QString& fields) {
    masterFields_ = fields;
    FollowMaster();
}

void DataSet::FollowMaster(bool notify) {
    const QStringList masterNames = SplitFieldNames(masterFields_);
    const QStringList detailNames = SplitFieldNames(indexFieldNames_);
    const bool follow = masterLink_ && masterLink_->GetDataSource() && !masterNames.isEmpty() &&
                        detailNames.size() >= masterNames.size();
    if (!follow || !Active()) {
        if (masterFollowed_ && Active()) InvalidateView();
        masterFollowed_ = false;
        masterKeys_.clear();
        masterValues_.clear();
        if (Active()) {
            EnsureView();
            SetPosition(view_.empty() ? -1 : 0);
        }
        return;
    }
    if (IsEditing()) return;  // an edit in progress keeps its rows until it ends
    std::vector<KeyPart> keys;
    for (int i = 0; i < masterNames.size(); ++i) {
        QString name = detailNames[i];
        name = name.section(':', 0, 0);
        keys.push_back({FieldByName(name).Index(), false, false});
    }
    std::vector<QVariant> values;
    DataSet* master = masterLink_->GetDataSet();
    if (master && master->Active() && !master->IsEmpty()) {
        for (int i = 0; i < masterNames.size(); ++i)
            values.push_back(store_->Canonical(keys[size_t(i)].field,
                                               master->FieldByName(masterNames[i]).Value()));
    }
    if (masterFollowed_ && values.size() == masterValues_.size() &&
        std::equal(values.begin(), values.end(), masterValues_.begin()))
        return;
    masterFollowed_ = true;
    masterKeys_ = std::move(keys);
    masterValues_ = std::move(values);
    InvalidateView();
    EnsureView();
    SetPosition(view_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = view_.empty();
    if (notify) Notify_(DataEvent::DataSetChanged);
}

bool DataSet::MatchesMaster(RowId id) const {
    if (!masterFollowed_) return true;
    if (masterValues_.empty()) return false;
    return CompareRowToValues(id, masterKeys_, masterValues_, false) == 0;
}

// ---- structure ----

Field& DataSet::AddField(const FieldDef& def) {
    if (Active()) throw DataError("Cannot perform this operation on an open dataset");
    if (FindField(def.name)) throw DataError(QString("Duplicate field name '%1'").arg(def.name));
    auto field = std::make_unique<Field>(*this, def, int(fields_.size()));
    field->persistent_ = true;
    fields_.push_back(std::move(field));
    fieldIndex_.clear();
    return *fields_.back();
}

void DataSet::ClearFields() {
    if (Active()) throw DataError("Cannot perform this operation on an open dataset");
    fields_.clear();
    fieldIndex_.clear();
}

Field& DataSet::Fields(int index) const {
    if (index < 0 || index >= int(fields_.size()))
        throw DataError(QString("List index out of bounds (%1)").arg(index));
    return *fields_[size_t(index)];
}

Field* DataSet::FindField(const QString& name) const {
    if (fieldIndex_.size() != fields_.size()) {
        fieldIndex_.clear();
        for (const auto& f : fields_) fieldIndex_.emplace(f->FieldName().toUpper(), f.get());
        if (fieldIndex_.size() != fields_.size()) {  // two names differing in case only
            for (const auto& f : fields_)
                if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
            return nullptr;
        }
    }
    auto it = fieldIndex_.find(name.toUpper());
    return it == fieldIndex_.end() ? nullptr : it->second;
}

Field& DataSet::FieldByName(const QString& name) const {
    Field* f = FindField(name);
    if (!f) {
        QString who = name_.isEmpty() ? QString() : name_ + ": ";
        throw DataError(who + QString("Field '%1' not found").arg(name));
    }
    return *f;
}

QStringList DataSet::FieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names << f->FieldName();
    return names;
}

FieldDefs DataSet::MergeWithPersistentFields(const FieldDefs& columns) const {
    FieldDefs defs = columns;
    for (const auto& f : fields_) {
        if (!f->persistent_) continue;
        auto it = std::find_if(defs.begin(), defs.end(), [&](const FieldDef& d) {
            return d.name.compare(f->FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (it != defs.end()) continue;
        if (f->Kind() == FieldKind::Data && !columns.empty())
            throw DataError(QString("Field '%1' not found").arg(f->FieldName()));
        defs.push_back(f->Def());
    }
    return defs;
}

void DataSet::CreateFieldsFromStore() {
    keysValid_ = false;
    std::vector<std::unique_ptr<Field>> fields;
    const FieldDefs& defs = store_->Defs();
    for (size_t i = 0; i < defs.size(); ++i) {
        auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
            return f && f->persistent_ &&
                   f->FieldName().compare(defs[i].name, Qt::CaseInsensitive) == 0;
        });
        if (it != fields_.end()) {
            std::unique_ptr<Field> f = std::move(*it);
            FieldKind kind = f->def_.kind;
            bool required = f->def_.required;
            f->def_ = defs[i];
            f->def_.kind = kind;
            f->def_.required = required || defs[i].required;
            f->index_ = int(i);
            fields.push_back(std::move(f));
        } else {
            fields.push_back(std::make_unique<Field>(*this, defs[i], int(i)));
        }
    }
    fields_ = std::move(fields);
    fieldIndex_.clear();
}

// ---- open and close ----

void DataSet::CheckActive() const {
    if (!Active()) throw DataError("Cannot perform this operation on a closed dataset");
}

void DataSet::InternalOpen() {
    AttachStore(std::make_shared<RecordStore>(MergeWithPersistentFields(fieldDefs_)));
}

void DataSet::AttachStore(std::shared_ptr<RecordStore> store) {
    store_ = std::move(store);
    viewDirty_ = true;
    pos_ = -1;
    currentId_ = RecordStore::NoRow;
}

void DataSet::Open() {
    if (Active()) return;
    DoBeforeOpen();
    try {
        InternalOpen();
        if (!store_) throw DataError("Cannot open a dataset without rows");
        CreateFieldsFromStore();
    } catch (...) {
        store_.reset();
        fieldIndex_.clear();
        fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                     [](const auto& f) { return !f || !f->persistent_; }),
                      fields_.end());
        throw;
    }
    filter_.reset();
    state_ = DataSetState::Browse;
    masterFollowed_ = false;
    viewDirty_ = true;
    if (masterLink_) FollowMaster(false);
    EnsureView();
    SetPosition(view_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = view_.empty();
    DoAfterOpen();
    if (!view_.empty()) DoAfterScroll();
    Notify_(DataEvent::ActiveChanged);
}

void DataSet::Close() {
    if (!Active()) return;
    if (IsEditing()) Cancel();
    DoBeforeClose();
    InternalClose();
    state_ = DataSetState::Inactive;
    store_.reset();
    view_.clear();
    view_.shrink_to_fit();
    pos_ = -1;
    currentId_ = RecordStore::NoRow;
    bof_ = eof_ = true;
    filter_.reset();
    range_ = Range{};
    fieldIndex_.clear();
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [](const auto& f) { return !f->persistent_; }),
                  fields_.end());
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
    DoAfterClose();
    Notify_(DataEvent::ActiveChanged);
}

void DataSet::InternalRefresh() {
    InvalidateView();
}

void DataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } refreshing(refreshing_);
    DoBeforeRefresh();
    RowId keep = currentId_;
    InternalRefresh();
    viewDirty_ = true;
    currentId_ = keep;
    EnsureView();
    DoAfterRefresh();
    Notify_(DataEvent::DataSetChanged);
}

// ---- the view ----

bool DataSet::ViewInSync() const {
    return store_ && !viewDirty_ && viewVersion_ == store_->Version();
}

void DataSet::InvalidateView() {
    viewDirty_ = true;
    keysValid_ = false;
}

void DataSet::EnsureView() const {
    if (!store_) {
        view_.clear();
        pos_ = -1;
        currentId_ = RecordStore::NoRow;
        return;
    }
    if (!ViewInSync()) RebuildView();
}

bool DataSet::PassesFilter(RowId id) const {
    if (!filtered_) return true;
    if (!filter_ && !filterText_.trimmed().isEmpty()) const_cast<DataSet*>(this)->CompileFilter();
    if (filter_ && !filter_->Matches(*store_, store_->Data(id))) return false;
    if (OnFilterRecord) {
        RowId saved = probe_;
        probe_ = id;
        bool ok = false;
        try {
            ok = OnFilterRecord(const_cast<DataSet&>(*this));
        } catch (...) {
            probe_ = saved;
            throw;
        }
        probe_ = saved;
        if (!ok) return false;
    }
    return true;
}

bool DataSet::RowVisible(RowId id) const {
    if (!store_->Data(id)) return false;
    int bit = 0;
    switch (store_->Status(id)) {
        case UpdateStatus::Unmodified:
            bit = RecordUnmodified;
            break;
        case UpdateStatus::Modified:
            bit = RecordModified;
            break;
        case UpdateStatus::Inserted:
            bit = RecordInserted;
            break;
        case UpdateStatus::Deleted:
            bit = RecordDeleted;
            break;
    }
    if (!(changeFilter_ & bit)) return false;
    return MatchesMaster(id) && InRange(id) && PassesFilter(id);
}

const std::vector<DataSet::KeyPart>& DataSet::KeyParts() const {
    if (keysValid_) return keys_;
    std::vector<KeyPart>& keys = keys_;
    keys.clear();
    if (!indexName_.isEmpty()) {
        auto it = std::find_if(indexDefs_.begin(), indexDefs_.end(), [&](const IndexDef& d) {
            return d.name.compare(indexName_, Qt::CaseInsensitive) == 0;
        });
        if (it == indexDefs_.end())
            throw DataError(QString("Index '%1' not found").arg(indexName_));
        const QStringList desc = SplitFieldNames(it->descFields);
        const QStringList ci = SplitFieldNames(it->caseInsFields);
        for (const QString& name : SplitFieldNames(it->fields)) {
            KeyPart k{FieldByName(name).Index(), bool(it->options & IndexDescending),
                      bool(it->options & IndexCaseInsensitive)};
            if (desc.contains(name, Qt::CaseInsensitive)) k.descending = true;
            if (ci.contains(name, Qt::CaseInsensitive)) k.caseInsensitive = true;
            keys.push_back(k);
        }
        keysValid_ = true;
        return keys;
    }
    for (const QString& part : SplitFieldNames(indexFieldNames_)) {
        QString name = part;
        bool desc = false, ci = false;
        int colon = part.lastIndexOf(':');
        if (colon > 0) {
            name = part.left(colon).trimmed();
            QString opts = part.mid(colon + 1).toUpper();
            desc = opts.contains('D');
            ci = opts.contains('N');
        }
        keys.push_back(KeyPart{FieldByName(name).Index(), desc, ci});
    }
    keysValid_ = true;
    return keys;
}

QStringList DataSet::ActiveIndexFields() const {
    QStringList names;
    if (!Active()) return names;
    for (const KeyPart& k : KeyParts()) names << fields_[size_t(k.field)]->FieldName();
    return names;
}

int DataSet::CompareRows(RowId a, RowId b, const std::vector<KeyPart>& keys) const {
    const uint8_t* ra = store_->Data(a);
    const uint8_t* rb = store_->Data(b);
    for (const KeyPart& k : keys) {
        bool na = RecordStore::IsNull(ra, k.field), nb = RecordStore::IsNull(rb, k.field);
        int c = 0;
        if (na || nb) {
            c = na == nb ? 0 : (na ? -1 : 1);
        } else {
            c = store_->CompareValues(ra, rb, k.field, k.caseInsensitive);
        }
        if (c != 0) return k.descending ? -c : c;
    }
    return 0;
}

int DataSet::CompareRowToValues(RowId id, const std::vector<KeyPart>& keys,
                                const std::vector<QVariant>& values, bool partial) const {
    const uint8_t* row = store_->Data(id);
    for (size_t i = 0; i < values.size() && i < keys.size(); ++i) {
        const KeyPart& k = keys[i];
        bool nr = RecordStore::IsNull(row, k.field), nv = IsNullValue(values[i]);
        int c = 0;
        if (nr || nv) {
            c = nr == nv ? 0 : (nr ? -1 : 1);
        } else if (partial && i + 1 == values.size() &&
                   StorageOf(store_->Defs()[size_t(k.field)].type) == Storage::Text) {
            QString text = store_->ReadText(row, k.field);
            QString prefix = values[i].toString();
            Qt::CaseSensitivity cs = k.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            c = text.startsWith(prefix, cs) ? 0 : CompareVariants(text, prefix, k.caseInsensitive);
        } else {
            c = CompareVariants(store_->Read(row, k.field), values[i], k.caseInsensitive);
        }
        if (c != 0) return k.descending ? -c : c;
    }
    return 0;
}

bool DataSet::InRange(RowId id) const {
    if (!range_.active) return true;
    const auto& keys = KeyParts();
    if (!range_.start.empty()) {
        int c = CompareRowToValues(id, keys, range_.start, false);
        if (c < 0 || (c == 0 && range_.startExclusive)) return false;
    }
    if (!range_.end.empty()) {
        int c = CompareRowToValues(id, keys, range_.end, false);
        if (c > 0 || (c == 0 && range_.endExclusive)) return false;
    }
    return true;
}

void DataSet::RebuildView() const {
    RowId keep = currentId_;
    int oldPos = pos_;
    view_.clear();
    const auto& order = store_->Order();
    const bool plain = !filtered_ && !range_.active && changeFilter_ == RecordsDefault &&
                       !store_->UpdatesPending();
    if (plain) {
        view_ = order;
    } else {
        view_.reserve(order.size());
        for (RowId id : order)
            if (RowVisible(id)) view_.push_back(id);
    }
    const auto& keys = KeyParts();
    if (!keys.empty())
        std::stable_sort(view_.begin(), view_.end(),
                         [&](RowId a, RowId b) { return CompareRows(a, b, keys) < 0; });
    viewVersion_ = store_->Version();
    viewDirty_ = false;
    int found = -1;
    if (keep != RecordStore::NoRow) {
        if (oldPos >= 0 && oldPos < int(view_.size()) && view_[size_t(oldPos)] == keep) {
            found = oldPos;
        } else {
            auto it = std::find(view_.begin(), view_.end(), keep);
            if (it != view_.end()) found = int(it - view_.begin());
        }
    }
    if (found < 0) found = view_.empty() ? -1 : std::clamp(oldPos, 0, int(view_.size()) - 1);
    pos_ = found;
    currentId_ = found >= 0 ? view_[size_t(found)] : RecordStore::NoRow;
}

void DataSet::SetPosition(int pos) {
    pos_ = pos;
    currentId_ = pos >= 0 && pos < int(view_.size()) ? view_[size_t(pos)] : RecordStore::NoRow;
}

void DataSet::PlaceRowInView(RowId id, int oldPos, bool inserted) {
    const auto& keys = KeyParts();
    const bool visible = RowVisible(id);
    if (!inserted && keys.empty() && visible && oldPos >= 0 && oldPos < int(view_.size()) &&
        view_[size_t(oldPos)] == id) {
        viewVersion_ = store_->Version();
        SetPosition(oldPos);
        return;
    }
    if (!inserted) {
        if (oldPos >= 0 && oldPos < int(view_.size()) && view_[size_t(oldPos)] == id)
            view_.erase(view_.begin() + oldPos);
        else
            view_.erase(std::remove(view_.begin(), view_.end(), id), view_.end());
    }
    if (visible) {
        size_t at = view_.size();
        if (!keys.empty()) {
            at = size_t(
                std::upper_bound(view_.begin(), view_.end(), id,
                                 [&](RowId a, RowId b) { return CompareRows(a, b, keys) < 0; }) -
                view_.begin());
        } else if (inserted && !appending_ && insertBefore_ != RecordStore::NoRow) {
            auto it = std::find(view_.begin(), view_.end(), insertBefore_);
            at = size_t(it - view_.begin());
        } else if (!inserted && oldPos >= 0) {
            at = std::min(size_t(oldPos), view_.size());
        }
        view_.insert(view_.begin() + qsizetype(at), id);
        SetPosition(int(at));
    } else {
        SetPosition(view_.empty() ? -1 : std::clamp(oldPos, 0, int(view_.size()) - 1));
    }
    viewVersion_ = store_->Version();
}

// ---- navigation ----

int DataSet::RecordCount() const {
    if (!Active()) return 0;
    EnsureView();
    return int(view_.size());
}

int DataSet::RecNo() const {
    if (!Active()) return 0;
    EnsureView();
    if (state_ == DataSetState::Insert) return pos_ + 1;
    return pos_ + 1;
}

void DataSet::First() {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    SetPosition(view_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = view_.empty();
    DoAfterScroll();
    Notify_(DataEvent::DataSetScroll);
}

void DataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    SetPosition(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
    DoAfterScroll();
    Notify_(DataEvent::DataSetScroll);
}

void DataSet::Next() {
    MoveBy(1);
}

void DataSet::Prior() {
    MoveBy(-1);
}

int DataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    const int n = int(view_.size());
    if (distance == 0 || n == 0) {
        if (n == 0) bof_ = eof_ = true;
        return 0;
    }
    int target = std::clamp(pos_ + distance, 0, n - 1);
    int moved = target - pos_;
    if (moved != 0) {
        DoBeforeScroll();
        SetPosition(target);
        bof_ = eof_ = false;
    }
    if (distance > 0 && moved < distance) eof_ = true;
    if (distance < 0 && moved > distance) bof_ = true;
    if (moved != 0) {
        DoAfterScroll();
        Notify_(DataEvent::DataSetScroll);
    }
    return moved;
}

void DataSet::SetRecNo(int value) {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    if (value < 1 || value > int(view_.size())) return;
    ScrollTo(value - 1);
}

Bookmark DataSet::GetBookmark() const {
    if (!Active()) return {};
    EnsureView();
    return Bookmark{currentId_};
}

bool DataSet::BookmarkValid(const Bookmark& b) const {
    if (!Active() || !b.IsValid()) return false;
    EnsureView();
    return std::find(view_.begin(), view_.end(), b.row) != view_.end();
}

void DataSet::GotoBookmark(const Bookmark& b) {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    auto it = std::find(view_.begin(), view_.end(), b.row);
    if (!b.IsValid() || it == view_.end()) throw DataError("Record not found");
    ScrollTo(int(it - view_.begin()));
}

bool DataSet::MatchesLocate(RowId id, const std::vector<int>& fields,
                            const std::vector<QVariant>& values, LocateOptions options) const {
    const uint8_t* row = store_->Data(id);
    const bool ci = options & LocateCaseInsensitive;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int f = fields[i];
        const bool nr = RecordStore::IsNull(row, f), nv = IsNullValue(values[i]);
        if (nr || nv) {
            if (nr != nv) return false;
            continue;
        }
        if (StorageOf(store_->Defs()[size_t(f)].type) == Storage::Text) {
            QString text = store_->ReadText(row, f);
            QString wanted = values[i].toString();
            Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if ((options & LocatePartialKey) ? !text.startsWith(wanted, cs)
                                             : text.compare(wanted, cs) != 0)
                return false;
        } else if (CompareVariants(store_->Read(row, f), values[i], ci) != 0) {
            return false;
        }
    }
    return true;
}

namespace {

std::vector<QVariant> ValuesFor(const QVariant& values, size_t count) {
    std::vector<QVariant> out;
    if (count > 1 || values.typeId() == QMetaType::QVariantList) {
        for (const QVariant& v : values.toList()) out.push_back(v);
    } else {
        out.push_back(values);
    }
    if (out.size() != count)
        throw DataError("The number of key values does not match the key fields");
    return out;
}

}  // namespace

std::vector<QVariant> DataSet::LocateValues(const QString& keyFields, const QVariant& values,
                                            std::vector<int>& fields) const {
    for (const QString& name : SplitFieldNames(keyFields))
        fields.push_back(FieldByName(name).Index());
    std::vector<QVariant> wanted = ValuesFor(values, fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        if (StorageOf(store_->Defs()[size_t(fields[i])].type) != Storage::Text)
            wanted[i] = store_->Canonical(fields[i], wanted[i]);
    return wanted;
}

bool DataSet::Locate(const QString& keyFields, const QVariant& values, LocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    std::vector<int> fields;
    const std::vector<QVariant> wanted = LocateValues(keyFields, values, fields);
    EnsureView();
    for (size_t p = 0; p < view_.size(); ++p) {
        if (MatchesLocate(view_[p], fields, wanted, options)) {
            ScrollTo(int(p));
            return true;
        }
    }
    return false;
}

QVariant DataSet::Lookup(const QString& keyFields, const QVariant& values,
                         const QString& resultFields) {
    CheckActive();
    std::vector<int> fields;
    const std::vector<QVariant> wanted = LocateValues(keyFields, values, fields);
    EnsureView();
    for (RowId id : view_) {
        if (!MatchesLocate(id, fields, wanted, 0)) continue;
        QVariantList result;
        for (const QString& name : SplitFieldNames(resultFields))
            result << store_->Read(store_->Data(id), FieldByName(name).Index());
        return result.size() == 1 ? result.front() : QVariant(result);
    }
    return QVariant();
}

// ---- editing ----

const uint8_t* DataSet::CurrentRow() const {
    if (!store_) return nullptr;
    if (probe_ != RecordStore::NoRow) return store_->Data(probe_);
    EnsureView();
    return currentId_ != RecordStore::NoRow ? store_->Data(currentId_) : nullptr;
}

QVariant DataSet::CurrentValue(int field) const {
    if (fields_[size_t(field)]->Kind() == FieldKind::Calculated && OnCalcFields) {
        // Calculated fields: filled by OnCalcFields for the row being read, kept until it changes.
        const RowId id = probe_ != RecordStore::NoRow ? probe_ : (EnsureView(), currentId_);
        const bool editing = IsEditing() && probe_ == RecordStore::NoRow;
        if (!calculating_ && (calcRow_ != id || calcVersion_ != store_->Version() ||
                              calcEdit_ != (editing ? editGeneration_ : 0) || calc_.empty())) {
            calc_.assign(fields_.size(), QVariant());
            calcRow_ = id;
            calcVersion_ = store_->Version();
            calcEdit_ = editing ? editGeneration_ : 0;
            calculating_ = true;
            try {
                OnCalcFields(const_cast<DataSet&>(*this));
            } catch (...) {
                calculating_ = false;
                calc_.clear();
                throw;
            }
            calculating_ = false;
        }
        return calc_.empty() ? QVariant() : calc_[size_t(field)];
    }
    if (IsEditing() && probe_ == RecordStore::NoRow) return buffer_[size_t(field)];
    const uint8_t* row = CurrentRow();
    return row ? store_->Read(row, field) : QVariant();
}

QVariant DataSet::CurrentOldValue(int field) const {
    if (!store_) return QVariant();
    if (probe_ == RecordStore::NoRow) {
        if (state_ == DataSetState::Insert) return QVariant();
        EnsureView();
    }
    RowId id = probe_ != RecordStore::NoRow ? probe_ : currentId_;
    if (id == RecordStore::NoRow) return QVariant();
    return store_->Read(store_->Original(id), field);
}

void DataSet::CheckEditing() const {
    if (!IsEditing()) throw DataError("Dataset not in edit or insert mode");
}

void DataSet::SetCurrentValue(Field& field, const QVariant& value) {
    if (calculating_) {
        if (field.Kind() != FieldKind::Calculated)
            throw DataError(QString("Field '%1' cannot be modified").arg(field.FieldName()));
        calc_[size_t(field.Index())] = store_->Canonical(field.Index(), value);
        return;
    }
    CheckEditing();
    ++editGeneration_;
    if (field.ReadOnly())
        throw DataError(QString("Field '%1' cannot be modified").arg(field.FieldName()));
    QVariant v = store_->Canonical(field.Index(), value);
    buffer_[size_t(field.Index())] = v;
    if (field.OnValidate) field.OnValidate(field);
    modified_ = true;
    if (field.OnChange) field.OnChange(field);
    Notify_(DataEvent::FieldChanged, &field);
}

void DataSet::ClearBuffers() {
    buffer_.clear();
    modified_ = false;
}

void DataSet::SetState(DataSetState state) {
    if (state_ == state) return;
    state_ = state;
    Notify_(DataEvent::StateChanged);
}

void DataSet::Edit() {
    CheckActive();
    if (IsEditing()) return;
    EnsureView();
    if (currentId_ == RecordStore::NoRow) return Insert();
    if (store_->Status(currentId_) == UpdateStatus::Deleted)
        throw DataError("Cannot edit a deleted record");
    DoBeforeEdit();
    buffer_.resize(size_t(store_->FieldCount()));
    const uint8_t* row = store_->Data(currentId_);
    for (int f = 0; f < store_->FieldCount(); ++f) buffer_[size_t(f)] = store_->Read(row, f);
    modified_ = false;
    SetState(DataSetState::Edit);
    DoAfterEdit();
}

void DataSet::StartInsert(bool append) {
    CheckActive();
    CheckBrowseMode();
    DoBeforeInsert();
    EnsureView();
    buffer_.assign(size_t(store_->FieldCount()), QVariant());
    appending_ = append;
    insertBefore_ = append ? RecordStore::NoRow : currentId_;
    SetState(DataSetState::Insert);
    DoOnNewRecord();
    modified_ = false;
    DoAfterInsert();
}

void DataSet::Insert() {
    StartInsert(false);
}

void DataSet::Append() {
    StartInsert(true);
}

void DataSet::Post() {
    CheckActive();
    if (!IsEditing()) return;
    DoBeforePost();
    for (const auto& f : fields_) {
        if (f->Required() && f->Kind() == FieldKind::Data &&
            IsNullValue(buffer_[size_t(f->Index())]))
            throw DataError(QString("Field '%1' must have a value").arg(f->DisplayLabel()));
    }
    CheckUniqueKeys(state_ == DataSetState::Insert ? RecordStore::NoRow : currentId_, buffer_);
    const bool inSync = ViewInSync();
    const int oldPos = pos_;
    uint8_t* row = store_->Encode(buffer_);
    const bool inserted = state_ == DataSetState::Insert;
    RowId id;
    if (inserted) {
        id = store_->AddRow(row, cachedUpdates_, appending_ ? RecordStore::NoRow : insertBefore_);
    } else {
        id = currentId_;
        store_->ReplaceRow(id, row, cachedUpdates_);
    }
    if (inSync) {
        PlaceRowInView(id, oldPos, inserted);
    } else {
        currentId_ = id;
        viewDirty_ = true;
        EnsureView();
    }
    ClearBuffers();
    bof_ = eof_ = false;
    SetState(DataSetState::Browse);
    DoAfterPost();
    Notify_(DataEvent::DataSetChanged);
}

void DataSet::Cancel() {
    if (!IsEditing()) return;
    DoBeforeCancel();
    ClearBuffers();
    SetState(DataSetState::Browse);
    DoAfterCancel();
    Notify_(DataEvent::DataSetChanged);
}

void DataSet::Delete() {
    CheckActive();
    if (state_ == DataSetState::Insert) return Cancel();
    if (state_ == DataSetState::Edit) Cancel();
    EnsureView();
    if (currentId_ == RecordStore::NoRow)
        throw DataError("Cannot perform this operation on an empty dataset");
    DoBeforeDelete();
    const bool inSync = ViewInSync();
    const RowId id = currentId_;
    const int oldPos = pos_;
    store_->DeleteRow(id, cachedUpdates_);
    const bool wasLast = oldPos == int(view_.size()) - 1;
    if (inSync) {
        if (!(store_->Data(id) && RowVisible(id))) view_.erase(view_.begin() + oldPos);
        viewVersion_ = store_->Version();
        SetPosition(view_.empty() ? -1 : std::min(oldPos, int(view_.size()) - 1));
    } else {
        currentId_ = RecordStore::NoRow;
        viewDirty_ = true;
        EnsureView();
    }
    bof_ = view_.empty() || (pos_ == 0 && oldPos == 0);
    eof_ = view_.empty() || wasLast;
    DoAfterDelete();
    Notify_(DataEvent::DataSetChanged);
}

void DataSet::CheckBrowseMode() {
    if (!Active() || !IsEditing()) return;
    // A row left without changes is dropped, as the platform does.
    if (modified_)
        Post();
    else
        Cancel();
}

void DataSet::AppendRecord(const QVariantList& values) {
    Append();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        if (values[i].isValid()) fields_[size_t(i)]->SetValue(values[i]);
    Post();
}

void DataSet::InsertRecord(const QVariantList& values) {
    Insert();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        if (values[i].isValid()) fields_[size_t(i)]->SetValue(values[i]);
    Post();
}

void DataSet::EmptyDataSet() {
    CheckActive();
    if (IsEditing()) Cancel();
    store_->Clear();
    viewDirty_ = true;
    EnsureView();
    bof_ = eof_ = true;
    Notify_(DataEvent::DataSetChanged);
}

// ---- observers ----

void DataSet::AddObserver(DataSetObserver* o) {
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end())
        observers_.push_back(o);
}

void DataSet::RemoveObserver(DataSetObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void DataSet::DisableControls() {
    ++disableCount_;
}

void DataSet::EnableControls() {
    if (disableCount_ > 0 && --disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        Notify_(DataEvent::DataSetChanged);
    }
}

void DataSet::Notify_(DataEvent event, Field* field) {
    if (disableCount_ > 0 && event != DataEvent::ActiveChanged) {
        changedWhileDisabled_ = true;
        return;
    }
    auto copy = observers_;
    for (DataSetObserver* o : copy) o->DataSetEvent(*this, event, field);
}

// ---- indexes, ranges, filters ----

void DataSet::AddIndex(const QString& name, const QString& fields, IndexOptions options,
                       const QString& descFields, const QString& caseInsFields) {
    DeleteIndex(name);
    indexDefs_.push_back(IndexDef{name, fields, options, descFields, caseInsFields});
    InvalidateView();
}

void DataSet::DeleteIndex(const QString& name) {
    indexDefs_.erase(std::remove_if(indexDefs_.begin(), indexDefs_.end(),
                                    [&](const IndexDef& d) {
                                        return d.name.compare(name, Qt::CaseInsensitive) == 0;
                                    }),
                     indexDefs_.end());
}

void DataSet::ClearIndexDefs() {
    indexDefs_.clear();
    indexName_.clear();
    InvalidateView();
}

void DataSet::ClearIndexes() {
    indexDefs_.clear();
    indexName_.clear();
    indexFieldNames_.clear();
    InvalidateView();
}

void DataSet::SetIndexName(const QString& name) {
    if (Active()) CheckBrowseMode();
    indexName_ = name;
    if (!name.isEmpty()) indexFieldNames_.clear();
    ApplyIndex();
}

void DataSet::ApplyIndex() {
    InvalidateView();
    if (Active()) {
        KeyParts();  // fails on an unknown index
        EnsureView();
    }
}

void DataSet::SetIndexFieldNames(const QString& fields) {
    if (Active()) CheckBrowseMode();
    indexFieldNames_ = fields;
    if (!fields.isEmpty()) indexName_.clear();
    ApplyIndex();
    if (masterLink_) FollowMaster();
}

void DataSet::SetRange(const QVariantList& start, const QVariantList& end, bool startExclusive,
                       bool endExclusive) {
    CheckActive();
    CheckBrowseMode();
    const auto& keys = KeyParts();
    if (keys.empty()) throw DataError("No index currently active");
    Range r;
    r.active = true;
    r.startExclusive = startExclusive;
    r.endExclusive = endExclusive;
    r.start = KeyValues(keys, start);
    r.end = KeyValues(keys, end);
    range_ = std::move(r);
    InvalidateView();
    First();
}

void DataSet::CancelRange() {
    if (!range_.active) return;
    if (Active()) CheckBrowseMode();
    range_ = Range{};
    InvalidateView();
    if (Active()) First();
}

std::vector<QVariant> DataSet::KeyValues(const std::vector<KeyPart>& keys,
                                         const QVariantList& values) const {
    std::vector<QVariant> out;
    for (int i = 0; i < values.size() && i < int(keys.size()); ++i)
        out.push_back(store_->Canonical(keys[size_t(i)].field, values[i]));
    return out;
}

int DataSet::SeekKey(const QVariantList& values, bool partial, bool exact) {
    CheckActive();
    CheckBrowseMode();
    const auto& keys = KeyParts();
    if (keys.empty()) throw DataError("No index currently active");
    const std::vector<QVariant> wanted = KeyValues(keys, values);
    EnsureView();
    auto it = std::lower_bound(view_.begin(), view_.end(), 0, [&](RowId id, int) {
        return CompareRowToValues(id, keys, wanted, partial) < 0;
    });
    if (exact && (it == view_.end() || CompareRowToValues(*it, keys, wanted, partial) != 0))
        return -1;
    return int(it - view_.begin());
}

void DataSet::ScrollTo(int pos) {
    DoBeforeScroll();
    SetPosition(pos);
    bof_ = eof_ = false;
    DoAfterScroll();
    Notify_(DataEvent::DataSetScroll);
}

bool DataSet::FindKey(const QVariantList& values) {
    const int pos = SeekKey(values, false, true);
    if (pos < 0) return false;
    ScrollTo(pos);
    return true;
}

void DataSet::FindNearest(const QVariantList& values) {
    const int pos = SeekKey(values, true, false);
    ScrollTo(pos == int(view_.size()) ? int(view_.size()) - 1 : pos);
}

bool DataSet::FindMatching(int from, int step) {
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    found_ = false;
    if (filterText_.trimmed().isEmpty() && !OnFilterRecord) return false;
    std::unique_ptr<FilterExpression> expression;
    if (!filterText_.trimmed().isEmpty())
        expression =
            std::make_unique<FilterExpression>(filterText_, store_->Defs(), filterOptions_);
    for (int p = from; p >= 0 && p < int(view_.size()); p += step) {
        const RowId id = view_[size_t(p)];
        if (expression && !expression->Matches(*store_, store_->Data(id))) continue;
        if (OnFilterRecord) {
            probe_ = id;
            bool ok = false;
            try {
                ok = OnFilterRecord(*this);
            } catch (...) {
                probe_ = RecordStore::NoRow;
                throw;
            }
            probe_ = RecordStore::NoRow;
            if (!ok) continue;
        }
        ScrollTo(p);
        found_ = true;
        return true;
    }
    return false;
}

QVariant DataSet::Aggregate(const QString& text) const {
    CheckActive();
    static const QRegularExpression rx(
        "^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\((.*)\\)\\s*$",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = rx.match(text);
    if (!m.hasMatch()) throw DataError(QString("Invalid aggregate expression '%1'").arg(text));
    const QString kind = m.captured(1).toUpper();
    const QString inner = m.captured(2).trimmed();
    EnsureView();
    if (kind == "COUNT" && inner == "*") return qlonglong(view_.size());
    FilterExpression expression(inner, store_->Defs(), filterOptions_);
    QVariant result;
    qlonglong count = 0;
    for (RowId id : view_) {
        QVariant v = expression.Evaluate(*store_, store_->Data(id));
        if (IsNullValue(v)) continue;
        ++count;
        if (kind == "COUNT") continue;
        if (!result.isValid()) {
            result = v;
        } else if (kind == "MIN" || kind == "MAX") {
            int c = CompareVariants(v, result);
            if ((kind == "MIN" && c < 0) || (kind == "MAX" && c > 0)) result = v;
        } else if (v.metaType() == QMetaType::fromType<Bcd>() ||
                   result.metaType() == QMetaType::fromType<Bcd>()) {
            result = QVariant::fromValue(VariantToBcd(result) + VariantToBcd(v));
        } else if (v.typeId() == QMetaType::Double || result.typeId() == QMetaType::Double) {
            result = VariantToDouble(result) + VariantToDouble(v);
        } else {
            result = qlonglong(VariantToInt(result) + VariantToInt(v));
        }
    }
    if (kind == "COUNT") return count;
    if (kind == "AVG" && count > 0) {
        if (result.metaType() == QMetaType::fromType<Bcd>())
            return QVariant::fromValue(Bcd::Divide(result.value<Bcd>(), Bcd(count)));
        return VariantToDouble(result) / double(count);
    }
    return result;
}

QVariant DataSet::Evaluate(const QString& text) const {
    CheckActive();
    const uint8_t* row = CurrentRow();
    if (!row) return QVariant();
    FilterExpression expression(text, store_->Defs(), filterOptions_);
    if (IsEditing() && probe_ == RecordStore::NoRow) {
        uint8_t* edited = store_->Encode(buffer_);
        QVariant v = expression.Evaluate(*store_, edited);
        RecordStore::FreeRow(edited);
        return v;
    }
    return expression.Evaluate(*store_, row);
}

bool DataSet::FindFirst() {
    return FindMatching(0, 1);
}
bool DataSet::FindLast() {
    return FindMatching(RecordCount() - 1, -1);
}
bool DataSet::FindNext() {
    EnsureView();
    return FindMatching(pos_ + 1, 1);
}
bool DataSet::FindPrior() {
    EnsureView();
    return FindMatching(pos_ - 1, -1);
}

void DataSet::CheckUniqueKeys(RowId self, const std::vector<QVariant>& values) const {
    for (const IndexDef& d : indexDefs_) {
        if (!(d.options & (IndexUnique | IndexPrimary))) continue;
        std::vector<int> fields;
        for (const QString& name : SplitFieldNames(d.fields))
            fields.push_back(FieldByName(name).Index());
        const QStringList ci = SplitFieldNames(d.caseInsFields);
        auto same = [&](RowId id) {
            const uint8_t* row = store_->Data(id);
            for (int f : fields) {
                const QVariant& v = values[size_t(f)];
                const bool nr = RecordStore::IsNull(row, f), nv = IsNullValue(v);
                if (nr || nv) {
                    if (nr != nv) return false;
                    continue;
                }
                const bool noCase =
                    (d.options & IndexCaseInsensitive) ||
                    ci.contains(fields_[size_t(f)]->FieldName(), Qt::CaseInsensitive);
                if (CompareVariants(store_->Read(row, f), v, noCase) != 0) return false;
            }
            return true;
        };
        for (RowId id : store_->Order()) {
            if (id == self || !store_->Data(id) || store_->Status(id) == UpdateStatus::Deleted)
                continue;
            if (same(id)) throw DataError(QString("Unique key violation (index %1)").arg(d.name));
        }
    }
}

void DataSet::CompileFilter() {
    filter_.reset();
    if (filterText_.trimmed().isEmpty() || !store_) return;
    filter_ = std::make_unique<FilterExpression>(filterText_, store_->Defs(), filterOptions_);
}

void DataSet::SetFilter(const QString& text) {
    if (Active()) CheckBrowseMode();
    filterText_ = text;
    filter_.reset();
    if (Active() && filtered_) {
        CompileFilter();
        InvalidateView();
        First();
    }
}

void DataSet::SetFiltered(bool value) {
    if (Active()) CheckBrowseMode();
    if (filtered_ == value) return;
    filtered_ = value;
    InvalidateView();
    if (Active()) {
        if (value) CompileFilter();
        First();
    }
}

void DataSet::SetFilterOptions(FilterOptions options) {
    filterOptions_ = options;
    filter_.reset();
    InvalidateView();
    if (Active() && filtered_) {
        CompileFilter();
        First();
    }
}

void DataSet::SetOnFilterRecord(std::function<bool(DataSet&)> handler) {
    OnFilterRecord = std::move(handler);
    InvalidateView();
    if (Active() && filtered_) First();
}

// ---- cached updates ----

UpdateStatus DataSet::GetUpdateStatus() const {
    if (!store_) return UpdateStatus::Unmodified;
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    RowId id = probe_ != RecordStore::NoRow ? probe_ : currentId_;
    EnsureView();
    if (probe_ == RecordStore::NoRow) id = currentId_;
    return id == RecordStore::NoRow ? UpdateStatus::Unmodified : store_->Status(id);
}

void DataSet::SetUpdateRecordTypes(UpdateRecordTypes types) {
    if (Active()) CheckBrowseMode();
    changeFilter_ = types;
    InvalidateView();
    if (Active()) EnsureView();
}

bool DataSet::UpdatesPending() const {
    return store_ && store_->UpdatesPending();
}

int DataSet::ChangeCount() const {
    return store_ ? store_->ChangeCount() : 0;
}

void DataSet::CancelUpdates() {
    if (!store_) return;
    if (IsEditing()) Cancel();
    store_->CancelUpdates();
    EnsureView();
    Notify_(DataEvent::DataSetChanged);
}

void DataSet::CommitUpdates() {
    if (!store_) return;
    CheckBrowseMode();
    store_->CommitUpdates();
    EnsureView();
}

void DataSet::RevertRecord() {
    CheckActive();
    if (IsEditing()) Cancel();
    EnsureView();
    if (currentId_ == RecordStore::NoRow) return;
    store_->RevertRow(currentId_);
    store_->Compact();
    EnsureView();
    Notify_(DataEvent::DataSetChanged);
}

int DataSet::VisitChanges(const std::function<UpdateAction(DataSet&, UpdateKind)>& visitor) {
    CheckActive();
    CheckBrowseMode();
    std::vector<RowId> log = store_->ChangeLog();
    int failed = 0;
    bool touched = false;
    RowId saved = probe_;
    try {
        for (size_t i = 0; i < log.size(); ++i) {
            RowId id = log[i];
            if (!store_->Data(id)) continue;
            UpdateKind kind;
            switch (store_->Status(id)) {
                case UpdateStatus::Modified:
                    kind = UpdateKind::Modify;
                    break;
                case UpdateStatus::Inserted:
                    kind = UpdateKind::Insert;
                    break;
                case UpdateStatus::Deleted:
                    kind = UpdateKind::Delete;
                    break;
                default:
                    continue;
            }
            probe_ = id;
            UpdateAction action = visitor(*this, kind);
            probe_ = saved;
            if (action == UpdateAction::Applied) {
                store_->CommitRow(id);
                touched = true;
            } else if (action == UpdateAction::Cancel) {
                store_->RevertRow(id);
                touched = true;
            } else if (action == UpdateAction::Fail || action == UpdateAction::Abort) {
                ++failed;
                if (action == UpdateAction::Abort) break;
            }
        }
    } catch (...) {
        probe_ = saved;
        if (touched) store_->Compact();
        throw;
    }
    if (touched) store_->Compact();
    EnsureView();
    return failed;
}

void DataSet::SettleChanges(const std::vector<RowId>& applied,
                            const std::vector<RowId>& cancelled) {
    if (!store_ || (applied.empty() && cancelled.empty())) return;
    for (RowId id : applied) store_->CommitRow(id);
    for (RowId id : cancelled) store_->RevertRow(id);
    store_->Compact();
    EnsureView();
    Notify_(DataEvent::DataSetChanged);
}

// ---- clones ----

void DataSet::CloneCursor(DataSet& source, bool reset, bool keepSettings) {
    source.CheckActive();
    if (Active()) Close();
    if (!keepSettings) {
        if (reset) {
            indexDefs_.clear();
            indexName_.clear();
            indexFieldNames_.clear();
            filterText_.clear();
            filtered_ = false;
            filterOptions_ = 0;
        } else {
            indexDefs_ = source.indexDefs_;
            indexName_ = source.indexName_;
            indexFieldNames_ = source.indexFieldNames_;
            filterText_ = source.filterText_;
            filtered_ = source.filtered_;
            filterOptions_ = source.filterOptions_;
            changeFilter_ = source.changeFilter_;
        }
    }
    store_ = source.store_;
    try {
        CreateFieldsFromStore();
    } catch (...) {
        store_.reset();
        throw;
    }
    filter_.reset();
    if (!keepSettings && !reset)
        range_ = source.range_;
    else
        range_ = Range{};
    state_ = DataSetState::Browse;
    viewDirty_ = true;
    currentId_ = reset ? RecordStore::NoRow : source.currentId_;
    pos_ = -1;
    EnsureView();
    if (currentId_ == RecordStore::NoRow || pos_ < 0) SetPosition(view_.empty() ? -1 : 0);
    bof_ = pos_ <= 0;
    eof_ = view_.empty();
    Notify_(DataEvent::ActiveChanged);
}

}  // namespace qox::data
