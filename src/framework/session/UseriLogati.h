// The people and endpoints around the logged-on user: the users logged on in the company (and
// whether this user is the master user), the polls for new tasks and administrator messages,
// the mail servers the user may send through, the contacts of a partner, sub-unit, warehouse
// or agent offered when a document is mailed, the user's own mail address and the database
// host name. Main thread only.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <functional>

namespace qox::session {

// The database host name, read once (Oracle); "..." when it could not be read.
inline QString HostNameServer;
// Stops the main window's polling timer after a failed poll (installed by the main window).
inline std::function<void()> OpresteTimerPreluare;

// Number of new tasks / administrator messages of a user; -1 when the poll can't run (busy, or
// no connection), 0 after a failure (reported, polling stopped).
int PreluareTaskuriNoi(const QString& userName);
int PreluareMesajeNoi(const QString& userName);
// The user's mail address (Oracle); empty on PostgreSQL, "?" when the call fails.
QString GetCurrentUserMail(db::TQormSQLConnection& connection);
void GetHostNameServer(db::TQormSQLConnection& connection);

}  // namespace qox::session
