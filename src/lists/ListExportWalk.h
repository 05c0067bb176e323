// The record walk of the writers (a template, so each writer's visit is inlined).
#pragma once

#include "lists/ListExport.h"
#include "lists/QormLGrid.h"
#include "platform/data/DataSet.h"

#include <vector>

namespace qox::lists {

template <class Visit>
void ForEachExportRow(data::DataSet& ds, TQormLGrid& grid, Visit visit) {
    // The NRCRT of every record first, so that each row knows its neighbours.
    const data::Field* nrcrt = ds.FindField("NrCrt");
    const data::Field* color = ds.FindField("Color");
    std::vector<qint64> codes;
    codes.reserve(size_t(ds.RecordCount()));
    for (ds.First(); !ds.Eof(); ds.Next()) codes.push_back(NrCrtOf(nrcrt));
    int i = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
        ExportRow row;
        row.nrcrt = codes[size_t(i)];
        row.prev = i > 0 ? codes[size_t(i - 1)] : 0;
        row.next = i + 1 < int(codes.size()) ? codes[size_t(i + 1)] : 0;
        row.counter = i + 1;
        if (!IsDataRow(row.nrcrt)) {
            row.level = GroupRowLevel(row.nrcrt, grid.GroupCount);
            row.group = grid.GroupOfLevel(row.level);
        }
        row.hasColor = RowColor(color, row.color);
        visit(row, i + 1 == int(codes.size()));
    }
}

}  // namespace qox::lists
