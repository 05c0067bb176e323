#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace qox::test {
namespace {

std::string Quote(const QString& value) {
    std::string out = "'";
    for (char c : value.toStdString()) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

void Exec(const std::string& conninfo, const std::string& sql) {
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(conninfo.c_str()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error("PostgreSQL of the test command is not reachable: " +
                                 std::string(PQerrorMessage(conn.get())));
    std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(conn.get(), sql.c_str()), PQclear);
    auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(res.get()));
}

TestDatabase* instance = nullptr;

void DropAtExit() {
    if (!instance) return;
    try {
        Exec(instance->SuperConninfo("postgres"),
             "DROP DATABASE IF EXISTS \"" + instance->name.toStdString() + "\" WITH (FORCE)");
    } catch (...) {
    }
}

}  // namespace

const TestDatabase& TestDatabase::Get() {
    if (instance) return *instance;
    const QString port = qEnvironmentVariable("QOX_PG_PORT");
    const QString socket = qEnvironmentVariable("QOX_PG_SOCKET");
    if (port.isEmpty() || socket.isEmpty())
        throw std::runtime_error(
            "no PostgreSQL for db tests: run them through ./test.sh (QOX_PG_PORT and "
            "QOX_PG_SOCKET are not set)");
    auto db = std::make_unique<TestDatabase>();
    db->host = qEnvironmentVariable("QOX_PG_HOST", "127.0.0.1");
    db->port = port.toInt();
    db->socketDir = socket;
    db->user = "RODODURAVA";
    db->password = qEnvironmentVariable("QOX_DB_PASSWORD");
    QString binary = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    binary.replace(QChar('-'), QChar('_'));
    db->name = QString("qoxt_%1_%2").arg(binary).arg(getpid());
    Exec(db->SuperConninfo("postgres"), "CREATE DATABASE \"" + db->name.toStdString() +
                                            "\" TEMPLATE qox_template OWNER \"RODODURAVA\"");
    instance = db.release();
    std::atexit(DropAtExit);
    return *instance;
}

std::string TestDatabase::AppConninfo() const {
    return "host=" + host.toStdString() + " port=" + std::to_string(port) +
           " dbname=" + Quote(name) + " user=" + Quote(user) + " password=" + Quote(password);
}

std::string TestDatabase::SuperConninfo(const QString& database) const {
    return "host=" + Quote(socketDir) + " port=" + std::to_string(port) +
           " dbname=" + Quote(database.isEmpty() ? name : database) + " user=postgres";
}

void TestDatabase::ExecSuper(const std::string& sql) const { Exec(SuperConninfo(), sql); }

}  // namespace qox::test
