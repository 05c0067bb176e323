// Speed of the writers of a list result, measured in the same run against references:
//  - CSV: a 100,000-row, 20-column result written by the list's CSV writer, against psql
//    copying the same rows as CSV (\copy ... csv) to a file; goal: ratio >= 0.5.
//  - XLSX: the same result written by the spreadsheet writer, against libxlsxwriter's own
//    constant-memory loop writing the same cells; goal: ratio >= 0.7.
//  - HTML: rows per second only.
// Each export prints its rows per second and the peak memory it added to the process.
// Run through scripts/bench.sh (it starts the PostgreSQL these need).
#include "../common/BenchReport.h"
#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/ListExport.h"
#include "lists/ListaForm.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <xlsxwriter.h>

using namespace qox;

namespace {

constexpr int Rows = 100000;
constexpr int TextColumns = 10;
constexpr int NumberColumns = 10;

struct Best {
    double seconds = 1e9;
    long peakKb = 0;
};
Best csv, psqlCsv, xlsx, libxlsx, html;

QString Query() {
    QStringList cols{"g::numeric AS nrcrt"};
    for (int i = 1; i <= TextColumns; ++i)
        cols << QString("('Articol %1 ' || g)::varchar(40) AS t%1").arg(i);
    for (int i = 1; i <= NumberColumns; ++i)
        cols << QString("(g * %1 / 7.0)::numeric(15,2) AS n%1").arg(i);
    return "SELECT " + cols.join(", ") + " FROM generate_series(1, " + QString::number(Rows) +
           ") g ORDER BY g";
}

db::TQormSQLConnection& Connection() {
    static db::TQormSQLConnection* c = [] {
        db::IsPostgreSQL = true;
        auto* conn = new db::TQormSQLConnection;
        qox::test::TestDatabase::Get().SetConnectionParams(*conn);
        conn->Open();
        return conn;
    }();
    return *c;
}

// The result as a list: the rows in its memory table, one grid column per field but NRCRT.
lists::TQormLista& List() {
    static lists::TQormLista* l = [] {
        auto* list = new lists::TQormLista(lists::TQormLista::Offline{}, 1, 0, &Connection());
        list->CreateListaForm(false);
        db::TQormDBSQLTable q(&Connection());
        q.SetSQL(Query());
        q.Open();
        list->FDataSet = std::make_unique<data::MemTable>();
        list->FDataSet->CopyDataSet(q);
        lists::TQormLGrid& g = *list->FGrid;
        g.SetDataSet(list->FDataSet.get());
        g.Zebra = false;
        for (int i = 1; i < list->FDataSet->FieldCount(); ++i) {
            const data::Field& f = list->FDataSet->Fields(i);
            lists::TQormListColumn* c = g.VisibleCols().Add();
            c->FieldName = f.FieldName().toUpper();
            c->DisplayName = f.FieldName();
            c->NumericField = data::IsNumericType(f.DataType());
            c->SetDecimals(c->NumericField ? 2 : 0);
            c->SetThousandSeparator(c->NumericField);
        }
        g.SetNewFixedRows(1);
        g.InitColumns3(true);
        list->InclusivHeader = true;
        return list;
    }();
    return *l;
}

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak resident size of the process in kB (VmHWM), after resetting it when the system lets.
long PeakKb(bool reset) {
    if (reset) {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Times one export per iteration, keeping the best time and the memory it added.
template <class Run>
void Measure(benchmark::State& state, Best& best, Run run) {
    List();
    for (auto _ : state) {
        const long before = PeakKb(true);
        auto start = std::chrono::steady_clock::now();
        run();
        const double s = Seconds(start);
        best.seconds = std::min(best.seconds, s);
        best.peakKb = std::max(best.peakKb, PeakKb(false) - before);
        state.SetIterationTime(s);
    }
    state.counters["rows_per_s"] = Rows / best.seconds;
    state.counters["peak_kb"] = double(best.peakKb);
}

void BM_PsqlCsvCopy(benchmark::State& state) {
    const QString conninfo = QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo());
    const QString path = Dir().filePath("psql.csv");
    Measure(state, psqlCsv, [&] {
        QProcess psql;
        psql.start("psql", {conninfo, "-q", "-c",
                            QString("\\copy (%1) TO '%2' csv").arg(Query(), path)});
        psql.waitForFinished(-1);
        if (psql.exitCode() != 0) state.SkipWithError(psql.readAllStandardError().constData());
    });
}

void BM_ListCsv(benchmark::State& state) {
    Measure(state, csv, [] { lists::ExportCsv(List(), Dir().filePath("list.csv"), ","); });
}

void BM_ListHtml(benchmark::State& state) {
    Measure(state, html,
            [] { lists::ExportHtmlOrText(List(), Dir().filePath("list.htm"), ".HTM", ","); });
}

void BM_ListXlsx(benchmark::State& state) {
    Measure(state, xlsx,
            [] { lists::ExportSpreadsheet(List(), Dir().filePath("list.xlsx"), ".XLSX"); });
}

// libxlsxwriter's constant-memory loop over the same cells: a header row, then every row's
// texts and numbers, each cell with a format as the list's cells have.
void BM_LibxlsxwriterLoop(benchmark::State& state) {
    Measure(state, libxlsx, [] {
        data::MemTable& ds = *List().FDataSet;
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QByteArray path = Dir().filePath("loop.xlsx").toLocal8Bit();
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* text = workbook_add_format(book);
        lxw_format* number = workbook_add_format(book);
        format_set_num_format(number, "#,##0.00");
        const int n = ds.FieldCount();
        for (int c = 1; c < n; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c - 1),
                                   ds.Fields(c).FieldName().toUtf8().constData(), text);
        lxw_row_t row = 1;
        for (ds.First(); !ds.Eof(); ds.Next(), ++row)
            for (int c = 1; c < n; ++c) {
                const data::Field& f = ds.Fields(c);
                if (data::IsNumericType(f.DataType()))
                    worksheet_write_number(sheet, row, lxw_col_t(c - 1), f.AsFloat(), number);
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c - 1),
                                           f.AsString().toUtf8().constData(), text);
            }
        workbook_close(book);
    });
}

BENCHMARK(BM_PsqlCsvCopy)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCsv)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListHtml)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterLoop)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListXlsx)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qox::bench::RunAndReport(argc, argv, [] {
        auto line = [](const char* what, const Best& b) {
            if (b.seconds < 1e9)
                std::printf("%s: %.0f rows/s, peak memory +%ld kB\n", what, Rows / b.seconds,
                            b.peakKb);
        };
        line("list CSV", csv);
        line("psql CSV", psqlCsv);
        line("list HTML", html);
        line("list XLSX", xlsx);
        line("libxlsxwriter loop", libxlsx);
        if (csv.seconds < 1e9 && psqlCsv.seconds < 1e9)
            std::printf("CSV ratio (list rows/s : psql \\copy csv rows/s) = %.2f (goal >= 0.5)\n",
                        psqlCsv.seconds / csv.seconds);
        if (xlsx.seconds < 1e9 && libxlsx.seconds < 1e9)
            std::printf("XLSX ratio (list rows/s : libxlsxwriter loop rows/s) = %.2f (goal >= 0.7)\n",
                        libxlsx.seconds / xlsx.seconds);
    });
}
