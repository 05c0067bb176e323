#include "framework/ui/DataPanel.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/gui/Color.h"
#include "platform/ui/Dialogs.h"

using namespace qox::forms;
using qox::data::FieldType;

namespace {

struct DataPanel : ::testing::Test {
    qox::data::MemTable table;
    qox::data::DataSource source;
    TQormTitleForm parent;

    void SetUp() override {
        table.GetFieldDefs() = {{"CANT", FieldType::Float}, {"OBS", FieldType::String, 20}, {"DATA", FieldType::TimeStamp}};
        table.CreateDataSet();
        table.AppendRecord({1.5, "", QDateTime(QDate(2026, 1, 5), QTime(10, 0))});
        source.SetDataSet(&table);
        parent.setGeometry(100, 80, 700, 500);
    }
    void TearDown() override {
        TQormDataPanelFrm::ShowHook() = {};
        delete TQormDataPanelFrm::GetForm();  // a fresh shared panel for the next test
    }
    // Runs the panel with `act` done on it once shown.
    int Run(const QString& field, const QString& text, const QString& parentName, int x, int y,
            std::function<void(TQormDataPanelFrm&)> act, bool faraMinus = false, const QStringList* values = nullptr) {
        TQormDataPanelFrm::ShowHook() = [act](TQormDataPanelFrm& p) {
            QTimer::singleShot(0, &p, [&p, act] { act(p); });
        };
        return TQormDataPanelFrm::Execute(&parent, &source, field, text, {}, x, y, parentName, {}, false, false,
                                          faraMinus, {}, values);
    }
};

}  // namespace

TEST_F(DataPanel, TheValueGoesIntoTheFieldAndTheLabelsSplitAtTheBar) {
    const int result = Run("CANT", "Procent|%", "", 10, 20, [](TQormDataPanelFrm& p) {
        EXPECT_EQ(p.DataTextLabel->text(), "Procent");
        EXPECT_EQ(p.OtherTextLabel->text(), "%");
        EXPECT_EQ(p.windowTitle(), "Introdu:");
        EXPECT_FALSE(p.SpeedB->isVisible());  // no information event
        EXPECT_EQ(p.pos(), QPoint(110, 100));
        p.MainFieldEdit->selectAll();
        QTest::keyClicks(p.MainFieldEdit, "12,5");
        QTest::keyClick(p.MainFieldEdit, Qt::Key_Return);
    });
    EXPECT_EQ(result, qox::ui::ModalResult::Ok);
    EXPECT_DOUBLE_EQ(table.FieldByName("CANT").AsFloat(), 12.5);
    Run("CANT", "Cantitate", "", 0, 0, [](TQormDataPanelFrm& p) {
        EXPECT_EQ(p.OtherTextLabel->text(), "");
        p.Escape();
    });
}

TEST_F(DataPanel, PositionsAreRememberedPerParentNameAndGlobally) {
    Run("CANT", "Cantitate", "FrmFactura", 10, 10, [](TQormDataPanelFrm& p) {
        p.move(p.pos() + QPoint(40, 30));  // the user moves it
        QTest::keyClick(p.MainFieldEdit, Qt::Key_Escape);
    });
    TQormDataPanelFrm* panel = TQormDataPanelFrm::GetForm();
    EXPECT_EQ(panel->GetLastCoord("frmfactura", 0), 50);
    EXPECT_EQ(panel->GetLastCoord("FRMFACTURA", 1), 40);
    EXPECT_EQ(panel->GetLastCoord("FrmAviz", 0), -1);
    parent.move(200, 200);
    Run("CANT", "Cantitate", "FrmFactura", 0, 0, [](TQormDataPanelFrm& p) {
        EXPECT_EQ(p.pos(), QPoint(250, 240));  // where it was left, relative to the form
        p.Escape();
    });
    Run("CANT", "Cantitate", "", 15, 25, [](TQormDataPanelFrm& p) { p.Escape(); });
    Run("CANT", "Cantitate", "", 300, 300, [](TQormDataPanelFrm& p) {
        EXPECT_EQ(p.pos(), QPoint(215, 225));  // the first global position, not 300, 300
        p.Escape();
    });
}

TEST_F(DataPanel, AnEmptyFieldIsNotConfirmedAndEscapeCancels) {
    const int result = Run("OBS", "Observatii", "", 0, 0, [](TQormDataPanelFrm& p) {
        QTest::keyClick(p.MainFieldEdit, Qt::Key_Return);
        EXPECT_TRUE(p.isVisible());
        QTest::keyClick(p.MainFieldEdit, Qt::Key_Escape);
    });
    EXPECT_EQ(result, qox::ui::ModalResult::Cancel);
}

TEST_F(DataPanel, WithoutMinusTheSignIsSwallowedAndRemovedFromAPastedValue) {
    Run("CANT", "Cantitate", "", 0, 0, [](TQormDataPanelFrm& p) {
        p.MainFieldEdit->clear();
        QTest::keyClicks(p.MainFieldEdit, "-3");
        EXPECT_EQ(p.MainFieldEdit->text(), "3");
        p.MainFieldEdit->setText("-5");  // pasted
        QTest::keyClick(p.MainFieldEdit, Qt::Key_Return);
    }, true);
    EXPECT_DOUBLE_EQ(table.FieldByName("CANT").AsFloat(), 5);
}

TEST_F(DataPanel, OnePredefinedValueIsTakenWithoutTheList) {
    const QStringList values{"Marfa returnata"};
    Run("OBS", "Observatii", "", 0, 0, [](TQormDataPanelFrm& p) {
        EXPECT_TRUE(p.BValPredef->isVisible());
        QTest::mouseClick(p.BValPredef, Qt::LeftButton);
        EXPECT_EQ(p.MainFieldEdit->text(), "Marfa returnata");
        p.Confirm();
    }, false, &values);
    EXPECT_EQ(table.FieldByName("OBS").AsString(), "Marfa returnata");
}

TEST_F(DataPanel, ATimeStampEditIsWiderOnceAndTheInformationComesOnF3) {
    for (int i = 0; i < 3; ++i)
        Run("DATA", "Data", "", 0, 0, [](TQormDataPanelFrm& p) {
            EXPECT_EQ(p.MainFieldEdit->width(), TQormDataPanelFrm::EditWidth + 35);
            p.Escape();
        });
    Run("CANT", "Cantitate", "", 0, 0, [](TQormDataPanelFrm& p) {
        EXPECT_EQ(p.MainFieldEdit->width(), TQormDataPanelFrm::EditWidth);
        p.Escape();
    });
    TQormDataPanelFrm::ShowHook() = [](TQormDataPanelFrm& p) {
        QTimer::singleShot(0, &p, [&p] {
            EXPECT_TRUE(p.SpeedB->isVisible());
            QTest::keyClick(p.MainFieldEdit, Qt::Key_F3);
            EXPECT_EQ(p.MText->toPlainText(), "Stoc: 12");
            const QImage strip = p.grab().toImage();
            const QPoint inStrip = p.SpeedB->parentWidget()->mapTo(&p, QPoint(3, 3));
            EXPECT_EQ(strip.pixelColor(inStrip), qox::gui::ToQColor(qox::gui::TColor(0x909090)));
            p.ClearInfo();
            EXPECT_EQ(p.MText->toPlainText(), " \n                       ...apasa Info sau F3 pentru detalii");
            p.Escape();
        });
    };
    TQormDataPanelFrm::Execute(&parent, &source, "CANT", "Cantitate", [](QTextEdit* lista) { lista->append("Stoc: 12"); });
}
