// The company identity readers: GetDateSkema (the company, at every open with a company
// schema), GetDateSubunitH (a sub-unit issuing in its own name) and ReadDateReprezentant (the
// fiscal representative) load names, codes, addresses and banks into a connection's session
// variables. The first two are members of TQormSQLConnection; their queries are built here.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qox::db {

class TQormSQLConnection;

namespace CompanyIdentity {

// Query texts for the dialect in use; the schema is a checked identifier.
QString SkemaQuery(const QString& admin);
QString SubunitQuery(qint64 subunit);
QString ReprezentantQuery(qint64 codReprezentant);

// A non-empty postal code left-padded with "0" to 6 characters.
QString PadPostalCode(const QString& code);
// "BUCURESTI SECTOR " + sector for the capital with a sector; the town otherwise.
QString TownWithSector(const QString& town, const QString& sector);

}  // namespace CompanyIdentity

// Fills the Reprez_ texts of a connection (nullptr: the application connection) when the
// company has a partner as fiscal representative and the login asked for it.
void ReadDateReprezentant(TQormSQLConnection* connection);

}  // namespace qox::db
