// The exchange with the parser agent: private folders, numbers of their own, the "ERROR"
// answer, and translations running side by side.
#include "framework/translator/OracleToPostGre.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <future>

namespace {

using namespace qox::translator;

TEST(Exchange, FolderIsPrivateAndNeverTheRoot) {
    EXPECT_THROW(ParserAgent("/"), qox::Error);
    EXPECT_THROW(ParserAgent("/tmp/../"), qox::Error);
    ParserAgent a, b;
    EXPECT_NE(a.Folder(), b.Folder());
    EXPECT_NE(a.Folder(), "/");
    const auto perms = QFileInfo(a.Folder()).permissions();
    EXPECT_FALSE(perms &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
    EXPECT_NE(ParserAgent::NextNumber(), ParserAgent::NextNumber());
    QTemporaryDir given;
    EXPECT_EQ(ParserAgent(given.path()).Folder(), given.path() + "/");
}

TEST(Exchange, AnswersAndRefusals) {
    struct Case {
        const char* text;
        bool accepted;
        const char* reason;  // part of the agent's reason when refused
    };
    const Case cases[] = {
        {"SELECT 1 FROM DUAL;", true, ""},
        {"BEGIN X := VALUE_ERROR_COUNT; EXCEPTION WHEN VALUE_ERROR THEN NULL; END;", true, ""},
        {"SELECT FROM WHERE;", false, "line 1"},
        {"BEGIN\n  IF X THEN\n", false, "line 3"},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        TOracleToPostGre t(folder.path());
        EXPECT_EQ(t.OracleToXmlByClipBoard(QString(c.text).split('\n'), false), c.accepted)
            << c.text;
        EXPECT_TRUE(t.LastParseError.contains(c.reason)) << t.LastParseError.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "exchange files left behind";
    }
    EXPECT_EQ(TranslateOracleSql("SELECT FROM WHERE;"), "SELECT FROM WHERE;");
    EXPECT_EQ(TranslateOracleSql("SELECT NVL(A, 0) FROM T;"), "SELECT COALESCE(A, 0)\r\nFROM T;");
}

TEST(Exchange, ConcurrentTranslationsKeepTheirOwnFiles) {
    QTemporaryDir shared;
    auto translate = [&](int i) {
        TOracleToPostGre t(shared.path());
        QString out;
        for (int k = 0; k < 20; ++k) {
            t.FPGOutput.clear();
            if (!t.OracleToXmlByClipBoard({QString("SELECT NVL(C%1, %2) FROM T%1;").arg(i).arg(k)},
                                          false))
                return QString();
            t.XmlToPostgres();
            out = t.FPGOutput.join('\n');
        }
        return out;
    };
    std::vector<std::future<QString>> runs;
    for (int i = 0; i < 8; ++i) runs.push_back(std::async(std::launch::async, translate, i));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(runs[i].get().toStdString(),
                  QString("SELECT COALESCE(C%1, 19)\r\nFROM T%1;").arg(i).toStdString());
}

TEST(Exchange, UnknownStatementKindsAreMarked) {
    TOracleToPostGre t;
    ASSERT_TRUE(
        t.OracleToXmlByClipBoard({"BEGIN COMMIT; SAVEPOINT A; END;", "ALTER TABLE T ADD X NUMBER;",
                                  "CREATE OR REPLACE TRIGGER TR BEFORE INSERT ON T FOR EACH ROW",
                                  "BEGIN IF :NEW.X IS NULL THEN :NEW.X := 1; END IF; END;", "/",
                                  "TYPE R IS RECORD (A NUMBER);"},
                                 false));
    t.XmlToPostgres();
    EXPECT_EQ(t.FPGOutput,
              (QStringList{"BEGIN ", "--<sstcommit>", "--<sstsavepoint>", "END; ", "--<sstalter>",
                           "--<sstcreatetrigger>", "--<sstplsql_recordtypedef>"}));
    EXPECT_EQ(t.FOraOutput, t.FPGOutput);
}

}  // namespace
