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

    // Sets the parameters of a data-layer connection (PostgreSQL driver) to log in as the
    // application user over TCP.
    template <typename Connection>
    void SetConnectionParams(Connection& c) const {
        c.SetParam("DriverID", "pg");
        c.SetParam("Server", host);
        c.SetParam("Port", QString::number(port));
        c.SetParam("Database", name);
        c.SetParam("User_Name", user);
        c.SetParam("Password", password);
    }

    // Runs SQL as the superuser in this database; throws with the server's message on error.
    void ExecSuper(const std::string& sql) const;
};

}  // namespace qox::test
