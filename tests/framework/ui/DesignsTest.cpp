#include "framework/ui/Designs.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "ProgramFolderFixture.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
using qox::forms::ShadeColor;

namespace {

struct DesignFixture : ProgramFolderFixture {
    TDesignObj Fresh() { return TDesignObj(); }
};

}  // namespace

TEST_F(DesignFixture, BuiltInDarkAndLightDesigns) {
    TDesignObj d = Fresh();
    EXPECT_EQ(d.TipDesign, 0);
    EXPECT_EQ(d.StartBkColor, 6184542);
    EXPECT_EQ(d.StartTabColor, 4276545);
    EXPECT_EQ(d.StartTabInactivColor, DarkenColor(4276545, 5));
    EXPECT_EQ(d.StartTabInactivColor, qox::gui::RGB(52, 52, 52));
    EXPECT_EQ(d.MainMenuSelFontColor, 15707648);
    EXPECT_EQ(d.BaraColor, 5723991);
    EXPECT_EQ(d.VTitleFontColor, 16777215);
    EXPECT_EQ(d.ViewColor, 11644033);
    d.ViewColor = 1;
    d.SetLight();
    EXPECT_EQ(d.TipTitleBAR, 1);
    EXPECT_EQ(d.StartBkColor, 12040119);
    EXPECT_EQ(d.SubMenuColor, 4934475);
    EXPECT_EQ(d.TabFontColor, 13144576);
    EXPECT_EQ(d.StartTabInactivColor, DarkenColor(13421772, 5));
    EXPECT_EQ(d.ViewColor, 1);  // the light design leaves the view colours
    EXPECT_EQ(d.MainMenuFontName, "Segoe UI");
}

TEST_F(DesignFixture, MissingFileGivesThePresetsAndNewEntry) {
    TDesignObj data = Fresh();
    data.ReadDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    EXPECT_TRUE(data.NewEntry);
    EXPECT_EQ(data.TipDesign, 3);
    EXPECT_EQ(data.StartBkColor, 8289918);
    EXPECT_EQ(data.MainMenuFontColor, 1);
    EXPECT_EQ(data.MainMenuFontBold, 1);
    EXPECT_EQ(data.sBMP, "?");
    EXPECT_EQ(data.EndTabColor, data.StartTabColor);
    TDesignObj lists = Fresh();
    lists.ReadDesignValues(TQormModuleKind::mListe, "DesignNew.ini");
    EXPECT_EQ(lists.TipDesign, 5);
}

TEST_F(DesignFixture, OwnDesignRoundTripsThroughDesignNewIni) {
    TDesignObj d = Fresh();
    d.TipDesign = 2;
    d.Cfg_sUser = "ana";
    d.sBMP = "munte.bmp";
    d.StartBkColor = 111;
    d.EndBkColor = 222;
    d.StartTabColor = 333;
    d.StartTabInactivColor = 444;
    d.VTitleFontSIZE = 12;
    d.VTitleFontBold = 0;
    d.MainMenuFontName = "Wingdings 2";
    d.WriteDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    const qox::rtl::IniFile file(home.filePath("DesignNew.ini"));
    EXPECT_EQ(file.ReadString("QOX_DESIGN", "BOLD_LTITFONT_DATE"), "12");
    EXPECT_EQ(file.ReadString("QOX_DESIGN", "TIPDESIGN_DATE"), "2");
    EXPECT_EQ(file.ReadString("QOX_DESIGN", "BMP_DATE"), "munte.bmp");

    TDesignObj back = Fresh();
    back.ReadDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    EXPECT_FALSE(back.NewEntry);
    EXPECT_EQ(back.TipDesign, 2);
    EXPECT_EQ(back.Cfg_sUser, "ana");
    EXPECT_EQ(back.StartBkColor, 111);
    EXPECT_EQ(back.EndBkColor, 222);
    EXPECT_EQ(back.EndTabColor, 333);
    EXPECT_EQ(back.EndTabInactivColor, 444);
    EXPECT_EQ(back.VTitleFontSIZE, 12);
    EXPECT_EQ(back.MainMenuFontName, "Wingdings 2");

    // The user's own design wins over the preset the part would otherwise get.
    EXPECT_NE(back.StartBkColor, 8289918);
}

