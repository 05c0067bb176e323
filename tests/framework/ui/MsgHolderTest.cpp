#include "framework/ui/MsgHolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/Globals.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Trace.h"

using namespace qox::forms;
namespace ui = qox::ui;

namespace {

class MessageHolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qox::rtl::ProgramFolder();
        qox::rtl::SetProgramFolder(dir_.path());
        ui::TraceLog::Instance().Clear();
        TestMode = false;
    }
    void TearDown() override {
        if (MsgHolder()) {
            MsgHolder()->close();
            delete MsgHolder();
        }
        ui::TraceLog::Instance().SetActive(false);
        ui::TraceLog::Instance().Clear();
        qox::rtl::SetProgramFolder(saved_);
    }
    QTemporaryDir dir_;
    QString saved_;
};

}  // namespace

TEST_F(MessageHolder, NothingIsWrittenWithoutAnOpenHolder) {
    ui::TraceMsg("Init SetParamsOnServer ", "TListDoc");
    ui::TraceMsgAlways("Denied:", "LISTE");
    ui::TraceMsgK("Zecimale =", "2");
    ui::TraceDialogMsg("Eroare", "Text");
    ui::StartCrono("Salvare");
    EXPECT_FALSE(MsgHolderActive());
    EXPECT_TRUE(ui::TraceLog::Instance().Lines().isEmpty());
    EXPECT_TRUE(ui::TraceLog::Instance().ConstantLines().isEmpty());
    EXPECT_FALSE(QDir(dir_.filePath("Mesaje")).exists());
}

TEST_F(MessageHolder, TraceLinesFillTheMemosAndAreSavedWhenItCloses) {
    MsgHolderOptions = TMsgHolderOptions{};
    CreateMsgHolder();
    ASSERT_TRUE(MsgHolderActive());
    TMsgHolder* holder = MsgHolder();
    ui::TraceMsg("Init SetParamsOnServer ", "&TListDoc");
    ui::TraceMsgK("Zecimale =", "2");
    ui::TraceMsgK("Zecimale =", "2");
    ui::TraceMsgK("FLAG: blocat =", "1");
    ui::TraceMsgP("Denied:", "LISTE_5");
    ui::TraceFirmaLunaLine("", "");
    ui::TraceFirmaLunaLine("Demo", "Ianuarie 2025");
    QApplication::processEvents();
    const QString main = holder->MsgMemo->toPlainText();
    EXPECT_TRUE(main.contains("Init SetParamsOnServer TListDoc\nAdministrare QoEnterprise\n")) << main.toStdString();
    EXPECT_FALSE(main.contains("Firma: Demo"));
    EXPECT_EQ(holder->KMemo->toPlainText(),
              "<Zecimale =2>\n________________________\n<FLAG: blocat =1>\n" + QString(24, QChar(0x00AF)));
    EXPECT_EQ(holder->PMemo->toPlainText(), "Denied:LISTE_5\n" + QString(13, QChar(0x00AF)));

    holder->SetAlphaBlendValue(230);
    holder->MoreOpaque();
    EXPECT_EQ(holder->AlphaBlendValue(), 255);
    holder->SetAlphaBlendValue(80);
    holder->MoreTransparent();
    EXPECT_EQ(holder->AlphaBlendValue(), 50);

    const QString stamp = holder->PDate->Caption();
    holder->close();
    EXPECT_FALSE(MsgHolderActive());
    QString name = stamp;
    name.remove('.').remove('/').replace(':', '_').replace(' ', '_');
    const QString file = dir_.filePath("Mesaje/M" + name + ".txt");
    EXPECT_EQ(TMsgHolder::LastAutoSaveFile(), file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains("Init SetParamsOnServer TListDoc"));
    EXPECT_TRUE(QFile::exists(file + "K"));
    EXPECT_TRUE(QFile::exists(file + "P"));
    ui::TraceMsg("dupa inchidere", "");
    EXPECT_FALSE(ui::TraceLog::Instance().Lines().contains("dupa inchidere"));

    ReloadMsgHolder();
    ASSERT_TRUE(MsgHolderActive());
    EXPECT_TRUE(MsgHolder()->MsgMemo->toPlainText().contains("Init SetParamsOnServer TListDoc"));
}

TEST_F(MessageHolder, ClearingKeepsTheLinesHoldingAKeepLine) {
    CreateMsgHolder();
    TMsgHolder* holder = MsgHolder();
    holder->MsgMemo->setPlainText("SELECT * FROM x\nTime=1\nselect y\nalt rand");
    holder->KMemo->setPlainText("<a>");
    holder->Keep->setPlainText("SELECT");
    holder->ClearText();
    EXPECT_EQ(holder->MsgMemo->toPlainText(), "SELECT * FROM x\nselect y");
    EXPECT_TRUE(holder->KMemo->toPlainText().isEmpty());
    holder->AutoSalvare->SetChecked(false);
    holder->MsgMemo->clear();
    holder->close();
    EXPECT_FALSE(QDir(dir_.filePath("Mesaje")).exists());
}
