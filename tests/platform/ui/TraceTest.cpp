#include "platform/ui/Trace.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace qox::ui;

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        TraceLog& log = TraceLog::Instance();
        log.SetActive(false);
        log.SetTraceMode(true);
        log.SetSqlMode(true);
        log.SetCapacity(10000);
        log.SetListener({});
        log.Clear();
        StopCrono({});
    }
};

}  // namespace

TEST(StripFormatCodes, RemovesCodesButNeverLooksAtTheLastCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Salvare", "Salvare"},
        {"a&b~c%d", "abcd"},
        {"ab&", "ab&"},
        {"ab~", "ab~"},
        {"x$1y", "xy"},
        {"x$5", "x"},
        {"x$0y", "x$0y"},
        {"x$6y", "x$6y"},
        {"x$ay", "x$ay"},
        {"@20 FILTRU: @9", " FILTRU: "},
        {"^8Titlu", "Titlu"},
        {"@x", "@x"},
        {"^EROARE", "^EROARE"},
        {"@123", "3"},
        {"&&&", "&"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StripFormatCodes(text), QString::fromUtf8(expected)) << text;
}

TEST_F(TraceTest, WritesOnlyWhileActiveAndInTheRightMode) {
    TraceMsg("Init SetParamsOnServer ", "TListDoc");
    TraceSQL("select 1");
    TraceMsgAlways("always", "");
    EXPECT_TRUE(TraceLog::Instance().Lines().isEmpty());

    TraceLog::Instance().SetActive(true);
    TraceMsg("Init SetParamsOnServer ", "&TListDoc");
    TraceSQL("select 1");
    TraceLog::Instance().SetSqlMode(false);
    TraceSQL("select 2");
    TraceLog::Instance().SetTraceMode(false);
    TraceMsg("hidden", "");
    TraceMsgAlways("Denied:", "LISTE_5");
    TraceLog::Instance().SetTraceMode(true);
    TraceMsgHist(11, "level 11", "");
    TraceMsgHist(-1, "level -1", "");
    TraceMsgHist(10, "level 10", "");
    TraceDialogMsg("", "");
    EXPECT_EQ(
        TraceLog::Instance().Lines(),
        QStringList({"Init SetParamsOnServer TListDoc", "select 1", "Denied:LISTE_5", "level 10"}));
}

TEST_F(TraceTest, KeepsTheNewestLinesAndSurvivesAFailingListener) {
    TraceLog& log = TraceLog::Instance();
    log.SetActive(true);
    log.SetCapacity(3);
    int heard = 0;
    log.SetListener([&heard](const QString&) {
        ++heard;
        throw std::runtime_error("listener failed");
    });
    for (int i = 1; i <= 5; ++i) TraceMsg(QString::number(i));
    EXPECT_EQ(log.Lines(), QStringList({"3", "4", "5"}));
    EXPECT_EQ(heard, 5);
}

TEST_F(TraceTest, ChronometerLines) {
    TraceLog& log = TraceLog::Instance();
    log.SetActive(true);
    TraceCrono("Export", "HTML");
    TraceCrono("Scriu", "fisier");
    StopCrono("gata ");
    StopCrono("nimic");
    StartCrono("buton");
    StartCrono("altul");
    const QStringList lines = log.Lines();
    const char* const patterns[] = {
        R"(^Start CRONO: \d\d \d\d:\d\d:\d\d\d->Export HTML$)",
        R"(^__ Total=\d\d:\d\d:\d\d\d\(Last step=\d\d:\d\d:\d\d\d\)->Scriu fisier$)",
        R"(^Stop CRONO gata Total=\d\d:\d\d:\d\d\d$)",
        R"(^Start CRONO: \d\d \d\d:\d\d:\d\d\d->buton$)",
        R"(^ Total=\d\d:\d\d:\d\d\d->Stop prev CRONO$)",
        R"(^Start CRONO: \d\d \d\d:\d\d:\d\d\d->altul$)",
    };
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(QRegularExpression(patterns[i]).match(lines[i]).hasMatch())
            << lines[i].toStdString();
}
