// The stand-in schema as the application's database user sees it.
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Conn ConnectAsApplication() {
    Conn conn(PQconnectdb(qox::test::TestDatabase::Get().AppConninfo().c_str()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

std::string Scalar(PGconn* conn, const char* sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(conn, sql), PQclear);
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(res.get()));
    return PQgetvalue(res.get(), 0, 0);
}

TEST(Schema, ApplicationUserSeesTheDemoCompany) {
    auto conn = ConnectAsApplication();
    EXPECT_EQ(Scalar(conn.get(), "SELECT current_user"), "RODODURAVA");
    EXPECT_EQ(Scalar(conn.get(), "SELECT skemafirma FROM qormadmin.firma WHERE codfirma = 1"), "FIRMA1");
}

TEST(Schema, WrongPasswordIsRefused) {
    auto info = qox::test::TestDatabase::Get().AppConninfo() + " password=wrong";
    Conn conn(PQconnectdb(info.c_str()), PQfinish);
    EXPECT_NE(PQstatus(conn.get()), CONNECTION_OK);
}

}  // namespace
