// Turns a libpq result (text format) into rows of the data-set engine: the field definitions
// from the column types (numeric -> FMTBcd, int2/4/8, float, text and varchar with their size,
// date, timestamp, time, bool, bytea -> Blob; other types as text), then the rows, parsed
// straight into row blocks. Dates are read in every date style the server may be set to.
#pragma once

#include "platform/data/RecordStore.h"

#include <memory>

typedef struct pg_result PGresult;

namespace qox::data {

// Type oids of the server's built-in types this layer reads, sends and calls.
enum PgOid : unsigned int {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    TimetzOid = 1266,
    NumericOid = 1700,
    RefcursorOid = 1790,
    RecordOid = 2249,
    VoidOid = 2278
};

FieldType PgTypeToFieldType(unsigned int oid, int typmod, int* size = nullptr,
                            int* precision = nullptr);
FieldDefs PgResultFieldDefs(const PGresult* result);
// Appends the result's rows to `store`, whose first columns are the result's columns.
// `dayBeforeMonth`: the server's date order for the "SQL" date style.
void PgLoadRows(const PGresult* result, RecordStore& store, bool dayBeforeMonth);
// One value of a result as a QVariant of the column's field type.
QVariant PgValue(const PGresult* result, int row, int column, bool dayBeforeMonth);

}  // namespace qox::data
