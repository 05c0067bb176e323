// oratopg over the corpus: the printed PostgreSQL text, the parse-failure contract, the function
// table written from one translation (or harvested from specifications) and read by the next.
// The corpus's .pg files guard against unnoticed change of the whole output; the translation
// rules' own texts are held in PartTextsTest.
#include "Corpus.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using qox::test::CorpusCases;
using qox::test::Oratopg;

TEST(Corpus, EveryCasePrintsItsExpectedText) {
    const auto cases = CorpusCases();
    ASSERT_GE(cases.size(), 10u);
    const bool update = qEnvironmentVariableIsSet("QOX_UPDATE_CORPUS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto result = Oratopg(c.args);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (update) {
            QFile f(c.expected);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(result.out.toUtf8());
            continue;
        }
        EXPECT_EQ(result.out.toStdString(), qox::test::ReadText(c.expected).toStdString());
    }
}

TEST(Corpus, ParseFailureExitsWithTheMessageAndPrintsNothing) {
    const auto result = Oratopg({qox::test::CorpusDir() + "/parse_error.bad"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.startsWith("Eroare Oracle_To_XML")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("line 3")) << result.err.toStdString();
}

TEST(Corpus, PackageFailureNamesThePackage) {
    const QString bad = qox::test::CorpusDir() + "/parse_error.bad";
    const auto result = Oratopg({"--package", "PKG_X", bad, bad});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.startsWith("Eroare Oracle_To_XML la conversie pachet PKG_X"))
        << result.err.toStdString();
}

TEST(Corpus, SavedFunctionTableResolvesLaterCalls) {
    QTemporaryDir dir;
    const QString table = dir.filePath("functions.tab");
    const QString corpus = qox::test::CorpusDir();
    auto saved = Oratopg({"--save-functions", table, "--package", "PKG_GLOBALS",
                          corpus + "/PKG_GLOBALS.spec.sql", corpus + "/PKG_GLOBALS.body.sql"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();

    const QString caller = dir.filePath("caller.sql");
    QFile f(caller);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "CREATE OR REPLACE FUNCTION AN_URMATOR RETURN NUMBER IS\nBEGIN\n"
        "  PKG_GLOBALS.CITESTEAN;\n  RETURN PKG_GLOBALS.ANCURENT + PKG_GLOBALS.GETLUNA + "
        "1;\nEND;\n");
    f.close();
    const auto without = Oratopg({caller});
    const auto with = Oratopg({"--functions", table, caller});
    ASSERT_EQ(with.exitCode, 0) << with.err.toStdString();
    EXPECT_FALSE(without.out.contains("PKG_GLOBALS_ANCURENT"));
    EXPECT_TRUE(with.out.contains("PERFORM PKG_GLOBALS_CITESTEAN();")) << with.out.toStdString();
    EXPECT_TRUE(with.out.contains(
        "(SELECT PKG_GLOBALS_ANCURENT.QOX_RESULT FROM PKG_GLOBALS_ANCURENT(NULL,NULL))"))
        << with.out.toStdString();
    // a getter of a global of another package reads the setting directly
    EXPECT_TRUE(with.out.contains("NULLIF(current_setting('PKG_GLOBALS.LUNA', true), '')::numeric"))
        << with.out.toStdString();

    // the same table as "Qox_Functions.fds" beside the program is read without being named
    const QString program = dir.filePath("oratopg");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/oratopg", program));
    ASSERT_TRUE(QFile::copy(table, dir.filePath("Qox_Functions.fds")));
    QProcess beside;
    beside.start(program, {caller});
    ASSERT_TRUE(beside.waitForFinished(-1));
    EXPECT_EQ(QString::fromUtf8(beside.readAllStandardOutput()).toStdString(),
              with.out.toStdString());

    QFile broken(dir.filePath("broken.tab"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a table\n");
    broken.close();
    const auto refused = Oratopg({"--functions", broken.fileName(), caller});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("nu este un tabel de functii")) << refused.err.toStdString();
}

TEST(Corpus, SpecificationAndBodyInEachOthersPlaceAreRefused) {
    const QString corpus = qox::test::CorpusDir();
    const auto swapped = Oratopg({"--package", "PKG_GLOBALS", corpus + "/PKG_GLOBALS.body.sql",
                                  corpus + "/PKG_GLOBALS.spec.sql"});
    EXPECT_EQ(swapped.exitCode, 1);
    EXPECT_TRUE(swapped.out.isEmpty());
    EXPECT_EQ(swapped.err.trimmed().toStdString(),
              "Eroare Oracle_To_XML la conversie pachet PKG_GLOBALS: the specification text "
              "holds the body of the package");
    const auto other = Oratopg({"--package", "PKG_ALTUL", corpus + "/PKG_GLOBALS.spec.sql",
                                corpus + "/PKG_GLOBALS.body.sql"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains("the specification text is of the package PKG_GLOBALS"))
        << other.err.toStdString();
}

TEST(Corpus, HarvestedSpecificationsResolveCallsWhateverTheOrder) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QString spec = write("pkg_curs.sql",
                               "CREATE OR REPLACE PACKAGE PKG_CURS IS\n  gCurs NUMBER := 4.97;\n"
                               "  FUNCTION CURS(pValuta IN VARCHAR2, pData IN DATE DEFAULT NULL) "
                               "RETURN NUMBER;\n  PROCEDURE RESET;\nEND PKG_CURS;\n/\n");
    const QString alone = write("in_lei.sql",
                                "CREATE OR REPLACE FUNCTION IN_LEI(pSuma IN NUMBER) RETURN NUMBER "
                                "IS\nBEGIN\n  RETURN pSuma * 2;\nEND;\n/\n");
    const QString broken = write("broken.sql", "CREATE OR REPLACE PACKAGE X IS\n");
    const QString caller = write("caller.sql",
                                 "CREATE OR REPLACE FUNCTION TOTAL(pSuma IN NUMBER) RETURN NUMBER "
                                 "IS\nBEGIN\n  PKG_CURS.RESET;\n  RETURN IN_LEI(pSuma) * "
                                 "PKG_CURS.CURS('EUR') + PKG_CURS.gCurs;\nEND;\n/\n");
    const QString table = dir.filePath("functions.tab");
    const auto harvest = Oratopg({"--save-functions", table, "--harvest", spec, alone, broken});
    EXPECT_EQ(harvest.exitCode, 1);  // one file could not be read: the others are harvested
    EXPECT_TRUE(harvest.err.contains("broken.sql")) << harvest.err.toStdString();
    // CURS, RESET, IN_LEI and the setter and two getters of gCurs
    EXPECT_EQ(harvest.out.trimmed().toStdString(), "6");
    const auto translated = Oratopg({"--functions", table, caller});
    ASSERT_EQ(translated.exitCode, 0) << translated.err.toStdString();
    EXPECT_TRUE(translated.out.contains("PERFORM PKG_CURS_RESET();")) << translated.out.toStdString();
    EXPECT_TRUE(translated.out.contains(
        "(SELECT IN_LEI.QOX_RESULT FROM IN_LEI(NULL,pSuma)) * (SELECT PKG_CURS_CURS.QOX_RESULT "
        "FROM PKG_CURS_CURS(NULL,'EUR',NULL)) + NULLIF(current_setting('PKG_CURS.gCurs', true), "
        "'')::numeric"))
        << translated.out.toStdString();
}

}  // namespace
