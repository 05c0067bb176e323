// Two helpers of document forms: the fiscal-code record of a partner a document uses, from the
// address picked on it, and the month record of a bank or cash account.
#pragma once

#include <QtGlobal>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

// The principal fiscal code, or the one of the chosen address (of the address it points to
// when it is the registered office). Both data sets are read through clones and stay put.
int SolveCodFiscalDoc(data::DataSet& adrese, data::DataSet& coduriFiscale, int codAgenda);
// Opens the caller's query on the account's month record valid in the month; false (never an
// error) when there is no usable record.
bool GetRecordIoBankLuna(int cod, int an, int luna, db::TQormDBSQLTable& record);

}  // namespace qox::tools
