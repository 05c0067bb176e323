// The PostgreSQL address of DBParams.ini, read at start-up: section "DB", key "POSTGRES" ("1":
// PostgreSQL, anything else Oracle); for PostgreSQL, section "POSTGRESQL", key "ServerName"
// names the key of the same section that holds the host, or host ":" port.
#pragma once

#include <QString>

namespace qox::session {

struct PostgresAddress {
    QString PGServerNameKey;
    QString PGServerAddress;
    QString PGServerPort;
};

// The values of the last ReadDBParams.
PostgresAddress CurrentPostgresAddress();

// Sets IsPostgreSQL and, for PostgreSQL, the address (split at the first ":"). False when
// PostgreSQL is chosen and the address key is missing: the caller stops with the message
// "Nu ai setat in sectiunea [POSTGRESQL] valoare pentru SERVER_ADDR !".
bool ReadDBParams();

// Whether a request may have the server log in, with the application user's password, to the
// database server `host`: the hosts of DBParams.ini, section "POSTGRESQL", key "AllowedServers"
// (separated by "," or ";"), or, without that key, the host of the PostgreSQL address. Matched
// without regard to case; an empty host is never allowed.
bool IsAllowedDatabaseServer(const QString& host);

}  // namespace qox::session
