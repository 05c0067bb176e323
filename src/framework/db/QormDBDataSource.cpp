#include "framework/db/QormDBDataSource.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBMasterTable.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SessionLink.h"
#include "framework/db/TableHelpers.h"
#include "platform/data/MemTable.h"

#include <algorithm>

namespace qox::db {
namespace {

int batchCounter = 0;
std::vector<TQormDBDataSource*> postponed;  // sources with postponed runs, in order

// A cursor of its own over the configured-fields dictionary, restricted to `values` of
// `fields` (upper case); nullptr without a dictionary.
std::unique_ptr<data::MemTable> Dictionary(const QString& fields, const QVariantList& values) {
    data::DataSet* dictionary = GetTableFieldsSet(false);
    if (!dictionary || !dictionary->Active()) return nullptr;
    auto cursor = data::MemTable::CloneOf(*dictionary, false);
    cursor->SetFilterOptions(data::FilterCaseInsensitive);
    QStringList conditions;
    const QStringList names = fields.split(';');
    for (int i = 0; i < names.size(); ++i) {
        const QVariant& v = values[i];
        conditions << (v.typeId() == QMetaType::QString
                           ? names[i] + " = '" + v.toString().replace('\'', "''") + "'"
                           : names[i] + " = " + v.toString());
    }
    cursor->SetFilter(conditions.join(" and "));
    cursor->SetFiltered(true);
    cursor->First();
    return cursor;
}

// The document types configured under another type.
int MapTipDoc(int tipDoc) {
    switch (tipDoc) {
        case 20:
        case 26:
            return 19;
        case 34:
            return 27;
        case 25:
            return 10;
        case 98:
        case 65:
            return 17;
        case 78:
        case 86:
            return 77;
        case 29:
        case 30:
        case 31:
        case 33:
            return 104;
        default:
            return tipDoc;
    }
}

}  // namespace

// Hears open, scroll and whole changes of the data set.
class TQormDBDataSource::RecordLink : public data::DataLink {
public:
    explicit RecordLink(TQormDBDataSource& owner) : owner_(owner) {}

protected:
    void ActiveChanged() override { DataSetChanged(); }
    void DataSetChanged() override {
        data::DataSet* ds = GetDataSet();
        if (ds && ds->Active()) owner_.DoRecordChanged();
    }
    void RecordChanged(data::Field* field) override {
        if (!field) DataSetChanged();
    }

private:
    TQormDBDataSource& owner_;
};

TQormDBDataSource::TQormDBDataSource() : recordLink_(std::make_unique<RecordLink>(*this)) {
    recordLink_->SetDataSource(this);
}

TQormDBDataSource::~TQormDBDataSource() {
    postponed.erase(std::remove(postponed.begin(), postponed.end(), this), postponed.end());
    recordLink_.reset();
}

QString TQormDBDataSource::GetNumeTablaMaster() {
    if (numeTablaMaster_.isEmpty())
        if (auto* table = dynamic_cast<TQormDBTable*>(GetDataSet()))
            numeTablaMaster_ = table->NumeTabla();
    return numeTablaMaster_;
}

TQormDBMasterTable* TQormDBDataSource::DocumentMaster() const {
    data::DataSet* ds = GetDataSet();
    if (auto* master = dynamic_cast<TQormDBMasterTable*>(ds)) return master;
    if (auto* detail = dynamic_cast<TQormDBDetailTable*>(ds)) return detail->MasterTable();
    return nullptr;
}

void TQormDBDataSource::SetActiv_SQLonChange(bool how, const QString& numeTablaMaster) {
    Activ_SQLonChange = how;
    if (!how || !dynamic_cast<TQormDBTable*>(GetDataSet())) {
        Activ_SQLonChange = false;
        return;
    }
    numeTablaMaster_ = numeTablaMaster;
    if (GetNumeTablaMaster().isEmpty()) {
        Activ_SQLonChange = false;
        return;
    }
    Activ_SQLonChange = false;
    auto rows = Dictionary("NUMETABELA", {GetNumeTablaMaster()});
    if (!rows) return;
    for (; !rows->Eof(); rows->Next()) {
        if (!rows->FieldByName("SQLONCHANGE").AsString().isEmpty()) {
            Activ_SQLonChange = true;
            return;
        }
    }
}

void TQormDBDataSource::SetActiv_ToBeUPDATED(bool how, int tipDoc, data::DataSet* destTbl,
                                             bool sincron, const QString& numeTablaMaster) {
    CampCodTablaMaster.clear();
    Activ_ToBeUPDATED = how;
    DestTbl = destTbl;
    Activ_SincWithExt = sincron;
    data::DataSet* ds = GetDataSet();
    if (auto* detail = dynamic_cast<TQormDBDetailTable*>(ds);
        sincron && detail && detail->MasterTable())
        detail->MasterTable()->MainDetail = detail;
    auto* table = dynamic_cast<TQormDBTable*>(ds);
    if (!how || !ds || !destTbl || !table) {
        Activ_ToBeUPDATED = false;
    } else {
        numeTablaMaster_ = numeTablaMaster;
        if (!numeTablaMaster.isEmpty()) CampCodTablaMaster = "Cod" + numeTablaMaster;
        if (GetNumeTablaMaster().isEmpty()) Activ_ToBeUPDATED = false;
    }
    int type = tipDoc;
    if (type == 0 && !GetNumeTablaMaster().isEmpty()) {
        auto rows = Dictionary("NUMEMASTER", {GetNumeTablaMaster()});
        type = rows && !rows->Eof() ? rows->FieldByName("TIPDOC").AsInteger() : 0;
    }
    TipDocDS = MapTipDoc(type);
    if (TipDocDS == 0) {
        Activ_ToBeUPDATED = false;
        return;
    }
    if (table) table->TipDocTbl = TipDocDS;
    if (Activ_ToBeUPDATED) {
        auto rows = Dictionary("TIPDOC;NUMEMASTER", {TipDocDS, GetNumeTablaMaster()});
        Activ_ToBeUPDATED = rows && !rows->Eof();
    }
}

void TQormDBDataSource::DoRecordChanged() {
    if (!OnRecordChanged) return;
    if (auto* detail = dynamic_cast<TQormDBDetailTable*>(GetDataSet());
        detail && detail->MasterTable() && detail->MasterTable()->inNetRefresh)
        return;
    try {
        OnRecordChanged(*this);
        data::DataSet* ds = GetDataSet();
        if (Activ_SincWithExt && DestTbl && ds && ds->FieldCount() > 0) {
            const QString field =
                CampCodTablaMaster.isEmpty() ? ds->Fields(0).FieldName() : CampCodTablaMaster;
            DestTbl->Locate(field, ds->FieldByName(field).AsInteger());
        }
    } catch (...) {
    }
}

void TQormDBDataSource::DoStateChange() {
    if (!AppClosing) data::DataSource::DoStateChange();
}

void TQormDBDataSource::DoUpdateData() {
    if (!AppClosing) data::DataSource::DoUpdateData();
}

void TQormDBDataSource::DoDataChange(data::Field* field) {
    if (AppClosing || LocalSkipDataChange) return;
    data::DataSource::DoDataChange(field);
    if (!field || !GetDataSet() || GetNumeTablaMaster().isEmpty()) return;
    if (Activ_ToBeUPDATED) {
        auto rows = Dictionary("TIPDOC;NUMEMASTER;NUMECAMP",
                               {TipDocDS, GetNumeTablaMaster(), field->FieldName().toUpper()});
        if (rows && !rows->Eof() && rows->FieldByName("TOBEUPDATED").AsInteger() == 1 && DestTbl) {
            EditIfNotEditing(*DestTbl);
            DestTbl->FieldByName(field->FieldName().toUpper()).SetValue(field->Value());
        }
    } else if (Activ_SQLonChange) {
        if (batchCounter < 1)
            RunSQLonChange(*field, true);
        else
            QueueSQLonChange(*field);
    }
}

QString TQormDBDataSource::GetSQLonChange(const QString& fieldName) {
    auto rows = Dictionary("NUMETABELA;NUMECAMP", {GetNumeTablaMaster(), fieldName});
    return rows && !rows->Eof() ? rows->FieldByName("SQLONCHANGE").AsString() : QString();
}

QString TQormDBDataSource::FillSQLonChange(const QString& sql, data::Field& field) {
    QString text = sql;
    text.replace(QLatin1String("<FIELD>"), QString::number(field.AsLargeInt()),
                 Qt::CaseInsensitive);
    data::DataSet& ds = field.GetDataSet();
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("[<"));
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1String(">]"));
        if (close < open + 2) break;  // no closing marker after the opening one: stop here
        const QString name = text.mid(open + 2, close - open - 2);
        data::Field* placeholder = ds.FindField(name);
        if (!placeholder) break;
        text.replace("[<" + name + ">]", SqlLiteralOfField(*placeholder), Qt::CaseInsensitive);
    }
    return text;
}

