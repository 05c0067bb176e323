#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/ui/UnattendedUserInterface.h"

using namespace qox::ui;

namespace {

// Installs a user interface for one test and puts the previous one back.
class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetUserInterface(previous);
        SetDialoguriAutomate(false);
    }
    template <class Ui>
    std::shared_ptr<Ui> Install(std::shared_ptr<Ui> ui) {
        const auto replaced = SetUserInterface(ui);
        if (!previous) previous = replaced;
        return ui;
    }
    std::shared_ptr<UserInterface> previous;
};

}  // namespace

TEST(MessageText, LineBreaksHiddenKeysAndBackquotes) {
    struct Case {
        const char* text;
        const char* shown;
        const char* key;
    };
    const Case cases[] = {
        {"Linia 1#Linia 2", "Linia 1\nLinia 2", ""},
        {"Sus##Jos", "Sus\n\nJos", ""},
        {"``Acest post retail apartine unei alte subunitati !",
         "Acest post retail apartine unei alte subunitati !", ""},
        {"`Nu ai setat in constante", "Nu ai setat in constante", ""},
        {"Nu poti reseta configurarile pentru setul de baza !``",
         "Nu poti reseta configurarile pentru setul de baza !", ""},
        {"Versiune de lista pivotata!##Nu export``", "Versiune de lista pivotata!\n\nNu export",
         ""},
        {"``##Reincarca macheta pentru a vedea modificarile!##",
         "\n\nReincarca macheta pentru a vedea modificarile!\n\n", ""},
        {"<UNICK12UNIC>Salvez configurarile?", "Salvez configurarile?", "K12"},
        {"Text<UNIC#a#UNIC> final<UNICbUNIC>", "Text final", "#a#"},
        {"a\r\nb\rc", "a\nb\nc", ""},
        {"Cost `x` la mijloc", "Cost `x` la mijloc", ""},
        {"<UNICfara capat", "<UNICfara capat", ""},
    };
    for (const Case& c : cases) {
        const MessageText parsed = ParseMessageText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(parsed.key, QString::fromUtf8(c.key)) << c.text;
    }
}

TEST(MessageText, AutomaticAnswerPrefersOkThenYesThenRetryThenCancel) {
    const std::pair<DialogButtons, int> cases[] = {
        {DialogButton::Ok | DialogButton::Cancel, ModalResult::Ok},
        {DialogButton::Yes | DialogButton::No, ModalResult::Yes},
        {DialogButton::Yes | DialogButton::No | DialogButton::Cancel, ModalResult::Yes},
        {DialogButton::Ok | DialogButton::Yes, ModalResult::Ok},
        {DialogButton::Retry | DialogButton::Cancel, ModalResult::Retry},
        {DialogButton::Abort | DialogButton::Retry | DialogButton::Ignore, ModalResult::Retry},
        {DialogButton::Cancel, ModalResult::Cancel},
        {DialogButton::No, ModalResult::Cancel},
    };
    for (const auto& [buttons, answer] : cases) EXPECT_EQ(AutomaticAnswer(buttons), answer);
}

