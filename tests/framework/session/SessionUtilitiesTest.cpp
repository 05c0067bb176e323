#include "framework/db/SqlDialect.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/PostgresAddress.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace qox::session;

namespace {

struct ProgramFolderFixture : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override { qox::rtl::SetProgramFolder(home.path()); }
    void TearDown() override { qox::rtl::SetProgramFolder({}); }
    void write(const QString& name, const QByteArray& content) {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

}  // namespace

using MarkerFiles = ProgramFolderFixture;

TEST_F(MarkerFiles, DeleteFlagRemovesTheFileAfterTheTest) {
    write("DebugMode.dat", "");
    EXPECT_TRUE(MarkerFileExists("DebugMode.dat", false));
    EXPECT_TRUE(MarkerFileExists("DebugMode.dat", true));
    EXPECT_FALSE(MarkerFileExists("DebugMode.dat", true));
    EXPECT_FALSE(MarkerFileExists("debugmode.dat", false));
}

TEST(DBUserPasswordCipher, RoundTripsAndRejectsDamage) {
    const QString key = "k3y-material";
    for (const QString& password :
         {QString("a"), QString("s3cr et;\"x"), QString("parolă-ăîșț"), QString()}) {
        const QString stored = EncipherDBUserPassword(password, key);
        EXPECT_FALSE(stored.contains(password) && !password.isEmpty());
        EXPECT_EQ(DecipherDBUserPassword(stored, key), password);
    }
    const QString fixed = EncipherDBUserPassword("pw", key, "0123AF");
    EXPECT_EQ(fixed, EncipherDBUserPassword("pw", key, "0123AF"));
    EXPECT_THROW(DecipherDBUserPassword(fixed, "other key"), qox::Error);
    EXPECT_THROW(DecipherDBUserPassword(fixed.left(fixed.size() - 1), key), qox::Error);
    EXPECT_THROW(DecipherDBUserPassword("Zxx", key), qox::Error);
    EXPECT_THROW(EncipherDBUserPassword("pw", ""), qox::Error);
}

using DBUserPasswordFile = ProgramFolderFixture;

TEST_F(DBUserPasswordFile, ReadsWhatTheSettingsScriptStores) {
    const QString script = qEnvironmentVariable("QOX_SOURCE_DIR") + "/scripts/write-settings.sh";
    QProcess process;
    process.start("bash", {script, home.path(), "55432", "Pa55 word!"});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile stored(home.filePath("QO_APP_RODODURAVA.pwd"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains("Pa55"));
    EXPECT_EQ(GetDBUserPassword("", "RODODURAVA"), "Pa55 word!");
    EXPECT_EQ(GetDBUserPassword("given", "RODODURAVA"), "given");
    // Running the script again keeps the key material and stores the new password.
    process.start("bash", {script, home.path(), "55432", "second"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(GetDBUserPassword("", "RODODURAVA"), "second");
}

TEST_F(DBUserPasswordFile, DefaultPasswordWhenNoUsableFile) {
    write("DBParams.ini", "[DBUSER]\nKeyMaterial=abc\nDefaultPassword=fallback\n");
    EXPECT_EQ(GetDBUserPassword("", "NOFILE"), "fallback");
    write("QO_APP_TWO.pwd", EncipherDBUserPassword("x", "abc").toLatin1() + "\nsecond line\n");
    EXPECT_EQ(GetDBUserPassword("", "TWO"), "fallback");
    write("QO_APP_QORMDB2.pwd", EncipherDBUserPassword("db2", "abc").toLatin1() + "\n");
    EXPECT_EQ(GetDBUserPassword(""), "db2");
}

using PostgresAddressFile = ProgramFolderFixture;

TEST_F(PostgresAddressFile, ReadsDialectAndAddress) {
    struct Case {
        const char* ini;  // nullptr: no DBParams.ini
        bool ok, postgres;
        const char *address, *port;
    };
    const Case cases[] = {
        {nullptr, true, false, "", ""},
        {"[DB]\nPOSTGRES=1\n", false, true, "", ""},
        {"[DB]\nPOSTGRES=1\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=db1:5433\n", true,
         true, "db1", "5433"},
        {"[DB]\nPOSTGRES=1\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=db1\n", true, true,
         "db1", ""},
        {"[DB]\nPOSTGRES=1\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=db1:5433:x\n", true,
         true, "db1", "5433:x"},
        {"[DB]\nPOSTGRES=1\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=\n", true, true, "",
         ""},
        {"[DB]\nPOSTGRES=01\n", true, false, "", ""},
    };
    for (const Case& c : cases) {
        QFile::remove(home.filePath("DBParams.ini"));
        if (c.ini) write("DBParams.ini", c.ini);
        EXPECT_EQ(qox::session::ReadDBParams(), c.ok) << (c.ini ? c.ini : "none");
        EXPECT_EQ(bool(qox::db::IsPostgreSQL), c.postgres) << (c.ini ? c.ini : "none");
        if (c.ok && c.postgres) {
            EXPECT_EQ(qox::session::CurrentPostgresAddress().PGServerAddress, c.address);
            EXPECT_EQ(qox::session::CurrentPostgresAddress().PGServerPort, c.port);
        }
    }
    qox::db::IsPostgreSQL = false;
}