void TQormDBDataSource::RunSQLonChange(data::Field& field, bool resetLocal) {
    QString text = GetSQLonChange(field.FieldName().toUpper());
    if (text.isEmpty()) return;
    text = FillSQLonChange(text, field);
    LocalSkipDataChange = true;
    try {
        const qsizetype marker = text.toUpper().indexOf(QLatin1String("<SQLITE>"));
        if (marker >= 0) {
            text.remove(marker, 8);
            TQormDBMasterTable* master = DocumentMaster();
            if (master) {
                if (resetLocal) master->ResetLocalSQLMod();
                TLocalSQLMod& local = master->GetLocalSQLMod();
                local.RunSql(text, false);
                CopyResultFields(local.Query());
            }
        } else if (TQormSQLConnection* c = AppConnection) {
            TQormDBSQLTable query(c);
            query.SetSQL(text);
            query.Open();
            CopyResultFields(query);
        }
    } catch (...) {
    }
    LocalSkipDataChange = false;
}

void TQormDBDataSource::CopyResultFields(data::DataSet& result) {
    const QString link = GetCampLegExt();
    data::DataSet* ds = GetDataSet();
    if (!ds) return;
    EditIfNotEditing(*ds);
    result.First();
    if (result.Eof()) return;
    for (int i = 0; i < result.FieldCount(); ++i) {
        const QString name = result.Fields(i).FieldName();
        if (!link.isEmpty() && ds->FieldCount() > 0 &&
            (name.compare(link, Qt::CaseInsensitive) == 0 ||
             name.compare(ds->Fields(0).FieldName(), Qt::CaseInsensitive) == 0))
            continue;
        try {
            if (data::Field* target = ds->FindField(name))
                target->SetValue(result.Fields(i).Value());
        } catch (...) {
        }
    }
}

