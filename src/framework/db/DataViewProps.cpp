// The run-time properties of a view data set and the three view classes: binding to the
// description, opening, the current record code, the search form, the refresh of the current
// record after a post, deleting through the search form, the SQL filter of filtered views.
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/SessionLink.h"

#include <QCoreApplication>

namespace qox::db {
namespace {

const QChar CarriageReturn(13);

bool NetEditing(const TQormDBTable* table) {
    return table && (table->NetState() == TQormDBNetState::dsNetInsert ||
                     table->NetState() == TQormDBNetState::dsNetEdit);
}

}  // namespace

void ViewDestroyed(TQormDBDataViewProps& props, IQormDBGenericDataView& view) {
    try {
        props.SetAllocated(false);
    } catch (...) {
    }
    TQormDBDataViewInfo* info = props.Info();
    if (!info || info->Destroying() || !info->Detailed) return;
    TQormDBModule* module = info->Module();
    info->RemoveView(view.Tag);
    if (module) TQormDBModule::ReleaseInstance(module);
}

TQormDBDataViewProps* GetViewProps(data::DataSet* dataSet) {
    auto* view = dynamic_cast<IQormDBGenericDataView*>(dataSet);
    return view ? &view->GetProps() : nullptr;
}

TQormDBDataViewProps::TQormDBDataViewProps(data::DataSet& view, IQormDBGenericDataView& generic)
    : view_(view), generic_(generic) {}

TQormDBDataViewProps::~TQormDBDataViewProps() {
    // A view that goes is no longer its table's current view.
    if (table_ && table_->CurrentView() == this) table_->ClearCurrentView();
}

void TQormDBDataViewProps::SetInfo(TQormDBDataViewInfo* info) {
    if (info == info_) return;
    info_ = info;
    if (info) {
        TQormSQLConnection* connection = info->SQLConnection();
        if (auto* query = dynamic_cast<TQormDBSQLTable*>(&view_))
            query->SetSQLConnection(connection);
        table_ = info->Table;
        if (table_ && connection) table_->SetSQLConnection(connection);
        OnChoose = info->OnChoose;
        OnShowArhivaDoc = info->OnShowArhivaDoc;
        AfterChoose = info->AfterChoose;
        BeforeShowSearch = info->BeforeShowSearch;
        AfterShowSearch = info->AfterShowSearch;
        OnCustomizeSearchGridProps = info->OnCustomizeSearchGridProps;
        SetAllocated(true);
    } else {
        if (auto* query = dynamic_cast<TQormDBSQLTable*>(&view_)) query->SetSQLConnection(nullptr);
        table_ = nullptr;
        OnChoose = nullptr;
        OnShowArhivaDoc = nullptr;
        AfterChoose = nullptr;
        BeforeShowSearch = nullptr;
        AfterShowSearch = nullptr;
        OnCustomizeSearchGridProps = nullptr;
    }
}

void TQormDBDataViewProps::SetAllocated(bool value) {
    if (value == allocated_) return;
    allocated_ = value;
    if (value && info_ && !info_->GetViewClosed) {
        try {
            if (!view_.Active()) view_.Open();
        } catch (...) {
            allocated_ = false;
            throw;
        }
        return;
    }
    FreeSearchForm();
}

TQormDBViewMode TQormDBDataViewProps::ViewMode() const {
    return info_ ? info_->ViewMode : TQormDBViewMode::vmUnknown;
}

TQormDBEditMode TQormDBDataViewProps::EditMode() const {
    return info_ ? info_->EditMode : 0;
}

void TQormDBDataViewProps::SetEditMode(TQormDBEditMode mode) {
    if (info_) info_->EditMode = mode;
}

qint64 TQormDBDataViewProps::CrtRecCod() {
    if (!table_ || table_->NetState() == TQormDBNetState::dsNetInsert) return 0;
    try {
        if (!view_.Active()) view_.Open();
        if (view_.RecNo() > 0) return view_.Fields(CodeFieldIndex).AsLargeInt();
    } catch (...) {
    }
    return 0;
}

void TQormDBDataViewProps::SetCrtRecCod(qint64 code) {
    if (view_.Active() && view_.RecNo() >= 1 && view_.Fields(CodeFieldIndex).AsLargeInt() != code)
        SetToPos(CarriageReturn, code);
}

bool TQormDBDataViewProps::IsBof() {
    if (auto* search = dynamic_cast<TQormDBSearchTable*>(&view_)) return search->IsBOF();
    return view_.Bof() || view_.RecNo() == 1;
}

bool TQormDBDataViewProps::IsEof() {
    if (auto* search = dynamic_cast<TQormDBSearchTable*>(&view_)) return search->IsEOF();
    return view_.Eof() || view_.RecNo() == view_.RecordCount();
}

void TQormDBDataViewProps::SetSQLFilterText(const QString& text) {
    if (text == sqlFilterText_) return;
    sqlFilterText_ = text;
    if (info_ && info_->SQLFiltered)
        if (auto* filtered = dynamic_cast<TQormDBFilteredDirectSearchTable*>(&view_))
            filtered->SetSimpleSQLFilter(text);
}

void TQormDBDataViewProps::SetSQLFilteringEnabled(bool value) {
    if (value == sqlFilteringEnabled_) return;
    sqlFilteringEnabled_ = value;
    if (info_ && info_->SQLFiltered)
        if (auto* filtered = dynamic_cast<TQormDBFilteredDirectSearchTable*>(&view_))
            filtered->SetSQLFilteringEnabled(value);
}

bool TQormDBDataViewProps::SetToPos(QChar key, qint64 code) {
    if (ForceRefresh && view_.Active()) view_.Refresh();
    if (key != CarriageReturn) return false;
    return generic_.MoveToPK(code);
}

void TQormDBDataViewProps::CreateSearch() {
    MessageDenied_DONE = false;
    DoCreateSearch();
    MessageDenied_DONE = true;
}

void TQormDBDataViewProps::DoCreateSearch() {
    if (!info_) return;
    QString caption;
    if (!info_->InitDrepturi(caption)) return;
    if (!searchForm_) {
        if (SearchFormFactory factory = GetSearchFormFactory()) {
            const QString className =
                info_->SearchFormName.isEmpty() ? QString() : "T" + info_->SearchFormName;
            searchForm_ = factory(className, info_->Detailed, *this);
            if (searchForm_) searchForm_->SetView(*this);
        }
    }
    if (info_->OnGetHints) info_->OnGetHints(*this);
    if (searchForm_ && !(searchForm_->Visible() && TestRecordingMode))
        searchForm_->SetCaption(info_->Caption());
}

int TQormDBDataViewProps::ShowSearch(QChar& key, int hiddenColumns, qint64 initCode,
                                     int helpContext) {
    MustResetCache = false;
    DoCreateSearch();
    if (key == QChar(1)) {
        key = CarriageReturn;
        if (info_) info_->FiltruVid = true;
    }
    if (!searchForm_) return 0;
    if (helpContext != -1) searchForm_->HelpContext = helpContext;
    if (searchForm_->HelpContext == 0) searchForm_->HelpContext = DefaultHelpContext;
    int result = 0;
    try {
        searchForm_->HiddenColumns = hiddenColumns;
        searchForm_->Key = key;
        searchForm_->InitialCode = initCode;
        if (searchForm_->FormKind() != SearchFormLink::Kind::Custom && OnCustomizeSearchGridProps)
            OnCustomizeSearchGridProps(*searchForm_, view_);
        result = searchForm_->ShowForm(info_ ? info_->Width : 0, info_ ? info_->Height : 0);
        if (AfterShowSearch && info_) AfterShowSearch(*info_, view_);
    } catch (...) {
        FreeSearchForm();
        throw;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    key = CarriageReturn;
    return result;
}

void TQormDBDataViewProps::RefreshCrtRecord(qint64 code, bool forceAppend) {
    if (info_ && info_->OnCustomizeSqlText) info_->OnCustomizeSqlText(*info_);
    const TQormDBNetState netState = table_ ? table_->NetState() : TQormDBNetState::dsNetInactive;
    if (auto* search = dynamic_cast<TQormDBSearchTable*>(&view_)) {
        if (code >= 0) {
            if (!search->Active())
                search->Open();
            else
                search->Refresh();
            search->LocateByPK(code);
        }
    } else if (auto* filtered = dynamic_cast<TQormDBFilteredDirectSearchTable*>(&view_);
               filtered && code >= 0 && info_ && info_->SQLFiltered) {
        filtered->RefreshAtPK(info_->SQLFilteredByPK, code, netState, forceAppend);
    } else if (auto* direct = dynamic_cast<TQormDBDirectSearchTable*>(&view_); direct && filtered) {
        // A filtered view without its key pattern: reopened on the same index value.
        QVariant value;
        QString field;
        const QString indexName = direct->IndexName();
        for (const data::IndexDef& def : direct->IndexDefs())
            if (def.name.compare(indexName, Qt::CaseInsensitive) == 0) field = def.fields;
        if (!field.isEmpty() && direct->FindField(field))
            value = direct->FieldByName(field).Value();
        direct->Close();
        direct->Open();
        direct->SetIndexName(indexName);
        if (value.isValid()) direct->FindNearest({value});
    } else if (direct) {
        const int recNo = direct->RecNo();
        direct->Close();
        direct->Open();
        if (code >= 0 && NetEditing(table_))
            direct->LocateByPK(code);
        else if (recNo > 0 && recNo <= direct->RecordCount())
            direct->SetRecNo(recNo);
    }
    try {
        if (searchForm_ && generic_.Tag > 0 && view_.Active() && view_.FieldCount() > 0 &&
            view_.Fields(0).AsLargeInt() == code && NetEditing(table_)) {
            const QString mark = QString::fromLatin1("\xEF\xBF\xBD");
            const QString entry = searchForm_->GetTextFromGrid() + mark + QString::number(code) +
                                  "/" + QString::number(generic_.Tag) + mark;
            QStringList& list =
                netState == TQormDBNetState::dsNetEdit ? RecentEditList() : RecentAddList();
            if (list.size() > 10) list.removeAt(10);
            list.insert(0, entry);
        }
    } catch (...) {
    }
}

bool TQormDBDataViewProps::DeleteCode(qint64 code) {
    DoCreateSearch();
    if (!searchForm_) return false;
    try {
        if (searchForm_->FormKind() != SearchFormLink::Kind::Extended) return false;
        searchForm_->AddCustomizers();
        searchForm_->EnableButtons();
        if (table_ && table_->Active() && table_->FieldCount() > 0 &&
            code == table_->Fields(0).AsLargeInt() && searchForm_->DeleteEnabled())
            return searchForm_->GridDeleteCurrentRecord();
    } catch (...) {
        FreeSearchForm();
        throw;
    }
    return false;
}

}  // namespace qox::db
