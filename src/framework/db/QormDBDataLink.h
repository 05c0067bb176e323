// Small links between data sources and controls: the state link of the data-aware buttons and
// panel (enabled only while the data source edits, or only while it does not when inverted),
// the state link of the grid (disabled while closed, row selection while browsing, cell
// editing while editing), and the event proxy and stub that carry a field-changed event from
// an edit form's controls to a handler of the data module. Controls are reached through the
// two small interfaces below, which the window framework implements.
#pragma once

#include "platform/data/DataSource.h"

#include <functional>

namespace qox::db {

class StateControl {
public:
    virtual ~StateControl() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

class GridControl : public StateControl {
public:
    enum Option { Editing = 1, AlwaysShowEditor = 2, RowSelect = 4 };
    virtual int Options() const = 0;
    virtual void SetOptions(int options) = 0;
};

class TQormDBButtonStateDataLink : public data::DataLink {
public:
    explicit TQormDBButtonStateDataLink(StateControl& control) : control_(control) {}
    bool Inverted = false;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;

private:
    bool EditState() const;
    StateControl& control_;
};

class TQormDBGridStateDataLink : public data::DataLink {
public:
    explicit TQormDBGridStateDataLink(GridControl& control) : control_(control) {}

protected:
    void ActiveChanged() override;
    void EditingChanged() override;

private:
    GridControl& control_;
};

// Holds the data module's handler of field changes (one per data view description).
class TQormDBEventStub {
public:
    using FieldChangedEvent = std::function<void(void* sender, data::Field& field)>;
    FieldChangedEvent OnFieldChanged;
};

// The edit form's side: forwards a field change to the stub of the view it shows.
class TQormDBEventProxy {
public:
    TQormDBEventStub* Stub = nullptr;
    void FieldChanged(void* sender, data::Field& field);
};

}  // namespace qox::db
