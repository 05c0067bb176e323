// Speed of filling the scratch table TMP_MANEVRA, measured in one run: FillTmpManevra with
// 100,000 distinct codes of a data set, against COPY of the same codes into the same table of
// the same session. Prints rows per second of both, their ratio (goal at least 0.3) and the
// round trips one fill makes (goal: a constant, whatever the number of codes), counted on the
// libpq protocol trace (each Sync or simple Query the client sends ends a round trip).
#include "../common/BenchReport.h"
#include "RoundTrips.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/MemTable.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <chrono>
#include <cstdio>
#include <string>

using namespace qox;

namespace {

constexpr int Rows = 100000;
double bestFill = 1e9, bestCopy = 1e9;

db::TQormSQLConnection& Connection() {
    static db::TQormSQLConnection* connection = [] {
        db::IsPostgreSQL = true;
        auto* c = new db::TQormSQLConnection;
        test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin("firma1");
        c->Open();
        db::AppConnection = c;
        return c;
    }();
    return *connection;
}

data::MemTable& Codes(int count) {
    static std::map<int, data::MemTable*> tables;
    auto& table = tables[count];
    if (!table) {
        table = new data::MemTable;
        table->GetFieldDefs().push_back({"COD", data::FieldType::LargeInt});
        table->CreateDataSet();
        for (int i = 1; i <= count; ++i) table->AppendRecord({qlonglong(i) * 7});
    }
    return *table;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void KeepTime(benchmark::State& state, double& best, double seconds) {
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
}

void BM_FillTmpManevra(benchmark::State& state) {
    db::TQormSQLConnection& c = Connection();
    data::MemTable& codes = Codes(Rows);
    for (auto _ : state) {
        c.ExecuteDirect("TRUNCATE tmp_manevra");
        auto start = std::chrono::steady_clock::now();
        tools::FillTmpManevra(codes, "COD", true, false);
        KeepTime(state, bestFill, Seconds(start));
    }
    state.counters["rows_per_s"] = Rows / bestFill;
}

void BM_CopyCodes(benchmark::State& state) {
    db::TQormSQLConnection& c = Connection();
    std::string text;
    for (int i = 1; i <= Rows; ++i) text += std::to_string(qint64(i) * 7) + "\n";
    for (auto _ : state) {
        c.ExecuteDirect("TRUNCATE tmp_manevra");
        auto start = std::chrono::steady_clock::now();
        PGconn* conn = c.Handle();
        PQclear(PQexec(conn, "COPY tmp_manevra (codunic) FROM STDIN"));
        PQputCopyData(conn, text.data(), int(text.size()));
        PQputCopyEnd(conn, nullptr);
        while (PGresult* r = PQgetResult(conn)) PQclear(r);
        KeepTime(state, bestCopy, Seconds(start));
    }
    state.counters["rows_per_s"] = Rows / bestCopy;
}

BENCHMARK(BM_FillTmpManevra)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCodes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The round trips of one fill of `count` codes: the client's Sync and Query messages.
int RoundTrips(int count) {
    db::TQormSQLConnection& c = Connection();
    c.ExecuteDirect("TRUNCATE tmp_manevra");
    return test::CountRoundTrips(c.Handle(),
                                  [&] { tools::FillTmpManevra(Codes(count), "COD", true, false); });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [] {
        if (bestFill < 1e9 && bestCopy < 1e9)
            std::printf(
                "FillTmpManevra: %.0f rows/s, COPY: %.0f rows/s, ratio = %.2f (goal >= 0.3)\n",
                Rows / bestFill, Rows / bestCopy, bestCopy / bestFill);
        std::printf("round trips of one fill: %d for 1,000 codes, %d for 100,000 codes "
                    "(goal: the same)\n",
                    RoundTrips(1000), RoundTrips(Rows));
    });
}
