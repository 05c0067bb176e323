// The PostgreSQL database of one test binary: a fresh copy of the template "qox_template" that
// ./test.sh loaded from db/, created on first use and dropped when the binary exits.
// Get() throws when the server of the test command is not there, so a db test fails (never skips).
#pragma once

#include <QString>
#include <string>

namespace qox::test {

struct TestDatabase {
    QString host;      // 127.0.0.1
    int port = 0;
    QString name;      // database of this binary
    QString user;      // the application's database user, "RODODURAVA"
    QString password;  // its password (test cluster only)
    QString socketDir; // superuser access over the cluster's socket

    static const TestDatabase& Get();

    // libpq connection strings: as the application user over TCP, and as the superuser.
    std::string AppConninfo() const;
    std::string SuperConninfo(const QString& database = {}) const;

    // Runs SQL as the superuser in this database; throws with the server's message on error.
    void ExecSuper(const std::string& sql) const;
};

}  // namespace qox::test
