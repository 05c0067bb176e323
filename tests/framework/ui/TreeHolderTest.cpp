#include "framework/ui/TreeHolder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "ProgramFolderFixture.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/Traducere.h"
#include "platform/gui/Color.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/IniFile.h"

using namespace qox::forms;
namespace gui = qox::gui;

namespace {

struct TreeHolder : ProgramFolderFixture {
    QAction facturi{"&Facturi"}, avizNou{"Aviz nou"}, fisa{"Fisa"}, facturiStoc{"Facturi"};
    int ran = 0;
    QString lastRun;

    void SetUp() override {
        ProgramFolderFixture::SetUp();
        facturi.setObjectName("AFacturi");
        avizNou.setObjectName("AAvizNou");
        fisa.setObjectName("AFisa");
        for (QAction* a : {&facturi, &avizNou, &fisa, &facturiStoc})
            QObject::connect(a, &QAction::triggered, [this, a] {
                ++ran;
                lastRun = a->text();
            });
    }
    void TearDown() override {
        LexiconOn = false;
        CurrentLanguage = "RO";
        ProgramFolderFixture::TearDown();
    }
    static QTreeWidgetItem* Leaf(QTreeWidgetItem* parent, const QString& text, QAction* action) {
        auto* node = new QTreeWidgetItem(parent, {text});
        node->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(action));
        return node;
    }
    // VANZARI (Facturi, Avize (Aviz nou)), STOCURI (Fisa, Facturi); the builder expands VANZARI.
    void Fill(TTreeHolder& h) {
        h.OnMakeTree = [this](QTreeWidget* tree) {
            auto* sales = new QTreeWidgetItem(tree, {"VANZARI"});
            Leaf(sales, "Facturi", &facturi);
            auto* notes = new QTreeWidgetItem(sales, {"Avize"});
            Leaf(notes, "Aviz nou", &avizNou);
            auto* stock = new QTreeWidgetItem(tree, {"STOCURI"});
            Leaf(stock, "Fisa", &fisa);
            Leaf(stock, "Facturi", &facturiStoc);
            sales->setExpanded(true);
        };
        h.MakeTree();
    }
    QTreeWidgetItem* Node(TTreeHolder& h, const QString& text, int nth = 0) {
        const auto found = h.MenuTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return nth < found.size() ? found[nth] : nullptr;
    }
};

}  // namespace

TEST_F(TreeHolder, TheTreeStateIsSavedAndRestoredFromItsSettingsFile) {
    EXPECT_EQ(TTreeHolder::TreeFileName(3, true), "QoxMenuListe_3.ini");
    EXPECT_EQ(TTreeHolder::TreeFileName(1, false), "QoxMenuDate_1.ini");
    {
        TTreeHolder h;
        Fill(h);
        h.LoadTree(3, true);  // no file yet
        EXPECT_EQ(h.PMenuTree->width(), 300);
        EXPECT_TRUE(Node(h, "VANZARI")->isExpanded());
        EXPECT_FALSE(Node(h, "STOCURI")->isExpanded());
        h.MenuTree->setCurrentItem(nullptr);
        h.SaveTree(3, true);
    }
    qox::rtl::IniFile saved(home.filePath("QoxMenuListe_3.ini"));
    EXPECT_EQ(saved.ReadString("MenuTree", "Selected", "<none>"), "<none>");
    EXPECT_EQ(saved.ReadInteger("MenuTree", "Width", 0), 300);
    EXPECT_EQ(saved.ReadSection("VisibleNodes"), QStringList({"VANZARI"}));
    {
        TTreeHolder h;
        Fill(h);
        Node(h, "STOCURI")->setExpanded(true);
        Node(h, "Avize")->setExpanded(true);
        Node(h, "VANZARI")->setExpanded(false);  // Avize is hidden now
        h.MenuTree->setCurrentItem(Node(h, "Fisa"));
        h.PMenuTree->resize(240, h.PMenuTree->height());
        h.SaveTree(3, true);
    }
    qox::rtl::IniFile again(home.filePath("QoxMenuListe_3.ini"));
    EXPECT_EQ(again.ReadString("MenuTree", "Selected", ""), "Fisa");
    EXPECT_EQ(again.ReadInteger("MenuTree", "Width", 0), 240);
    EXPECT_EQ(again.ReadSection("VisibleNodes"), QStringList({"STOCURI"}));

    Write("QoxMenuListe_3.ini", "[MenuTree]\nSelected=Facturi\nWidth=250\n[VisibleNodes]\nAvize=1\nSTOCURI=1\n");
    TTreeHolder h;
    Fill(h);
    Node(h, "VANZARI")->setExpanded(false);
    h.LoadTree(3, true);
    EXPECT_EQ(h.PMenuTree->width(), 250);
    EXPECT_TRUE(Node(h, "VANZARI")->isExpanded());  // made visible for Avize
    EXPECT_TRUE(Node(h, "Avize")->isExpanded());
    EXPECT_TRUE(Node(h, "STOCURI")->isExpanded());
    EXPECT_EQ(h.MenuTree->currentItem(), Node(h, "Facturi", 1));  // the later of the two
}

