// Speed of the data-set engine against PostgreSQL's own COPY, measured in the same run:
//  - Load: 1,000,000 rows of 10 mixed columns opened into a data set, against psql copying
//    the same query to /dev/null; goal: ratio >= 0.5; memory per row printed.
//  - Apply: 100,000 cached inserts applied to a table, against COPY of the same rows; goal:
//    ratio >= 0.3.
// Run through scripts/bench.sh (it starts the PostgreSQL these need).
#include "../common/BenchReport.h"
#include "TestDatabase.h"
#include "platform/data/MemTable.h"
#include "platform/data/PgQuery.h"
#include "platform/data/PgUpdater.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace qox::data;

namespace {

constexpr int LoadRows = 1000000;
constexpr int ApplyRows = 100000;
const char* LoadQuery = "SELECT * FROM bench_rows";

double bestLoad = 1e9, bestPsql = 1e9, bestApply = 1e9, bestCopy = 1e9;
double bytesPerRow = 0;

PgConnection& Connection() {
    static PgConnection* connection = [] {
        auto* c = new PgConnection;
        c->SetConninfo(QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo()));
        c->Open();
        c->ExecuteDirect(R"(
            DROP TABLE IF EXISTS bench_rows;
            CREATE TABLE bench_rows AS
            SELECT g AS id, g::bigint * 1000 AS code, (g % 100000) / 100.0::numeric(12,2) AS amount,
                   'Article name ' || g AS name, md5(g::text) AS note,
                   DATE '2020-01-01' + (g % 1500) AS day,
                   TIMESTAMP '2024-01-01 08:00' + g * INTERVAL '1 second' AS stamp,
                   g % 3 = 0 AS active, g / 7.0::float8 AS ratio, 'RO' || (g % 50) AS county
            FROM generate_series(1, 1000000) g;
            ANALYZE bench_rows;
            DROP TABLE IF EXISTS bench_ins;
            CREATE TABLE bench_ins (LIKE bench_rows);
        )");
        return c;
    }();
    return *connection;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration's time: reported to the library and kept when it is the best so far.
void KeepTime(benchmark::State& state, double& best, double seconds) {
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
}

void BM_PsqlCopyToDevNull(benchmark::State& state) {
    Connection();
    const QString conninfo = QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo());
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        QProcess psql;
        psql.start("psql", {conninfo, "-q", "-c", QString("\\copy (%1) TO '/dev/null'").arg(LoadQuery)});
        psql.waitForFinished(-1);
        if (psql.exitCode() != 0) state.SkipWithError(psql.readAllStandardError().constData());
        double s = Seconds(start);
        KeepTime(state, bestPsql, s);
    }
    state.counters["rows_per_s"] = LoadRows / bestPsql;
}

void BM_OpenIntoDataSet(benchmark::State& state) {
    PgConnection& c = Connection();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PgQuery q(&c);
        q.SetSQL(LoadQuery);
        q.Open();
        double s = Seconds(start);
        if (q.RecordCount() != LoadRows) state.SkipWithError("wrong row count");
        bytesPerRow = double(q.MemoryBytes()) / q.RecordCount();
        KeepTime(state, bestLoad, s);
    }
    state.counters["rows_per_s"] = LoadRows / bestLoad;
    state.counters["bytes_per_row"] = bytesPerRow;
}

// The first ApplyRows rows as cached inserts of a memory table.
MemTable& InsertSource() {
    static MemTable* table = [] {
        PgQuery q(&Connection());
        q.SetSQL(QString("SELECT * FROM bench_rows WHERE id <= %1 ORDER BY id").arg(ApplyRows));
        q.Open();
        auto* t = new MemTable;
        t->CopyDataSet(q);
        return t;
    }();
    return *table;
}

void BM_CopyRows(benchmark::State& state) {
    PgConnection& c = Connection();
    // The COPY text of the same rows, made once outside the measurement.
    PgQuery q(&c);
    q.SetSQL("COPY (SELECT * FROM bench_rows WHERE id <= 100000 ORDER BY id) TO STDOUT");
    std::string text;
    {
        PGconn* conn = c.Handle();
        PQclear(PQexec(conn, "COPY (SELECT * FROM bench_rows WHERE id <= 100000 ORDER BY id) TO STDOUT"));
        char* buf = nullptr;
        int n;
        while ((n = PQgetCopyData(conn, &buf, 0)) > 0) {
            text.append(buf, size_t(n));
            PQfreemem(buf);
        }
        while (PGresult* r = PQgetResult(conn)) PQclear(r);
    }
    for (auto _ : state) {
        c.ExecuteDirect("TRUNCATE bench_ins");
        auto start = std::chrono::steady_clock::now();
        PGconn* conn = c.Handle();
        PQclear(PQexec(conn, "COPY bench_ins FROM STDIN"));
        PQputCopyData(conn, text.data(), int(text.size()));
        PQputCopyEnd(conn, nullptr);
        while (PGresult* r = PQgetResult(conn)) PQclear(r);
        double s = Seconds(start);
        KeepTime(state, bestCopy, s);
    }
    state.counters["rows_per_s"] = ApplyRows / bestCopy;
}

void BM_ApplyCachedInserts(benchmark::State& state) {
    PgConnection& c = Connection();
    MemTable& source = InsertSource();
    for (auto _ : state) {
        state.PauseTiming();
        c.ExecuteDirect("TRUNCATE bench_ins");
        MemTable t;
        t.GetFieldDefs() = source.Store()->Defs();
        t.CreateDataSet();
        t.SetCachedUpdates(true);
        for (source.First(); !source.Eof(); source.Next()) {
            t.Append();
            for (int i = 0; i < source.FieldCount(); ++i) t.Fields(i).SetValue(source.Fields(i).Value());
            t.Post();
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        int errors = PgUpdater(c, PgUpdateOptions{"bench_ins", "id"}).Apply(t);
        double s = Seconds(start);
        if (errors != 0) state.SkipWithError("apply failed");
        KeepTime(state, bestApply, s);
    }
    state.counters["rows_per_s"] = ApplyRows / bestApply;
}

BENCHMARK(BM_PsqlCopyToDevNull)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoDataSet)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyCachedInserts)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qox::bench::RunAndReport(argc, argv, [] {
        if (bestLoad < 1e9 && bestPsql < 1e9)
            std::printf(
                "load ratio (data set rows/s : psql COPY rows/s) = %.2f (goal >= 0.5); %.0f bytes "
                "per row\n",
                bestPsql / bestLoad, bytesPerRow);
        if (bestApply < 1e9 && bestCopy < 1e9)
            std::printf("apply ratio (cached inserts rows/s : COPY rows/s) = %.2f (goal >= 0.3)\n",
                        bestCopy / bestApply);
    });
}
