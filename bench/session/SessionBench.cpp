// Speed of the session's two hottest caches, measured against a plain hash map in the same run:
//  - 100,000 reads of constants from a warm constants object (every symbol read once before),
//    each a lookup by symbol and an integer read;
//  - 100,000 additions of distinct records to a search collection (kind 2: code and a Boolean),
//    codes spread over 64 bits as item and account codes are;
//  - the references, in the same run: 100,000 lookups of the same symbols in a
//    QHash<QString, qint64>, and 100,000 lookups of the same codes in a
//    std::unordered_map<int64_t, uint8_t> that holds them.
// Goal: each at least 0.25 of its reference's operations per second.
// Run through scripts/bench.sh (the constants object reads the demo company once).
#include "../common/BenchReport.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/session/SearchColl.h"

#include <QHash>
#include <unordered_map>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace qox::session;

namespace {

constexpr int Operations = 100000;
const QStringList Symbols = {"TipPMP",       "BlocajIesiri", "HOLDING",    "LogareDateFirma",
                             "ClasaVenit",   "ClasaChelt",   "ClasaAfaraBil", "KeepAlive",
                             "ZecimaleCalc", "ProcTVAMax",   "ProcTVAMed", "ProcTVAMin",
                             "CondDelimiter", "TaskFirma",   "NormaLucru", "BancaImplicita"};

double bestConst = 1e9, bestColl = 1e9, bestHash = 1e9, bestCodes = 1e9;

TKConst& WarmConstants() {
    static TKConst* k = [] {
        qox::db::IsPostgreSQL = true;
        auto* c = new qox::db::TQormSQLConnection;
        qox::test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin("firma1");
        c->Open();
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 2;
        auto* kconst = new TKConst(nullptr, c);
        for (const QString& s : Symbols) kconst->GetConstObj(s, true)->AsInteger();
        return kconst;
    }();
    return *k;
}

// Codes as the collections meet them: spread over 64 bits, not in order.
int64_t Code(int i) {
    uint64_t z = uint64_t(i) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return int64_t((z ^ (z >> 31)) >> 1);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Keep(benchmark::State& state, double& best, double seconds) {
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
}

void BM_ConstantReads(benchmark::State& state) {
    TKConst& k = WarmConstants();
    const int n = int(Symbols.size());
    for (auto _ : state) {
        qint64 sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Operations; ++i) sum += k.GetConstObj(Symbols[i % n], true)->AsInteger();
        Keep(state, bestConst, Seconds(start));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads_per_s"] = Operations / bestConst;
}

void BM_SearchCollAdditions(benchmark::State& state) {
#pragma pack(push, 1)
    struct Rec {
        int64_t cod;
        uint8_t value;
    };
#pragma pack(pop)
    for (auto _ : state) {
        TSearchColl coll(2, 8, 9);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Operations; ++i) {
            const Rec r{Code(i), uint8_t(i & 1)};
            coll.AddRecSearch(&r);
        }
        Keep(state, bestColl, Seconds(start));
        if (coll.Count() != Operations) state.SkipWithError("lost records");
    }
    state.counters["adds_per_s"] = Operations / bestColl;
}

void BM_HashMapLookups(benchmark::State& state) {
    QHash<QString, qint64> map;
    for (int i = 0; i < Symbols.size(); ++i) map.insert(Symbols[i], i);
    const int n = int(Symbols.size());
    for (auto _ : state) {
        qint64 sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Operations; ++i) sum += map.value(Symbols[i % n]);
        Keep(state, bestHash, Seconds(start));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lookups_per_s"] = Operations / bestHash;
}

void BM_HashMapCodeLookups(benchmark::State& state) {
    std::unordered_map<int64_t, uint8_t> map;
    for (int i = 0; i < Operations; ++i) map.emplace(Code(i), uint8_t(i & 1));
    for (auto _ : state) {
        int64_t sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Operations; ++i) sum += map.find(Code(i))->second;
        Keep(state, bestCodes, Seconds(start));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lookups_per_s"] = Operations / bestCodes;
}

BENCHMARK(BM_HashMapCodeLookups)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashMapLookups)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstantReads)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCollAdditions)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return qox::bench::RunAndReport(argc, argv, [] {
        if (bestHash >= 1e9) return;
        if (bestConst < 1e9)
            std::printf("constant reads ratio (reads/s : hash map lookups/s) = %.2f (goal >= 0.25)\n",
                        bestHash / bestConst);
        if (bestColl < 1e9 && bestCodes < 1e9)
            std::printf("search collection ratio (additions/s : hash map lookups/s) = %.2f (goal >= 0.25)\n",
                        bestCodes / bestColl);
    });
}
