#include "framework/ui/Designs.h"

#include <QFile>
#include <QtGlobal>

#include "framework/ui/FontPolicy.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

using namespace gui;

namespace {

QString PictureSuffix() {
    switch (ProgramKind) {
        case 0: return QStringLiteral("SERV");
        case 5: return QStringLiteral("RAC");
        case 6: return QStringLiteral("SAuto");
        default: return {};
    }
}

// A design file that exists but cannot be read as text: it is treated as missing.
bool DamagedFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return false;
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray bytes = file.readAll();
    return bytes.contains('\0');
}

void ReportDamaged(const QString& path) {
    const QString line =
        QStringLiteral("Fisierul de design %1 este deteriorat: se foloseste designul implicit.").arg(path);
    qWarning("%s", qUtf8Printable(line));
    ui::TraceMsgAlways(line);
}

}  // namespace

TDesignObj::TDesignObj() {
    StartBkColor = cl1;
    EndBkColor = clWhite;
    DesignPath = rtl::ProgramFolder() + QLatin1Char('/');
    SetDark();
    fModul = QStringLiteral("?");
}

QString TDesignObj::Modul() {
    if (fModul == QLatin1String("?")) {
        switch (ProgramKind) {
            case 0: fModul = QStringLiteral("s"); break;
            case 2: fModul = QStringLiteral("x"); break;
            case 3: fModul = QStringLiteral("y"); break;
            case 4: fModul = QStringLiteral("z"); break;
            case 5: fModul = QStringLiteral("w"); break;
            case 6: fModul = QStringLiteral("q"); break;
            default: fModul.clear(); break;
        }
    }
    return fModul;
}

void TDesignObj::SetDark() {
    TipTitleBAR = 0;
    BFColor = 7500402;
    BFFColor = 15790320;
    BDColor = 5000268;
    BDFColor = 15790320;
    MainMenuFontName = FirmaLunaFontName = ModulFontName = BaraMenuFontName = TabFontNAME = VTitleFontName =
        QStringLiteral("Segoe UI");
    MainMenuFontBold = 0;
    MainMenuFontSIZE = 8;
    MainMenuFontColor = 9737364;
    MainMenuSelFontColor = 15707648;
    SubMenuColor = 13619151;
    SubMenuSelColor = 15724527;
    SubMenuFontColor = 0;
    SubMenuSelFontColor = 0;
    FirmaLunaFontColor = 9737364;
    FirmaLunaSelFontColor = 15707648;
    ModulFontColor = 9737364;
    ModulSelFontColor = 15707648;
    FirmaLunaFontSIZE = 8;
    FirmaLunaFontBold = 1;
    ModulFontSIZE = 8;
    ModulFontBold = 1;
    BaraColor = 5723991;
    ButoaneBaraColor = 7105644;
    BaraMenuFontColor = 0;
    BaraMenuFontBold = 1;
    BaraMenuFontSIZE = 8;
    TabFontBOLD = 1;
    TabFontSIZE = 8;
    TabFontColor = 15707648;
    TabInactivFontColor = 6908265;
    ClaimModuleFontColor = 8553090;
    LUsersFontColor = 8553090;
    InactiveAsort = 1;
    TipBulinaF = 4;
    TipBulinaD = 0;
    StartTabColor = EndTabColor = 4276545;
    StartTabInactivColor = EndTabInactivColor = DarkenColor(4276545, 5);
    SubunitFColor = 0;
    UserFColor = 0;
    ViewSelColor = 10474072;
    ViewColor = 11644033;
    ViewGColor = 12632256;
    StartVTitleColor = StartTabColor;
    EndVTitleColor = EndTabColor;
    VTitleFontColor = 16777215;
    VTitleFontSIZE = 8;
    VTitleFontBold = 1;
    StartBkColor = EndBkColor = 6184542;
}

