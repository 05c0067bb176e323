// The change log of monitored changes in the administration schema: whether changes of a
// monitor code ("MON_48" month constants, "MON_64" fixed assets) are logged for the session's
// user, and the writing of one log line committed on the server. Neither ever disturbs the
// caller: database errors are swallowed (false, nothing logged). Without a connection both run
// on the session's login connection.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

bool ValidPostLog(const QString& codMonitor, db::TQormSQLConnection* connection = nullptr);
void PostLogCuCommit(const QString& tabela, const QString& user, const QString& operatie,
                     qint64 codRecord, const QString& firma, qint64 subunitate,
                     const QString& data, const QString& identificare, const QString& descriere,
                     const QString& versiune, db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::tools
