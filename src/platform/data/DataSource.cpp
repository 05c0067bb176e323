#include "platform/data/DataSource.h"

#include <algorithm>

namespace qox::data {

DataSource::DataSource() = default;

DataSource::~DataSource() {
    if (dataSet_) dataSet_->RemoveObserver(this);
    for (DataLink* link : links_) link->source_ = nullptr;
}

void DataSource::SetDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveObserver(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddObserver(this);
    NotifyActive();
}

void DataSource::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    NotifyActive();
}

DataSetState DataSource::State() const {
    return enabled_ && dataSet_ ? dataSet_->State() : DataSetState::Inactive;
}

void DataSource::UpdateData() {
    DoUpdateData();
    auto links = links_;
    for (DataLink* link : links) link->UpdateData();
}

void DataSource::DoStateChange() {
    if (OnStateChange) OnStateChange(*this);
}

void DataSource::DoDataChange(Field* field) {
    if (OnDataChange) OnDataChange(*this, field);
}

void DataSource::DoUpdateData() {
    if (OnUpdateData) OnUpdateData(*this);
}

void DataSource::NotifyActive() {
    editing_ = State() == DataSetState::Edit || State() == DataSetState::Insert;
    auto links = links_;
    for (DataLink* link : links) link->ActiveChanged();
    DoStateChange();
}

void DataSource::DataSetEvent(DataSet&, DataEvent event, Field* field) {
    if (!enabled_) return;
    auto links = links_;
    switch (event) {
        case DataEvent::ActiveChanged:
            NotifyActive();
            if (dataSet_ && dataSet_->Active()) {
                for (DataLink* link : links) link->DataSetChanged();
                DoDataChange(nullptr);
            }
            break;
        case DataEvent::StateChanged: {
            const bool editing = State() == DataSetState::Edit || State() == DataSetState::Insert;
            if (editing != editing_) {
                editing_ = editing;
                for (DataLink* link : links) link->EditingChanged();
            }
            DoStateChange();
            break;
        }
        case DataEvent::DataSetChanged:
            for (DataLink* link : links) link->DataSetChanged();
            DoDataChange(nullptr);
            break;
        case DataEvent::DataSetScroll:
            for (DataLink* link : links) link->DataSetScrolled();
            DoDataChange(nullptr);
            break;
        case DataEvent::RecordChanged:
            for (DataLink* link : links) link->RecordChanged(nullptr);
            DoDataChange(nullptr);
            break;
        case DataEvent::FieldChanged:
            for (DataLink* link : links) link->RecordChanged(field);
            DoDataChange(field);
            break;
    }
}

void DataSource::DataSetDestroyed(DataSet&) {
    dataSet_ = nullptr;
    NotifyActive();
}

DataLink::~DataLink() {
    SetDataSource(nullptr);
}

void DataLink::SetDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) {
        auto& links = source_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    source_ = source;
    if (source_) source_->links_.push_back(this);
    ActiveChanged();
}

DataSet* DataLink::GetDataSet() const {
    return source_ ? source_->GetDataSet() : nullptr;
}

bool DataLink::Active() const {
    return source_ && source_->State() != DataSetState::Inactive;
}

bool DataLink::Editing() const {
    if (!source_) return false;
    const DataSetState s = source_->State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

}  // namespace qox::data
