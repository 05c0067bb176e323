// The appearance design of each program part (`TDesignObj`, one per `TQormModuleKind` in
// `DesignObjs`): colours and fonts of the main window's title, menus, tabs, bar, views and list
// titles. A part takes the built-in dark (0) or light (1) design, the user's own (2, kept in
// DesignNew.ini beside the program) or a preset (3 to 13); with a colour theme active its colours
// are then adapted to the theme. A missing or damaged file gives the built-in defaults.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/ui/Globals.h"
#include "platform/gui/Color.h"

namespace qox::rtl {
class IniFile;
}

namespace qox::forms {

class TDesignObj {
public:
    TDesignObj();

    // The section letter of DesignNew.ini for the running program kind.
    QString Modul();
    void ReadDesignValues(TQormModuleKind kind, const QString& designName);
    void WriteDesignValues(TQormModuleKind kind, const QString& designName);
    // Chooses design number aTip (an empty name means "DesignNew.ini").
    void SetDesignValues(int aTip, TQormModuleKind kind, const QString& customDesign = {});
    void SetCustom(TQormModuleKind kind, int aTip, bool isDesignState);
    void SetDark();
    void SetLight();
    // Adapts the colours to the active theme (nothing in Normal mode).
    void ThemeValues();

    std::int64_t Cfg_UserID = 0;
    QString fModul = QStringLiteral("?");
    QString Cfg_sUser;
    bool NewEntry = false;
    int BOriz = 0;
    int BVert = 0;
    int TipDesign = 0;
    int TipTitleBAR = 0;
    QString sBMP = QStringLiteral("?");
    TColor MarginColor = 0;
    TColor ViewSelColor = 0;
    TColor ClaimModuleFontColor = 0;
    TColor LUsersFontColor = 0;
    int ABO_Invisible = 0;
    TColor MainMenuFontColor = 0;
    QString MainMenuFontName;
    int MainMenuFontBold = 0;
    int MainMenuFontSIZE = 0;
    TColor TabFontColor = 0;
    QString TabFontNAME;
    int TabFontBOLD = 0;
    int TabFontSIZE = 0;
    TColor TabInactivFontColor = 0;
    TColor BaraColor = 0;
    TColor ButoaneBaraColor = 0;
    TColor BaraMenuFontColor = 0;
    QString BaraMenuFontName;
    int BaraMenuFontBold = 0;
    int BaraMenuFontSIZE = 0;
    TColor MainMenuSelFontColor = 0;
    TColor SubMenuColor = 0;
    TColor SubMenuFontColor = 0;
    TColor SubMenuSelColor = 0;
    TColor SubMenuSelFontColor = 0;
    int TipBulinaF = 0;
    int TipBulinaD = 0;
    int InactiveAsort = 0;
    TColor StartBkColor = 0;
    TColor EndBkColor = 0;
    TColor ViewColor = 0;
    TColor ViewGColor = 0;
    TColor StartVTitleColor = 0;
    TColor EndVTitleColor = 0;
    TColor VTitleFontColor = 0;
    QString VTitleFontName;
    int VTitleFontSIZE = 0;
    int VTitleFontBold = 0;
    QString FirmaLunaFontName;
    QString ModulFontName;
    int FirmaLunaFontSIZE = 0;
    int ModulFontSIZE = 0;
    TColor FirmaLunaFontColor = 0;
    int FirmaLunaFontBold = 0;
    TColor FirmaLunaSelFontColor = 0;
    int FirmaLunaSelFontBold = 0;
    TColor ModulFontColor = 0;
    int ModulFontBold = 0;
    TColor ModulSelFontColor = 0;
    int ModulSelFontBold = 0;
    TColor StartTabColor = 0;
    TColor EndTabColor = 0;
    TColor StartTabInactivColor = 0;
    TColor EndTabInactivColor = 0;
    TColor BFColor = 0;
    TColor BFFColor = 0;
    TColor BDColor = 0;
    TColor BDFColor = 0;
    TColor SubunitFColor = 0;
    TColor UserFColor = 0;
    QString DesignPath;
    int Tip = 0;

private:
    void ReadOwnKeys(const rtl::IniFile& ini, const QString& section, const QString& s, bool lists,
                     TColor titleFontDefault);
    void WriteOwnKeys(rtl::IniFile& ini, const QString& section, const QString& s) const;
};

// The six design objects, one per program part, made on first use and kept for the run.
TDesignObj& DesignObjs(TQormModuleKind kind);

// The preset lines of design number aTip (3 to 10; none for other numbers), with
// "TIPDESIGN_DATE" holding currentTip.
QString PresetDesignText(int aTip, int currentTip);

// Lighter by lightFactor on light colours (R + G + B above 382.5), darker by darkFactor on dark
// ones; a system colour, or a failure, gives the colour back.
TColor ShadeColor(TColor color, int lightFactor, int darkFactor);
// Black text on light backgrounds (and system colours), white on dark ones.
TColor TextColorForBackground(TColor color);

// The users' 3 x 3 palette of form colours, FormsPalette[column][row] with 1-based indexes.
using TFormsPalette = std::array<std::array<TColor, 4>, 4>;
extern TFormsPalette FormsPalette;
const TFormsPalette& BuiltInFormsPalette();
// Reads the palette from DESIGN.INI [QOX_FORMS_PALETTE] ("i.j"), the built-in values as defaults.
void ReadFormsPalette();

}  // namespace qox::forms
