// Speed of a list job, measured in one run: SolveJobLista over HTTP for a job line whose list
// has 100,000 rows, exported to XLSX and mailed to a local SMTP peer, end to end (request to
// answer), against the reference of the same run: the list's PROCESSLIST alone into a work
// table plus psql's COPY of that table to a file. The ratio is the job engine's overhead
// (goal: at most 3).
// Run through scripts/bench.sh (it starts the PostgreSQL these need).
#include "../common/BenchReport.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/DBUserPassword.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"
#include "peers/SmtpSink.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <future>
#include <nlohmann/json.hpp>

using namespace qox;

namespace {

constexpr int Rows = 100000;
constexpr int ListId = 9002;
constexpr int CodJob1 = 4291;

double jobSeconds = 1e9, referenceSeconds = 1e9;
qint64 xlsxBytes = 0, mailBytes = 0;
bool serverStarted = false;

// The bench list: 100,000 sales rows made by its package.
class BenchCatalogue : public lists::TListCatalogue {
public:
    void SetListModule(lists::TQormLista& l) override { l.Modul = "@"; }
    bool DefineListStructure(lists::TQormLista& l) override {
        using T = lists::TQormListColumnType;
        if (l.FID != ListId) return false;
        l.AddField("DEN", "Partener", data::FieldType::String, 50, {T::ctStandard});
        l.AddField("VAL", "Valoare", data::FieldType::Bcd, 0, {T::ctStandard});
        l.AddField("D", "Data", data::FieldType::TimeStamp, 0, {T::ctStandard});
        l.AddField("GRUPA", "Grupa", data::FieldType::String, 30, {T::ctStandard});
        return true;
    }
    bool JobCuColDinamice(lists::TQormLista& l) override { return l.CuColDinamice; }
    QString FormatMonthText(int y, int m) override { return QString("%1/%2").arg(m).arg(y); }
    QString FormatPeriodText(QDate a, QDate b) override {
        return a.toString("dd.MM.yyyy") + "-" + b.toString("dd.MM.yyyy");
    }
};

QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

test::SmtpSink& Sink() {
    static test::SmtpSink* sink = [] {
        auto* s = new test::SmtpSink;
        s->keepData = false;
        return s;
    }();
    return *sink;
}

// The list's package, its catalogue rows, the folder of exported lists, the company's mail
// server at the sink and job line 4291 of raportor: once, in this binary's own database.
void PrepareDatabase() {
    static bool done = [] {
        const auto& database = test::TestDatabase::Get();
        database.ExecSuper(
            "CREATE FUNCTION firma1.pkg_list_base_bench_processlist(INOUT qox_result integer, "
            "p_table varchar, p_listid numeric, p_listver numeric) LANGUAGE plpgsql "
            "SET search_path = firma1, public AS $$ BEGIN PERFORM pkg_list_struct_filltmp(NULL, "
            "p_table, '(den, grupa, val, d) SELECT ''Partener '' || g, ''Grupa '' || (g % 40), "
            "(g * 13 % 100000) / 7.0, DATE ''2024-01-01'' + (g % 365) FROM "
            "generate_series(1, " + std::to_string(Rows) + ") g'); END; $$;"
            "GRANT EXECUTE ON FUNCTION firma1.pkg_list_base_bench_processlist TO PUBLIC;");
        db::IsPostgreSQL = true;
        db::TQormSQLConnection c;
        database.SetConnectionParams(c);
        c.SetAdmin("firma1");
        c.Open();
        c.ExecuteDirect(QString("INSERT INTO qormadmin.lists (codlists, listid, listver, codset, "
                                "name, storedprocname) VALUES "
                                "(nextval('qormadmin.seq_lists_codlists'), %1, 0, 1, 'Vanzari "
                                "bench', 'PKG_LIST_BASE_BENCH.PROCESSLIST')")
                            .arg(ListId));
        c.ExecuteDirect(QString("INSERT INTO qormadmin.listcols (codlistcols, listid, listver, "
                                "fieldnr, visible, fieldname, display, fieldtype, numericfield) "
                                "SELECT nextval('qormadmin.seq_listcols_codlistcols'), %1, 0, n, "
                                "'T', f, d, t, CASE WHEN t = 1 THEN 'T' ELSE 'F' END FROM (VALUES "
                                "(0, 'DEN', 'Partener', 0), (1, 'VAL', 'Valoare', 1), (2, 'D', "
                                "'Data', 2), (3, 'GRUPA', 'Grupa', 0)) v(n, f, d, t)")
                            .arg(ListId));
        QDir(Home().path()).mkpath("Liste");
        c.ExecuteDirect("UPDATE constval SET valoare = '" + Home().filePath("Liste") +
                        "' WHERE codconstluna = (SELECT l.codconstluna FROM constluna l JOIN "
                        "const1 k ON k.codconst1 = l.codconst1 WHERE k.simbol = "
                        "'CaleListeLocale')");
        c.ExecuteDirect(QString("UPDATE qormadmin.servmail SET servermail = '127.0.0.1', "
                                "portmail = %1 WHERE codservmail = 1")
                            .arg(Sink().port()));
        c.ExecuteDirect("UPDATE qormadmin.usermail SET usetls = 0 WHERE userid = 420");
        c.ExecuteDirect(QString("INSERT INTO jobliste (codjob, denumire, userid, codorar, tipjob) "
                                "VALUES (%1, 'Vanzari bench', 420, 1, 0)")
                            .arg(CodJob1));
        c.ExecuteDirect(QString("INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver, "
                                "printare, fisier_export, export, obs, email) VALUES (%1, %1, %2, "
                                "0, 0, 'Bench_<AALLZZ>.xlsx', 1, 'Linia bench', "
                                "'sef@firma-demo.ro')")
                            .arg(CodJob1)
                            .arg(ListId));
        return true;
    }();
    (void)done;
}

// The server of the job runs: its program folder, settings and database login.
server::WebServerControl& Server() {
    static server::WebServerControl* control = [] {
        const auto& database = test::TestDatabase::Get();
        rtl::SetProgramFolder(Home().path());
        QFile ini(Home().filePath("QoxWebServer.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Configurari]\nPort=0\nPostgres=1\n");
        ini.close();
        QFile key(Home().filePath("DBParams.ini"));
        key.open(QIODevice::WriteOnly);
        key.write("[DBUSER]\nKeyMaterial=bench-key\n[POSTGRESQL]\nServerName=SERVER_ADDR\n"
                  "SERVER_ADDR=" +
                  database.host.toUtf8() + ":" + QByteArray::number(database.port) + "\n");
        key.close();
        QFile stored(Home().filePath("QO_APP_RODODURAVA.pwd"));
        stored.open(QIODevice::WriteOnly);
        stored.write(session::EncipherDBUserPassword(database.password, "bench-key").toLatin1() +
                     "\n");
        stored.close();
        server::SetLogSink([](const QString&) {});
        auto* c = new server::WebServerControl;
        c->bindAddress = "127.0.0.1";
        c->portOverride = 0;
        c->Start();
        serverStarted = true;
        lists::ListEnvironment().Catalogue = std::make_shared<BenchCatalogue>();
        return c;
    }();
    return *control;
}

// One SolveJobLista request from a helper thread while this (the main) thread runs the job.
QByteArray SolveJobLista() {
    const auto& database = test::TestDatabase::Get();
    const nlohmann::json info = {{"DataBaseType", "PG"},
                                 {"ServerIP", database.host.toStdString()},
                                 {"ServerPort", std::to_string(database.port)},
                                 {"DBName", database.name.toStdString()},
                                 {"Skema", "firma1"},
                                 {"CodJob1", CodJob1}};
    net::HttpClientRequest request;
    request.url = QString("http://127.0.0.1:%1/root/SolveJobLista").arg(Server().Port());
    request.body = QByteArray::fromStdString(nlohmann::json{{"JobInfo", info}}.dump());
    request.timeoutMs = 600000;
    auto pending = std::async(std::launch::async, [request] { return net::HttpSend(request); });
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return pending.get().body;
}

void BM_JobXlsxMailed(benchmark::State& state) {
    PrepareDatabase();
    Server();
    const QString file = Home().filePath("Liste/Bench_" +
                                         QDate::currentDate().toString("yyMMdd") + ".xlsx");
    for (auto _ : state) {
        const size_t mailsBefore = Sink().mails().size();
        const auto start = std::chrono::steady_clock::now();
        const QByteArray answer = SolveJobLista();
        const double seconds = bench::SecondsSince(start);
        const auto mails = Sink().mails();
        if (answer != R"({"result":"ok","erori":[]})" || mails.size() != mailsBefore + 1) {
            state.SkipWithError(("the job did not run: " + answer).constData());
            return;
        }
        xlsxBytes = QFileInfo(file).size();
        mailBytes = mails.back().dataBytes;
        bench::KeepBestTime(state, jobSeconds, seconds);
    }
    state.counters["rows_per_s"] = Rows / jobSeconds;
}

// The list's PROCESSLIST into a work table of the list's columns, then COPY of the table to a
// CSV file, in one psql session.
void BM_ProcessListAndCopy(benchmark::State& state) {
    PrepareDatabase();
    const QString conninfo = QString::fromStdString(test::TestDatabase::Get().AppConninfo());
    const QString path = Home().filePath("reference.csv");
    const QString script =
        "SET search_path TO public, firma1;\n"
        "CREATE TEMPORARY TABLE bench_raw (den varchar(50), val numeric, d timestamp, "
        "grupa varchar(30));\n"
        "SELECT pkg_list_base_bench_processlist(NULL, 'bench_raw', " +
        QString::number(ListId) + ", 0);\n\\copy bench_raw TO '" + path + "' csv\n";
    for (auto _ : state) {
        QProcess psql;
        const auto start = std::chrono::steady_clock::now();
        psql.start("psql", {conninfo, "-q", "-v", "ON_ERROR_STOP=1", "-o", "/dev/null"});
        psql.write(script.toUtf8());
        psql.closeWriteChannel();
        psql.waitForFinished(-1);
        const double seconds = bench::SecondsSince(start);
        if (psql.exitCode() != 0) {
            state.SkipWithError(psql.readAllStandardError().constData());
            return;
        }
        bench::KeepBestTime(state, referenceSeconds, seconds);
    }
    state.counters["rows_per_s"] = Rows / referenceSeconds;
}

BENCHMARK(BM_ProcessListAndCopy)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobXlsxMailed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [] {
        if (serverStarted) Server().Stop();
        if (jobSeconds < 1e9)
            std::printf("job (list, XLSX export %lld bytes, mail %lld bytes): %.2f s\n",
                        static_cast<long long>(xlsxBytes), static_cast<long long>(mailBytes),
                        jobSeconds);
        if (referenceSeconds < 1e9)
            std::printf("PROCESSLIST + COPY of its rows: %.2f s\n", referenceSeconds);
        if (jobSeconds < 1e9 && referenceSeconds < 1e9)
            std::printf("job overhead ratio (job s : PROCESSLIST + COPY s) = %.2f (goal <= 3)\n",
                        jobSeconds / referenceSeconds);
    });
}
