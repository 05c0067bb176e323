// Speed of the document lines object: a document of 5,000 lines at 19 % VAT goes to 9 %, each
// line's VAT recomputed from its value as a form does after the rate changes, the totals moving
// by increments. Prints lines per second and the time of the 5,000 lines (goal: under 100 ms),
// and checks that the total VAT is the exact sum of the lines'.
#include "../common/BenchReport.h"
#include "framework/tools/lines/DocArticole.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace qox;
using data::FieldType;

namespace {

constexpr int Linii = 5000;
enum { COD, CANT, PRET, VALOARE, TVA, PROCTVA, PARITATE };
double best = 1e9;
bool exact = true;

struct Document {
    data::MemTable antet, linii;
    data::DataSource sursa;
    tools::TDocArticole doc{false};
    Document() {
        antet.GetFieldDefs() = {{"VALDOC", FieldType::FMTBcd, 7, 18},
                                {"TVADOC", FieldType::FMTBcd, 7, 18},
                                {"ROTEFACT", FieldType::Integer}};
        antet.CreateDataSet();
        antet.AppendRecord({0, 0, 1});
        linii.GetFieldDefs() = {{"CODLINIE", FieldType::LargeInt},
                                {"CANT", FieldType::FMTBcd, 4, 18},
                                {"PRET", FieldType::FMTBcd, 7, 18},
                                {"VALOARE", FieldType::FMTBcd, 7, 18},
                                {"TVA", FieldType::FMTBcd, 7, 18},
                                {"PROCTVA", FieldType::Float},
                                {"PARITATE", FieldType::Float}};
        linii.CreateDataSet();
        doc.MasterTable = &antet;
        doc.DocTable = &linii;
        doc.fld_ValDoc = 0;
        doc.fld_TVADoc = 1;
        doc.fld_RotEFact = 2;
        doc.fld_CodLinie = COD;
        doc.fld_Cant = CANT;
        doc.fld_Pret = PRET;
        doc.fld_Valoare = VALOARE;
        doc.fld_TVA = TVA;
        doc.fld_ProcTVA = PROCTVA;
        doc.fld_Paritate = PARITATE;
        doc.Editabil = true;
        antet.Edit();
        doc.MasterRecordChange();
        sursa.OnDataChange = [this](data::DataSource&, data::Field* field) {
            if (field)
                doc.DetailDataChange(*field);
            else
                doc.DetailRecordChange();
        };
        sursa.SetDataSet(&linii);
        for (int i = 1; i <= Linii; ++i) {
            linii.Append();
            linii.Fields(COD).SetAsInteger(-i);
            linii.Fields(PROCTVA).SetAsFloat(19);
            linii.Fields(PARITATE).SetAsFloat(1);
            linii.Fields(PRET).SetAsFloat(1.05 + (i % 97) * 0.37);
            linii.Fields(CANT).SetAsFloat(1 + i % 13);
            linii.Post();
        }
    }
    // The new rate on every line, its VAT recomputed from its value.
    void SchimbaCotaTVA(double cota) {
        for (linii.First(); !linii.Eof(); linii.Next()) {
            linii.Edit();
            linii.Fields(PROCTVA).SetAsFloat(cota);
            doc.ValoareChanged(linii.Fields(VALOARE).AsBcd());
            linii.Post();
        }
    }
    bool TotalExact() {
        data::Bcd suma;
        for (linii.First(); !linii.Eof(); linii.Next()) suma = suma + linii.Fields(TVA).AsBcd();
        return suma.ToPlainString() == doc.TVATot().ToPlainString();
    }
};

void BM_SchimbareCotaTVA(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Document d;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        d.SchimbaCotaTVA(9);
        bench::KeepBestTime(state, best, bench::SecondsSince(start));
        exact = exact && d.TotalExact();
    }
    state.counters["lines_per_s"] = Linii / best;
}

BENCHMARK(BM_SchimbareCotaTVA)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [] {
        if (best < 1e9)
            std::printf("VAT-rate change of a %d-line document: %.0f lines/s, %.1f ms "
                        "(goal: under 100 ms); total VAT the exact sum of the lines: %s\n",
                        Linii, Linii / best, best * 1000, exact ? "yes" : "NO");
    });
}
