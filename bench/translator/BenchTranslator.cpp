// Translates a generated package of 20,000 body lines and converts the same file with ora2pg
// (offline, from the file) in the same run; prints lines per second of both and their ratio.
#include "../common/BenchReport.h"
#include "framework/translator/OracleToPostGre.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kBodyLines = 20000;

struct Package {
    QStringList spec;
    QStringList body;
};

// One function of about 40 lines with the usual constructs of the schema's packages.
void AddFunction(QStringList& body, QStringList& spec, int i) {
    const QString n = QString::number(i);
    spec << "  FUNCTION CALC" + n + "(pCod IN NUMBER, pTip IN VARCHAR2 DEFAULT 'A') RETURN NUMBER;";
    body << "  FUNCTION CALC" + n +
                "(pCod IN NUMBER, pTip IN VARCHAR2 DEFAULT 'A') RETURN NUMBER IS"
         << "    vSuma NUMBER(15,2) := 0;"
         << "    vText VARCHAR2(100);"
         << "    CURSOR cLinii IS SELECT L.COD, L.VALOARE FROM LINII L WHERE L.IDDOC = pCod ORDER "
            "BY L.COD;"
         << "  BEGIN"
         << "    SELECT NVL(SUM(D.VALOARE), 0), MAX(D.DENUMIRE)"
         << "      INTO vSuma, vText"
         << "      FROM DOCUMENTE D LEFT OUTER JOIN PARTENERI P ON P.COD = D.CODPART"
         << "     WHERE D.COD = pCod AND D.TIP IN ('F', 'A') AND ROWNUM <= 1;"
         << "    FOR r IN cLinii LOOP"
         << "      vSuma := vSuma + DECODE(pTip, 'A', r.VALOARE, 'B', -r.VALOARE, 0);"
         << "      IF vSuma > 1000 THEN"
         << "        vSuma := ROUND(vSuma * 1.19, 2);"
         << "      ELSIF vSuma < 0 THEN"
         << "        vSuma := 0;"
         << "      ELSE"
         << "        vText := vText || ' ' || TO_CHAR(r.COD);"
         << "      END IF;"
         << "    END LOOP;"
         << "    UPDATE DOCUMENTE D SET D.TOTAL = vSuma, D.DATAMOD = SYSDATE WHERE D.COD = pCod;"
         << "    IF SQL%ROWCOUNT = 0 THEN"
         << "      INSERT INTO DOCUMENTE (COD, TOTAL, DATAMOD) VALUES (pCod, vSuma, SYSDATE);"
         << "    END IF;"
         << "    WHILE vSuma > 100 LOOP"
         << "      vSuma := TRUNC(vSuma / 2, 2);"
         << "    END LOOP;"
         << "    ANLUCRU := NVL(ANLUCRU, 2026);"
         << "    DELETE FROM LINII_TMP WHERE IDDOC = pCod;"
         << "    vSuma := vSuma + CALC_BAZA(pCod, ROUND(vSuma, 2));"
         << "    RETURN CASE WHEN vSuma > 0 THEN vSuma ELSE 0 END;"
         << "  EXCEPTION"
         << "    WHEN NO_DATA_FOUND THEN"
         << "      RETURN 0;"
         << "    WHEN OTHERS THEN"
         << "      RAISE;"
         << "  END CALC" + n + ";"
         << "";
}

Package Generate() {
    Package p;
    p.spec << "CREATE OR REPLACE PACKAGE PKG_BENCH IS"
           << "  ANLUCRU NUMBER;"
           << "  FIRMA VARCHAR2(30) := 'X';"
           << "  FUNCTION CALC_BAZA(pCod IN NUMBER, pVal IN NUMBER) RETURN NUMBER;";
    p.body << "CREATE OR REPLACE PACKAGE BODY PKG_BENCH IS"
           << "  FUNCTION CALC_BAZA(pCod IN NUMBER, pVal IN NUMBER) RETURN NUMBER IS"
           << "  BEGIN"
           << "    RETURN NVL(pVal, 0) + pCod;"
           << "  END;"
           << "";
    for (int i = 1; p.body.size() < kBodyLines - 2; ++i) AddFunction(p.body, p.spec, i);
    p.spec << "END PKG_BENCH;"
           << "/";
    p.body << "END PKG_BENCH;"
           << "/";
    return p;
}

