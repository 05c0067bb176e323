// The readers of partner and address records that the tools need: the month records of an
// address (NAGENDA1) and of a partner (NPART1) valid in a month, and an address with its
// locality, county and country. The partner modules use the same readers.
#pragma once

#include <QString>

namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

// Bind the caller's query to the application connection and open the month row valid at
// year * 12 + month (no row when there is none).
void OpenNAgenda1Luna(qint64 codAgenda, int an, int luna, db::TQormDBSQLTable& query);
void OpenNPart1Luna(qint64 codPart, int an, int luna, db::TQormDBSQLTable& query);
// The address row with Adresa, DEN_LOCALIT, SIMBAUTO and Den_Judet of the county, and Den_Tara,
// STATCOMUNITAR, SIMBAUTOTARA and CODTARA of the country; true when the address exists.
bool OpenSediuCuAdresa(qint64 codAgenda, db::TQormDBSQLTable& query);

}  // namespace qox::tools