void TDesignObj::SetLight() {
    TipTitleBAR = 1;
    BFColor = 11974326;
    BFFColor = 16777215;
    BDColor = 10263709;
    BDFColor = 16777215;
    MainMenuFontName = FirmaLunaFontName = ModulFontName = BaraMenuFontName = TabFontNAME = VTitleFontName =
        QStringLiteral("Segoe UI");
    MainMenuFontBold = 0;
    MainMenuFontSIZE = 8;
    MainMenuFontColor = 0;
    MainMenuSelFontColor = 13144576;
    SubMenuColor = 4934475;
    SubMenuSelColor = 1447446;
    SubMenuFontColor = 12500670;
    SubMenuSelFontColor = 12500670;
    FirmaLunaFontColor = 0;
    FirmaLunaSelFontColor = 13144576;
    ModulFontColor = 0;
    ModulSelFontColor = 13144576;
    FirmaLunaFontSIZE = 8;
    FirmaLunaFontBold = 1;
    ModulFontSIZE = 8;
    ModulFontBold = 1;
    BaraColor = 13816530;
    ButoaneBaraColor = 13224393;
    BaraMenuFontColor = 7829367;
    BaraMenuFontBold = 1;
    BaraMenuFontSIZE = 8;
    TabFontBOLD = 1;
    TabFontSIZE = 8;
    TabFontColor = 13144576;
    TabInactivFontColor = 6710886;
    ClaimModuleFontColor = 8553090;
    LUsersFontColor = 8553090;
    InactiveAsort = 1;
    TipBulinaF = 4;
    TipBulinaD = 0;
    StartTabColor = EndTabColor = 13421772;
    StartTabInactivColor = EndTabInactivColor = DarkenColor(13421772, 5);
    SubunitFColor = 0;
    UserFColor = 0;
    StartVTitleColor = StartTabColor;
    EndVTitleColor = EndTabColor;
    VTitleFontColor = 0;
    VTitleFontSIZE = 8;
    VTitleFontBold = 1;
    StartBkColor = EndBkColor = 12040119;
}

