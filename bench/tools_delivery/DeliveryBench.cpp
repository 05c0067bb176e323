// Speed of the automatic take-over from stock, measured in one run: PreluareAutomata of a
// document of 1,000 total lines (25 units each, oldest lots first) over 20,000 lots of 10 units
// (20 lots of each of 1,000 items), against one SQL statement that computes the same allocation
// with window functions and brings its rows to the client. Prints lines per second of both,
// their ratio (goal at least 0.2) and the server round trips of the take-over, counted on the
// libpq protocol trace of the application connection (goal: a small constant, not one per lot).
#include "../common/BenchReport.h"
#include "RoundTrips.h"
#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/delivery/Livrare.h"
#include "framework/tools/records/MonthReaders.h"
#include "platform/data/MemTable.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <cstdio>
#include <memory>

using namespace qox;
using namespace qox::tools;

namespace {

constexpr int Articole = 1000, LoturiPeArticol = 20;
constexpr double CantLinie = 25;
double bestPreluare = 1e9, bestSql = 1e9;
int detaliiPreluare = 0, randuriSql = 0;

db::TQormSQLConnection& App() {
    static db::TQormSQLConnection* app = [] {
        db::IsPostgreSQL = true;
        auto* c = new db::TQormSQLConnection;
        test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin("firma1");
        c->Open();
        c->VS.g_UserID = 1;
        c->VS.g_Subunitate = 2;
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        c->ExecuteDirect(QStringLiteral(
            "SELECT pkg_globals_setuserid(NULL, 1); SELECT pkg_globals_setsubunitate(NULL, 2); "
            "SELECT pkg_globals_setlunalucru(NULL, 2024, 3, 0)"));
        db::AppConnection = c;
        session::LuniSesiune().LunaLucru = {2024, 3};
        InstalleazaInstrumenteSesiune();
        session::SetGlobalKConst(new session::TKConst(nullptr, c));
        // 1,000 items of the oldest-first type 1 in the central warehouse, 20 lots each.
        c->ExecuteDirect(QStringLiteral(
            "INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, um) SELECT 100000 + i, "
            "'ARTICOL ' || i, '0', 1, 1 FROM generate_series(1, %1) i; "
            "INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) "
            "SELECT 100000 + i, 100000 + i, 2023, 1, 1, 1 FROM generate_series(1, %1) i; "
            "SELECT qo_month_intervals('NART1', 'CODARTICOL'); "
            "INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire) SELECT 100000 + i, "
            "100000 + i, 'ARTICOL ' || i, 0 FROM generate_series(1, %1) i; "
            "INSERT INTO nir (codnir, gest, datanir, operat, tipnir, nrnir) SELECT 100000 + k, 1, "
            "DATE '2023-06-01' + k, 1, 1, 'B' || k FROM generate_series(1, %2) k; "
            "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, "
            "adaos, tva, dataachiz, furn, tipdocachiz) SELECT 1000000 + i * 100 + k, 100000 + k, "
            "100000 + i, 1, 10, 10, 10 + k * 0.25, 0, 0.19, DATE '2023-06-01' + k, 201, 1 "
            "FROM generate_series(1, %1) i, generate_series(1, %2) k; "
            "CREATE TABLE bench_linii AS SELECT i AS codlinie, 100000 + i AS codobiect, "
            "%3::numeric AS cant FROM generate_series(1, %1) i; ANALYZE")
                             .arg(Articole)
                             .arg(LoturiPeArticol)
                             .arg(CantLinie));
        return c;
    }();
    return *app;
}

void Structura(data::MemTable& m, const QString& tabela) {
    db::TQormDBSQLTable q(&App());
    q.SetSQL("SELECT * FROM " + tabela + " WHERE false");
    q.Open();
    m.CopyDataSet(q);
}

struct Document {
    db::TQormSQLConnection& app = App();  // first: the members below read through it
    data::MemTable tot, det, init, val;
    TIoArt1LunaView ioArt;
    std::unique_ptr<TLivrare> livrare;
    Document() {
        app.ExecuteDirect(QStringLiteral("DELETE FROM stoclock"));
        Structura(tot, QStringLiteral("livrtot"));
        Structura(det, QStringLiteral("livr1"));
        Structura(init, QStringLiteral("livr1_initial"));
        Structura(val, QStringLiteral("livrval"));
        for (int i = 1; i <= Articole; ++i) {
            tot.Append();
            tot.Fields(LivrTot::CodLivrTot).SetAsLargeInt(i);
            tot.Fields(LivrTot::CodLivr).SetAsLargeInt(1);
            tot.Fields(LivrTot::CodLinieDoc).SetAsLargeInt(i * 10);
            tot.Fields(LivrTot::CodObiect).SetAsLargeInt(100000 + i);
            tot.Fields(LivrTot::Cant).SetAsFloat(CantLinie);
            tot.Fields(LivrTot::Gest).SetAsLargeInt(1);
            tot.Fields(LivrTot::CodIoArt).SetAsLargeInt(1);
            tot.Fields(LivrTot::Paritate).SetAsFloat(1);
            tot.Fields(LivrTot::ProcTVA).SetAsFloat(19);
            tot.Fields(LivrTot::MG).SetAsInteger(1);
            tot.Fields(LivrTot::StocRezolvat).SetAsInteger(0);
            tot.Post();
        }
        ioArt.View().Open();
        livrare = std::make_unique<TLivrare>(
            &tot, &det, &init, &val, nullptr, nullptr, nullptr, nullptr, nullptr,
            [] { return QDate(2024, 3, 20); }, [] {}, false, 19);
        livrare->ViewIoArt1 = &ioArt;
    }
};

void BM_PreluareAutomata(benchmark::State& state) {
    for (auto _ : state) {
        Document doc;
        const auto start = std::chrono::steady_clock::now();
        doc.livrare->PreluareAutomata();
        bench::KeepBestTime(state, bestPreluare, bench::SecondsSince(start));
        doc.det.SetFiltered(false);
        detaliiPreluare = doc.det.RecordCount();
    }
    state.counters["lines_per_s"] = Articole / bestPreluare;
}

// The same allocation in one statement: each lot's stock before it in the item's oldest-first
// order decides what the line takes from it.
const char* const AlocareFifo =
    "WITH s AS (SELECT ns.codnirstoc, ns.codobiect, ns.rest, ns.pret, sum(ns.rest) OVER "
    "(PARTITION BY ns.codobiect ORDER BY ns.dataachiz, ns.codnirstoc) - ns.rest AS inainte "
    "FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir WHERE n.operat = 1 AND n.anulat = 0 "
    "AND n.gest = 1 AND ns.codioart = 1 AND ns.rest > 0 AND ns.dataachiz <= DATE '2024-03-20' "
    "AND ns.codobiect IN (SELECT codobiect FROM bench_linii)) "
    "SELECT l.codlinie, s.codnirstoc, least(s.rest, l.cant - s.inainte) AS cant, s.pret "
    "FROM s JOIN bench_linii l ON l.codobiect = s.codobiect WHERE s.inainte < l.cant "
    "ORDER BY l.codlinie, s.inainte";

void BM_AlocareSql(benchmark::State& state) {
    App();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        db::TQormDBSQLTable q(&App());
        q.SetSQL(QString::fromLatin1(AlocareFifo));
        q.Open();
        int n = 0;
        double total = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            total += q.Fields(2).AsFloat();
            ++n;
        }
        bench::KeepBestTime(state, bestSql, bench::SecondsSince(start));
        randuriSql = n;
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines_per_s"] = Articole / bestSql;
}

BENCHMARK(BM_PreluareAutomata)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlocareSql)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Round trips of one take-over of `linii` lines: the Sync and simple Query messages the
// application connection sends.
int RoundTrips(int linii) {
    Document doc;
    while (doc.tot.RecordCount() > linii) {
        doc.tot.Last();
        doc.tot.Delete();
    }
    return test::CountRoundTrips(App().Handle(),
                                  [&] { doc.livrare->PreluareAutomata(); });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [] {
        if (bestPreluare < 1e9 && bestSql < 1e9)
            std::printf("PreluareAutomata: %.0f lines/s (%d details), one SQL allocation: %.0f "
                        "lines/s (%d rows), ratio = %.2f (goal >= 0.2)\n",
                        Articole / bestPreluare, detaliiPreluare, Articole / bestSql, randuriSql,
                        bestSql / bestPreluare);
        const int zece = RoundTrips(10), toate = RoundTrips(Articole);
        std::printf("round trips of one take-over: %d for 10 lines, %d for 1,000 lines "
                    "(%.3f per line; goal: a small constant)\n",
                    zece, toate, double(toate) / Articole);
    });
}
