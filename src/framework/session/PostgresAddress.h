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

// Where a request may have the server log in, with the application user's password, to the
// database server `host` on `port` (empty: 5432): the numeric address to connect to, or empty
// when the server is not allowed. Allowed are the entries of DBParams.ini, section
// "POSTGRESQL", key "AllowedServers" (separated by "," or ";", each "host" or "host:port",
// "[v6]:port" for IPv6), or, without that key, the PostgreSQL address. A bare host allows only
// the port of the PostgreSQL address (5432 when it has none). Hosts are compared by their
// resolved addresses, so "localhost" and "127.0.0.1" name the same server, and the caller
// connects to the address that matched, never to a second resolution of the name.
QString AllowedDatabaseServer(const QString& host, const QString& port);

}  // namespace qox::session