void TDesignObj::ReadOwnKeys(const rtl::IniFile& ini, const QString& section, const QString& s, bool lists,
                             TColor titleFontDefault) {
    auto i = [&](const QString& key, int def) { return ini.ReadInteger(section, key, def); };
    auto font = [&](const QString& key) {
        return SafeFontName(ini.ReadString(section, key, QStringLiteral("Segoe UI")));
    };
    MainMenuFontName = font(QStringLiteral("NAME_MENUFONT_") + s);
    MainMenuFontBold = i(QStringLiteral("BOLD_MENUFONT_") + s, 0);
    MainMenuFontSIZE = i(QStringLiteral("SIZE_MENUFONT_") + s, 8);
    MainMenuFontColor = i(QStringLiteral("COLOR_MENUFONT_") + s, 4208934);
    MainMenuSelFontColor = i(QStringLiteral("COLOR_MENUSELFONT_") + s, clMenuTracking);
    FirmaLunaFontColor = i(QStringLiteral("COLOR_FLFont") + s, lists ? 0 : 8355711);
    FirmaLunaSelFontColor = i(QStringLiteral("COLOR_FLSELFont") + s, lists ? 13144576 : 15707648);
    ModulFontColor = i(QStringLiteral("COLOR_MODULFont") + s, lists ? 0 : 8355711);
    ModulSelFontColor = i(QStringLiteral("COLOR_ModulSELFont") + s, lists ? 13144576 : 15707648);
    FirmaLunaFontBold = i(QStringLiteral("BOLD_FLFONT_") + s, 1);
    ModulFontBold = i(QStringLiteral("BOLD_MODULFONT_") + s, 1);
    FirmaLunaFontName = font(QStringLiteral("NAME_FLFONT_") + s);
    FirmaLunaFontSIZE = i(QStringLiteral("SIZE_FLFONT_") + s, 8);
    ModulFontName = font(QStringLiteral("NAME_ModulFONT_") + s);
    ModulFontSIZE = i(QStringLiteral("SIZE_ModulFONT_") + s, 8);
    SubMenuColor = i(QStringLiteral("COLOR_SUBMENU_") + s, 13619151);
    SubMenuSelColor = i(QStringLiteral("COLOR_SUBMENUSEL_") + s, 15724527);
    SubMenuFontColor = i(QStringLiteral("COLOR_SUBMENUFONT_") + s, 0);
    SubMenuSelFontColor = i(QStringLiteral("COLOR_SUBMENUSELFONT_") + s, 0);
    BaraColor = i(QStringLiteral("COLOR_BARA_") + s, clPaper);
    ButoaneBaraColor = i(QStringLiteral("COLOR_BUTBARA_") + s, cl3);
    BaraMenuFontColor = i(QStringLiteral("COLOR_BARAFONT_") + s, 0);
    BaraMenuFontName = font(QStringLiteral("NAME_BARA_") + s);
    BaraMenuFontBold = i(QStringLiteral("BOLD_BARA_") + s, 1);
    BaraMenuFontSIZE = i(QStringLiteral("SIZE_BARA_") + s, 8);
    TabFontNAME = font(QStringLiteral("NAME_TAB_") + s);
    TabFontBOLD = i(QStringLiteral("BOLD_TAB_") + s, 1);
    TabFontSIZE = i(QStringLiteral("SIZE_TAB_") + s, 10);
    TabFontColor = i(QStringLiteral("COLOR_TAB_") + s, 0);
    ClaimModuleFontColor = i(QStringLiteral("COLOR_MODULE_") + s, 0);
    LUsersFontColor = i(QStringLiteral("COLOR_ACTIVI_") + s, 0);
    InactiveAsort = i(QStringLiteral("COLOR_TABASORT_") + s, 1);
    TipBulinaF = i(QStringLiteral("TipBulinaF_") + s, 4);
    TipBulinaD = i(QStringLiteral("TipBulinaD_") + s, 0);
    StartTabColor = i(QStringLiteral("COLOR_TAB") + s + QStringLiteral("_START"), lists ? 13421772 : 9923112);
    EndTabColor = i(QStringLiteral("COLOR_TAB") + s + QStringLiteral("_END"), lists ? 13421772 : 9923112);
    ViewSelColor = i(QStringLiteral("COLOR_VIEWSEL_") + s, 10474072);
    ViewColor = i(QStringLiteral("COLOR_VIEW_") + s, 11644033);
    ViewGColor = i(QStringLiteral("COLOR_VIEWGRID_") + s, 12632256);
    StartVTitleColor = i(QStringLiteral("COLOR_LTIT") + s + QStringLiteral("_START"), StartTabColor);
    EndVTitleColor = i(QStringLiteral("COLOR_LTIT") + s + QStringLiteral("_END"), EndTabColor);
    VTitleFontColor = i(QStringLiteral("COLOR_LTITFont") + s, titleFontDefault);
    VTitleFontName = font(QStringLiteral("NAME_LTITFONT_") + s);
    // The list titles keep their size under BOLD_ and their bold switch under SIZE_.
    VTitleFontSIZE = i(QStringLiteral("BOLD_LTITFONT_") + s, 8);
    VTitleFontBold = i(QStringLiteral("SIZE_LTITFONT_") + s, 1);
    StartTabInactivColor =
        i(QStringLiteral("COLOR_TABINACTIV") + s + QStringLiteral("_START"), DarkenColor(StartTabColor, 5));
    EndTabInactivColor = i(QStringLiteral("COLOR_TABINACTIV") + s + QStringLiteral("_END"), DarkenColor(EndTabColor, 5));
    BFColor = i(QStringLiteral("BFColor") + s + QStringLiteral("_START"), clPaper);
    BFFColor = i(QStringLiteral("BFFColor") + s + QStringLiteral("_START"), 15790320);
    BDColor = i(QStringLiteral("BDColor") + s + QStringLiteral("_START"), cl1);
    BDFColor = i(QStringLiteral("BDFColor") + s + QStringLiteral("_START"), 15790320);
    SubunitFColor = i(QStringLiteral("SubunitFColor") + s + QStringLiteral("_START"), 0);
    UserFColor = i(QStringLiteral("UserFColor") + s + QStringLiteral("_START"), 0);
    TabInactivFontColor = i(QStringLiteral("COLOR_TABINACTIV_") + s, ShadeColor(EndTabInactivColor, 20, 2));
    StartBkColor = i(QStringLiteral("COLOR_") + s + QStringLiteral("_START"), lists ? 12040119 : 12566463);
    EndBkColor = i(QStringLiteral("COLOR_") + s + QStringLiteral("_END"), lists ? 12040119 : 12566463);
}