const Package& Bench() {
    static const Package p = Generate();
    return p;
}

double g_translateSeconds = 0;  // the fastest translation of the benchmark below
double g_ora2pgSeconds = 0;
bool g_ora2pgFinished = false;

// ora2pg grows faster than linearly with the file: past this many seconds it is stopped and the
// ratio printed is a lower bound.
int Ora2PgLimitSeconds() {
    return qEnvironmentVariableIntValue("QOX_ORA2PG_LIMIT_S") > 0
               ? qEnvironmentVariableIntValue("QOX_ORA2PG_LIMIT_S")
               : 180;
}

void BM_TranslatePackage(benchmark::State& state) {
    const Package& p = Bench();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        qox::translator::TOracleToPostGre translator;
        translator.SetRecordFunctions(true);
        if (!translator.OraPackageToPGFunctions("PKG_BENCH", "RARAZI", p.spec, p.body))
            state.SkipWithError(translator.LastParseError.toUtf8().constData());
        benchmark::DoNotOptimize(translator.FPGOutput.size());
        const double seconds = t.nsecsElapsed() / 1e9;
        if (g_translateSeconds == 0 || seconds < g_translateSeconds) g_translateSeconds = seconds;
    }
    state.counters["body_lines_per_s"] = benchmark::Counter(
        double(p.body.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TranslatePackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Ora2Pg(benchmark::State& state) {
    const QString ora2pg = QStandardPaths::findExecutable("ora2pg");
    if (ora2pg.isEmpty()) {
        state.SkipWithError("ora2pg is not installed (scripts/bench.sh installs it)");
        return;
    }
    QTemporaryDir dir;
    QFile body(dir.filePath("body.sql")), conf(dir.filePath("ora2pg.conf"));
    if (!body.open(QIODevice::WriteOnly) || !conf.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the input files");
        return;
    }
    body.write((Bench().spec.join('\n') + '\n' + Bench().body.join('\n') + '\n').toUtf8());
    body.close();
    // offline conversion of the file: no database is reached
    conf.write(
        "ORACLE_HOME /tmp\nORACLE_DSN dbi:Oracle:host=127.0.0.1;sid=none\nTYPE PACKAGE\nPG_VERSION "
        "15\n");
    conf.close();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(ora2pg, {"-q", "-i", body.fileName(), "-t", "PACKAGE", "-c", conf.fileName(), "-b",
                         dir.path(), "-o", "out.sql"});
        g_ora2pgFinished = p.waitForFinished(Ora2PgLimitSeconds() * 1000);
        if (!g_ora2pgFinished) {
            p.kill();
            p.waitForFinished(-1);
        } else if (p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().left(300).constData());
        }
        g_ora2pgSeconds = t.nsecsElapsed() / 1e9;
    }
    state.counters["body_lines_per_s"] = benchmark::Counter(
        double(Bench().body.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ora2Pg)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The translator's speed against its goal, and its ratio against ora2pg, after the runs.
void Report() {
    const double lines = Bench().body.size();
    if (g_translateSeconds > 0)
        std::printf("translator: %.0f body lines in %.3f s, %.0f lines/s (goal >= 20000)\n", lines,
                    g_translateSeconds, lines / g_translateSeconds);
    if (g_translateSeconds > 0 && g_ora2pgSeconds > 0) {
        if (g_ora2pgFinished)
            std::printf(
                "ora2pg: the same file in %.1f s, %.0f lines/s\nratio: %.1fx (goal >= 10x)\n",
                g_ora2pgSeconds, lines / g_ora2pgSeconds, g_ora2pgSeconds / g_translateSeconds);
        else
            std::printf("ora2pg: not done after %.0f s, stopped\nratio: >= %.1fx (goal >= 10x)\n",
                        g_ora2pgSeconds, g_ora2pgSeconds / g_translateSeconds);
    } else {
        std::printf("no ratio: one of the two measurements is missing\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    return qox::bench::RunAndReport(argc, argv, Report);
}
