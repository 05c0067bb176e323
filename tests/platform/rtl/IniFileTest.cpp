#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

using namespace qox::rtl;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const char* const Settings =
    "; settings of the server\r\n"
    "[Configurari]\r\n"
    "Port = 8085 \r\n"
    "port=9999\r\n"
    "Cale=C:\\Qox\\data;\"quoted\" =x\r\n"
    "Gol=\r\n"
    "\r\n"
    "[ POSTGRESQL ]\r\n"
    "ServerName=SERVER_ADDR\r\n"
    "SERVER_ADDR=127.0.0.1:5433\r\n"
    "Nume=Societate ȘȚĂÎÂ\r\n"
    "[configurari]\r\n"
    "DelaySendMail=5\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(home.path()); }
    void TearDown() override { SetProgramFolder({}); }
    QTemporaryDir home;
};

}  // namespace

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCase) {
    WriteBytes(home.filePath("QoxWebServer.ini"), QByteArray("\xEF\xBB\xBF") + Settings);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Configurari", "Port", "8085"},  // trimmed, first of duplicates
        {"CONFIGURARI", "PORT", "8085"},
        {"configurari", "Cale", "C:\\Qox\\data;\"quoted\" =x"},  // raw, no quoting rules
        {"Configurari", "Gol", ""},
        {"Configurari", "DelaySendMail", "<default>"},  // only the first section counts
        {"postgresql", "servername", "SERVER_ADDR"},
        {"POSTGRESQL", "SERVER_ADDR", "127.0.0.1:5433"},
        {"POSTGRESQL", "Nume", "Societate ȘȚĂÎÂ"},
        {"POSTGRESQL", "Port", "<default>"},
        {"Lipsa", "Port", "<default>"},
        {"; settings of the server", "x", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniReadString(c.section, c.key, "<default>", "QoxWebServer.ini"),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(IniReadString("Configurari", "Port", "d", "Missing.ini"), "d");
    EXPECT_EQ(IniReadStringExeDir("Configurari", "Port", "QoxWebServer.ini"), "8085");
    EXPECT_EQ(IniReadStringExeDir("Configurari", "Nope", "QoxWebServer.ini"), "");
    EXPECT_EQ(IniReadStringExeDir("Configurari", "Port", "Missing.ini"), "");
    EXPECT_EQ(IniReadString("Configurari", "Port", "d", home.filePath("QoxWebServer.ini")), "8085");

    const IniFile ini = OpenMemIniFile("QoxWebServer");
    EXPECT_EQ(ini.ReadInteger("Configurari", "Port", 0), 8085);
    EXPECT_EQ(ini.ReadInteger("Configurari", "Cale", 7), 7);
    EXPECT_EQ(ini.ReadSections(), QStringList({"Configurari", "POSTGRESQL"}));
    EXPECT_EQ(ini.ReadSection("Configurari"), QStringList({"Port", "Cale", "Gol"}));
    EXPECT_TRUE(ini.ValueExists("configurari", "GOL"));
    EXPECT_FALSE(ini.SectionExists("DB"));
}

TEST_F(IniFileTest, WritingAKeyKeepsTheOtherLines) {
    struct Case {
        const char* before;  // "<none>": no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"<none>", "DB", "POSTGRES", "1", "[DB]\nPOSTGRES=1\n"},
        {"", "DB", "POSTGRES", "1", "[DB]\nPOSTGRES=1\n"},
        {"; c\n[DB]\n; note\nPostgres = 0\nX=1\n", "db", "POSTGRES", " 1 ",
         "; c\n[DB]\n; note\nPostgres =1\nX=1\n"},
        {"[A]\nK=1\n\n[B]\nK=2\n", "A", "New", "v", "[A]\nK=1\nNew=v\n\n[B]\nK=2\n"},
        {"[A]\r\nK=1\r\n", "B", "K", "x y", "[A]\r\nK=1\r\n\r\n[B]\r\nK=x y\r\n"},
        {"[A]\nK=1", "A", "K", "", "[A]\nK=\n"},
        {"\xEF\xBB\xBF[A]\nK=1\n", "A", "K", "ș", "\xEF\xBB\xBF[A]\nK=ș\n"},
        {"[A]\nK=1\n[a]\nK=2\n", "A", "K", "3", "[A]\nK=3\n[a]\nK=2\n"},
    };
    for (const Case& c : cases) {
        const QString path = home.filePath("Defaults.Ini");
        QFile::remove(path);
        if (QByteArray(c.before) != "<none>") WriteBytes(path, c.before);
        IniWriteString(c.section, c.key, QString::fromUtf8(c.value), "Defaults.Ini");
        EXPECT_EQ(ReadBytes(path), QByteArray(c.after)) << c.before;
    }
}

TEST_F(IniFileTest, RefusesPartsThatWouldCorruptTheFile) {
    WriteBytes(home.filePath("Dravin.ini"), "[F]\nK=1\n");
    const char* const bad[][3] = {
        {"F", "K", "a\nb"}, {"F", "K=", "v"}, {"F]", "K", "v"}, {"F", "", "v"}, {"", "K", "v"},
    };
    for (const auto& b : bad) {
        EXPECT_THROW(IniWriteString(b[0], b[1], b[2], "Dravin.ini"), qox::Error) << b[2];
    }
    EXPECT_EQ(ReadBytes(home.filePath("Dravin.ini")), QByteArray("[F]\nK=1\n"));
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([t] {
            for (int k = 0; k < 20; ++k)
                IniWriteString("Form@" + QString::number(t), "K" + QString::number(k),
                               QString::number(t * 100 + k), "Shared.ini");
        });
    }
    for (auto& writer : writers) writer.join();
    const IniFile ini(home.filePath("Shared.ini"));
    for (int t = 0; t < 8; ++t)
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(ini.ReadInteger("Form@" + QString::number(t), "K" + QString::number(k), -1),
                      t * 100 + k);
}

TEST_F(IniFileTest, InMemoryChangesReachTheFileOnlyWhenSaved) {
    WriteBytes(home.filePath("Mem.ini"), "[S]\nA=1\nB=2\n");
    IniFile ini = OpenMemIniFile("Mem");
    ini.WriteBool("S", "C", true);
    ini.DeleteKey("s", "a");
    EXPECT_EQ(ReadBytes(home.filePath("Mem.ini")), QByteArray("[S]\nA=1\nB=2\n"));
    EXPECT_TRUE(ini.ReadBool("S", "C", false));
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(home.filePath("Mem.ini")), QByteArray("[S]\nB=2\nC=1\n"));
    ini.EraseSection("S");
    EXPECT_EQ(ini.ToText(), "");
    EXPECT_EQ(IniFile::FromText("[X]\ny = z ").ReadString("x", "Y"), "z");
}