void TDesignObj::WriteOwnKeys(rtl::IniFile& ini, const QString& section, const QString& s) const {
    auto w = [&](const QString& key, int value) { ini.WriteInteger(section, key, value); };
    auto ws = [&](const QString& key, const QString& value) { ini.WriteString(section, key, value); };
    const QString start = QStringLiteral("_START");
    w(QStringLiteral("TITLEBAR_") + s, TipTitleBAR);
    w(QStringLiteral("COLOR_FLFont") + s, FirmaLunaFontColor);
    w(QStringLiteral("COLOR_FLSELFont") + s, FirmaLunaSelFontColor);
    w(QStringLiteral("COLOR_MODULFont") + s, ModulFontColor);
    w(QStringLiteral("COLOR_ModulSELFont") + s, ModulSelFontColor);
    w(QStringLiteral("BOLD_FLFONT_") + s, FirmaLunaFontBold);
    w(QStringLiteral("BOLD_MODULFONT_") + s, ModulFontBold);
    ws(QStringLiteral("NAME_FLFONT_") + s, FirmaLunaFontName);
    ws(QStringLiteral("NAME_MODULFONT_") + s, ModulFontName);
    w(QStringLiteral("SIZE_FLFONT_") + s, FirmaLunaFontSIZE);
    w(QStringLiteral("SIZE_ModulFONT_") + s, ModulFontSIZE);
    ws(QStringLiteral("NAME_MENUFONT_") + s, MainMenuFontName);
    w(QStringLiteral("BOLD_MENUFONT_") + s, MainMenuFontBold);
    w(QStringLiteral("SIZE_MENUFONT_") + s, MainMenuFontSIZE);
    w(QStringLiteral("COLOR_MENUFONT_") + s, MainMenuFontColor);
    ws(QStringLiteral("NAME_TAB_") + s, TabFontNAME);
    w(QStringLiteral("BOLD_TAB_") + s, TabFontBOLD);
    w(QStringLiteral("SIZE_TAB_") + s, TabFontSIZE);
    w(QStringLiteral("COLOR_TAB_") + s, TabFontColor);
    w(QStringLiteral("COLOR_TABINACTIV_") + s, TabInactivFontColor);
    w(QStringLiteral("COLOR_MODULE_") + s, ClaimModuleFontColor);
    w(QStringLiteral("COLOR_ACTIVI_") + s, LUsersFontColor);
    w(QStringLiteral("COLOR_TABASORT_") + s, InactiveAsort);
    w(QStringLiteral("TipBulinaF_") + s, TipBulinaF);
    w(QStringLiteral("TipBulinaD_") + s, TipBulinaD);
    w(QStringLiteral("COLOR_") + s + start, StartBkColor);
    w(QStringLiteral("COLOR_") + s + QStringLiteral("_END"), EndBkColor);
    w(QStringLiteral("COLOR_TAB") + s + start, StartTabColor);
    w(QStringLiteral("COLOR_TAB") + s + QStringLiteral("_END"), EndTabColor);
    w(QStringLiteral("COLOR_TABINACTIV") + s + start, StartTabInactivColor);
    w(QStringLiteral("COLOR_TABINACTIV") + s + QStringLiteral("_END"), EndTabInactivColor);
    w(QStringLiteral("COLOR_MENUSELFONT_") + s, MainMenuSelFontColor);
    w(QStringLiteral("COLOR_SUBMENU_") + s, SubMenuColor);
    w(QStringLiteral("COLOR_SUBMENUSEL_") + s, SubMenuSelColor);
    w(QStringLiteral("COLOR_SUBMENUFONT_") + s, SubMenuFontColor);
    w(QStringLiteral("COLOR_SUBMENUSELFONT_") + s, SubMenuSelFontColor);
    w(QStringLiteral("COLOR_VIEWSEL_") + s, ViewSelColor);
    w(QStringLiteral("COLOR_VIEW_") + s, ViewColor);
    w(QStringLiteral("COLOR_VIEWGRID_") + s, ViewGColor);
    w(QStringLiteral("COLOR_LTIT") + s + start, StartVTitleColor);
    w(QStringLiteral("COLOR_LTIT") + s + QStringLiteral("_END"), EndVTitleColor);
    w(QStringLiteral("COLOR_LTITFont") + s, VTitleFontColor);
    ws(QStringLiteral("NAME_LTITFONT_") + s, VTitleFontName);
    w(QStringLiteral("BOLD_LTITFONT_") + s, VTitleFontSIZE);
    w(QStringLiteral("SIZE_LTITFONT_") + s, VTitleFontBold);
    w(QStringLiteral("BFColor") + s + start, BFColor);
    w(QStringLiteral("BFFColor") + s + start, BFFColor);
    w(QStringLiteral("BDColor") + s + start, BDColor);
    w(QStringLiteral("BDFColor") + s + start, BDFColor);
    w(QStringLiteral("SubunitFColor") + s + start, SubunitFColor);
    w(QStringLiteral("UserFColor") + s + start, UserFColor);
    w(QStringLiteral("COLOR_BARA_") + s, BaraColor);
    w(QStringLiteral("COLOR_BUTBARA_") + s, ButoaneBaraColor);
    w(QStringLiteral("COLOR_BARAFONT_") + s, BaraMenuFontColor);
    w(QStringLiteral("BOLD_BARA_") + s, BaraMenuFontBold);
    w(QStringLiteral("SIZE_BARA_") + s, BaraMenuFontSIZE);
    ws(QStringLiteral("NAME_BARA_") + s, BaraMenuFontName);
}

