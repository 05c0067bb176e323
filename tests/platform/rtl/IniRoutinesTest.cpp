// The one-key INI routines of the settings beside the program (Part 10.219): where a name
// points, protected values, integers, read-only folders, write-through files and sub-folders.
#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

using namespace qox::rtl;

namespace {

void WriteText(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class IniRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(home.path());
        saved = QDir::currentPath();
        QDir::setCurrent(work.path());
    }
    void TearDown() override {
        QDir::setCurrent(saved);
        SetProgramFolder({});
        SetSettingValueUnprotector({});
    }
    QTemporaryDir home, work;
    QString saved;
};

}  // namespace

TEST_F(IniRoutinesTest, NamesPointIntoTheProgramFolderOrAsGiven) {
    WriteText(home.filePath("DBParams.ini"), "[DB]\nPOSTGRES=program\n");
    WriteText(work.filePath("Sub/DBParams.ini"), "[DB]\nPOSTGRES=current\n");
    WriteText(home.filePath("Sub/DBParams.ini"), "[DB]\nPOSTGRES=program sub\n");
    EXPECT_EQ(IniReadString("DB", "POSTGRES", "-", "DBParams.ini"), "program");
    EXPECT_EQ(IniReadString("DB", "POSTGRES", "-", "Sub\\DBParams.ini"), "current");
    EXPECT_EQ(IniReadString("DB", "POSTGRES", "-", home.filePath("DBParams.ini")), "program");
    EXPECT_EQ(IniReadStringExeDir("DB", "POSTGRES", "Sub\\DBParams.ini"), "program sub");
    EXPECT_EQ(IniReadStringExeDir("DB", "LIPSA", "DBParams.ini"), "");
    EXPECT_EQ(IniReadString("DB", "LIPSA", "implicit", "Nimic.ini"), "implicit");

    IniWriteString("Retea", "Port", "8085", "Dravin.ini");
    EXPECT_EQ(IniReadString("RETEA", "PORT", "", "Dravin.ini"), "8085");
}

TEST_F(IniRoutinesTest, ProtectedValuesAreRecognisedOnlyInTheirForm) {
    EXPECT_FALSE(IsProtectedSettingValue("o~:ABC"));
    EXPECT_FALSE(IsProtectedSettingValue("o~:abcdef01"));
    EXPECT_FALSE(IsProtectedSettingValue("o~:ABCDEF01234"));
    EXPECT_TRUE(IsProtectedSettingValue("o~:ABCDEF01"));
    WriteText(home.filePath("Dravin.ini"),
              "[S]\nShort=o~:ABC\nLower=o~:abcdef01\nEven=o~:ABCDEF01234\nPass=o~:ABCDEF01\nNum=o~:ABCDEF01\n");
    QStringList handed;
    SetSettingValueUnprotector([&](const QString& hex) {
        handed << hex;
        return QStringLiteral("plain");
    });
    EXPECT_EQ(IniReadString("S", "Short", "", "Dravin.ini"), "o~:ABC");
    EXPECT_EQ(IniReadString("S", "Lower", "", "Dravin.ini"), "o~:abcdef01");
    EXPECT_EQ(IniReadString("S", "Even", "", "Dravin.ini"), "o~:ABCDEF01234");
    EXPECT_EQ(IniReadString("S", "Pass", "", "Dravin.ini"), "plain");
    EXPECT_EQ(handed, QStringList{"ABCDEF01"});
    EXPECT_EQ(IniReadStringExeDir("S", "Pass", "Dravin.ini"), "o~:ABCDEF01");
    EXPECT_EQ(IniReadInteger("S", "Num", 7, "Dravin.ini"), 7);
}

TEST_F(IniRoutinesTest, IntegersInDecimalAndHexadecimal) {
    WriteText(home.filePath("Dravin.ini"), "[N]\nA=42\nB=0x1F\nC=$10\nD=doi\n");
    EXPECT_EQ(IniReadInteger("N", "A", 0, "Dravin.ini"), 42);
    EXPECT_EQ(IniReadInteger("N", "B", 0, "Dravin.ini"), 31);
    EXPECT_EQ(IniReadInteger("N", "C", 0, "Dravin.ini"), 16);
    EXPECT_EQ(IniReadInteger("N", "D", -1, "Dravin.ini"), -1);
    EXPECT_EQ(IniReadInteger("N", "E", -2, "Dravin.ini"), -2);
    IniWriteInteger("N", "E", -5, "Dravin.ini");
    EXPECT_EQ(IniReadInteger("N", "E", 0, "Dravin.ini"), -5);
}

TEST_F(IniRoutinesTest, AFolderThatCannotBeWrittenLeavesTheFileAlone) {
    // A read-only folder would not stop root, so the folder here is a plain file: no file can be
    // made in it, whoever runs the test.
    WriteText(home.filePath("Dravin.ini"), "[F]\nK=1\n");
    EXPECT_NO_THROW(IniWriteString("F", "K", "2", home.filePath("Dravin.ini/Alt.ini")));
    EXPECT_NO_THROW(IniWriteInteger("F", "K", 2, home.filePath("Dravin.ini/Alt.ini")));
    EXPECT_EQ(ReadText(home.filePath("Dravin.ini")), QByteArray("[F]\nK=1\n"));
    EXPECT_EQ(IniReadString("F", "K", "-", home.filePath("Dravin.ini/Alt.ini")), "-");
}

TEST_F(IniRoutinesTest, WriteThroughFilesSaveEveryChange) {
    IniFile settings = OpenIniFile("Statie");
    settings.WriteString("Imprimanta", "Nume", "HP");
    EXPECT_EQ(IniReadString("Imprimanta", "Nume", "", "Statie.ini"), "HP");
    settings.DeleteKey("Imprimanta", "Nume");
    EXPECT_EQ(IniReadString("Imprimanta", "Nume", "-", "Statie.ini"), "-");

    IniFile memory = OpenMemIniFile("Statie");
    memory.WriteString("Imprimanta", "Nume", "Epson");
    EXPECT_EQ(IniReadString("Imprimanta", "Nume", "-", "Statie.ini"), "-");
}

TEST_F(IniRoutinesTest, ExeSubDirOfNothingCreatesNothing) {
    const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(GetExeSubDir(""), home.path() + "/");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(GetExeSubDir("Log"), home.path() + "/Log/");
    EXPECT_TRUE(QFileInfo(home.filePath("Log")).isDir());
    WriteText(home.filePath("Fisier"), "x");
    EXPECT_THROW(GetExeSubDir("Fisier/Sub"), qox::Error);
}
