// Writes the cached changes of a data set into a PostgreSQL table: generated INSERT, UPDATE
// and DELETE statements with bound values, in the order of the change log. Runs of inserts go
// through COPY (one round trip for many rows); when such a run fails it is undone and retried
// row by row, so each failing row reaches the reconcile handler. Table and column names are
// checked identifiers, never outside text.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/PgConnection.h"

#include <functional>

namespace qox::data {

struct PgUpdateOptions {
    QString UpdateTableName;          // "table" or "schema.table"
    QString KeyFields;                // "A;B": rows of updates and deletes are found by these
    bool CountUpdatedRecords = true;  // an update or delete that touches no row fails
    bool FastInserts = true;          // runs of inserts by COPY
    bool AutoCommitUpdates = false;   // applied changes leave the change log at once
};

// Answers one failed change: Skip or Fail keep it in the log, Cancel reverts it, Abort stops.
using ReconcileHandler = std::function<UpdateAction(DataSet&, const DatabaseError&, UpdateKind)>;

class PgUpdater {
public:
    PgUpdater(PgConnection& connection, PgUpdateOptions options);

    // Applies the changes; `maxErrors` -1 = no limit. Without an open transaction it opens
    // one, committed when the errors stay within the limit and rolled back otherwise. Returns
    // the number of changes that failed.
    int Apply(DataSet& dataSet, int maxErrors = -1, const ReconcileHandler& onError = {});

    // True for "name" and "schema.name" made of letters, digits, '_' and '$'.
    static bool IsIdentifier(const QString& name);

private:
    PgConnection& connection_;
    PgUpdateOptions options_;
};

}  // namespace qox::data
