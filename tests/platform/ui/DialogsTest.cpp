#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/ui/Trace.h"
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
    // "#" and "##" give one break, "###" an empty line; every backquote goes; a text with a
    // lone CR keeps its "#"; breaks at both ends go; a text without a key is its own key.
    const Case cases[] = {
        {"Obiectul a fost modificat !#Scriem modificarile in baza de date ?",
         "Obiectul a fost modificat !\nScriem modificarile in baza de date ?",
         "Obiectul a fost modificat !\nScriem modificarile in baza de date ?"},
        {"Valoare eronata !## (Valori posibile: %s .. %s)",
         "Valoare eronata !\n (Valori posibile: %s .. %s)",
         "Valoare eronata !\n (Valori posibile: %s .. %s)"},
        {"Sus###Jos", "Sus\n\nJos", "Sus\n\nJos"},
        {"``Acest post retail apartine unei alte subunitati !",
         "Acest post retail apartine unei alte subunitati !",
         "Acest post retail apartine unei alte subunitati !"},
        {"Cost `x` la mijloc``", "Cost x la mijloc", "Cost x la mijloc"},
        {"  ``##Reincarca macheta pentru a vedea modificarile!##  ",
         "Reincarca macheta pentru a vedea modificarile!",
         "Reincarca macheta pentru a vedea modificarile!"},
        {"a\rb#c", "a\nb#c", "a\nb#c"},
        {"a\r\nb", "a\nb", "a\nb"},
        {"<UNICK12UNIC>Salvez configurarile?", "Salvez configurarile?", "K12"},
        {"Text <UNICbUNIC>final", "Text final", "b"},
        {"<UNICfara capat", "<UNICfara capat", "<UNICfara capat"},
    };
    for (const Case& c : cases) {
        const MessageText parsed = ParseMessageText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(parsed.key, QString::fromUtf8(c.key)) << c.text;
    }
    const MessageText longTail = ParseMessageText("<UNICkUNIC>" + QString(300, 'x'));
    EXPECT_EQ(longTail.text, QString(255, 'x'));
}

TEST(MessageText, DatabaseDetailsAreCutOnlyWhereTheDialectSaysSo) {
    EXPECT_EQ(HideSqlDetails("Eroare [PG][libpq] ERROR: relation x", true), "PG Error");
    EXPECT_EQ(HideSqlDetails("Eroare ORA-01400: cannot insert NULL", true),
              "Eroare ORA-01400: cannot insert NULL");
    EXPECT_EQ(HideSqlDetails("Salvare esuata ORA-01400: cannot insert NULL", false),
              "Salvare esuata ");
    EXPECT_EQ(HideSqlDetails("Salvare esuata Oracle Error: ORA-00001 unique", false),
              "Salvare esuata Oracle Error");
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

namespace {

// A scripted interface and the dialog switches as they start, for one test.
class MessageDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        ui = Install(std::make_shared<ScriptedUserInterface>());
        SetMessagesEnabled(true);
        SetNoSQLMsg(false);
        SetBlockedMode(false);
        SetRecordingMode(false);
        SetAutoCloseMessages(false);
        ClearDontShowAgainList();
        TraceLog::Instance().Clear();
    }
    void TearDown() override {
        SetMessagesEnabled(true);
        SetNoSQLMsg(false);
        SetBlockedMode(false);
        SetRecordingMode(false);
        SetAutoCloseMessages(false);
        TraceLog::Instance().SetActive(false);
        ClearDontShowAgainList();
        DialogsTest::TearDown();
    }
    static int Ask(const QString& text, DialogButtons buttons = DialogButton::Ok,
                   DialogButton def = DialogButton::Ok, int help = 0, const QString& caption = {}) {
        return MultiLangMsgDlg(text, caption, DialogKind::Warning, TextAlignment::Center, buttons, def, help);
    }
    std::shared_ptr<ScriptedUserInterface> ui;
};

}  // namespace

TEST_F(MessageDialogTest, NothingIsShownOrTracedWhileMessagesAreOff) {
    TraceLog::Instance().SetActive(true);
    SetMessagesEnabled(false);
    EXPECT_EQ(Ask("Continui ?", DialogButton::Yes | DialogButton::No, DialogButton::Yes), 0);
    SetMessagesEnabled(true);
    SetBlockedMode(true);
    EXPECT_EQ(Ask("Continui ?"), 0);
    SetBlockedMode(false);
    EXPECT_EQ(Ask("   "), 0);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_TRUE(TraceLog::Instance().Lines().isEmpty());
}

