// The data view description: its views per form identifier and the per-user configuration of
// additional columns. The run-time properties and view classes are in DataViewProps.cpp, the
// rights and one-record editing in DataViewRights.cpp.
#include "framework/db/QormDBDataView.h"

#include "framework/db/CutToken.h"
#include "framework/db/DbTrace.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/SessionLink.h"
#include "framework/db/VariabileSesiune.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <algorithm>

namespace qox::db {

TQormDBDataViewInfo::TQormDBDataViewInfo(TQormDBModule* owner) : owner_(owner) {
    Index = ++DataViewCounter;
}

TQormDBDataViewInfo::~TQormDBDataViewInfo() {
    destroying_ = true;
    auto views = std::move(views_);
    views_.clear();
    for (data::DataSet* view : views) delete view;
}

TQormSQLConnection* TQormDBDataViewInfo::SQLConnection() const {
    return owner_ ? owner_->SQLConnection() : connection_;
}

void TQormDBDataViewInfo::SetSQLConnection(TQormSQLConnection* connection) {
    connection_ = connection;
    if (!Detailed) return;
    for (data::DataSet* view : views_)
        if (auto* table = dynamic_cast<TQormDBSQLTable*>(view)) table->SetSQLConnection(connection);
}

void TQormDBDataViewInfo::CheckMasterTable() const {
    if (EditMode != 0 && !Table) throw Error(QStringLiteral("Master table not set!"));
}

data::DataSet* TQormDBDataViewInfo::GetView(int ident) {
    CheckMasterTable();
    SetProcStartTime(QStringLiteral("GetView"));
    struct Timer {
        ~Timer() { SetProcEndTime(QStringLiteral("GetView")); }
    } timer;
    data::DataSet* view = nullptr;
    if (Detailed) {
        view = FindView(ident);
        if (!view) {
            view = CreateView(ident);
            if (view) views_.push_back(view);
        }
    } else {
        view = CreateView(ident);
    }
    if (Table && view) Table->SetCurrentView(GetViewProps(view));
    return view;
}

data::DataSet* TQormDBDataViewInfo::FindView(int ident) const {
    for (data::DataSet* view : views_)
        if (auto* g = dynamic_cast<IQormDBGenericDataView*>(view); g && g->Tag == ident)
            return view;
    return nullptr;
}

void TQormDBDataViewInfo::RemoveView(int ident) {
    if (!Detailed) return;
    if (data::DataSet* view = FindView(ident))
        views_.erase(std::find(views_.begin(), views_.end(), view));
}

void TQormDBDataViewInfo::ReleaseView(int ident) {
    if (!Detailed) return;
    // The view's destructor takes it out of the list (and may free this description).
    delete FindView(ident);
}

void TQormDBDataViewInfo::Bind(data::DataSet& view) {
    GetViewProps(&view)->SetInfo(this);
}

data::DataSet* TQormDBDataViewInfo::CreateView(int ident) {
    std::unique_ptr<data::DataSet> view;
    QString text = SQL;
    if (ViewMode == TQormDBViewMode::vmTable || ViewMode == TQormDBViewMode::vmSQLTable) {
        if (!text.toUpper().contains(QLatin1String("SELECT"))) text = "SELECT * FROM " + text;
    }
    switch (ViewMode) {
        case TQormDBViewMode::vmSQLTable:
        case TQormDBViewMode::vmSQL: {
            auto v = std::make_unique<TQormDBDataView>();
            v->SetSearchType(ViewMode == TQormDBViewMode::vmSQLTable
                                 ? TQormDBSearchTable::SearchType::stTable
                                 : TQormDBSearchTable::SearchType::stSQL);
            v->SetSQL(text);
            view = std::move(v);
            break;
        }
        case TQormDBViewMode::vmTable:
        case TQormDBViewMode::vmQuery: {
            std::unique_ptr<TQormDBDirectSearchTable> v;
            if (SQLFiltered)
                v = std::make_unique<TQormDBFilteredDirectDataView>();
            else
                v = std::make_unique<TQormDBDirectDataView>();
            v->OnBindParams = [this](TQormDBSQLTable& sender, data::Params& params) {
                if (OnBindParams) OnBindParams(sender, params);
            };
            v->SetViewSQL(text);
            view = std::move(v);
            break;
        }
        case TQormDBViewMode::vmUnknown:
            return nullptr;
    }
    dynamic_cast<IQormDBGenericDataView&>(*view).Tag = ident;
    Bind(*view);
    if (owner_) owner_->Tag = ident;
    return view.release();
}

void TQormDBDataViewInfo::LoadSQLConfig() {
    if (ConfigLoaded) return;
    SuplimCols.clear();
    SuplimJoins.clear();
    SuplimColsAlias.clear();
    SuplimFilter = SuplimFilterCFGTABLES1;
    QString fileName = UserConfigFolder() + SaveName + "_Design";
    if (!isCustomForm_) fileName += "_" + GetVS_DenFirmaPresc();
    QFile file(fileName);
    if (!file.exists()) return;
    if (SafeModeOnce.exchange(false)) {
        ui::MultiLangMsgDlg(
            QStringLiteral("View-ul va fi deschis in SafeMODE, fara coloane suplimentare."),
            QStringLiteral("Atentie"), ui::DialogKind::Warning, ui::TextAlignment::Center,
            ui::DialogButton::Ok, ui::DialogButton::Ok);
        ConfigLoaded = true;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) return;
    QString text = QString::fromUtf8(file.readAll());
    SuplimJoins = CutToken(text, QStringLiteral("<SuplimJoins"), QStringLiteral("SuplimJoins>"));
    SuplimCols = CutToken(text, QStringLiteral("<SuplimCols"), QStringLiteral("SuplimCols>"));
    SuplimColsDisplay =
        CutToken(text, QStringLiteral("<SuplimColsDisplay"), QStringLiteral("SuplimColsDisplay>"));
    SuplimColsAlias =
        CutToken(text, QStringLiteral("<SuplimColsAlias"), QStringLiteral("SuplimColsAlias>"));
    const QString filter =
        CutToken(text, QStringLiteral("<SuplimFilter"), QStringLiteral("SuplimFilter>"));
    SuplimFilter = SuplimFilterCFGTABLES1.isEmpty() ? filter : SuplimFilterCFGTABLES1;
    for (QString* s : {&SuplimJoins, &SuplimCols, &SuplimColsDisplay, &SuplimColsAlias})
        if (s->startsWith(QLatin1String("\r\n"))) s->remove(0, 2);
    for (QString* s : {&SuplimCols, &SuplimColsAlias, &SuplimFilter})
        *s = s->replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
    if (!SuplimCols.isEmpty()) SuplimCols = ", " + SuplimCols;
    if (!SuplimColsAlias.isEmpty()) SuplimColsAlias = ", " + SuplimColsAlias;
    ConfigLoaded = true;
}

void TQormDBDataViewInfo::Assign(const TQormDBDataViewInfo& source) {
    caption_ = source.caption_;
    NoTitle = source.NoTitle;
    Width = source.Width;
    Height = source.Height;
    Columns = source.Columns;
    IndexName = source.IndexName;
    Detailed = source.Detailed;
    FiltruVid = source.FiltruVid;
    EditMode = source.EditMode;
    EditClass = source.EditClass;
    Package = source.Package;
    Table = source.Table;
    PermissionName = source.PermissionName;
    ViewMode = source.ViewMode;
    SetSQLConnection(source.SQLConnection());
    ViewConfig = source.ViewConfig;
    SQL = source.SQL;
    SQLFilteredByPK = source.SQLFilteredByPK;
    ForteazaToate = source.ForteazaToate;
    SearchFormName = source.SearchFormName;
    SuplimColsDisplay = source.SuplimColsDisplay;
    SuplimColsAlias = source.SuplimColsAlias;
    SuplimFilter = source.SuplimFilter;
    SuplimJoins = source.SuplimJoins;
}

void TQormDBDataViewInfo::Loaded() {
    if (!Detailed) GetViewClosed = true;
    InfoDecodeTable = InfoDecodeTable.toUpper();
}

}  // namespace qox::db
