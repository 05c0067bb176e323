// Turns a libpq result (text format) into rows of the data-set engine: the field definitions
// from the column types (numeric -> FMTBcd, int2/4/8, float, text and varchar with their size,
// date, timestamp, time, bool, bytea -> Blob; other types as text), then the rows, parsed
// straight into row blocks. Dates are read in every date style the server may be set to.
#pragma once

#include "platform/data/RecordStore.h"

#include <memory>

typedef struct pg_result PGresult;

namespace qox::data {

FieldType PgTypeToFieldType(unsigned int oid, int typmod, int* size = nullptr,
                            int* precision = nullptr);
FieldDefs PgResultFieldDefs(const PGresult* result);
// Appends the result's rows to `store`, whose first columns are the result's columns.
// `dayBeforeMonth`: the server's date order for the "SQL" date style.
void PgLoadRows(const PGresult* result, RecordStore& store, bool dayBeforeMonth);
// One value of a result as a QVariant of the column's field type.
QVariant PgValue(const PGresult* result, int row, int column, bool dayBeforeMonth);

}  // namespace qox::data
