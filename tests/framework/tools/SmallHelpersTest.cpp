// Small helpers of files, texts and sums, and the emulation names of cash registers.
#include "QStringPrint.h"
#include "framework/tools/CardTerminals.h"
#include "framework/tools/SmallHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qox::tools {
namespace {

void Write(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(SmallHelpers, TextFallbackAndBackupNames) {
    EXPECT_EQ(CoalesceText("", "x"), "x");
    EXPECT_EQ(CoalesceText("a", "x"), "a");
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"));
    Write(dir.filePath("fara"));
    RenameToBackup(dir.filePath("a.txt"));
    RenameToBackup(dir.filePath("fara"));
    RenameToBackup(dir.filePath("lipsa"));  // ignored
    EXPECT_TRUE(QFile::exists(dir.filePath("a.txt~")));
    EXPECT_TRUE(QFile::exists(dir.filePath("fara~")));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.txt")));
}

TEST(SmallHelpers, DeletingTheFilesOfAFolderStaysInsideIt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("descarcari");
    Write(folder + "/a.xml");
    Write(folder + "/b");
    Write(folder + "/sub/c.xml");
    Write(dir.filePath("alaturi.xml"));
    StergeFisiereDinFolder(folder, "*.xml", false);
    EXPECT_FALSE(QFile::exists(folder + "/a.xml"));
    EXPECT_TRUE(QFile::exists(folder + "/b"));
    EXPECT_TRUE(QFile::exists(folder + "/sub/c.xml"));
    StergeFisiereDinFolder(folder, "*.*", false);
    EXPECT_FALSE(QFile::exists(folder + "/b"));
    EXPECT_TRUE(QDir(folder + "/sub").exists());
    StergeFisiereDinFolder(folder, "*.*", true);
    EXPECT_FALSE(QDir(folder + "/sub").exists());
    EXPECT_TRUE(QDir(folder).exists());
    for (const char* mask : {"../*.xml", "..", "sub/*", "..\\*", ""})
        EXPECT_THROW(StergeFisiereDinFolder(folder, mask, true), Error) << mask;
    EXPECT_THROW(StergeFisiereDinFolder(dir.filePath("lipsa"), "*.*", true), Error);
    EXPECT_TRUE(QFile::exists(dir.filePath("alaturi.xml")));
}

TEST(SmallHelpers, ColumnSums) {
    data::MemTable t;
    t.GetFieldDefs().push_back({"A", data::FieldType::Float});
    t.GetFieldDefs().push_back({"B", data::FieldType::Float});
    t.CreateDataSet();
    QList<double> sums;
    SumeAgregate(t, {"A", "B"}, sums);
    EXPECT_EQ(sums, QList<double>({0, 0}));  // no rows
    t.AppendRecord({1.5, 2.0});
    t.AppendRecord({2.0, QVariant()});
    SumeAgregate(t, {"B", "A"}, sums);
    EXPECT_EQ(sums, QList<double>({2, 3.5}));
    EXPECT_EQ(GetPlatformaWindows(), 2);
}

TEST(CardTerminals, EmulationNamesOfCashRegisterKinds) {
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {{1, "EMULARESAPEL"},     {5, "EMULAREEURO"},    {15, "EMULAREEURO"},
                          {12, "EMULAREPARTNER"},  {17, "EMULAREPARTNER"}, {20, "EMULAREDATECSDUDE"},
                          {25, "EMULARESERVERTREMOL"}, {7, "CasaM"},      {0, "CasaM"}};
    for (const Case& c : cases) EXPECT_EQ(GetCheieEmulareCasaMarcat(c.kind), c.name) << c.kind;
}

}  // namespace
}  // namespace qox::tools
