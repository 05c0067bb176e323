#include "platform/data/OracleConnection.h"

namespace qox::data {

void OracleConnection::Open() {
    throw DatabaseError(
        "Oracle connections are not available: this system has no Oracle client. Use a "
        "PostgreSQL database.",
        "08001");
}

}  // namespace qox::data
