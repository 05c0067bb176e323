// The corpus in PostgreSQL 15: every runnable case's translation loads into a schema of its own
// and its queries give the values the Oracle code gives.
#include "../Corpus.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <QFile>
#include <memory>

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
            Exec(conn.get(), "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " +
                                 schema + "; SET search_path = " + schema + ", public");
            if (QFile::exists(c.setup)) Exec(conn.get(), qox::test::ReadText(c.setup));
            Exec(conn.get(), translated.out);
        } catch (const std::exception& e) {
            FAIL() << "loading: " << e.what();
        }
        for (const QString& line : qox::test::ReadText(c.run).split('\n', Qt::SkipEmptyParts)) {
            const qsizetype arrow = line.lastIndexOf(" => ");
            ASSERT_GT(arrow, 0) << line.toStdString();
            const QString query = line.left(arrow), expected = line.mid(arrow + 4).trimmed();
            const bool fails =
                expected.startsWith("ERROR: ");  // the error's message holds the rest
            try {
                const std::string value = Exec(conn.get(), query);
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
    EXPECT_GE(runnable, 8);
}

}  // namespace
