#include "platform/rtl/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qox::rtl;

namespace {

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Restores the default folder and QOX_HOME after each test.
class ProgramFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetProgramFolder({});
        qunsetenv("QOX_HOME");
    }
    QTemporaryDir home;
    QTemporaryDir other;
};

}  // namespace

TEST_F(ProgramFolderTest, DefaultsToTheExecutablesFolder) {
    qunsetenv("QOX_HOME");
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    EXPECT_EQ(ProgramFolder(), QFileInfo(exe).absolutePath());
}

TEST_F(ProgramFolderTest, HomeArgumentWinsOverEnvironment) {
    struct Case {
        QStringList arguments;
        QString environment;
        QString folder;  // "home", "other" or "exe"
        QStringList rest;
    };
    const QString exeFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    const QList<Case> cases = {
        {{"prog", "--home", home.path(), "x"}, {}, "home", {"prog", "x"}},
        {{"prog", "--home=" + home.path()}, {}, "home", {"prog"}},
        {{"prog", "--home", home.path()}, other.path(), "home", {"prog"}},
        {{"prog", "AUTO", "a", "b"}, other.path(), "other", {"prog", "AUTO", "a", "b"}},
        {{"prog", "--home"}, {}, "exe", {"prog", "--home"}},
        {{"prog"}, {}, "exe", {"prog"}},
    };
    const QByteArray homeBytes = home.path().toLocal8Bit();
    char* argv[] = {const_cast<char*>("prog"), const_cast<char*>("--home"),
                    const_cast<char*>(homeBytes.constData())};
    EXPECT_EQ(ApplyProgramFolderArguments(3, argv), QStringList({"prog"}));
    EXPECT_EQ(ProgramFolder(), home.path());
    for (const Case& c : cases) {
        SetProgramFolder({});
        if (c.environment.isEmpty()) {
            qunsetenv("QOX_HOME");
        } else {
            qputenv("QOX_HOME", c.environment.toUtf8());
        }
        const QStringList rest = ApplyProgramFolderArguments(c.arguments);
        const QString expected = c.folder == "home"    ? home.path()
                                 : c.folder == "other" ? other.path()
                                                       : exeFolder;
        EXPECT_EQ(ProgramFolder(), QDir::cleanPath(expected))
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(ProgramFolderTest, ResolvesNamesAndMarkerFiles) {
    SetProgramFolder(home.path() + "/");
    Touch(home.filePath("DebugMode.dat"));
    QDir(home.path()).mkdir("Folder.dat");

    EXPECT_EQ(ProgramFolder(), home.path());
    EXPECT_EQ(ResolveInProgramFolder("DBParams.ini"), home.filePath("DBParams.ini"));
    EXPECT_EQ(ResolveInProgramFolder("/etc/x.ini"), "/etc/x.ini");
    EXPECT_EQ(ResolveInProgramFolder("sub/x.ini"), "sub/x.ini");

    const QList<QPair<QString, bool>> markers = {
        {"DebugMode.dat", true},     {"debugmode.dat", false}, {"DEBUGMODE.DAT", false},
        {"DebugMode", false},        {"Folder.dat", false},    {"", false},
        {"../DebugMode.dat", false},
    };
    for (const auto& [name, exists] : markers)
        EXPECT_EQ(FileExistsInProgramFolder(name), exists) << name.toStdString();
}

TEST_F(ProgramFolderTest, ExeSubDirIsCreatedWithTrailingSeparator) {
    SetProgramFolder(home.path());
    const QString folder = GetExeSubDir("Attachments");
    EXPECT_EQ(folder, home.path() + "/Attachments/");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(GetExeSubDir("Attachments"), folder);
}