TEST_F(MessageDialogTest, AutomaticAnswersAreTracedAndNeverWait) {
    TraceLog::Instance().SetActive(true);
    SetDialoguriAutomate(true);
    const std::pair<DialogButtons, int> cases[] = {
        {DialogButton::Yes | DialogButton::No, ModalResult::Yes},
        {DialogButton::Ok | DialogButton::Cancel, ModalResult::Ok},
        {DialogButton::Abort | DialogButton::Retry | DialogButton::Ignore, ModalResult::Retry},
        {DialogButton::No, ModalResult::Cancel},
    };
    for (const auto& [buttons, answer] : cases) EXPECT_EQ(Ask("Salvez ?", buttons, DialogButton::No), answer);
    EXPECT_TRUE(TraceLog::Instance().Lines().join('\n').contains("Salvez ?"));
    // The recorder records: the user answers.
    SetRecordingMode(true);
    ui->AnswerMessage(ModalResult::No);
    EXPECT_EQ(Ask("Salvez ?", DialogButton::Yes | DialogButton::No, DialogButton::Yes), ModalResult::No);
    EXPECT_FALSE(ui->Messages().back().dontShowAgainEnabled);
}

TEST_F(MessageDialogTest, IntegerOverflowAnswersCancelWithoutAForm) {
    EXPECT_EQ(Ask("Integer overflow", DialogButton::Ok), ModalResult::Cancel);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(MessageDialogTest, DoNotShowAgainRemembersTheAnswerPerKey) {
    ui->AnswerMessage(ModalResult::Yes, true);
    EXPECT_EQ(Ask("<UNICAutocompleteUNIC>Completez automat#Continui?", DialogButton::Yes | DialogButton::No,
                  DialogButton::Yes),
              ModalResult::Yes);
    // Same key, other text, other letter case: answered without showing.
    EXPECT_EQ(Ask("<UNICautoCOMPLETEUNIC>Alt text", DialogButton::Yes | DialogButton::No, DialogButton::No),
              ModalResult::Yes);
    EXPECT_EQ(ui->Messages().size(), 1u);
    // A negative help context hides the box: a tick there is not remembered.
    ui->AnswerMessage(ModalResult::No, true);
    EXPECT_EQ(Ask("Fara cutie", DialogButton::Yes | DialogButton::No, DialogButton::No, -5), ModalResult::No);
    EXPECT_FALSE(ui->Messages().back().showDontShowAgain);
    EXPECT_EQ(ui->Messages().back().helpContext, 5);
    ui->AnswerMessage(ModalResult::Yes);
    EXPECT_EQ(Ask("Fara cutie", DialogButton::Yes | DialogButton::No, DialogButton::No, -1), ModalResult::Yes);
    EXPECT_EQ(ui->Messages().back().helpContext, 0);
    // A new login forgets every answer.
    ClearDontShowAgainList();
    ui->AnswerMessage(ModalResult::No);
    EXPECT_EQ(Ask("<UNICAutocompleteUNIC>x", DialogButton::Yes | DialogButton::No, DialogButton::Yes),
              ModalResult::No);
}

TEST_F(MessageDialogTest, TheRequestCarriesCaptionEscapeAndClosingTimer) {
    ui->AnswerMessage(ModalResult::Cancel);
    ui->AnswerMessage(ModalResult::Ok);
    ui->AnswerMessage(ModalResult::Cancel);
    EXPECT_EQ(MultiLangMsgDlg("x", "", DialogKind::Error, TextAlignment::Center,
                              DialogButton::Yes | DialogButton::No | DialogButton::Cancel, DialogButton::No),
              ModalResult::Cancel);
    const MessageRequest first = ui->Messages().back();
    EXPECT_EQ(first.caption, MsgDlgTypeCaption(DialogKind::Error));
    EXPECT_EQ(first.escapeButton, DialogButton::Cancel);
    EXPECT_EQ(first.autoClosePeriod, 0);

    EXPECT_EQ(MultiLangMsgDlgAutoClose("Gata!", "Info", DialogKind::Information, TextAlignment::Center,
                                       DialogButton::Ok, DialogButton::Ok),
              ModalResult::Ok);
    EXPECT_EQ(ui->Messages().back().autoClosePeriod, 5);
    EXPECT_EQ(AutoClosePeriod(), 100);
    EXPECT_TRUE(AutoCloseMessages());
    // Abort alone shows no button, and closes by itself after two periods of the default tick.
    EXPECT_EQ(Ask("Abandon", DialogButton::Abort, DialogButton::Abort), ModalResult::Cancel);
    EXPECT_EQ(ui->Messages().back().autoClosePeriod, 100);
    EXPECT_FALSE(ui->Messages().back().escapeButton.has_value());
}

TEST_F(MessageDialogTest, NoSqlMsgShortensDatabaseErrors) {
    SetNoSQLMsg(true);
    SetMessagesPostgreSQL(true);
    ui->AnswerMessage(ModalResult::Ok);
    Ask("Eroare la salvare [PG][libpq] ERROR: duplicate key");
    EXPECT_EQ(ui->Messages().back().text, "PG Error");
    SetMessagesPostgreSQL(false);
    ui->AnswerMessage(ModalResult::Ok);
    Ask("Eroare la salvare ORA-00001: unique constraint");
    EXPECT_EQ(ui->Messages().back().text, "Eroare la salvare");
    SetMessagesPostgreSQL(true);
}

TEST_F(MessageDialogTest, NumericDialogsAskAgainUntilTheValueFits) {
    int value = 3;
    ui->AnswerInput(QString("0"));
    ui->AnswerMessage(ModalResult::Ok);
    ui->AnswerInput(QString("5"));
    EXPECT_TRUE(InputIntegerDlg("Copii", "Numar copii", value, 1, 10));
    EXPECT_EQ(value, 5);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Valoare eronata  !");
    EXPECT_EQ(ui->Inputs()[0].text, "3");
    EXPECT_EQ(ui->Inputs()[1].text, "0");
    EXPECT_EQ(ui->Inputs()[0].kind, InputKind::Integer);

    double real = 2.5;
    ui->AnswerInput(QString("100,00000004"));
    EXPECT_TRUE(InputFloatDlg("Pret", "Pret nou", real, 0, 100));
    EXPECT_EQ(real, 100.0);
    EXPECT_EQ(ui->Inputs()[2].text, "2,5");
    real = 3;
    ui->AnswerInput(QString("101"));
    ui->AnswerMessage(ModalResult::Ok);
    ui->AnswerInput(std::nullopt);
    EXPECT_FALSE(InputFloatDlg("Pret", "Pret nou", real, 0, 100));
    EXPECT_EQ(ui->Inputs()[3].text, "3");
    EXPECT_EQ(ui->Inputs()[4].text, "101");
    EXPECT_EQ(ui->Messages().back().text, "Valoare eronata !\n (Valori posibile: 0 .. 100)");
    EXPECT_EQ(real, 101.0);  // written as soon as it converted

    double date = 0;
    ui->AnswerInput(QString("01.01.2020"));
    ui->AnswerMessage(ModalResult::Ok);
    ui->AnswerInput(QString("15.03.2024"));
    EXPECT_TRUE(InputDateDlg("Data", "Data documentului", date, 45292, 45657, "Data in afara anului!"));
    EXPECT_EQ(ui->Inputs()[5].text, "");
    EXPECT_EQ(ui->Messages().back().text, "Data in afara anului!");
    EXPECT_EQ(date, 45366);
}

TEST_F(MessageDialogTest, TextAndChoiceDialogs) {
    QString secret = "YWJj";  // "abc"
    ui->AnswerInput(QString("parola"));
    EXPECT_TRUE(InputStringDlg("Parola", "Parola noua", secret, true, true));
    EXPECT_EQ(ui->Inputs()[0].text, "abc");
    EXPECT_TRUE(ui->Inputs()[0].password);
    EXPECT_EQ(secret, "cGFyb2xh");
    int index = 7;
    ui->AnswerChoice(-1);
    EXPECT_FALSE(InputChoiceDlg("Mod", "Cautare pe datele existente#Suplimentare temporara filtru lista",
                                index, 1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(ui->Choices()[0].options.size(), 2);
}

TEST_F(DialogsTest, UnattendedNumericDialogsGiveUpInsteadOfLooping) {
    Install(std::make_shared<UnattendedUserInterface>());
    int value = 0;
    EXPECT_FALSE(InputIntegerDlg("Copii", "Numar copii", value, 1, 10));
    value = 4;
    EXPECT_TRUE(InputIntegerDlg("Copii", "Numar copii", value, 1, 10));
    EXPECT_EQ(value, 4);
}
