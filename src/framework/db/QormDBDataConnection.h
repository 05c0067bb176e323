// TQormDBDataConnection: a data source that connects a form to a data view's data set of some
// data module without the form owning the module. Its OnConnect handler allocates the module
// and assigns one of its views' data sets; the connection learns the module and the view
// properties from it, and on release frees the data set and releases the module. The unit's
// hooks let the framework and the form designer reach the registry of data connections of the
// configurable tables, which fills them when it is created.
#pragma once

#include "platform/data/DataSource.h"

#include <functional>

namespace qox::db {

class TQormDBModule;
class TQormDBDataViewProps;

class TQormDBDataConnection : public data::DataSource {
public:
    TQormDBDataConnection();
    ~TQormDBDataConnection() override;

    bool AutoConnect = true;
    std::function<void(TQormDBDataConnection&)> OnConnect;
    TQormDBModule* Module() const { return module_; }
    TQormDBDataViewProps* Props() const { return props_; }

    // A view data set of a description that is not detailed becomes the data set (the data
    // connection owns it); any other data set leaves the data set and module as they were.
    void SetDataSet(data::DataSet* dataSet) override;
    // After the component was set up: connects itself when AutoConnect is on.
    void Loaded();
    // Frees the data set and releases the module (nothing without a module).
    void ReleaseDataConnection();

private:
    TQormDBModule* module_ = nullptr;
    TQormDBDataViewProps* props_ = nullptr;
};

// The hooks of the registry of data connections; each caller does nothing (nullptr) while no
// handler is registered.
struct DataConnectionHooks {
    std::function<TQormDBDataConnection*(int key)> dataConnection;
    std::function<void(int index, data::DataSource* source, void* grid, void* sender)> addClick;
    std::function<void(void* sender)> extClick;
    std::function<void(void* sender)> editButtonClick;
    std::function<void(data::DataSource* source, void* column)> initGridColumn;
};
void SetDataConnectionHooks(DataConnectionHooks hooks);
TQormDBDataConnection* GetDataConnectionByID(int key);
void DesignAddClick(int index, data::DataSource* source, void* grid, void* sender);
void DesignExtClick(void* sender);
void DesignEditButtonClick(void* sender);
void DesignInitGridColumn(data::DataSource* source, void* column);

}  // namespace qox::db