TEST_F(DesignFixture, PresetNumbersAndOtherWrites) {
    Write("DesignNew.ini", "[QOX_DESIGN]\nTIPDESIGN_DATE=9\nCfg_User=ana\nBMP_DATE=x.bmp\nBOriz_DATE=1\n");
    TDesignObj d = Fresh();
    d.ReadDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    EXPECT_EQ(d.TipDesign, 9);
    EXPECT_EQ(d.TabFontSIZE, 10);
    EXPECT_EQ(d.TipBulinaF, 4);  // preset 9 lacks the bullet rows
    EXPECT_EQ(d.TipBulinaD, 0);
    EXPECT_EQ(d.Cfg_sUser, "Ioana");
    EXPECT_EQ(d.sBMP, "?");
    EXPECT_EQ(d.BOriz, 0);
    EXPECT_EQ(d.ABO_Invisible, DesignObjs(TQormModuleKind::mDate).ABO_Invisible);

    TDesignObj p11 = Fresh();
    p11.SetDesignValues(11, TQormModuleKind::mListe);
    EXPECT_EQ(p11.StartTabColor, 13421772);
    p11.SetDesignValues(12, TQormModuleKind::mDate);
    EXPECT_EQ(p11.StartTabColor, 9923112);

    TDesignObj p3 = Fresh();
    p3.SetDesignValues(3, TQormModuleKind::mDate);
    EXPECT_EQ(p3.MainMenuFontName, "Segoe UI");
    EXPECT_EQ(p3.MainMenuFontSIZE, 8);
    EXPECT_EQ(p3.StartBkColor, 8289918);
    EXPECT_EQ(p3.EndBkColor, 6052956);

    // Writing a preset number stores only the six general keys.
    p3.WriteDesignValues(TQormModuleKind::mListe, "DesignNew.ini");
    const qox::rtl::IniFile file(home.filePath("DesignNew.ini"));
    EXPECT_EQ(file.ReadSection("QOX_DESIGN").size(), 4 + 5);  // Cfg_User is shared
    EXPECT_EQ(file.ReadString("QOX_DESIGN", "TIPDESIGN_LISTE"), "3");
    EXPECT_FALSE(file.ValueExists("QOX_DESIGN", "COLOR_LISTE_START"));
}

TEST_F(DesignFixture, ExportedDesignUsesThePlainSectionAndDateKeys) {
    Write("export.ini", "[QOX_DESIGN]\nCOLOR_DATE_START=77\nTIPDESIGN_DATE=0\n[QOX_DESIGNs]\nCOLOR_DATE_START=88\n");
    TDesignObj d = Fresh();
    d.TipDesign = 2;
    d.ReadDesignValues(TQormModuleKind::mListe, home.filePath("export.ini"));
    EXPECT_EQ(d.TipDesign, 2);  // an exported file never sets the design number
    EXPECT_EQ(d.StartBkColor, 77);
}

TEST_F(DesignFixture, DamagedFileFallsBackWithALoggedLine) {
    static const char damaged[] = "[QOX_DESIGN]\nTIPDESIGN_DATE=2\nCOLOR_DATE_START=5\0\0\xff\xfe";
    Write("DesignNew.ini", QByteArray(damaged, sizeof damaged - 1));
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) warnings << text;
        });
    TDesignObj d = Fresh();
    d.ReadDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    qInstallMessageHandler(previous);
    EXPECT_EQ(d.TipDesign, 3);
    EXPECT_EQ(d.StartBkColor, 8289918);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("DesignNew.ini")) << warnings[0].toStdString();
}

TEST_F(DesignFixture, ThemeAdaptsColoursAndRefusesWrites) {
    ThemeMode = 2;
    TDesignObj d = Fresh();
    d.SetDesignValues(0, TQormModuleKind::mDate);
    EXPECT_EQ(d.StartTabInactivColor, qox::gui::RGB(26, 26, 26));
    EXPECT_GE(ContrastRatio(d.FirmaLunaFontColor, d.StartTabInactivColor), 7.0);
    auto scripted = std::make_shared<qox::ui::ScriptedUserInterface>();
    auto previous = qox::ui::SetUserInterface(scripted);
    scripted->AnswerMessage(1);
    d.TipDesign = 2;
    d.WriteDesignValues(TQormModuleKind::mDate, "DesignNew.ini");
    qox::ui::SetUserInterface(previous);
    ASSERT_EQ(scripted->Messages().size(), 1u);
    EXPECT_EQ(scripted->Messages()[0].text,
              "Designul ferestrei principale se salveaza doar cand tema este Normal.");
    EXPECT_FALSE(QFile::exists(home.filePath("DesignNew.ini")));
}

TEST_F(DesignFixture, ShadeColorAndPalette) {
    EXPECT_EQ(ShadeColor(16777215, 20, 2), 16777215);
    EXPECT_EQ(ShadeColor(0, 20, 2), 0);
    EXPECT_EQ(ShadeColor(qox::gui::RGB(200, 200, 200), 20, 2), LightenColor(qox::gui::RGB(200, 200, 200), 20));
    EXPECT_EQ(ShadeColor(qox::gui::clBtnFace, 20, 2), qox::gui::clBtnFace);
    EXPECT_EQ(TextColorForBackground(qox::gui::RGB(100, 100, 100)), 16777215);
    Write("DESIGN.INI", "[QOX_FORMS_PALETTE]\n2.3=255\n");
    ReadFormsPalette();
    EXPECT_EQ(FormsPalette[2][3], 255);
    EXPECT_EQ(FormsPalette[1][1], 8437480);
    FormsPalette = BuiltInFormsPalette();
}
