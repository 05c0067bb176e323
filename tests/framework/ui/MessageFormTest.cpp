#include "framework/ui/MsgDlgForm.h"
#include "framework/ui/Globals.h"
#include "framework/ui/TitleForm.h"
#include "framework/ui/WindowUserInterface.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include "platform/ui/Dialogs.h"

using namespace qox::forms;
using namespace qox::gui;
namespace ui = qox::ui;

namespace {

// The window service for one test, with the dialog switches as they start.
class WindowDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = ui::SetUserInterface(std::make_shared<TQormUserInterface>());
        ui::SetDialoguriAutomate(false);
        ui::SetMessagesEnabled(true);
        ui::ClearDontShowAgainList();
        TestMode = false;
    }
    void TearDown() override {
        TQormUserInterface::BeforeShowHook() = {};
        TQormUserInterface::BeforeInputHook() = {};
        ui::SetUserInterface(previous_);
        ui::ClearDontShowAgainList();
        ui::SetMessageUserName({});
    }
    std::shared_ptr<ui::UserInterface> previous_;
};

class WizardForm : public TQormTitleForm {
public:
    void KillWizard() override { ++killed; }
    int killed = 0;
};

}  // namespace

TEST(MessageFormPlacement, BesideTheTargetOrNowhere) {
    const QRect work(0, 0, 1920, 1040);
    const QSize form(500, 300);
    auto below = PlaceBesideTarget(form, QRect(900, 100, 120, 20), work);
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->ArrowUp);
    EXPECT_EQ(below->Top, 128);
    EXPECT_EQ(below->Left, 960 - 250);
    EXPECT_EQ(below->TipX, 960);
    auto above = PlaceBesideTarget(form, QRect(900, 900, 120, 20), work);
    ASSERT_TRUE(above);
    EXPECT_FALSE(above->ArrowUp);
    EXPECT_EQ(above->Top, 900 - 8 - 300);
    auto left = PlaceBesideTarget(form, QRect(0, 100, 10, 20), work);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Left, 8);
    EXPECT_EQ(left->TipX, 8 + 12);
    EXPECT_EQ(left->BaseX, 8 + 27);
    EXPECT_FALSE(PlaceBesideTarget(form, QRect(10, 10, 10, 10), QRect(0, 0, 400, 1000)));
    EXPECT_FALSE(PlaceBesideTarget(QSize(500, 600), QRect(100, 500, 10, 10), QRect(0, 0, 1000, 1000)));
}