TEST_F(TreeHolder, FindActionSelectsTheFirstNodeOfTheAction) {
    TTreeHolder h;
    Fill(h);
    h.FindAction(&avizNou);
    EXPECT_EQ(h.MenuTree->currentItem(), Node(h, "Aviz nou"));
    EXPECT_TRUE(Node(h, "Avize")->isExpanded());
    h.FindAction(&avizNou);
    EXPECT_EQ(h.MenuTree->currentItem(), Node(h, "Aviz nou"));
    QAction other("Alta");
    h.FindAction(&other);
    h.FindAction(nullptr);
    EXPECT_EQ(h.MenuTree->currentItem(), Node(h, "Aviz nou"));
}

TEST_F(TreeHolder, DoubleClickEnterAndRightClickRunOrToggle) {
    TTreeHolder h;
    Fill(h);
    h.resize(300, 400);
    h.show();
    QWidget* viewport = h.MenuTree->viewport();
    h.MenuTree->setCurrentItem(Node(h, "Facturi"));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, h.MenuTree->visualItemRect(Node(h, "Facturi")).center());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(lastRun, "&Facturi");

    h.MenuTree->setCurrentItem(Node(h, "VANZARI"));
    Node(h, "Avize")->setExpanded(true);
    QTest::keyClick(h.MenuTree, Qt::Key_Return);  // collapses with its descendants
    EXPECT_FALSE(Node(h, "VANZARI")->isExpanded());
    EXPECT_FALSE(Node(h, "Avize")->isExpanded());
    QTest::keyClick(h.MenuTree, Qt::Key_Return);  // expands them all
    EXPECT_TRUE(Node(h, "Avize")->isExpanded());

    Node(h, "STOCURI")->setExpanded(true);
    QTest::mouseClick(viewport, Qt::RightButton, {}, h.MenuTree->visualItemRect(Node(h, "Fisa")).center());
    EXPECT_EQ(h.MenuTree->currentItem(), Node(h, "Fisa"));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(lastRun, "Fisa");

    LexiconOn = true;
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, h.MenuTree->visualItemRect(Node(h, "Fisa")).center());
    EXPECT_EQ(ran, 2);
}

TEST_F(TreeHolder, TheSelectedRowIsDrawnInTheMixedHighlight) {
    TTreeHolder h;
    Fill(h);
    gui::SetColor(h.MenuTree, gui::TColor(0x404040));
    gui::SetFontColor(h.MenuTree, gui::TColor(0xFFFFFF));
    h.MenuTree->resize(300, 200);
    h.MenuTree->setCurrentItem(Node(h, "Facturi"));
    const QImage image = h.MenuTree->viewport()->grab().toImage();
    const QRect row = h.MenuTree->visualItemRect(Node(h, "Facturi"));
    const QColor highlight = gui::ToQColor(MixColor(gui::TColor(0x404040), gui::TColor(0xFFFFFF), 10));
    EXPECT_EQ(image.pixelColor(h.MenuTree->viewport()->width() - 20, row.center().y()), highlight);
    EXPECT_EQ(image.pixelColor(0, row.center().y()), gui::ToQColor(gui::TColor(0x404040)));  // inset 2 pixels
}

TEST_F(TreeHolder, DockedAtTheLeftAndGivenBack) {
    QWidget host;
    host.resize(800, 600);
    auto h = std::make_unique<TTreeHolder>();
    Fill(*h);
    h->HookTreeHolder(&host);
    EXPECT_EQ(h->PMenuTree->parentWidget(), &host);
    EXPECT_EQ(h->Split->parentWidget(), &host);
    EXPECT_EQ(h->PMenuTree->geometry(), QRect(0, 0, 300, 600));
    EXPECT_EQ(h->Split->x(), 300);
    EXPECT_EQ(h->MenuTree->width(), 300 + h->WScroll + 1);
    h.reset();
    EXPECT_TRUE(host.findChildren<QTreeWidget*>().isEmpty());
}

TEST_F(TreeHolder, TranslationModeTakesTheLexiconAndWritesTheItemsOfTheMainWindow) {
    CurrentLanguage = "EN";
    LexiconOn = true;
    Write("Multilang/RO/Lexicon_EN.FDS", "QOX-LEXICON 1\nFACTURI\tInvoices\nFISA\tStock card\n");
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    main.setObjectName("FrmPrincipal");
    TTreeHolder h(&main);
    Fill(h);
    h.BTradClick();
    EXPECT_EQ(Node(h, "Invoices", 1)->text(0), "Invoices");
    EXPECT_NE(Node(h, "Stock card"), nullptr);
    EXPECT_NE(Node(h, "Aviz nou"), nullptr);
    h.BOkClick();
    TTranslationTable stored;
    ASSERT_TRUE(stored.Load(home.filePath("Multilang/EN/FrmPrincipal.FDS")));
    EXPECT_EQ(stored.Find("Item.AFacturi", 1)->Trad, "Invoices");
    EXPECT_EQ(stored.Find("Item.AFisa", 1)->Trad, "Stock card");
    EXPECT_EQ(stored.Find("Item.AAvizNou", 1)->Trad, "Aviz nou");
    EXPECT_EQ(stored.Rows().size(), 3u);  // the unnamed action and the groups are left out
}
