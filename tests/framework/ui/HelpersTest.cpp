// The progress routines, the wait clock, the message form, the wait holder, the work-mark files,
// the global helpers and the recorder texts (Parts 10.140, 10.207-10.209, 10.220, 10.221, 10.226).
#include "framework/ui/ActionRecorder.h"
#include "framework/ui/GlobalHelpers.h"
#include "framework/ui/MessageForm.h"
#include "framework/ui/Progres.h"
#include "framework/ui/WaitClock.h"
#include "framework/ui/WaitHolder.h"
#include "framework/ui/WorkMarks.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
using namespace qox::gui;
namespace ui = qox::ui;

namespace {

// Runs a test body with an interactive user interface and restores the switches afterwards.
struct InteractiveScope {
    bool interactive = InteractiveUI;
    bool test = TestMode;
    InteractiveScope(bool on = true) {
        InteractiveUI = on;
        TestMode = false;
    }
    ~InteractiveScope() {
        InteractiveUI = interactive;
        TestMode = test;
    }
};

struct ScriptedScope {
    std::shared_ptr<ui::ScriptedUserInterface> scripted = std::make_shared<ui::ScriptedUserInterface>();
    std::shared_ptr<ui::UserInterface> previous = ui::SetUserInterface(scripted);
    ~ScriptedScope() { ui::SetUserInterface(previous); }
};

QStringList ReadAll(const QString& path) {
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

void WriteAll(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    for (const QString& line : lines) out << line << '\n';
}

}  // namespace

TEST(Progres, NothingWithoutAnInteractiveUserAndInTestMode) {
    InteractiveScope scope(false);
    QWidget panel;
    StartProgres(&panel, nullptr, nullptr, QStringLiteral("Import"), true);
    InitProgres(QStringLiteral("Import"), 0, 10, QStringLiteral(" "));
    EXPECT_FALSE(ProgresActiv());
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_FALSE(StepProgres(QStringLiteral(" ")));
    EXPECT_FALSE(SetProgresPos(3, QStringLiteral("?")));

    InteractiveUI = true;
    TestMode = true;
    StartProgres(&panel, nullptr, nullptr, QStringLiteral("Import"), true);
    InitProgres(QStringLiteral("Import"), 0, 10, QStringLiteral(" "));
    EXPECT_FALSE(ProgresActiv());
    EXPECT_TRUE(panel.isEnabled());
    StopProgres();
}

TEST(Progres, MessagesCountersCancelAndControls) {
    InteractiveScope scope;
    QWidget owner;
    auto* enabled = new QWidget(&owner);
    auto* disabled = new QWidget(&owner);
    disabled->setEnabled(false);
    StartProgres(enabled, disabled, nullptr, QStringLiteral("Actiune"), true);
    ASSERT_TRUE(ProgresActiv());
    EXPECT_FALSE(enabled->isEnabled());

    InitProgres(QStringLiteral(" Import "), 0, 2, QStringLiteral(" "));
    EXPECT_EQ(ProgresWindow()->Mesaj->text(), QStringLiteral("Import"));
    EXPECT_EQ(ProgresWindow()->TitleBar()->Caption(), QStringLiteral("Actiune"));
    InitProgres(QStringLiteral("Import"), 0, 3, QStringLiteral("Titlu"));
    EXPECT_EQ(ProgresWindow()->Mesaj->text(), QStringLiteral("Import(3)"));
    EXPECT_EQ(ProgresWindow()->TitleBar()->Caption(), QStringLiteral("Titlu"));

    InitProgres(QStringLiteral("Linii"), 0, 10, QStringLiteral(" "));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(StepProgres(QStringLiteral(" ")));
    EXPECT_TRUE(StepProgres(QStringLiteral("Linia 5")));
    EXPECT_EQ(ProgresWindow()->Mesaj->text(), QStringLiteral("Linia 5(5/10)"));
    EXPECT_TRUE(SetProgresPos(7, QStringLiteral("?")));
    EXPECT_EQ(ProgresWindow()->Mesaj->text(), QStringLiteral("Linia 5(5/10)"));
    EXPECT_EQ(ProgresWindow()->ProgressCounter, 7);

    // A second start while the window is open neither disables nor remembers its controls.
    auto* other = new QWidget(&owner);
    StartProgres(other, nullptr, nullptr, QStringLiteral("Alta"), true);
    EXPECT_TRUE(other->isEnabled());

    ProgresWindow()->oBtCancelClick();
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(StepProgres(QStringLiteral(" ")));
    StopProgres();
    EXPECT_FALSE(ProgresActiv());
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(StepProgres(QStringLiteral(" ")));
}

TEST(Progres, GaugeFollowsInStepsOfAboutFivePixels) {
    InteractiveScope scope;
    InitProgres(QStringLiteral("Linii"), 0, 1000, QStringLiteral(" "));
    ASSERT_TRUE(ProgresActiv());
    TQormProgres* window = ProgresWindow();
    EXPECT_DOUBLE_EQ(window->ProgressStep, 1000.0 * 5 / window->gauge->width());
    StepProgres(QStringLiteral(" "));
    EXPECT_EQ(window->gauge->Progress(), 0);
    EXPECT_EQ(window->Mesaj->text(), QStringLiteral("Linii(1000)"));
    while (window->gauge->Progress() == 0) ASSERT_TRUE(StepProgres(QStringLiteral(" ")));
    EXPECT_GT(window->gauge->Progress(), window->ProgressStep);
    EXPECT_EQ(window->Mesaj->text(), QStringLiteral("Linii(%1/1000)").arg(window->ProgressCounter));
    StopProgres();
}

TEST(WaitClock, DisablesControlsAndRestoresTheCursor) {
    {
        InteractiveScope scope(false);
        QWidget panel;
        ShowClock(&panel);
        EXPECT_FALSE(ClockActiv());
        EXPECT_TRUE(panel.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    InteractiveScope scope;
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* off = new QWidget(&form);
    off->setEnabled(false);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    ShowClock(panel, off, nullptr);
    EXPECT_TRUE(ClockActiv());
    EXPECT_FALSE(panel->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    ShowClock(panel);  // not nested
    HideClock();
    EXPECT_FALSE(ClockActiv());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();

    ClockLocked = true;
    ShowClock(panel);
    EXPECT_FALSE(ClockActiv());
    EXPECT_TRUE(panel->isEnabled());
    ClockLocked = false;
}

TEST(MessageForm, LabelClicksAndTheMousePositionNotification) {
    TQormMessageForm box;
    EXPECT_EQ(box.objectName(), QStringLiteral("MsgDialog"));
    box.CurrentMess = QStringLiteral("Mesaj");
    auto* label = new QLabel(QStringLiteral("Text"), &box);
    auto* ok = new TButton(&box);
    ok->SetModalResult(ui::ModalResult::Ok);
    box.DoMouse(label, Qt::LeftButton, Qt::NoModifier, 1, 1);
    box.DoMouse(label, Qt::LeftButton, Qt::NoModifier, 1, 1);
    EXPECT_EQ(box.ModalResult(), ui::ModalResult::None);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Mesaj"));
    box.DoMouse(label, Qt::LeftButton, Qt::NoModifier, 1, 1);
    EXPECT_EQ(box.ModalResult(), ui::ModalResult::Ignore);

    TQormMessageForm question;
    auto* yes = new TButton(&question);
    yes->Default = true;
    auto* no = new TButton(&question);
    no->Cancel = true;
    int yesClicks = 0;
    yes->OnClick = [&](QObject*) { ++yesClicks; };
    question.show();
    PostMessage(&question, QM_MOUSEPOS);
    QTest::qWait(300);  // a focused button is pressed with its short animation
    EXPECT_EQ(yesClicks, 1);
    auto* caption = new QLabel(&question);
    for (int i = 0; i < 3; ++i) question.DoMouse(caption, Qt::LeftButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(yesClicks, 2);
    question.DoMouse(&question, Qt::LeftButton, Qt::NoModifier, 0, 0);  // any other press
    EXPECT_EQ(yesClicks, 2);
}

TEST(WaitHolder, DockingArrangingGrowthAndTransparency) {
    InteractiveScope scope;
    auto* first = new QWidget;
    first->resize(30, 30);
    DockInWaitHolder(first);
    TWaitHolder* holder = WaitHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(AlignOf(first), TAlign::alLeft);
    CloseWaitHolderIfEmpty();
    EXPECT_NE(WaitHolder(), nullptr);
    ShowWaitHolder();
    EXPECT_TRUE(holder->isVisible());

    // From wide to tall: the strip goes to the top and the buttons form a column.
    holder->resize(60, 200);
    EXPECT_EQ(AlignOf(first), TAlign::alTop);
    EXPECT_EQ(AlignOf(holder->PTitlu), TAlign::alTop);
    EXPECT_EQ(holder->PTitlu->height(), 12);

    for (int i = 0; i < 2; ++i) {
        auto* more = new QWidget;
        more->resize(30, 30);
        DockInWaitHolder(more);
    }
    const QList<QWidget*> docked = holder->Docked();
    ASSERT_EQ(docked.size(), 3);
    for (QWidget* w : docked) EXPECT_EQ(AlignOf(w), TAlign::alTop);
    EXPECT_GE(holder->PDepozit->height() - holder->PTitlu->height(), 3 * 35);

    EXPECT_EQ(holder->AlphaBlendValue(), 150);
    std::vector<int> cycle;
    for (int i = 0; i < 5; ++i) {
        holder->PTitluDblClick();
        cycle.push_back(holder->AlphaBlendValue());
    }
    EXPECT_EQ(cycle, (std::vector<int>{200, 250, 50, 100, 150}));
    delete holder;
}

TEST(WorkMarks, ProgrammerAndTesterLinesUnderTheLock) {
    QTemporaryDir folder;
    ScriptedScope ui;
    const QString savedFolder = WorkMarkFolder, savedUser = CurrentUserName;
    WorkMarkFolder = folder.path();
    const QString file = WorkMarkFile(TQormModuleKind::mListe);
    EXPECT_TRUE(file.endsWith(QStringLiteral("/PGActionsLST.txt")));
    QAction list(QStringLiteral("Lista [Clienti]"));
    SetTag(&list, 120);

    CurrentUserName = QStringLiteral("ion");
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    MarkWorkItem(TQormModuleKind::mListe, &list, false);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("ion.[120]")});
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("$$$")));
    ASSERT_EQ(ui.scripted->Messages().size(), 1u);
    EXPECT_EQ(ui.scripted->Messages()[0].text, QStringLiteral("Optiunea va deveni:\n ion.[120]!\nOK?"));

    // The owner hands the item to testing; a tester takes it, finishes it and reopens it.
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    MarkWorkItem(TQormModuleKind::mListe, &list, false);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[120]")});
    CurrentUserName = QStringLiteral("ana");
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    MarkWorkItem(TQormModuleKind::mListe, &list, true);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[120]...ana")});
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    MarkWorkItem(TQormModuleKind::mListe, &list, true);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[120]...Done")});
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    UnmarkWorkItem(TQormModuleKind::mListe, &list, true);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[120]...ana")});

    // A programmer unmarking another programmer's item is warned, then the line goes.
    WriteAll(file, {QStringLiteral("[7]"), QStringLiteral("ion.[120]")});
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    const size_t before = ui.scripted->Messages().size();
    UnmarkWorkItem(TQormModuleKind::mListe, &list, false);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[7]")});
    ASSERT_EQ(ui.scripted->Messages().size(), before + 2);
    EXPECT_EQ(ui.scripted->Messages()[before].text,
              QStringLiteral("Clienti luata de ion.\n Markez libera pt programatori?"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("$$$")));
    WorkMarkFolder = savedFolder;
    CurrentUserName = savedUser;
}

TEST(WorkMarks, LockOfAnotherUserAndStaleLocks) {
    QTemporaryDir folder;
    ScriptedScope ui;
    const QString savedUser = CurrentUserName;
    CurrentUserName = QStringLiteral("ana");
    const QString file = folder.filePath(QStringLiteral("PGActions.txt"));
    const QString lock = file + QStringLiteral("$$$");
    WriteAll(file, {QStringLiteral("[Act]")});
    WriteAll(lock, {QStringLiteral("ion")});

    ui.scripted->AnswerMessage(ui::ModalResult::Cancel);
    EXPECT_FALSE(AcquireWorkMarkLock(file));
    EXPECT_EQ(ReadAll(lock), QStringList{QStringLiteral("ion")});
    EXPECT_EQ(ui.scripted->Messages().back().caption, QStringLiteral("Lock ") + file);

    ui.scripted->AnswerMessage(ui::ModalResult::Yes);
    EXPECT_TRUE(AcquireWorkMarkLock(file));
    EXPECT_EQ(ReadAll(lock).value(0), QStringLiteral("ana"));
    EXPECT_TRUE(AcquireWorkMarkLock(file));  // the user's own lock
    DeleteWorkMarkLock(file);
    EXPECT_FALSE(QFile::exists(lock));

    // A lock left by a process of this machine that has ended is taken over without a question.
    const size_t asked = ui.scripted->Messages().size();
    WriteAll(lock, {QStringLiteral("ion"), QStringLiteral("999999999@") + QSysInfo::machineHostName()});
    EXPECT_TRUE(AcquireWorkMarkLock(file));
    EXPECT_EQ(ui.scripted->Messages().size(), asked);
    EXPECT_EQ(ReadAll(file), QStringList{QStringLiteral("[Act]")});
    DeleteWorkMarkLock(file);
    CurrentUserName = savedUser;
}

TEST(GlobalHelpers, TextsDatesHitTestsAndLists) {
    EXPECT_EQ(PadLeftText(7, 2, QLatin1Char(' ')), QStringLiteral(" 7"));
    EXPECT_EQ(PadLeftText(123, 2, QLatin1Char(' ')), QStringLiteral("123"));

    const struct {
        const char* typed;
        const char* completed;
    } dates[] = {{"05.  .    ", "05.03.2024"}, {"05.7 .    ", "05.07.2024"}, {"5 .11.    ", "5.11.2024"},
                 {"05.11.23  ", "05.11.23"},  {"  .  .    ", ""},           {".05.2024", ".05.2024"}};
    for (const auto& d : dates) {
        QString s = QString::fromLatin1(d.typed);
        CompleteDateText(s, 2024, 3);
        EXPECT_EQ(s, QString::fromLatin1(d.completed)) << d.typed;
    }

    QWidget strip;
    strip.resize(300, 24);
    EXPECT_EQ(ResizeHitTest(&strip, QPoint(150, 12)), HTCAPTION);
    EXPECT_EQ(ResizeHitTest(&strip, QPoint(0, 0)), HTTOPLEFT);
    EXPECT_EQ(ResizeHitTest(&strip, QPoint(150, 7)), HTTOP);
    EXPECT_EQ(ResizeHitTest(&strip, QPoint(150, 8)), HTCAPTION);
    EXPECT_EQ(ResizeHitTest(&strip, QPoint(295, 23)), HTBOTTOMRIGHT);

    TQormButtonList list;
    auto* button = new TButton(&strip);
    list.Add(button, true);
    list.Delete(0);
    EXPECT_EQ(list.GetButton(0), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.GetEnabled(list.Count()));

    ParsingTokens().Clear();
    ParsingTokens().Add(QStringLiteral("FIRMA"), QStringLiteral("Alfa"), true);
    QString text = QStringLiteral("Client: <<firma>>");
    TCstParsingTokens::ReplaceTokens(text);
    EXPECT_EQ(text, QStringLiteral("Client: Alfa"));
    EXPECT_ANY_THROW(ParsingTokens().Add(QStringLiteral("FIRMA"), QStringLiteral("Beta"), true));
    ParsingTokens().Clear();

    QMenu menu;
    QAction* leaf = menu.addAction(QStringLiteral("Facturi"));
    SetTag(leaf, 5);
    QAction* plain = menu.addAction(QStringLiteral("Altele"));
    QMenu* sub = menu.addMenu(QStringLiteral("Rapoarte"));
    SetTag(sub->menuAction(), 9);
    NumberMenuItems(&menu);
    EXPECT_EQ(leaf->text(), QStringLiteral(" 5 - Facturi"));
    EXPECT_EQ(plain->text(), QStringLiteral("Altele"));
    EXPECT_EQ(sub->menuAction()->text(), QStringLiteral("Rapoarte"));
    NumberMenuItems(&menu);
    EXPECT_EQ(leaf->text(), QStringLiteral(" 5 -  5 - Facturi"));
}

TEST(GlobalHelpers, ImportSourcesLeaveOutTheRunningProgram) {
    ScriptedScope ui;
    const int savedIndex = ProgramIndex;
    ProgramIndex = 1;
    int number = 0;
    QString name;
    ui.scripted->AnswerChoice(0);
    EXPECT_TRUE(ChooseImportSource(nullptr, number, name));
    EXPECT_EQ(ui.scripted->Choices().back().options.size(), 4);
    EXPECT_EQ(number, 3);
    name = QStringLiteral("All");
    ui.scripted->AnswerChoice(-1);
    EXPECT_FALSE(ChooseImportSource(nullptr, number, name));
    EXPECT_EQ(ui.scripted->Choices().back().options.size(), 5);
    ProgramIndex = savedIndex;
}

TEST(ActionRecorder, KeyTextsAndAliasPaths) {
    QString s;
    ActionRecorder.On = false;
    WizKeyText(9, Qt::ShiftModifier, s);
    EXPECT_TRUE(s.isEmpty());
    ActionRecorder.On = true;
    WizKeyText(9, Qt::ShiftModifier, s);
    EXPECT_EQ(s, QStringLiteral("![Tab]"));
    s.clear();
    WizKeyText(0x7A, Qt::NoModifier, s);  // F11
    EXPECT_TRUE(s.isEmpty());
    WizCharText(QLatin1Char('a'), Qt::AltModifier | Qt::ShiftModifier, s);
    EXPECT_EQ(s, QStringLiteral("~!a"));
    ActionRecorder.On = false;

    QDialog main;
    main.setObjectName(QStringLiteral("FrmMain"));
    auto* articles = new QDialog(&main);
    articles->setWindowFlags(Qt::Widget);
    articles->setObjectName(QStringLiteral("FrmArticole"));
    auto* panel = new QWidget(articles);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("EdtCod"));
    EXPECT_EQ(GetWizAliasPath(panel), QStringLiteral("Aliases.Qox.FrmMain.FrmArticole"));
    EXPECT_EQ(GetWizExecuteForm(edit), QStringLiteral("  ExecuteForm(Aliases.Qox.FrmMain.FrmArticole,'"));

    QDialog service;
    service.setObjectName(QStringLiteral("servicemainform"));
    auto* inner = new QWidget(&service);
    EXPECT_EQ(GetWizAliasPath(inner), QStringLiteral("Aliases.QormService.servicemainform"));
}
