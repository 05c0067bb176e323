#include "framework/ui/AccelPanel.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Color.h"
#include "platform/gui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace qox::forms;
namespace gui = qox::gui;

namespace {

// A data-entry window with a few controls.
struct Form : TQormTitleForm {
    Form() {
        setObjectName("FrmDoc");
        resize(600, 400);
        edit = new QLineEdit(this);
        edit->setObjectName("EValoare");
        edit->setGeometry(40, 60, 120, 22);
        save = new QPushButton("Salvez", this);
        save->setObjectName("BSalvez");
        save->setGeometry(200, 60, 80, 24);
        tabs = new QTabWidget(this);
        tabs->setGeometry(10, 100, 300, 200);
        auto* first = new QWidget;
        first->setObjectName("TSGeneral");
        auto* second = new QWidget;
        second->setObjectName("TSDetalii");
        tabs->addTab(first, "General");
        tabs->addTab(second, "Detalii");
    }
    QLineEdit* edit;
    QPushButton* save;
    QTabWidget* tabs;
};

TRecordObj Step(QWidget* control, recType type, const QString& value = {}) {
    TRecordObj step;
    step.Ctrl = control;
    step.CtrlName = control->objectName();
    step.CtrlType = type;
    step.Value = value;
    return step;
}

struct AccelPanel : ::testing::Test {
    void TearDown() override {
        AccelPanelHook() = {};
        ActionRecorder.On = false;
    }
};

}  // namespace

TEST_F(AccelPanel, ButtonAndTabStepsNeverShowThePanel) {
    Form form;
    int shown = 0;
    AccelPanelHook() = [&](TQormAccelPanelFrm& p) {
        ++shown;
        QTimer::singleShot(0, &p, [&p] { p.SetModalResult(qox::ui::ModalResult::Cancel); });
    };
    int pressed = 0;
    QObject::connect(form.save, &QPushButton::clicked, [&] { ++pressed; });
    TRecordObj button = Step(form.save, recType::recButton);
    EXPECT_EQ(TQormAccelPanelFrm::Execute(button), 1);
    EXPECT_EQ(pressed, 1);
    TRecordObj missing = Step(form.tabs, recType::recTab, "TSLipsa");
    EXPECT_EQ(TQormAccelPanelFrm::Execute(missing), 1);
    EXPECT_EQ(form.tabs->currentIndex(), 0);
    TRecordObj tab = Step(form.tabs, recType::recTab, "TSDetalii");
    EXPECT_EQ(TQormAccelPanelFrm::Execute(tab), 1);
    EXPECT_EQ(form.tabs->currentIndex(), 1);
    EXPECT_EQ(shown, 0);
    ActionRecorder.On = true;
    TRecordObj edit = Step(form.edit, recType::recEdit, "12");
    EXPECT_EQ(TQormAccelPanelFrm::Execute(edit), 1);
    EXPECT_EQ(shown, 0);
}

TEST_F(AccelPanel, AnEditStepIsLentToThePanelWithItsValueAndGivenBack) {
    Form form;
    form.show();
    TRecordObj step = Step(form.edit, recType::recEdit, "125");
    step.IsValueDefault = true;
    step.IsValueModify = true;
    step.sLabel = "Valoarea facturii";
    AccelPanelHook() = [&](TQormAccelPanelFrm& p) {
        QTimer::singleShot(0, &p, [&p, &form] {
            EXPECT_EQ(form.edit->parentWidget(), p.PData);
            EXPECT_EQ(form.edit->text(), "125");
            EXPECT_EQ(p.BLabel->text(), "Valoarea facturii");
            EXPECT_EQ(p.width(), 500);
            EXPECT_EQ(p.height(), 200);
            const QImage data = p.PData->grab().toImage();
            EXPECT_EQ(data.pixelColor(2, 2), gui::ToQColor(gui::TColor(0x80C27C)));  // green: a value was put in
            QTest::keyClick(form.edit, Qt::Key_Return);
        });
    };
    EXPECT_EQ(TQormAccelPanelFrm::Execute(step), 1);
    EXPECT_EQ(form.edit->parentWidget(), &form);
    EXPECT_EQ(form.edit->geometry(), QRect(40, 60, 120, 22));
    EXPECT_TRUE(form.edit->isVisible());

    TRecordObj empty = Step(form.edit, recType::recEdit, "");
    empty.IsValueDefault = true;
    empty.IsValueModify = true;
    AccelPanelHook() = [&](TQormAccelPanelFrm& p) {
        QTimer::singleShot(0, &p, [&p] {
            EXPECT_EQ(p.PData->grab().toImage().pixelColor(2, 2), gui::ToQColor(gui::TColor(0xC9DFE4)));
            QTest::mouseClick(p.BBack, Qt::LeftButton);
        });
    };
    EXPECT_EQ(TQormAccelPanelFrm::Execute(empty), -1);  // back one step
}

TEST_F(AccelPanel, AnEditThatNeedsNoActionGoesOnByItself) {
    Form form;
    TRecordObj step = Step(form.edit, recType::recEdit, "7");
    step.IsValueDefault = true;
    int shown = 0;
    AccelPanelHook() = [&](TQormAccelPanelFrm&) { ++shown; };
    EXPECT_EQ(TQormAccelPanelFrm::Execute(step), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.edit->text(), "7");
}

TEST_F(AccelPanel, ASingleControlPanelHasOnlyItsNextButtonAndGivesAGridBack) {
    Form form;
    auto* grid = new QTableView(&form);
    grid->setObjectName("Grid");
    gui::SetAlign(grid, gui::TAlign::alClient);
    const QRect place = grid->geometry();
    TRecordObj step = Step(grid, recType::recGrid);
    step.sLabel = "Completeaza liniile";
    QWidget* told = nullptr;
    AccelPanelHook() = [&](TQormAccelPanelFrm& p) {
        QTimer::singleShot(0, &p, [&p, grid] {
            EXPECT_TRUE(p.BBack->isHidden());
            EXPECT_TRUE(p.BStop->isHidden());
            EXPECT_EQ(p.BNext->width(), p.Pbuttons->width());
            EXPECT_EQ(grid->geometry(), p.PData->rect());
            EXPECT_EQ(p.BLabel->text(), "Completeaza liniile");
            QTest::keyClick(&p, Qt::Key_Escape);
        });
    };
    EXPECT_EQ(TQormAccelPanelFrm::ExecuteSingle(step, [&](QWidget* c) { told = c; }), 1);
    EXPECT_EQ(told, grid);
    EXPECT_EQ(grid->parentWidget(), &form);
    EXPECT_EQ(grid->geometry(), place);
    EXPECT_EQ(gui::AlignOf(grid), gui::TAlign::alClient);
}

TEST_F(AccelPanel, ThePanelFadesInBySteps) {
    TQormAccelPanelFrm panel;
    panel.show();
    QList<int> values;
    for (int i = 0; i < 6; ++i) {
        panel.FadeStep();
        values << panel.AlphaBlendValue();
    }
    EXPECT_EQ(values, QList<int>({50, 100, 150, 200, 250, 255}));
    EXPECT_FALSE(panel.MsgTimer->isActive());
}
