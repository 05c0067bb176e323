#include "framework/ui/ActiveControls.h"
#include "framework/ui/ActionRecorder.h"
#include "framework/ui/DesignerMarks.h"
#include "framework/ui/Globals.h"
#include "framework/ui/QormTreeView.h"
#include "framework/ui/TitleForm.h"
#include "framework/ui/TouchButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

using namespace qox::forms;
using namespace qox::gui;

TEST(CheckBox, TogglesThroughItsStatesAndAsksFirst) {
    TQormActiveCheckBox box;
    box.SetCaption("&Activ#");
    box.AllowGrayed = true;
    int clicks = 0, after = 0;
    box.OnClick = [&](QObject*) { ++clicks; };
    box.AfterChange = [&](QObject*) { ++after; };
    box.ToggleState();
    EXPECT_EQ(box.State(), TCheckBoxState::cbGrayed);
    box.ToggleState();
    EXPECT_EQ(box.State(), TCheckBoxState::cbChecked);
    box.ToggleState();
    EXPECT_EQ(box.State(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(clicks, 3);  // a change from code fires OnClick

    clicks = 0;
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.State(), TCheckBoxState::cbGrayed);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(clicks, 1);  // the ordinary click only

    box.OnChanging = [](QObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; };
    box.ToggleState();
    EXPECT_EQ(box.State(), TCheckBoxState::cbGrayed);
    box.OnChanging = {};
    clicks = 0;
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBox, TheRecorderWritesEveryToggleWithACleanCaption) {
    TQormTitleForm form;
    form.setObjectName("FrmProba");
    auto* box = new TQormActiveCheckBox(&form);
    box->setObjectName("xActiv");
    box->SetCaption("&Activ#Doi");
    form.show();
    form.Activated = true;
    MsgHolderHooks().Exists = [] { return true; };
    ActionRecorder.On = true;
    ActionRecorder.Lines.clear();
    box->OnChanging = [](QObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; };
    box->ToggleState();
    ActionRecorder.On = false;
    ASSERT_EQ(ActionRecorder.Lines.size(), 1);
    EXPECT_TRUE(ActionRecorder.Lines[0].endsWith("xActiv', 'False', 'ActivDoi');")) << ActionRecorder.Lines[0].toStdString();
    form.hide();
    ActionRecorder.On = true;
    ActionRecorder.Lines.clear();
    box->ToggleState();
    ActionRecorder.On = false;
    EXPECT_TRUE(ActionRecorder.Lines.isEmpty());
    MsgHolderHooks().Exists = {};
}

TEST(RadioGroup, IndexColumnsAndTheVeto) {
    TQormRadioGroup group;
    group.setObjectName("rgTip");
    group.resize(200, 90);
    group.SetItems({"Unu", "Doi", "Trei", "Patru", "Cinci"});
    int changes = 0;
    group.AfterChange = [&](QObject*) { ++changes; };
    group.SetItemIndex(10);
    EXPECT_EQ(group.ItemIndex(), 4);
    group.SetItemIndex(4);
    EXPECT_EQ(changes, 1);
    group.SetItemIndex(-5);
    EXPECT_EQ(group.ItemIndex(), -1);
    for (auto* b : group.Buttons()) EXPECT_FALSE(b->Checked());
    group.SetColumns(2);
    EXPECT_EQ(group.Buttons()[2]->x(), 0);
    EXPECT_EQ(group.Buttons()[3]->x(), 100);
    EXPECT_EQ(group.Buttons()[3]->y(), 0);
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    group.SetColumns(20);
    EXPECT_EQ(group.Columns(), 16);
    group.SetColumns(1);
    group.SetItemIndex(4);
    group.SetItems({"Unu", "Doi"});
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItems({});
    EXPECT_EQ(group.ItemIndex(), -1);

    group.SetItems({"A", "B"});
    group.show();
    group.OnModify = [](QObject*, bool& can) { can = false; };
    QTest::mouseClick(group.Buttons()[1], Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.OnModify = {};
    int clicks = 0;
    group.OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(group.Buttons()[1], Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST(RadioButtons, SiblingsUncheckEachOther) {
    QWidget panel, other;
    auto* a = new TQormRadioButton(&panel);
    auto* b = new TQormRadioButton(&panel);
    auto* c = new TQormRadioButton(&other);
    c->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
}

TEST(ListBox, MovesItemsWhenAllowed) {
    TQormActiveListBox list;
    list.addItems({"zero", "unu", "doi"});
    list.resize(200, 200);
    list.show();
    list.setFocus();
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.Items(), QStringList({"zero", "unu", "doi"}));
    EXPECT_EQ(list.currentRow(), 0);
    list.AllowMove = true;
    QList<QPair<int, int>> moves;
    list.OnItemMove = [&](QObject*, int from, int to) { moves.append({from, to}); };
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.Items(), QStringList({"unu", "doi", "zero"}));
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(moves, (QList<QPair<int, int>>{{0, 1}, {1, 2}}));
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(list.Items()[0], "unu");
}

TEST(Edits, TheLabelLightsWhileFocusedAndForgetsARemovedLabel) {
    QWidget form;
    auto* label = new TQormActiveLabel(&form);
    auto* edit = new TQormActiveEdit(&form);
    auto* other = new TQormActiveEdit(&form);
    SetFontColor(label, clBlack);
    edit->SetAssocLabel(label);
    edit->SetLabelColor(clRed);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FontColorOf(label), clRed);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FontColorOf(label), clBlack);
    delete label;
    edit->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->AssocLabel(), nullptr);
}

