#include "framework/ui/DesignFrm.h"

#include <gtest/gtest.h>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "ProgramFolderFixture.h"
#include "framework/ui/Designs.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/OptObj.h"
#include "framework/ui/QormTreeView.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/MemTable.h"
#include "platform/gui/Color.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
namespace ui = qox::ui;

namespace {

struct DesignFrm : ProgramFolderFixture {
    std::shared_ptr<ui::ScriptedUserInterface> scripted = std::make_shared<ui::ScriptedUserInterface>();
    std::shared_ptr<ui::UserInterface> previous;
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        previous = ui::SetUserInterface(scripted);
    }
    void TearDown() override {
        DesignFrmHook() = {};
        TFrmDesign::ChooseColorHook() = {};
        TFrmDesign::ChooseFontHook() = {};
        ui::SetUserInterface(previous);
        ProgramFolderFixture::TearDown();
    }
    QStringList Captions(TFrmDesign& w) {
        QStringList captions;
        for (QTreeWidgetItemIterator it(w.Tree); *it; ++it) captions << (*it)->text(0);
        return captions;
    }
};

}  // namespace

TEST_F(DesignFrm, APresetThenCancelRestoresTheSavedDesign) {
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    TDesignObj& d = DesignObjs(TQormModuleKind::mDate);
    d.SetDesignValues(1, TQormModuleKind::mDate);  // light
    d.StartBkColor = 0x123456;
    d.TipDesign = 2;
    d.WriteDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    scripted->AnswerMessage(ui::ModalResult::Yes);  // give up the changes
    DesignFrmHook() = [](TFrmDesign& w) {
        QTimer::singleShot(0, &w, [&w] {
            w.Tree->setCurrentItem(w.ItemNode(14));
            EXPECT_EQ(w.BFont->Caption(), "Design implicit DARK");
            w.EditItem();
            EXPECT_TRUE(w.Modificat);
            EXPECT_EQ(w.Design().TipDesign, 0);
            QTest::mouseClick(w.BExit, Qt::LeftButton);
        });
    };
    ExecuteDesignFrm(&main);
    ASSERT_EQ(scripted->Messages().size(), 1u);
    EXPECT_EQ(scripted->Messages()[0].text, "Obiectul a fost modificat !\nRenunti la modificarile facute ?");
    EXPECT_EQ(d.StartBkColor, 0x123456u);
    EXPECT_EQ(d.TipDesign, 2);
}

TEST_F(DesignFrm, ColoursAndFontsGoIntoTheDesignAndOkWritesThem) {
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    TFrmDesign::ChooseColorHook() = [](qox::gui::TColor) { return qox::gui::TColor(0x00AA00); };
    TFrmDesign::ChooseFontHook() = [](QFont& f) {
        f = QFont("Segoe UI Light", 11);
        f.setBold(true);
        f.setItalic(true);
        return true;
    };
    DesignFrmHook() = [](TFrmDesign& w) {
        QTimer::singleShot(0, &w, [&w] {
            TDesignObj& d = w.Design();
            w.SelectItem(6);  // "Culoare modul activ"
            EXPECT_TRUE(w.Grid->isVisible());
            QTest::mouseClick(w.BFont, Qt::LeftButton);
            EXPECT_EQ(d.StartTabColor, 0x00AA00u);
            EXPECT_EQ(d.TipDesign, 2);
            const QImage preview = w.BFont->grab().toImage();
            EXPECT_EQ(preview.pixelColor(3, 3), qox::gui::ToQColor(0x00AA00));
            d.FirmaLunaFontColor = 0x0000FF;
            w.SelectItem(33);  // "Font Firma/Luna": the colour is not kept
            w.EditItem();
            EXPECT_EQ(d.FirmaLunaFontName, "Segoe UI Light");
            EXPECT_EQ(d.FirmaLunaFontSIZE, 11);
            EXPECT_EQ(d.FirmaLunaFontBold, 0);  // bold and italic
            EXPECT_EQ(d.FirmaLunaFontColor, 0x0000FFu);
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    ExecuteDesignFrm(&main);
    TDesignObj saved;
    saved.ReadDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    EXPECT_EQ(saved.StartTabColor, 0x00AA00u);
    EXPECT_EQ(saved.FirmaLunaFontName, "Segoe UI Light");
    EXPECT_TRUE(scripted->Messages().empty());
}

TEST_F(DesignFrm, TheServiceWindowHasNoExportAndNoMarkedGroups) {
    TQormMainWnd service(nullptr, TQormModuleKind::mService);
    TFrmDesign w(&service);
    EXPECT_TRUE(w.BCfg->isHidden());
    const QStringList captions = Captions(w);
    EXPECT_FALSE(captions.contains("Font Firma/Luna"));
    EXPECT_FALSE(captions.contains("Bara de butoane cu icoane"));
    EXPECT_FALSE(captions.contains("Bitmap"));
    EXPECT_TRUE(captions.contains("Culoare fundal sus"));
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    TFrmDesign full(&main);
    EXPECT_FALSE(full.BCfg->isHidden());
    EXPECT_FALSE(full.BCfg->isEnabled());  // no export to other users here
    EXPECT_TRUE(Captions(full).contains("Culoare font utilizator/luna lucru"));
    // Sorted by caption within the root.
    EXPECT_EQ(Captions(full).mid(0, 4),
              QStringList({"Parametri de design", "Bara de butoane cu icoane", "Culoare font utilizator/luna lucru",
                           "Bara de menu propriu"}));
}

TEST_F(DesignFrm, TheColourStoreKeepsAColourOnceAndZeroAppliesNothing) {
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    {
        TFrmDesign w(&main);
        w.SelectItem(1);
        w.SetDepoColor(0);
        const auto before = w.Design().StartBkColor;
        w.BSetColorClick();
        EXPECT_EQ(w.Design().StartBkColor, before);
        EXPECT_FALSE(w.Modificat);
        w.SetDepoColor(0x445566);
        w.BDepoClick();
        w.BDepoClick();
        EXPECT_EQ(w.TblCulori->RecordCount(), 1);
        EXPECT_EQ(w.Grid->rowCount(), 1);
        w.BSetColorClick();
        EXPECT_EQ(w.Design().StartBkColor, 0x445566u);
        w.SelectItem(4);  // a text item takes it as its font colour
        w.BSetColorClick();
        EXPECT_EQ(w.Design().LUsersFontColor, 0x445566u);
        w.SetModalResult(0);
        w.done(ui::ModalResult::Ok);  // saves the store
    }
    TFrmDesign again(&main);
    EXPECT_EQ(again.TblCulori->RecordCount(), 1);
}

TEST_F(DesignFrm, RecentListsRoundTrip) {
    WriteRecentLists("VANZARI", {"12", "15"}, {"7"});
    QStringList added{"x"}, edited;
    ReadRecentLists("VANZARI", added, edited);
    EXPECT_EQ(added, QStringList({"12", "15"}));
    EXPECT_EQ(edited, QStringList({"7"}));
    ReadRecentLists("ALTA", added, edited);
    EXPECT_TRUE(added.isEmpty());
}