QString TQormDBDataSource::GetCampLegExt() {
    if (!GetNumeTablaMaster().isEmpty() && GetNumeTablaMaster() == campLegExtTabela_)
        return campLegExt_;
    data::DataSet* ds = GetDataSet();
    TQormDBMasterTable* master = DocumentMaster();
    QString link;
    if (master && master != ds && master->FieldCount() > 0 &&
        (master->TblExtensie() == ds || master->TblExtensieSec() == ds)) {
        link = master->Fields(0).FieldName();
    } else if (master) {
        for (int i = 0; i < master->DetailCount(); ++i) {
            TQormDBDetailTable* d = master->GetDetail(i);
            if (d && d->FieldCount() > 0 && (d->TblExtensie() == ds || d->TblExtensieSec() == ds)) {
                link = d->Fields(0).FieldName();
                break;
            }
        }
    }
    if (!link.isEmpty() && !GetNumeTablaMaster().isEmpty()) {
        campLegExt_ = link;
        campLegExtTabela_ = GetNumeTablaMaster();
    }
    return link;
}

void TQormDBDataSource::QueueSQLonChange(data::Field& field) {
    const QString name = field.FieldName().toUpper();
    if (GetSQLonChange(name).isEmpty()) return;
    data::DataSet* ds = GetDataSet();
    const QString key = ds && ds->FieldCount() > 0 ? ds->Fields(0).AsString() : QString();
    if (key.isEmpty()) {
        RunSQLonChange(field, true);
        return;
    }
    const QString entry = key + "\t" + name;
    const auto at = std::lower_bound(sqlAmanate_.begin(), sqlAmanate_.end(), entry);
    if (at == sqlAmanate_.end() || *at != entry) sqlAmanate_.insert(at, entry);
    if (std::find(postponed.begin(), postponed.end(), this) == postponed.end())
        postponed.push_back(this);
}

void TQormDBDataSource::FlushSQLonChange(std::vector<TQormDBMasterTable*>& resetMasters) {
    QStringList entries = std::move(sqlAmanate_);
    sqlAmanate_.clear();
    data::DataSet* ds = GetDataSet();
    if (entries.isEmpty() || AppClosing || !Activ_SQLonChange || !ds || !ds->Active()) return;
    if (TQormDBMasterTable* master = DocumentMaster();
        master &&
        std::find(resetMasters.begin(), resetMasters.end(), master) == resetMasters.end()) {
        master->ResetLocalSQLMod();
        resetMasters.push_back(master);
    }
    const QString keyField = ds->Fields(0).FieldName();
    const QString remembered = ds->Fields(0).AsString();
    ds->DisableControls();
    try {
        for (const QString& entry : entries) {
            const QString key = entry.section('\t', 0, 0);
            const QString name = entry.section('\t', 1);
            if (ds->Fields(0).AsString() != key) {
                PostIfEditing(*ds);
                if (!ds->Locate(keyField, key)) continue;
            }
            if (data::Field* field = ds->FindField(name)) RunSQLonChange(*field, false);
        }
        if (!remembered.isEmpty() && ds->Fields(0).AsString() != remembered) {
            PostIfEditing(*ds);
            ds->Locate(keyField, remembered);
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void BeginSQLonChangeBatch() {
    ++batchCounter;
}

void EndSQLonChangeBatch() {
    if (batchCounter == 0) return;
    if (--batchCounter > 0) return;
    std::vector<TQormDBDataSource*> sources = std::move(postponed);
    postponed.clear();
    std::vector<TQormDBMasterTable*> resetMasters;
    for (TQormDBDataSource* source : sources) source->FlushSQLonChange(resetMasters);
}

}  // namespace qox::db