void TDesignObj::ReadDesignValues(TQormModuleKind kind, const QString& designName) {
    fModul = QStringLiteral("?");
    DesignPath = rtl::ProgramFolder() + QLatin1Char('/');
    const bool designNew = designName.toUpper() == QLatin1String("DESIGNNEW.INI");
    const bool lists = kind == TQormModuleKind::mListe;
    const QString path = designNew ? DesignPath + designName : designName;
    const QString section = designNew ? QStringLiteral("QOX_DESIGN") + Modul() : QStringLiteral("QOX_DESIGN");
    const QString s = designNew && lists ? QStringLiteral("LISTE") : QStringLiteral("DATE");
    const QString suffix = designNew ? PictureSuffix() : QString();
    rtl::IniFile ini;
    if (DamagedFile(path)) ReportDamaged(path);
    else ini = rtl::IniFile(path);
    Cfg_UserID = 0;
    Cfg_sUser = ini.ReadString(section, QStringLiteral("Cfg_User"));
    ABO_Invisible = ini.ReadInteger(section, QStringLiteral("ABO_Invisible_") + s, 0);
    BOriz = ini.ReadInteger(section, QStringLiteral("BOriz_") + s, 0);
    BVert = ini.ReadInteger(section, QStringLiteral("BVert_") + s, 0);
    sBMP = ini.ReadString(section, QStringLiteral("BMP_") + s + suffix, QStringLiteral("?"));
    if (designNew) {
        TipDesign = ini.ReadInteger(section, QStringLiteral("TIPDESIGN_") + s, -1);
        if (TipDesign == -1) {
            NewEntry = true;
            TipDesign = lists ? 5 : 3;
        }
    }
    TipTitleBAR = ini.ReadInteger(section, QStringLiteral("TITLEBAR_") + s, lists ? 1 : 0);
    if (TipDesign == 0) SetDark();
    else if (TipDesign == 1) SetLight();
    else if (TipDesign >= 3 && TipDesign <= 13) SetCustom(kind, TipDesign, false);
    else ReadOwnKeys(ini, section, s, lists, 16777215);
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
    ThemeValues();
}