TEST(Combo, SkipDropAndEscapeMemory) {
    TQormActiveCombo combo;
    combo.addItems({"a", "b"});
    combo.SkipDrop = true;
    combo.show();
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST(DesignMarks, HandlesAroundASelectedControl) {
    QWidget parent;
    auto* control = new QWidget(&parent);
    control->setObjectName("eNume");
    control->setGeometry(10, 50, 100, 20);
    TDesignMarks marks;
    marks.SetSelectat(control, true);
    const TSelectArray& h = marks.Handles();
    ASSERT_TRUE(h[0]);
    EXPECT_EQ(h[0]->pos(), QPoint(6, 46));
    EXPECT_EQ(h[1]->pos(), QPoint(56, 46));
    EXPECT_EQ(h[2]->pos(), QPoint(106, 46));
    EXPECT_EQ(h[3]->pos(), QPoint(6, 56));
    EXPECT_EQ(h[7]->pos(), QPoint(106, 66));
    EXPECT_EQ(h[0]->objectName(), "eNumePSelector0");
    // Making the marks again only moves them.
    TSelectArray own{};
    QPointer<QWidget> badge;
    CreateSelectorMarks(control, own, badge);
    QWidget* first = own[0];
    control->move(20, 50);
    CreateSelectorMarks(control, own, badge);
    EXPECT_EQ(own[0].data(), first);
    EXPECT_EQ(own[0]->pos(), QPoint(16, 46));
    FreeSelectorMarks(own);
    EXPECT_FALSE(own[0]);
    control->move(10, 50);
    marks.SetInvisible(control, true);
    ASSERT_TRUE(marks.Badge());
    EXPECT_EQ(marks.Badge()->pos(), QPoint(8, 48));
    marks.SetSelectat(control, false);
    EXPECT_FALSE(marks.Handles()[0]);
    TSelectArray none{};
    FreeSelectorMarks(none);
    QWidget orphan;
    TSelectArray orphanHandles{};
    QPointer<QWidget> orphanBadge;
    CreateSelectorMarks(&orphan, orphanHandles, orphanBadge);
    EXPECT_FALSE(orphanHandles[0]);
    EXPECT_TRUE(SetObjectPropByName(&orphan, "FaraAsa", 3));
}

TEST(TreeView, LinesButtonsAndTheWheel) {
    TQormTreeView tree;
    auto* root = new QTreeWidgetItem(&tree, QStringList{"Radacina"});
    auto* child = new QTreeWidgetItem(root, QStringList{"Copil"});
    new QTreeWidgetItem(&tree, QStringList{"Alta"});
    tree.resize(300, 200);
    tree.show();
    tree.SetExpandButtonSize(5);
    QImage picture(300, 40, QImage::Format_RGB32);
    TCanvas canvas(picture);
    TRect button;
    tree.DrawLines(canvas, TRect(0, 0, 300, 20), root, button);
    EXPECT_EQ(button.Width(), 10);
    EXPECT_EQ(button.Height(), 10);
    tree.setCurrentItem(root);
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree.viewport(), &down);
    EXPECT_EQ(tree.currentItem()->text(0), "Alta");
    root->setExpanded(true);
    tree.setCurrentItem(child);
    tree.setEnabled(false);
    EXPECT_EQ(FontColorOf(&tree), TColor(0x808080));
    tree.setEnabled(true);
    EXPECT_EQ(FontColorOf(&tree), clBlack);
    tree.SetHasButton(true);
    tree.setCurrentItem(root);
    QApplication::processEvents();
    tree.viewport()->repaint();
    ASSERT_NE(tree.ImplaceButton(), nullptr);
    EXPECT_TRUE(tree.ImplaceButton()->isVisible());
    EXPECT_EQ(tree.ImplaceButton()->objectName(), tree.objectName() + "_Btn");
}
