#include "framework/ui/ActiveBrd.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "framework/ui/ActiveControls.h"
#include "platform/gui/Color.h"
#include "platform/gui/Controls.h"

using namespace qox::forms;
using qox::gui::TColor;

namespace {

// A board object as the inspector sees it.
struct Item : TBoardItem {
    QAction* action = nullptr;
    QString command, text;
    TColor color = 0;
    QFont font;
    TColor fontColor = 0;
    int shape = 0;
    bool is3D = false, shadow = false, top = false, bottom = false, selected = false;
    QRect bounds;
    int changes = 0, fronts = 0;
    static inline QStringList frontOrder;
    QString name;

    Item(QString n, QRect r, bool sel = false) : bounds(r), selected(sel), name(std::move(n)) {}
    QAction* Action() const override { return action; }
    void SetAction(QAction* a) override { action = a; }
    QString Command() const override { return command; }
    void SetCommand(const QString& c) override { command = c; }
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    TColor EnabledColor() const override { return color; }
    void SetEnabledColor(TColor c) override { color = c; }
    QFont Font() const override { return font; }
    TColor FontColor() const override { return fontColor; }
    void SetFont(const QFont& f, TColor c) override { font = f, fontColor = c; }
    int Shape() const override { return shape; }
    void SetShape(int s) override { shape = s; }
    bool Is3D() const override { return is3D; }
    void SetIs3D(bool v) override { is3D = v; }
    bool IsShadow() const override { return shadow; }
    void SetIsShadow(bool v) override { shadow = v; }
    bool IsTxtTop() const override { return top; }
    bool IsTxtBottom() const override { return bottom; }
    void SetTextPlace(bool t, bool b) override { top = t, bottom = b; }
    QRect Bounds() const override { return bounds; }
    void SetBounds(const QRect& r) override { bounds = r; }
    bool Selectat() const override { return selected; }
    void IncABOObjChanges() override { ++changes; }
    void Repaint() override {}
    void BringToFront() override { frontOrder << name; }
    void ChooseAction(QWidget*) override {}
};

}  // namespace

TEST(ActiveBoard, LoadingShowsTheObjectWithBoundsCutToTens) {
    QAction run("Facturi");
    run.setObjectName("AFacturi");
    Item a("A", QRect(127, 64, 95, 31), true);
    a.action = &run;
    a.text = "Facturi#emise";
    a.color = qox::gui::RGB(0x55, 0xBD, 0x91);
    a.bottom = true;
    a.shape = 1;
    TFrmActiveBrd w;
    w.Init(&a, {&a});
    EXPECT_EQ(w.eActiune->text(), "AFacturi");
    EXPECT_EQ(w.eText->toPlainText(), "Facturi\nemise");
    EXPECT_EQ(w.eLeft->text(), "120");
    EXPECT_EQ(w.eTop->text(), "60");
    EXPECT_EQ(w.eWidth->text(), "90");
    EXPECT_EQ(w.eHeight->text(), "30");
    EXPECT_EQ(w.eAlign->ItemIndex(), 2);
    EXPECT_EQ(w.eShape->currentIndex(), 1);
    EXPECT_EQ(w.PCount->text(), "1 (obiecte selectate)");
    EXPECT_EQ(a.changes, 0);  // loading writes nothing
    EXPECT_EQ(a.bounds, QRect(127, 64, 95, 31));

    TFrmActiveBrd empty;
    empty.Init(nullptr, {});
    EXPECT_FALSE(empty.PTop->isEnabled());
    EXPECT_EQ(empty.eLeft->text(), "");
}

TEST(ActiveBoard, ChangesGoToTheObjectOrToEverySelectedOne) {
    Item a("A", QRect(10, 10, 50, 30), true), b("B", QRect(100, 10, 50, 30), true), c("C", QRect(200, 10, 50, 30));
    TFrmActiveBrd w;
    w.show();
    w.Init(&a, {&a, &b, &c});
    w.eShape->setCurrentIndex(7);  // "Chenar"
    a.is3D = true;
    w.eShape->setCurrentIndex(1);
    w.eShape->setCurrentIndex(7);
    EXPECT_EQ(a.shape, 7);
    EXPECT_FALSE(a.is3D);
    EXPECT_EQ(b.shape, 0);

    w.eWidth->setText("5");
    QTest::mouseClick(w.findChild<QPushButton*>("eWidthMinus"), Qt::LeftButton);
    EXPECT_EQ(w.eWidth->text(), "0");
    EXPECT_EQ(a.bounds.width(), 0);

    QTest::mouseClick(w.BMulti, Qt::LeftButton);
    EXPECT_TRUE(w.PAll->isVisible());
    EXPECT_FALSE(w.PPos->isVisible());
    QTest::mouseClick(w.Swatches[0], Qt::LeftButton);
    EXPECT_EQ(a.color, qox::gui::RGB(0xEA, 0x5A, 0x46));
    EXPECT_EQ(b.color, qox::gui::RGB(0xEA, 0x5A, 0x46));
    EXPECT_EQ(c.color, 0u);
    const QImage swatch = w.Swatches[0]->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(0xEA, 0x5A, 0x46));

    w.eComanda->setText("/opt/qox/Rapoarte.exe");
    EXPECT_EQ(a.command, "/opt/qox/Rapoarte.exe");
    EXPECT_EQ(b.text, "Rapoarte");
}

TEST(ActiveBoard, GroupAlignmentTakesTheFirstSelectedAsReference) {
    Item a("A", QRect(40, 10, 50, 30), true), b("B", QRect(100, 50, 80, 20), true), c("C", QRect(7, 7, 9, 9));
    TFrmActiveBrd w;
    w.Init(&a, {&a, &b, &c});
    w.BMultiClick();
    w.AlignGroup(1);  // right edges on A's right edge
    EXPECT_EQ(b.bounds.x(), 90 - 80);
    w.AlignGroup(5);  // vertical centres
    EXPECT_EQ(b.bounds.y(), 25 - 10);
    EXPECT_EQ(c.bounds, QRect(7, 7, 9, 9));
}

TEST(ActiveBoard, EqualSpacingKeepsTheLeftmostAndPlacesTheOthersInListOrder) {
    // The list holds C, A, B; A is the leftmost.
    Item c("C", QRect(300, 0, 40, 10), true), a("A", QRect(10, 0, 20, 10), true), b("B", QRect(150, 0, 30, 10), true);
    TFrmActiveBrd w;
    w.Init(&a, {&c, &a, &b});
    w.BMultiClick();
    Item::frontOrder.clear();
    w.Echidistant(true);
    // gap = (300 + 40 - 10 - 90) / 2 = 120
    EXPECT_EQ(a.bounds.x(), 10);
    EXPECT_EQ(c.bounds.x(), 10 + 20 + 120);
    EXPECT_EQ(b.bounds.x(), 150 + 40 + 120);
    EXPECT_EQ(Item::frontOrder, QStringList({"A", "C", "B"}));
    EXPECT_EQ(a.changes, 0);
    EXPECT_EQ(c.changes, 1);

    Item x("X", QRect(0, 0, 10, 10), true), y("Y", QRect(50, 0, 10, 10), true);
    TFrmActiveBrd two;
    two.Init(&x, {&x, &y});
    two.BMultiClick();
    two.Echidistant(true);  // a board of two objects: nothing
    EXPECT_EQ(y.bounds.x(), 50);
}
