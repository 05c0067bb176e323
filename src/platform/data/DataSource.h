// The data source between a data set and what follows it: controls, detail data sets,
// record-change listeners. It turns the data set's events into the calls of its data links
// (active changed, editing changed, data set changed or scrolled, record changed) and into its
// own state-change and data-change events, and can be switched off (Enabled) without
// unhooking anything. A data set that is destroyed leaves its sources and their links empty.
#pragma once

#include "platform/data/DataSet.h"

#include <functional>
#include <vector>

namespace qox::data {

class DataLink;

class DataSource : private DataSetObserver {
public:
    DataSource();
    virtual ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* GetDataSet() const { return dataSet_; }
    virtual void SetDataSet(DataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // The data set's state; Inactive without a data set or while switched off.
    DataSetState State() const;

    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&, Field* field)> OnDataChange;  // field: nullptr for a row
    std::function<void(DataSource&)> OnUpdateData;

    // Tells the links to write pending control values into the row (before a post).
    void UpdateData();

protected:
    // The steps behind the three events; data sources of the framework extend them.
    virtual void DoStateChange();
    virtual void DoDataChange(Field* field);
    virtual void DoUpdateData();

private:
    friend class DataLink;
    void DataSetEvent(DataSet& dataSet, DataEvent event, Field* field) override;
    void DataSetDestroyed(DataSet& dataSet) override;
    void NotifyActive();

    DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool editing_ = false;  // the state last reported to the links
    std::vector<DataLink*> links_;
};

// A follower of a data source. Subclasses override the steps they react to.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* source);
    DataSet* GetDataSet() const;
    // The source is enabled and its data set open.
    bool Active() const;
    // The data set is being edited or inserted.
    bool Editing() const;
    bool ReadOnly = false;

protected:
    friend class DataSource;
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    // The data set changed as a whole (open, refresh, post, cancel); the default is a record
    // change without field.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(Field*) {}
    virtual void UpdateData() {}

private:
    DataSource* source_ = nullptr;
};

}  // namespace qox::data
