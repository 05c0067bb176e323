#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "framework/ui/MoreWindows.h"
#include "framework/ui/TouchButton.h"
#include "platform/ui/Dialogs.h"

using namespace qox::forms;

namespace {

struct TouchMenu : ::testing::Test {
    void TearDown() override { TouchMenuHook() = {}; }
};

QStringList Captions(const TFrmTouchMenu& w) {
    QStringList captions;
    for (TQormTouchButton* b : w.Buttons()) captions << b->objectName() + "=" + b->Caption();
    return captions;
}

}  // namespace

TEST_F(TouchMenu, LeavesOnlyWithTheNearestParentsCaption) {
    QMenu menu;
    menu.addAction("&Facturi");
    menu.addSeparator();
    menu.addAction("Ascuns")->setVisible(false);
    menu.addAction("Blocat")->setEnabled(false);
    QMenu* sub = menu.addMenu("Avize");
    sub->addAction("Aviz &nou");
    TFrmTouchMenu w;
    w.MakeButtons(&menu, {});
    EXPECT_EQ(Captions(w), QStringList({"Touch1=Facturi", "Touch2=Avize - Aviz nou"}));
    EXPECT_EQ(w.windowTitle(), "Alege:");
}

TEST_F(TouchMenu, SevenButtonsGetAtLeastFortyPixelsAndTheWindowGrows) {
    QMenu menu;
    for (int i = 1; i <= 7; ++i) menu.addAction(QString("Comanda %1").arg(i));
    TFrmTouchMenu w;
    w.show();
    for (int i = 0; i < 3 && w.PBut->height() != 267; ++i) w.resize(345, w.height() + 267 - w.PBut->height());
    ASSERT_EQ(w.PBut->height(), 267);
    w.MakeButtons(&menu, {});
    for (TQormTouchButton* b : w.Buttons()) EXPECT_EQ(b->height(), 40);
    EXPECT_EQ(w.PBut->height(), 267 + 7 * 40 - 267);
}

TEST_F(TouchMenu, APressedButtonRunsItsItemAfterTheWindowAndEscapeRunsNothing) {
    QMenu menu;
    int ran = 0;
    QAction* item = menu.addAction("Facturi");
    item->setObjectName("MFacturi");
    QObject::connect(item, &QAction::triggered, [&] { ++ran; });
    TouchMenuHook() = [&](TFrmTouchMenu& w) {
        QTimer::singleShot(0, &w, [&w, &ran] {
            EXPECT_EQ(ran, 0);
            TQormTouchButton* b = w.Buttons().first();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            if (w.isVisible()) w.SetModalResult(qox::ui::ModalResult::Cancel);  // never hang; fails below
        });
    };
    ExecuteMenu(&menu, 10, -50);
    EXPECT_EQ(ran, 1);
    TouchMenuHook() = [](TFrmTouchMenu& w) {
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_EQ(w.y(), 0);  // a Y above the screen: at the top
            QTest::keyClick(&w, Qt::Key_Escape);
            if (w.isVisible()) w.SetModalResult(qox::ui::ModalResult::Ok);  // never hang; fails below
        });
    };
    ExecuteMenu(&menu, 10, -50);
    EXPECT_EQ(ran, 1);
}
