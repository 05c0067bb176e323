// The corpus in PostgreSQL 15: every runnable case's translation loads into a schema of its own
// and its queries give the values the Oracle code gives.
#include "../Corpus.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <QFile>
#include <memory>
#include <vector>

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Conn Connect() {
    Conn conn(PQconnectdb(qox::test::TestDatabase::Get().AppConninfo().c_str()), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

// Runs SQL; the first value of the last result ("" when it has none).
std::string Exec(PGconn* conn, const QString& sql) {
    Result res(PQexec(conn, sql.toUtf8().constData()), PQclear);
    const auto status = PQresultStatus(res.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(res.get()));
    if (status != PGRES_TUPLES_OK || PQntuples(res.get()) == 0 || PQgetisnull(res.get(), 0, 0))
        return {};
    return PQgetvalue(res.get(), 0, 0);
}

// plpgsql_check over every PL/pgSQL function of `schema`: "function line N: message" per error.
std::vector<std::string> CheckErrors(PGconn* conn, const QString& schema) {
    static const bool installed = [] {
        qox::test::TestDatabase::Get().ExecSuper("CREATE EXTENSION IF NOT EXISTS plpgsql_check");
        return true;
    }();
    (void)installed;
    const QString sql = R"(
        SELECT p.proname || ' line ' || coalesce(c.lineno::text, '?') || ': ' || c.message
          FROM pg_proc p
          JOIN pg_namespace n ON n.oid = p.pronamespace
          JOIN pg_language l ON l.oid = p.prolang AND l.lanname = 'plpgsql'
         CROSS JOIN LATERAL plpgsql_check_function_tb(p.oid) c
         WHERE n.nspname = ')" + schema + R"(' AND c.level = 'error'
         ORDER BY 1)";
    Result res(PQexec(conn, sql.toUtf8().constData()), PQclear);
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(res.get()));
    std::vector<std::string> errors;
    for (int i = 0; i < PQntuples(res.get()); ++i) errors.emplace_back(PQgetvalue(res.get(), i, 0));
    return errors;
}

// Runs "query => value" lines; "ERROR: text" expects an error holding the text.
void ExpectRuns(PGconn* conn, const QStringList& lines) {
    for (const QString& line : lines) {
        const qsizetype arrow = line.lastIndexOf(" => ");
        ASSERT_GT(arrow, 0) << line.toStdString();
        const QString query = line.left(arrow), expected = line.mid(arrow + 4).trimmed();
        const bool fails = expected.startsWith("ERROR: ");  // the error's message holds the rest
        try {
            const std::string value = Exec(conn, query);
            EXPECT_FALSE(fails) << query.toStdString() << " gave " << value;
            if (!fails) {
                EXPECT_EQ(value, expected.toStdString()) << query.toStdString();
            }
        } catch (const std::exception& e) {
            EXPECT_TRUE(fails && QString(e.what()).contains(expected.mid(7)))
                << query.toStdString() << ": " << e.what();
        }
    }
}

// A fresh schema first on the search path.
void UseSchema(PGconn* conn, const QString& schema) {
    Exec(conn, "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema +
                   "; SET search_path = " + schema + ", public");
}

TEST(TranslatorDb, FixturesLoadPassPlpgsqlCheckAndRun) {
    int loaded = 0;
    for (const auto& f : qox::test::Fixtures()) {
        if (!f.loads) continue;
        ++loaded;
        SCOPED_TRACE(f.name.toStdString());
        const auto translated = qox::test::Oratopg({f.file});
        ASSERT_EQ(translated.exitCode, 0) << translated.err.toStdString();
        auto conn = Connect();
        const QString schema = "fx_" + f.name.toLower();
        try {
            UseSchema(conn.get(), schema);
            for (const QString& sql : f.setup) Exec(conn.get(), sql);
            Exec(conn.get(), translated.out);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "loading: " << e.what() << "\n" << translated.out.toStdString();
            continue;
        }
        for (const std::string& error : CheckErrors(conn.get(), schema)) ADD_FAILURE() << error;
        ExpectRuns(conn.get(), f.runs);
    }
    EXPECT_GE(loaded, 10);
}

TEST(TranslatorDb, CorpusRunsInPostgres) {
    int runnable = 0;
    for (const auto& c : qox::test::CorpusCases()) {
        if (!QFile::exists(c.run)) continue;
        ++runnable;
        SCOPED_TRACE(c.name.toStdString());
        const auto translated = qox::test::Oratopg(c.args);
        ASSERT_EQ(translated.exitCode, 0) << translated.err.toStdString();
        auto conn = Connect();
        const QString schema = "tr_" + c.name.toLower();
        try {
            UseSchema(conn.get(), schema);
            if (QFile::exists(c.setup)) Exec(conn.get(), qox::test::ReadText(c.setup));
            Exec(conn.get(), translated.out);
        } catch (const std::exception& e) {
            FAIL() << "loading: " << e.what();
        }
        for (const std::string& error : CheckErrors(conn.get(), schema)) ADD_FAILURE() << error;
        ExpectRuns(conn.get(), qox::test::ReadText(c.run).split('\n', Qt::SkipEmptyParts));
    }
    EXPECT_GE(runnable, 8);
}

}  // namespace
