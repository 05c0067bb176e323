#include "framework/ui/Globals.h"

namespace qox::forms {

std::atomic<bool> InteractiveUI{false};
std::atomic<bool> TestMode{false};
bool GenerareMode = false;
bool TestViewMode = false;
bool TouchScreenMode = false;
bool TranslationOn = false;
bool LexiconOn = false;
QString CurrentLanguage = QStringLiteral("RO");
bool TranslationMode = false;
bool FormDesignActive = false;
bool EditFormClosed = false;
bool RightClickAllowed = true;
bool IdleCheckOff = false;

bool DesignMode = false;
bool DesignSingleSelect = true;
int DesignNewObjectKind = 0;

bool RestartRequested = false;
bool RestartPending = false;

int CodProgram = 0;
int ProgramKind = 0;
int ProgramIndex = 1;
QString CurrentUserName = QStringLiteral("?");

namespace {
// The suite's programs by number; 16 entries, the gaps unused.
const QStringList programNames = {
    QString(),
    QStringLiteral("Qox Gestiune"),
    QStringLiteral("Qox Productie"),
    QStringLiteral("Qox Service"),
    QStringLiteral("Qox Retail"),
    QStringLiteral("Qox Rent a Car"),
    QStringLiteral("Qox Salarii"),
    QStringLiteral("Qox Mijloace fixe"),
    QStringLiteral("Qox CRM"),
    QStringLiteral("Qox Flota"),
    QStringLiteral("Qox Restaurant"),
    QStringLiteral("Qox Declaratii"),
    QStringLiteral("Qox Contabilitate"),
    QStringLiteral("Qox WebServer"),
    QStringLiteral("Qox Liste"),
    QStringLiteral("Qox Expert"),
    QStringLiteral("Qox Import"),
};
}  // namespace

QString ProgramName(int index) {
    return index >= 1 && index < programNames.size() ? programNames[index] : QString();
}

std::array<int, 51> ScaledSizes = [] {
    std::array<int, 51> sizes{};
    for (int i = 0; i <= 50; ++i) sizes[size_t(i)] = i;
    return sizes;
}();

void ResetScaledSizes() {
    for (int i = 0; i <= 50; ++i) ScaledSizes[size_t(i)] = i;
}

int PanelSpacing = 16;
int DefaultFontSize = 9;
bool BigFontOn = false;
int BigFontSize = 9;

std::array<TColor, 2> KindPanelColors = {gui::RGB(176, 184, 189), gui::RGB(200, 153, 52)};
bool DesignsInUse = true;
TColor AccentColor = gui::RGB(254, 134, 54);

QString TestFolder = QStringLiteral("/PostGre");
QString TestMark = QStringLiteral("?");

}  // namespace qox::forms