TEST_F(DialogsTest, ScriptedAnswersAndRecordsEveryQuestion) {
    auto ui = Install(std::make_shared<ScriptedUserInterface>());
    ui->AnswerMessage(ModalResult::No);
    EXPECT_EQ(
        MultiLangMsgDlg("Continui ?``", "``Atentie", DialogKind::Warning, TextAlignment::Center,
                        DialogButton::Yes | DialogButton::No, DialogButton::Yes),
        ModalResult::No);

    SetDialoguriAutomate(true);
    EXPECT_EQ(MultiLangMsgDlg("Salvez?", "", DialogKind::Confirmation, TextAlignment::Left,
                              DialogButton::Yes | DialogButton::No | DialogButton::Cancel,
                              DialogButton::Cancel),
              ModalResult::Yes);
    SetDialoguriAutomate(false);
    EXPECT_THROW(MultiLangMsgDlg("Neasteptat", "", DialogKind::Error, TextAlignment::Center,
                                 DialogButton::Ok, DialogButton::Ok),
                 qox::Error);

    const auto messages = ui->Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Continui ?");
    EXPECT_EQ(messages[0].caption, "Atentie");
    EXPECT_EQ(messages[0].kind, DialogKind::Warning);
    EXPECT_EQ(messages[0].buttons, DialogButton::Yes | DialogButton::No);
    EXPECT_FALSE(messages[0].automaticAnswer.has_value());
    EXPECT_EQ(messages[1].automaticAnswer, ModalResult::Yes);

    int chosen = -5;
    ui->AnswerChoice(1);
    ui->AnswerChoice(-1);
    EXPECT_TRUE(ChooseOptionDlg("Ce vrei sa listezi?", "HTML#PDF#XLSX", chosen, 2));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(ChooseOptionDlg("Ce vrei sa listezi?", "HTML#PDF", chosen, 0));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(ui->Choices()[0].options, QStringList({"HTML", "PDF", "XLSX"}));
    EXPECT_EQ(ui->Choices()[0].offered, 2);

    QString text = "vechi";
    ui->AnswerInput(QString("nou"));
    ui->AnswerInput(std::nullopt);
    EXPECT_TRUE(InputStringDlg("Cautare", "Ce caut?", text));
    EXPECT_EQ(text, "nou");
    EXPECT_FALSE(InputStringDlg("Cautare", "Ce caut?", text));
    EXPECT_EQ(text, "nou");
    EXPECT_EQ(ui->Inputs()[0].text, "vechi");

    ui->CancelProgressAtStep(2);
    StartProgres("Export", true);
    InitProgres("Parcurg lista ...", 0, 10, "");
    EXPECT_TRUE(StepProgres("1"));
    EXPECT_FALSE(StepProgres("2"));
    StopProgres();
    EXPECT_EQ(ui->ProgressEvents(), QStringList({"Start Export", "Init Parcurg lista ... 0..10",
                                                 "Step 1", "Step 2", "Stop"}));
}

TEST_F(DialogsTest, UnattendedLogsAndAnswersTheDefaultAtOnce) {
    QStringList log;
    auto ui = Install(
        std::make_shared<UnattendedUserInterface>([&log](const QString& line) { log << line; }));
    struct Case {
        DialogButtons buttons;
        DialogButton defaultButton;
        bool automatic;
        int answer;
    };
    const Case cases[] = {
        {DialogButton::Yes | DialogButton::No, DialogButton::No, false, ModalResult::No},
        {DialogButton::Cancel, DialogButton::Cancel, false, ModalResult::Cancel},
        {DialogButton::Ok, DialogButton::Yes, false, ModalResult::Ok},
        {DialogButton::No, DialogButton::Yes, false, ModalResult::Cancel},
        {DialogButton::Yes | DialogButton::No, DialogButton::No, true, ModalResult::Yes},
    };
    for (const Case& c : cases) {
        SetDialoguriAutomate(c.automatic);
        EXPECT_EQ(MultiLangMsgDlg("Nu ai setat in sectiunea [POSTGRESQL] valoare pentru "
                                  "SERVER_ADDR !#<UNICpgUNIC>",
                                  "Eroare", DialogKind::Error, TextAlignment::Center, c.buttons,
                                  c.defaultButton),
                  c.answer);
    }
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0],
              "Eroare: Nu ai setat in sectiunea [POSTGRESQL] valoare pentru SERVER_ADDR ! ");
    EXPECT_EQ(ui->Messages().size(), 5u);
    EXPECT_EQ(ui->Messages()[0].key, "pg");

    int chosen = -1;
    EXPECT_TRUE(ChooseOptionDlg("Format", "HTML#PDF", chosen, 1));
    EXPECT_EQ(chosen, 1);
    QString text = "propus";
    EXPECT_TRUE(InputStringDlg("c", "p", text));
    EXPECT_EQ(text, "propus");
    StartProgres("x", true);
    EXPECT_TRUE(StepProgres("pas"));
    StopProgres();
}

TEST_F(DialogsTest, NoInstanceMeansUnattended) {
    SetUserInterface(nullptr);
    ASSERT_NE(CurrentUserInterface(), nullptr);
    EXPECT_EQ(MultiLangMsgDlg("x", "", DialogKind::Information, TextAlignment::Center,
                              DialogButton::Ok | DialogButton::Cancel, DialogButton::Cancel),
              ModalResult::Cancel);
}
