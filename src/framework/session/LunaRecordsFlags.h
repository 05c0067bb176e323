// The month-record flags of the company table LUNA_RECORDS_FLAGS: one row per user, one column
// per cached family of month-versioned records; a flag at 0 tells the readers to rebuild their
// cache. Clearing a flag clears it for every user, in a transaction of its own.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>

namespace qox::session {

// Whether a flag column has an accounting companion (the name followed by "_CONTA").
bool AreFlagConta(const QString& flag);
// The block that clears a flag (and its companion) in every row and commits on its own.
QString ResetLunaRecordsFlagsText(const QString& flag);
// Runs it on the connection (the application connection when none). Only flag names of the
// table are accepted.
void ResetLunaRecordsFlags(const QString& flag, db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::session
