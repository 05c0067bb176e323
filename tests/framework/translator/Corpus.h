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
