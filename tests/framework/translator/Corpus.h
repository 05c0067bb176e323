// The translation corpus: one small Oracle text (or a package's declaration part and body) per
// construct family, with the PostgreSQL text oratopg must print (.pg), and for the runnable cases
// the tables they need (.setup.sql) and queries with their expected values (.run).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <vector>

namespace qox::test {

struct CorpusCase {
    QString name;      // file name without extension; a package's name
    QStringList args;  // oratopg arguments
    QString expected;  // the .pg file
    QString setup;     // .setup.sql, may be missing
    QString run;       // .run, may be missing
};

inline QString CorpusDir() {
    return qEnvironmentVariable("QOX_SOURCE_DIR") + "/tests/framework/translator/corpus";
}

inline QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline std::vector<CorpusCase> CorpusCases() {
    std::vector<CorpusCase> cases;
    const QDir dir(CorpusDir());
    for (const QString& file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        if (file.endsWith(".setup.sql") || file.endsWith(".body.sql")) continue;
        CorpusCase c;
        if (file.endsWith(".spec.sql")) {
            c.name = file.chopped(9);
            c.args = {"--package", c.name, dir.filePath(file), dir.filePath(c.name + ".body.sql")};
        } else {
            c.name = file.chopped(4);
            c.args = {dir.filePath(file)};
        }
        c.expected = dir.filePath(c.name + ".pg");
        c.setup = dir.filePath(c.name + ".setup.sql");
        c.run = dir.filePath(c.name + ".run");
        cases.push_back(c);
    }
    return cases;
}

// A fixture: one small Oracle text per construct, whose leading comment says what it shows:
//   -- loads                   the translation loads and plpgsql_check finds no error in it
//   -- report: line N: ...     a line oratopg must print on standard error (all of them, in order)
//   -- setup: SQL              run before the translation is loaded
//   -- run: QUERY => VALUE     a query and its first value after loading
struct Fixture {
    QString name;
    QString file;
    bool loads = false;
    QStringList reports;
    QStringList setup;
    QStringList runs;
};

inline QString FixtureDir() {
    return qEnvironmentVariable("QOX_SOURCE_DIR") + "/tests/framework/translator/fixtures";
}

inline std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    const QDir dir(FixtureDir());
    for (const QString& file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        Fixture f;
        f.name = file.chopped(4);
        f.file = dir.filePath(file);
        QFile in(f.file);
        if (!in.open(QIODevice::ReadOnly)) continue;
        for (const QString& line : QString::fromUtf8(in.readAll()).split('\n')) {
            if (!line.startsWith("--")) break;
            QString t = line.mid(2);
            while (t.startsWith(' ')) t.remove(0, 1);  // "=> " ends a run with no value
            if (t.trimmed() == "loads")
                f.loads = true;
            else if (t.startsWith("report: "))
                f.reports << t.mid(8);
            else if (t.startsWith("setup: "))
                f.setup << t.mid(7);
            else if (t.startsWith("run: "))
                f.runs << t.mid(5);
        }
        fixtures.push_back(f);
    }
    return fixtures;
}

struct Output {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs build/bin/oratopg, which lands beside the test binaries.
inline Output Oratopg(const QStringList& args) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + "/oratopg", args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace qox::test