TEST(MessageFormPlacement, TheArrowIsCoveredByItsOutline) {
    const QRect formRect(100, 200, 500, 300);
    const TArrowPicture up = MakeArrowPicture(formRect, true, 300, 300, clRed);
    EXPECT_EQ(up.Top, 186);
    EXPECT_EQ(up.Image.height(), 16);
    EXPECT_EQ(up.Image.width(), (300 + 13 + 3) - (300 - 13 - 2));
    const int tip = 300 - up.Left;
    EXPECT_GT(qAlpha(up.Image.pixel(tip, 1)), 0);
    EXPECT_EQ(qAlpha(up.Image.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(up.Image.pixel(tip, 15)), 255);
    EXPECT_EQ(qRed(up.Image.pixel(tip, 15)), 255);
    EXPECT_EQ(qBlue(up.Image.pixel(tip, 15)), 0);
    const TArrowPicture down = MakeArrowPicture(formRect, false, 300, 300, clRed);
    EXPECT_EQ(down.Top, 498);
    EXPECT_EQ(qAlpha(down.Image.pixel(tip, 0)), 255);
}

TEST_F(WindowDialogs, TheFormShowsTheMessageAndAnswersTheButtonPressed) {
    ui::SetMessageUserName("ion");
    TMessageForm* seen = nullptr;
    QString caption;
    bool yesVisible = false;
    bool cancelVisible = true;
    TQormUserInterface::BeforeShowHook() = [&](TMessageForm& form) {
        seen = &form;
        QTimer::singleShot(0, &form, [&form, &caption, &yesVisible, &cancelVisible] {
            caption = form.Titlu->text();
            yesVisible = form.BtnDa->isVisible();
            cancelVisible = form.BtnRenunt->isVisible();
            EXPECT_EQ(form.User->text(), "Ion!");
            EXPECT_TRUE(form.BtnNu->Default);
            QTest::mouseClick(form.BtnDa, Qt::LeftButton);
        });
    };
    const int answer = ui::MultiLangMsgDlg("Obiectul a fost modificat !#Scriem modificarile in baza de date ?", "",
                                           ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                                           ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No);
    EXPECT_EQ(answer, ui::ModalResult::Yes);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(caption, "Confirma :");
    EXPECT_TRUE(yesVisible);
    EXPECT_FALSE(cancelVisible);
}

TEST_F(WindowDialogs, TheThirdClickOnTheTextPressesTheDefaultButton) {
    TQormUserInterface::BeforeShowHook() = [](TMessageForm& form) {
        QTimer::singleShot(0, &form, [&form] {
            QTest::mouseClick(form.MsgLAbel, Qt::LeftButton);
            QTest::mouseClick(form.MsgLAbel, Qt::LeftButton);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(QApplication::clipboard()->text(), "Salvat");
            QTest::mouseClick(form.MsgLAbel, Qt::LeftButton);
        });
    };
    EXPECT_EQ(ui::MultiLangMsgDlg("Salvat", "", ui::DialogKind::Information, ui::TextAlignment::Center,
                                  ui::DialogButton::Ok | ui::DialogButton::Cancel, ui::DialogButton::Ok),
              ui::ModalResult::Ok);
}

TEST_F(WindowDialogs, ATickedBoxAnswersTheSameMessageWithoutShowingIt) {
    int shown = 0;
    TQormUserInterface::BeforeShowHook() = [&shown](TMessageForm& form) {
        ++shown;
        QTimer::singleShot(0, &form, [&form] {
            form.CheckNuMaiAfisa->SetChecked(true);
            QTest::mouseClick(form.BtnNu, Qt::LeftButton);
        });
    };
    const auto ask = [] {
        return ui::MultiLangMsgDlg("<UNICk1UNIC>Continui?", "", ui::DialogKind::Warning, ui::TextAlignment::Center,
                                   ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes);
    };
    EXPECT_EQ(ask(), ui::ModalResult::No);
    EXPECT_EQ(ask(), ui::ModalResult::No);
    EXPECT_EQ(shown, 1);
}

TEST_F(WindowDialogs, AutoCloseClosesAfterTwoShortTicks) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ui::MultiLangMsgDlgAutoClose("Gata!", "", ui::DialogKind::Information, ui::TextAlignment::Center,
                                           ui::DialogButton::Ok, ui::DialogButton::Ok),
              ui::ModalResult::Cancel);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(WindowDialogs, AnErrorStopsTheWizardOfTheActiveForm) {
    WizardForm active;
    active.show();
    active.activateWindow();
    QApplication::setActiveWindow(&active);
    TQormUserInterface::BeforeShowHook() = [](TMessageForm& form) {
        QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.BtnOk, Qt::LeftButton); });
    };
    ui::MultiLangMsgDlg("Eroare grava", "", ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
    EXPECT_EQ(active.killed, 1);
}

TEST_F(WindowDialogs, InputDialogsTakeTheTypedText) {
    TQormUserInterface::BeforeInputHook() = [](TQormTitleForm& form) {
        QTimer::singleShot(0, &form, [&form] {
            auto* edit = form.findChild<QLineEdit*>("MsgEdit");
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, "1.5a");
            EXPECT_EQ(edit->text(), "1,5");
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    double value = 3;
    EXPECT_TRUE(ui::InputFloatDlg("Pret", "Pret nou:", value, 0, 10));
    EXPECT_EQ(value, 1.5);

    TQormUserInterface::BeforeInputHook() = [](TQormTitleForm& form) {
        QTimer::singleShot(0, &form, [&form] {
            auto* group = form.findChild<TQormRadioGroup*>("Choose");
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->ItemIndex(), 0);
            QTest::mouseClick(group->Buttons()[1], Qt::LeftButton);
            QTest::keyClick(&form, Qt::Key_Escape);
        });
    };
    int index = 5;
    EXPECT_FALSE(ui::InputChoiceDlg("Mod", "Cautare pe datele existente#Suplimentare temporara filtru lista", index, 0));
    EXPECT_EQ(index, 0);
}
