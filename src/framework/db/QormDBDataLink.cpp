#include "framework/db/QormDBDataLink.h"

namespace qox::db {

bool TQormDBButtonStateDataLink::EditState() const {
    const data::DataSetState s = GetDataSource()->State();
    return s == data::DataSetState::Edit || s == data::DataSetState::Insert;
}

void TQormDBButtonStateDataLink::ActiveChanged() {
    if (!GetDataSource()) return;
    data::DataSet* ds = GetDataSet();
    if (!ds) {
        control_.SetEnabled(false);
        return;
    }
    if (ds->Active()) control_.SetEnabled(EditState() != Inverted);
}

void TQormDBButtonStateDataLink::EditingChanged() {
    if (!GetDataSource()) return;
    control_.SetEnabled(EditState() != Inverted);
}

void TQormDBGridStateDataLink::ActiveChanged() {
    data::DataSet* ds = GetDataSet();
    const bool open = ds && ds->Active();
    control_.SetEnabled(open);
    if (open)
        control_.SetOptions(
            (control_.Options() & ~(GridControl::Editing | GridControl::AlwaysShowEditor)) |
            GridControl::RowSelect);
}

void TQormDBGridStateDataLink::EditingChanged() {
    try {
        const int options = control_.Options();
        if (Editing())
            control_.SetOptions((options | GridControl::Editing | GridControl::AlwaysShowEditor) &
                                ~GridControl::RowSelect);
        else
            control_.SetOptions(
                (options & ~(GridControl::Editing | GridControl::AlwaysShowEditor)) |
                GridControl::RowSelect);
    } catch (...) {
    }
}

void TQormDBEventProxy::FieldChanged(void* sender, data::Field& field) {
    if (Stub && Stub->OnFieldChanged) Stub->OnFieldChanged(sender, field);
}

}  // namespace qox::db
