// The eight preset designs (numbers 3 to 10) as the INI lines the program holds; numbers 11 to
// 13 have none, so every field takes the reader's default.
#include <QStringList>
#include <array>

#include "framework/ui/Designs.h"

namespace qox::forms {

namespace {

constexpr int presetCount = 8;  // presets 3 to 10
using Values = std::array<const char*, presetCount>;

struct Row {
    const char* key;
    Values values;  // nullptr: the preset lacks the row
};

const char* const same8 = "8";

// The rows in the order of the lines, from TITLEBAR_DATE on.
const Row rows[] = {
    {"TITLEBAR_DATE", {"1", "0", "0", "1", "0", "0", "1", "0"}},
    {"COLOR_FLFontDATE", {"1", "0", "1", "0", "1", "13624039", "0", "14608639"}},
    {"COLOR_FLSELFontDATE", {"16777215", "16777215", "16777215", "13144576", "4342527", "4342527", "13144576", "16777215"}},
    {"COLOR_MODULFontDATE", {"15047949", "15047949", "13676718", "0", "4179448", "4179448", "0", "9084407"}},
    {"COLOR_ModulSELFontDATE", {"15707648", "15707648", "15707648", "13144576", "4342527", "4342527", "13144576", "16777215"}},
    {"BOLD_FLFONT_DATE", {"1", "1", "1", "1", "1", "0", "1", "0"}},
    {"BOLD_MODULFONT_DATE", {"1", "1", "1", "1", "0", "0", "1", "1"}},
    {"NAME_FLFONT_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"NAME_MODULFONT_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"SIZE_FLFONT_DATE", {same8, same8, same8, same8, same8, same8, same8, same8}},
    {"SIZE_ModulFONT_DATE", {same8, same8, same8, same8, same8, same8, same8, same8}},
    {"NAME_MENUFONT_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"BOLD_MENUFONT_DATE", {"1", "1", "1", "0", "1", "1", "1", "1"}},
    {"SIZE_MENUFONT_DATE", {same8, same8, same8, same8, same8, same8, same8, same8}},
    {"COLOR_MENUFONT_DATE", {"1", "1", "1", "0", "0", "1", "16777215", "1"}},
    {"NAME_TAB_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"BOLD_TAB_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"SIZE_TAB_DATE", {"8", "8", "8", "8", "8", "8", "10", "8"}},
    {"COLOR_TAB_DATE", {"14590721", "16777215", "14590721", "16777215", "7767951", "15134962", "0", "1"}},
    {"COLOR_TABINACTIV_DATE", {"16777215", "1", "16777215", "6710886", "0", "13624039", "14145495", "4406584"}},
    {"COLOR_MODULE_DATE", {"0", "8553090", "0", "8553090", "16777215", "16777215", "4013373", "8553090"}},
    {"COLOR_ACTIVI_DATE", {"0", "8553090", "0", "8553090", "16777215", "16777215", "4079166", "8553090"}},
    {"COLOR_TABASORT_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"TipBulinaF_DATE", {"4", "4", "4", nullptr, "4", "4", nullptr, "5"}},
    {"TipBulinaD_DATE", {"0", "0", "0", nullptr, "0", "0", nullptr, "2"}},
    {"COLOR_DATE_START", {"8289918", "9079434", "14804970", "13027014", "11645361", "10003883", "10132122", "14935011"}},
    {"COLOR_DATE_END", {"6052956", "10790052", "11780040", "4473924", "13624039", "10466235", "10132122", "13357543"}},
    {"COLOR_TABDATE_START", {"7500402", "9934743", "16777215", "11974326", "13487565", "9943238", "7971824", "13029371"}},
    {"COLOR_TABDATE_END", {"7500402", "9934743", "16777215", "9408399", "13487565", "9943238", "7971824", "13029371"}},
    {"COLOR_TABINACTIVDATE_START", {"15047949", "12950682", "15047949", "10724259", "7971824", "6710886", "10724259", "9084407"}},
    {"COLOR_TABINACTIVDATE_END", {"15047949", "15134962", "15047949", "10724259", "7971824", "6710886", "10724259", "9084407"}},
    {"COLOR_MENUSELFONT_DATE", {"3573502", "4633081", "3573502", "13144576", "255", "13624039", "723723", "4633081"}},
    {"COLOR_SUBMENU_DATE", {"13619151", "4934475", "13619151", "4934475", "16777215", "16777215", "4934475", "13619151"}},
    {"COLOR_SUBMENUSEL_DATE", {"15724527", "1447446", "15724527", "1447446", "0", "0", "1447446", "15724527"}},
    {"COLOR_SUBMENUFONT_DATE", {"0", "12500670", "0", "12500670", "0", "0", "12500670", "0"}},
    {"COLOR_SUBMENUSELFONT_DATE", {"0", "12500670", "0", "12500670", "8454143", "8454143", "12500670", "0"}},
    {"COLOR_LTITDATE_START", {"14590721", "13421772", "14590721", "16777215", "12632256", "12632256", "16777215", "13421772"}},
    {"COLOR_LTITDATE_END", {"14590721", "13421772", "14590721", "16777215", "12632256", "12632256", "16777215", "13421772"}},
    {"COLOR_LTITFontDATE", {"16777215", "1", "16777215", "0", "0", "0", "0", "1"}},
    {"NAME_LTITFONT_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"BOLD_LTITFONT_DATE", {same8, same8, same8, same8, same8, same8, same8, same8}},
    {"SIZE_LTITFONT_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"BFColorDATE_START", {"11974326", "11974326", "11974326", "7500402", "11974326", "11974326", "10461087", "11974326"}},
    {"BFFColorDATE_START", {"16777215", "16777215", "16777215", "16777215", "16777215", "16777215", "4868424", "16777215"}},
    {"BDColorDATE_START", {"10263709", "10263709", "10263709", "5000268", "10263709", "10263709", "9539985", "10263709"}},
    {"BDFColorDATE_START", {"16777215", "16777215", "16777215", "16777215", "16777215", "16777215", "16777215", "16777215"}},
    {"SubunitFColorDATE_START", {"0", "13624039", "0", "0", "0", "0", "0", "13624039"}},
    {"UserFColorDATE_START", {"0", "0", "0", "0", "0", "0", "0", "0"}},
    {"COLOR_BARA_DATE", {"8289918", "9079434", "15527148", "13816530", "13816530", "9943238", "9605778", "13357543"}},
    {"COLOR_BUTBARA_DATE", {"9079434", "9934743", "15527148", "13224393", "12632256", "10466235", "9539985", "14870257"}},
    {"COLOR_BARAFONT_DATE", {"0", "1", "0", "7829367", "0", "0", "4671303", "1"}},
    {"BOLD_BARA_DATE", {"1", "0", "1", "1", "1", "1", "1", "0"}},
    {"SIZE_BARA_DATE", {same8, same8, same8, same8, same8, same8, same8, same8}},
    {"NAME_BARA_DATE", {"Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI", "Segoe UI"}},
    {"COLOR_VIEW_DATE", {nullptr, "13029371", nullptr, nullptr, nullptr, "7767951", nullptr, "13029371"}},
};

const Values cfgUser = {"", "", "", "Andrei", "Master", "Master", "Ioana", ""};
const Values aboInvisible = {"0", "0", "0", "0", "0", "0", "1", "0"};
const Values bOriz = {"1", "0", "1", "0", "0", "0", "0", "1"};
const Values bVert = {"0", "0", "0", "0", "1", "1", "0", "0"};
const Values bmpKey = {"BMP_DATE", "BMP_DATE", "BMP_DATERAC", "BMP_DATE", "BMP_DATERAC", "BMP_DATERAC", "BMP_DATE", "BMP_DATE"};

}  // namespace

QString PresetDesignText(int aTip, int currentTip) {
    if (aTip < 3 || aTip > 10) return {};
    const size_t p = size_t(aTip - 3);
    QStringList lines;
    lines << QStringLiteral("[QOX_DESIGN]");
    lines << QStringLiteral("Cfg_User=") + QString::fromUtf8(cfgUser[p]);
    lines << QStringLiteral("ABO_Invisible_DATE=") + QString::fromLatin1(aboInvisible[p]);
    lines << QStringLiteral("BOriz_DATE=") + QString::fromLatin1(bOriz[p]);
    lines << QStringLiteral("BVert_DATE=") + QString::fromLatin1(bVert[p]);
    lines << QString::fromLatin1(bmpKey[p]) + QStringLiteral("=?");
    lines << QStringLiteral("TIPDESIGN_DATE=") + QString::number(aTip == 10 ? 2 : currentTip);
    for (const Row& row : rows) {
        if (row.values[p]) lines << QString::fromLatin1(row.key) + QLatin1Char('=') + QString::fromLatin1(row.values[p]);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace qox::forms
