#include "framework/db/QormDBDataConnection.h"

#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDataView.h"

#include "platform/rtl/Guarded.h"

namespace qox::db {
namespace {

rtl::Guarded<DataConnectionHooks> installed;

DataConnectionHooks Hooks() {
    return installed.Get();
}

}  // namespace

TQormDBDataConnection::TQormDBDataConnection() = default;

TQormDBDataConnection::~TQormDBDataConnection() {
    try {
        ReleaseDataConnection();
    } catch (...) {
    }
}

void TQormDBDataConnection::SetDataSet(data::DataSet* dataSet) {
    props_ = GetViewProps(dataSet);
    if (!props_ || !props_->Info() || props_->Info()->Detailed) return;
    data::DataSource::SetDataSet(dataSet);
    module_ = props_->Info()->Module();
}

void TQormDBDataConnection::Loaded() {
    if (AutoConnect && OnConnect) OnConnect(*this);
}

void TQormDBDataConnection::ReleaseDataConnection() {
    if (!module_) return;
    if (data::DataSet* owned = GetDataSet()) {
        data::DataSource::SetDataSet(nullptr);
        props_ = nullptr;
        delete owned;
    }
    TQormDBModule::ReleaseInstance(module_);
    module_ = nullptr;
}

void SetDataConnectionHooks(DataConnectionHooks hooks) {
    installed.Set(std::move(hooks));
}

TQormDBDataConnection* GetDataConnectionByID(int key) {
    const DataConnectionHooks h = Hooks();
    return h.dataConnection ? h.dataConnection(key) : nullptr;
}

void DesignAddClick(int index, data::DataSource* source, void* grid, void* sender) {
    const DataConnectionHooks h = Hooks();
    if (h.addClick) h.addClick(index, source, grid, sender);
}

void DesignExtClick(void* sender) {
    const DataConnectionHooks h = Hooks();
    if (h.extClick) h.extClick(sender);
}

void DesignEditButtonClick(void* sender) {
    const DataConnectionHooks h = Hooks();
    if (h.editButtonClick) h.editButtonClick(sender);
}

void DesignInitGridColumn(data::DataSource* source, void* column) {
    const DataConnectionHooks h = Hooks();
    if (h.initGridColumn) h.initGridColumn(source, column);
}

}  // namespace qox::db