void TDesignObj::WriteDesignValues(TQormModuleKind kind, const QString& designName) {
    if (IsThemeActive()) {
        ui::MultiLangMsgDlg(QStringLiteral("Designul ferestrei principale se salveaza doar cand tema este Normal."),
                            QStringLiteral("Design"), ui::DialogKind::Information, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        return;
    }
    fModul = QStringLiteral("?");
    DesignPath = rtl::ProgramFolder() + QLatin1Char('/');
    const bool designNew = designName.toUpper() == QLatin1String("DESIGNNEW.INI");
    const QString path = designNew ? DesignPath + designName : designName;
    const QString section = designNew ? QStringLiteral("QOX_DESIGN") + Modul() : QStringLiteral("QOX_DESIGN");
    const QString s =
        designNew && kind == TQormModuleKind::mListe ? QStringLiteral("LISTE") : QStringLiteral("DATE");
    const QString suffix = designNew ? PictureSuffix() : QString();
    rtl::IniFile ini(path);
    ini.WriteString(section, QStringLiteral("Cfg_User"), Cfg_sUser);
    ini.WriteInteger(section, QStringLiteral("ABO_Invisible_") + s, ABO_Invisible);
    ini.WriteInteger(section, QStringLiteral("BOriz_") + s, BOriz);
    ini.WriteInteger(section, QStringLiteral("BVert_") + s, BVert);
    ini.WriteString(section, QStringLiteral("BMP_") + s + suffix, sBMP);
    ini.WriteInteger(section, QStringLiteral("TIPDESIGN_") + s, TipDesign);
    if (TipDesign == 2) WriteOwnKeys(ini, section, s);
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
    ini.UpdateFile();
}

void TDesignObj::SetDesignValues(int aTip, TQormModuleKind kind, const QString& customDesign) {
    TipDesign = aTip;
    const QString file = customDesign.isEmpty() ? QStringLiteral("DesignNew.ini") : customDesign;
    if (aTip == 0) SetDark();
    else if (aTip == 1) SetLight();
    else if (aTip == 2) ReadDesignValues(kind, file);
    else if (aTip >= 3 && aTip <= 13) SetCustom(kind, aTip, false);
    if (aTip != 2) ThemeValues();
}

void TDesignObj::SetCustom(TQormModuleKind kind, int aTip, bool isDesignState) {
    rtl::IniFile ini = rtl::IniFile::FromText(PresetDesignText(aTip, TipDesign));
    const QString section = QStringLiteral("QOX_DESIGN");
    const QString s = QStringLiteral("DATE");
    const bool lists = kind == TQormModuleKind::mListe;
    if (!isDesignState) {
        ini.WriteInteger(section, QStringLiteral("ABO_Invisible_DATE"), DesignObjs(kind).ABO_Invisible);
        Cfg_UserID = 0;
        Cfg_sUser = ini.ReadString(section, QStringLiteral("Cfg_User"));
        ABO_Invisible = ini.ReadInteger(section, QStringLiteral("ABO_Invisible_DATE"), 0);
        BOriz = ini.ReadInteger(section, QStringLiteral("BOriz_DATE"), 0);
        BVert = ini.ReadInteger(section, QStringLiteral("BVert_DATE"), 0);
        sBMP = ini.ReadString(section, QStringLiteral("BMP_DATE") + PictureSuffix(), QStringLiteral("?"));
    }
    // The design number stays the one the caller chose: a preset is never re-numbered by its
    // own "TIPDESIGN_DATE" line.
    TipTitleBAR = ini.ReadInteger(section, QStringLiteral("TITLEBAR_DATE"), lists ? 1 : 0);
    ReadOwnKeys(ini, section, s, lists, 0);
}

void TDesignObj::ThemeValues() {
    if (!IsThemeActive()) return;
    for (TColor* c : {&MarginColor, &ViewSelColor, &ViewColor, &ViewGColor, &BaraColor, &ButoaneBaraColor,
                      &SubMenuColor, &SubMenuSelColor, &StartBkColor, &EndBkColor, &StartVTitleColor,
                      &EndVTitleColor, &StartTabColor, &EndTabColor, &StartTabInactivColor, &EndTabInactivColor,
                      &BFColor, &BDColor})
        *c = ThemeAdjustColor(*c, 0);
    auto ensure = [](TColor& text, TColor back, double ratio) { text = EnsureContrastColor(text, back, ratio); };
    ensure(ClaimModuleFontColor, StartBkColor, 0);
    ensure(LUsersFontColor, StartBkColor, 0);
    ensure(UserFColor, StartBkColor, 0);
    ensure(SubunitFColor, EndBkColor, 0);
    ensure(MainMenuFontColor, StartTabColor, 0);
    ensure(MainMenuSelFontColor, StartTabColor, 0);
    ensure(FirmaLunaFontColor, StartTabInactivColor, 7);
    ensure(FirmaLunaSelFontColor, StartTabInactivColor, 7);
    ensure(TabFontColor, StartTabColor, 0);
    ensure(TabInactivFontColor, StartTabInactivColor, 0);
    ensure(BaraMenuFontColor, ButoaneBaraColor, 0);
    ensure(SubMenuFontColor, SubMenuColor, 0);
    ensure(SubMenuSelFontColor, SubMenuSelColor, 0);
    ensure(BFFColor, BFColor, 0);
    ensure(BDFColor, BDColor, 0);
    ensure(VTitleFontColor, StartVTitleColor, 0);
}

TDesignObj& DesignObjs(TQormModuleKind kind) {
    static std::array<std::unique_ptr<TDesignObj>, ModuleKindCount> objects;
    auto& slot = objects[size_t(kind)];
    if (!slot) slot = std::make_unique<TDesignObj>();
    return *slot;
}

TColor ShadeColor(TColor color, int lightFactor, int darkFactor) {
    if (color < 0) return color;
    const TColor rgb = ColorToRGB(color);
    const double sum = GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb);
    return sum > 382.5 ? LightenColor(color, lightFactor) : DarkenColor(color, darkFactor);
}

TColor TextColorForBackground(TColor color) {
    if (color < 0) return 0;
    const TColor rgb = ColorToRGB(color);
    return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) > 382.5 ? 0 : 16777215;
}

const TFormsPalette& BuiltInFormsPalette() {
    static const TFormsPalette palette = [] {
        TFormsPalette p{};
        const TColor rows[3][3] = {{8437480, 11056031, 6844400},
                                   {8421504, 9082263, 9807016},
                                   {11111256, 11644033, 12371089}};
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col) p[size_t(col)][size_t(row)] = rows[row - 1][col - 1];
        return p;
    }();
    return palette;
}

TFormsPalette FormsPalette = BuiltInFormsPalette();

void ReadFormsPalette() {
    const rtl::IniFile ini(rtl::ProgramFilePath(QStringLiteral("DESIGN.INI")));
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const TColor value = ini.ReadInteger(QStringLiteral("QOX_FORMS_PALETTE"),
                                                 QStringLiteral("%1.%2").arg(i).arg(j),
                                                 BuiltInFormsPalette()[size_t(i)][size_t(j)]);
            FormsPalette[size_t(i)][size_t(j)] = value;
            AddFixedThemeColor(value);
        }
    }
}

}  // namespace qox::forms
