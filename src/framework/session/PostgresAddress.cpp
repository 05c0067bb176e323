#include "framework/session/PostgresAddress.h"

#include "framework/db/SqlDialect.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"

namespace qox::session {

namespace {
rtl::Guarded<PostgresAddress> current;
}  // namespace

PostgresAddress CurrentPostgresAddress() {
    return current.Get();
}

bool ReadDBParams() {
    const QString file = QStringLiteral("DBParams.ini");
    db::ReadDialectFromDBParams();
    if (!db::IsPostgreSQL) return true;
    PostgresAddress address;
    address.PGServerNameKey = rtl::IniReadString("POSTGRESQL", "ServerName", "?", file);
    address.PGServerAddress = rtl::IniReadString("POSTGRESQL", address.PGServerNameKey, "?", file);
    if (address.PGServerAddress == QLatin1String("?")) return false;
    const qsizetype colon = address.PGServerAddress.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        address.PGServerPort = address.PGServerAddress.mid(colon + 1);
        address.PGServerAddress.truncate(colon);
    }
    current.Set(address);
    return true;
}

}  // namespace qox::session
