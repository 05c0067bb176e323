// Speed of posting a document, measured in one run: a header of the stand-in document
// PKG_DOCDEMO gets 5,000 new lines through its detail table (NetEdit, 5,000 appended rows in
// the cache, NetPost: the cache written to the work table, SP_POSTRECORDS writing the base
// tables, the record loaded again), against COPY of the same 5,000 rows into the base table of
// the lines in the same session. Prints lines per second of both and their ratio (goal at
// least 0.2).
#include "../common/BenchReport.h"
#include "TestDatabase.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/DataSource.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <chrono>
#include <cstdio>
#include <string>

using namespace qox;

namespace {

constexpr int Lines = 5000;
constexpr qint64 DocCode = 900;
double bestPost = 1e9, bestCopy = 1e9;

class TDocDemoDB : public db::TQormDBModule {
public:
    TDocDemoDB() {
        Docs = &Add<db::TQormDBMasterTable>("Docs");
        Docs->SetTableName("TMP_DOCDEMO");
        Docs->UpdateOptions().KeyFields = "CODDOC";
        Detail = &Add<db::TQormDBDetailTable>("Lines");
        Detail->SetTableName("TMP_DOCDEMOLIN");
        Detail->UpdateOptions().KeyFields = "CODLINIE";
        Detail->SetMasterTable(Docs);
        source.SetDataSet(Docs);
        Detail->SetMasterSource(&source);
        Detail->SetMasterFields("CODDOC");
        Detail->SetIndexFieldNames("CODDOC;CODLINIE");
        View = &Add<db::TQormDBDataViewInfo>("VDocs");
        View->SQL = "SELECT coddoc, nrdoc FROM docdemo ORDER BY coddoc";
        View->Package = "PKG_DOCDEMO";
        View->Table = Docs;
        View->Detailed = true;
    }
    ~TDocDemoDB() override { Detail->SetMasterSource(nullptr); }
    db::TQormDBMasterTable* Docs;
    db::TQormDBDetailTable* Detail;
    db::TQormDBDataViewInfo* View;
    data::DataSource source;
};

db::TQormSQLConnection& Connection() {
    static db::TQormSQLConnection* connection = [] {
        db::IsPostgreSQL = true;
        auto* c = new db::TQormSQLConnection;
        test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin("firma1");
        c->Open();
        db::AppConnection = c;
        c->ExecuteDirect(
            "DELETE FROM docdemolin WHERE coddoc = 900; DELETE FROM docdemo WHERE "
            "coddoc = 900; INSERT INTO docdemo (coddoc, nrdoc) VALUES (900, 'BENCH')");
        return c;
    }();
    return *connection;
}

void ClearLines() {
    Connection().ExecuteDirect("DELETE FROM docdemolin WHERE coddoc = 900");
}

void BM_PostDocument(benchmark::State& state) {
    db::TQormSQLConnection& c = Connection();
    TDocDemoDB* module = nullptr;
    db::TQormDBModule::AllocModule(module, &c);
    module->View->GetView(1)->Locate("CODDOC", DocCode);
    module->Docs->Open();
    for (auto _ : state) {
        ClearLines();
        module->Docs->NetRefresh();
        auto start = std::chrono::steady_clock::now();
        module->Docs->NetEdit();
        db::TQormDBDetailTable& lines = *module->Detail;
        data::Field& nrcrt = lines.FieldByName("NRCRT");
        data::Field& denumire = lines.FieldByName("DENUMIRE");
        data::Field& cantitate = lines.FieldByName("CANTITATE");
        data::Field& pret = lines.FieldByName("PRET");
        data::Field& valoare = lines.FieldByName("VALOARE");
        lines.DisableControls();
        for (int i = 1; i <= Lines; ++i) {
            lines.Append();
            nrcrt.SetAsInteger(i);
            denumire.SetAsString(QString("Articol %1").arg(i));
            cantitate.SetAsFloat(i % 7 + 1);
            pret.SetAsFloat(2.5);
            valoare.SetAsFloat((i % 7 + 1) * 2.5);
            lines.Post();
        }
        lines.EnableControls();
        module->Docs->NetPost();
        bench::KeepBestTime(state, bestPost, bench::SecondsSince(start));
        if (lines.RecordCount() != Lines) state.SkipWithError("lines missing after the post");
    }
    state.counters["lines_per_s"] = Lines / bestPost;
    db::TQormDBModule::ReleaseModule(module);
    ClearLines();
}

void BM_CopyLines(benchmark::State& state) {
    db::TQormSQLConnection& c = Connection();
    std::string text;
    for (int i = 1; i <= Lines; ++i)
        text += std::to_string(500000 + i) + "\t900\t" + std::to_string(i) + "\tArticol " +
                std::to_string(i) + "\t" + std::to_string(i % 7 + 1) + "\t2.5\t" +
                std::to_string((i % 7 + 1) * 2.5) + "\n";
    for (auto _ : state) {
        ClearLines();
        auto start = std::chrono::steady_clock::now();
        PGconn* conn = c.Handle();
        PQclear(PQexec(conn,
                       "COPY docdemolin (codlinie, coddoc, nrcrt, denumire, cantitate, "
                       "pret, valoare) FROM STDIN"));
        PQputCopyData(conn, text.data(), int(text.size()));
        PQputCopyEnd(conn, nullptr);
        while (PGresult* r = PQgetResult(conn)) PQclear(r);
        bench::KeepBestTime(state, bestCopy, bench::SecondsSince(start));
    }
    state.counters["lines_per_s"] = Lines / bestCopy;
    ClearLines();
}

BENCHMARK(BM_PostDocument)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLines)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [] {
        if (bestPost < 1e9 && bestCopy < 1e9)
            std::printf(
                "document post: %.0f lines/s, COPY: %.0f lines/s, ratio = %.2f "
                "(goal >= 0.2)\n",
                Lines / bestPost, Lines / bestCopy, bestCopy / bestPost);
    });
}
