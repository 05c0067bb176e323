#include "framework/ui/OptObj.h"

#include <QGuiApplication>
#include <QScreen>

#include "framework/ui/Globals.h"
#include "framework/ui/MsgHolder.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Traducere.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

namespace {

const QString OptionFile = QStringLiteral("QoOption");
const QString DefaultsFile = QStringLiteral("Defaults.Ini");

// Freed by FreeOptObj when the program ends, never by the static destructors: its destructor
// writes files through statics that may be gone by then.
std::unique_ptr<TOptObj>& Instance() {
    static auto* instance = new std::unique_ptr<TOptObj>();
    return *instance;
}

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

QString Letter(int programKind) {
    switch (programKind) {
        case 2: return QStringLiteral("x");
        case 3: return QStringLiteral("y");
        case 4: return QStringLiteral("z");
        case 5: return QStringLiteral("w");
        case 6: return QStringLiteral("q");
        case 7: return QStringLiteral("j");
        case 8: return QStringLiteral("k");
        case 15: return QStringLiteral("s");
        default: return {};
    }
}

void Warn(const char* textName) {
    ui::MultiLangMsgDlg(MLCtrl32().Text(QString::fromLatin1(textName)), QStringLiteral("QoOption.ini"),
                        ui::DialogKind::Warning, ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
}

}  // namespace

TOptObj::TOptObj() {
    BtnSenderTags.fill(-1);
    CurrentLanguage = rtl::IniReadString(QStringLiteral("Qox"), QStringLiteral("LANG"), QStringLiteral("RO"), DefaultsFile)
                          .toUpper();
    TranslationOn = CurrentLanguage != QLatin1String("RO");
    LexiconOn = TranslationOn && rtl::FileExistsInProgramFolder(QStringLiteral("Traducere.dat"));
    if (LexiconOn)
        SetLocalLexicon(std::make_unique<TQormLexicon>(QString(), QStringLiteral("LexiconLocal_") + CurrentLanguage,
                                                       true, false));
}

TOptObj::~TOptObj() {
    try {
        if (!TranslationOn) CurrentLanguage = QStringLiteral("RO");
        rtl::IniWriteString(QStringLiteral("Qox"), QStringLiteral("LANG"), CurrentLanguage, DefaultsFile);
        if (LexiconOn && LocalLexicon()) LocalLexicon()->Flush(true);
    } catch (...) {
    }
    SetLocalLexicon(nullptr);
}

QString TOptObj::SectionOf(const QString& user, int programKind) {
    return user.toLower() + Letter(programKind);
}

void TOptObj::Initializare(const QString& user, const QString& tip) {
    ExtensieModul = tip;
    try {
        const rtl::IniFile ini = rtl::OpenMemIniFile(OptionFile);
        const QString s = SectionOf(user, ProgramKind);
        auto readInt = [&](const QString& key, int def) { return ini.ReadInteger(s, key, def); };
        auto readBool = [&](const QString& key, bool def) { return ini.ReadBool(s, key, def); };
        for (int i = 1; i <= 7; ++i) BtnSenderTags[size_t(i)] = readInt(QStringLiteral("ListaTag%1").arg(i), -1);
        for (int i = 1; i <= 15; ++i) GrafColor[size_t(i)] = readInt(QStringLiteral("GrafColor%1").arg(i), 0);
        for (int i = 8; i <= 21; ++i) BtnSenderTags[size_t(i)] = readInt(QStringLiteral("ListaTag%1").arg(i), -1);
        AutoDash = false;
        UsersOn = readBool(QStringLiteral("UsersVisible"), true);
        SmartOn = readBool(QStringLiteral("SmartVisible"), true);
        ToolbarDateOff = readBool(QStringLiteral("ToolBarDateOff"), false);
        ToolbarListeOff = readBool(QStringLiteral("ToolBarListeOff"), false);
        HiddenGraf = readBool(QStringLiteral("HiddenGraf"), false);
        ShowStoc = readBool(QStringLiteral("ShowStoc"), false);
        FaraFirma = readBool(QStringLiteral("FaraFirma"), false);
        ShowAction = readBool(QStringLiteral("ShowAction"), true);
        UseTimeFrm = readBool(QStringLiteral("UseTimeFrm"), true);
        MsgHolderOptions.UseMsgHolder = readBool(QStringLiteral("UseMsgHolder"), false);
        MsgHolderOptions.Beep = readBool(QStringLiteral("BeepMsgHolder"), true);
        MsgHolderOptions.AutoSalvare = readBool(QStringLiteral("AutoSaveMsgHolder"), true);
        MsgHolderOptions.Trace = readBool(QStringLiteral("MsgHolderTrace"), true);
        MsgHolderOptions.NoMsg = readBool(QStringLiteral("MsgHolderQuiet"), true);
        MsgHolderOptions.SQL = readBool(QStringLiteral("MsgHolderSQL"), true);
        Shadows = readBool(QStringLiteral("Shadows"), true);
        if (ProgramKind == 2 || ProgramKind == 3) Shadows = false;
        const QSize screen = ScreenSize();
        MsgHolderOptions.Transparency = readInt(QStringLiteral("MsgHolderAB"), 150);
        MsgHolderOptions.Width = readInt(QStringLiteral("MsgHolderW"), 600);
        MsgHolderOptions.Height = readInt(QStringLiteral("MsgHolderH"), 200);
        MsgHolderOptions.Left = readInt(QStringLiteral("MsgHolderL"), (screen.width() - MsgHolderOptions.Width) / 2);
        MsgHolderOptions.Top = readInt(QStringLiteral("MsgHolderT"), screen.height() - MsgHolderOptions.Height);
        TimeFrmAB = readInt(QStringLiteral("TimeFrmAB"), 150);
        TimeFrmW = readInt(QStringLiteral("TimeFrmW"), 300);
        TimeFrmH = readInt(QStringLiteral("TimeFrmH"), 300);
        TimeFrmL = readInt(QStringLiteral("TimeFrmL"), (screen.width() - TimeFrmW) / 2);
        TimeFrmT = readInt(QStringLiteral("TimeFrmT"), (screen.height() - TimeFrmH) / 2);
        SpeedOn = readInt(QStringLiteral("SpeedVisible"), 0);
        LastModule = readInt(QStringLiteral("LastModule"), 0);
        CopilasiArt = readInt(QStringLiteral("CopilasiArt"), 4);
        COpilasiArt1 = readInt(QStringLiteral("CopilasiArt1"), 4);
        CopilasiPart = readInt(QStringLiteral("CopilasiPart"), 4);
        CopilasiPart1 = readInt(QStringLiteral("CopilasiPart1"), 4);
        CopilasiGest = readInt(QStringLiteral("CopilasiGest"), 4);
        VerListaF = readInt(QStringLiteral("VerListaF"), -1);
        VerListaDL = readInt(QStringLiteral("VerListaDL"), -1);
        TipFiltruLista = readInt(QStringLiteral("TipFiltruLista"), 1);
        DateSauListe = readInt(QStringLiteral("DateSauListe"), 0);
        UserListDir = readInt(QStringLiteral("UserListDir"), 0);
        ListFactVer = readInt(QStringLiteral("ListFactVer"), 0);
        ListTransfVer = readInt(QStringLiteral("ListTransfVer"), 0);
        CarnetFactIes = readInt(QStringLiteral("CarnetFactIes"), 0);
        CodCasaMarcat = readInt(QStringLiteral("CodCasaMarcat"), -1);
        CodCasaMarcatCashCarry = readInt(QStringLiteral("CodCasaMarcatCashCarry"), -1);
        TipCasaEURO = readInt(QStringLiteral("TipCasaEURO"), -1);
        DataLunaraComanda = ini.ReadString(s, QStringLiteral("DataLunaraComanda"), QString());
        TipMenuD = readInt(QStringLiteral("TipMenuD"), 1);
        TipMenuL = readInt(QStringLiteral("TipMenuL"), 1);
        for (QString& entry : vectRecentActionD) entry.clear();
        size_t next = 0;
        for (int i = 0; i <= 10; ++i) {
            const QString value = ini.ReadString(s, QStringLiteral("ActionDate%1").arg(i), QStringLiteral("?"));
            if (value.isEmpty() || value.startsWith(QLatin1String("USRMENUSEP"))) continue;
            vectRecentActionD[next++] = value;
        }
        for (int i = 0; i <= 10; ++i) {
            vectRecentActionL[size_t(i)] = readInt(QStringLiteral("ActionListe%1").arg(i), 0);
            vectRecentActionLH[size_t(i)] = ini.ReadString(s, QStringLiteral("ActionListeH%1").arg(i), QString());
        }
        InitializareOk = true;
    } catch (...) {
        Warn("mlEroareLaIncarcareOptiuni");
    }
}

void TOptObj::Salvare(const QString& user, const QString&) {
    if (!InitializareOk) return;
    rtl::IniFile ini;
    try {
        ini = rtl::OpenMemIniFile(OptionFile);
        const QString s = SectionOf(user, ProgramKind);
        if (AutoDash) DateSauListe = 1;
        auto writeInt = [&](const QString& key, int value) { ini.WriteInteger(s, key, value); };
        auto writeBool = [&](const QString& key, bool value) { ini.WriteBool(s, key, value); };
        for (int i = 1; i <= 7; ++i) writeInt(QStringLiteral("ListaTag%1").arg(i), BtnSenderTags[size_t(i)]);
        for (int i = 1; i <= 15; ++i) writeInt(QStringLiteral("GrafColor%1").arg(i), GrafColor[size_t(i)]);
        for (int i = 8; i <= 21; ++i) writeInt(QStringLiteral("ListaTag%1").arg(i), BtnSenderTags[size_t(i)]);
        writeBool(QStringLiteral("UsersVisible"), UsersOn);
        writeBool(QStringLiteral("SmartVisible"), SmartOn);
        writeBool(QStringLiteral("FaraFirma"), FaraFirma);
        writeBool(QStringLiteral("ShowAction"), ShowAction);
        writeBool(QStringLiteral("UseTimeFrm"), UseTimeFrm);
        writeBool(QStringLiteral("UseMsgHolder"), MsgHolderOptions.UseMsgHolder);
        writeBool(QStringLiteral("BeepMsgHolder"), MsgHolderOptions.Beep);
        writeBool(QStringLiteral("AutoSaveMsgHolder"), MsgHolderOptions.AutoSalvare);
        writeBool(QStringLiteral("MsgHolderTrace"), MsgHolderOptions.Trace);
        writeBool(QStringLiteral("MsgHolderQuiet"), MsgHolderOptions.NoMsg);
        writeBool(QStringLiteral("MsgHolderSQL"), MsgHolderOptions.SQL);
        writeBool(QStringLiteral("Shadows"), Shadows);
        writeBool(QStringLiteral("ToolBarDateOff"), ToolbarDateOff);
        writeBool(QStringLiteral("ToolBarListeOff"), ToolbarListeOff);
        writeBool(QStringLiteral("HiddenGraf"), HiddenGraf);
        writeBool(QStringLiteral("ShowStoc"), ShowStoc);
        writeInt(QStringLiteral("MsgHolderAB"), MsgHolderOptions.Transparency);
        writeInt(QStringLiteral("MsgHolderW"), MsgHolderOptions.Width);
        writeInt(QStringLiteral("MsgHolderH"), MsgHolderOptions.Height);
        writeInt(QStringLiteral("MsgHolderL"), MsgHolderOptions.Left);
        writeInt(QStringLiteral("MsgHolderT"), MsgHolderOptions.Top);
        writeInt(QStringLiteral("TimeFrmAB"), TimeFrmAB);
        writeInt(QStringLiteral("TimeFrmW"), TimeFrmW);
        writeInt(QStringLiteral("TimeFrmH"), TimeFrmH);
        writeInt(QStringLiteral("TimeFrmL"), TimeFrmL);
        writeInt(QStringLiteral("TimeFrmT"), TimeFrmT);
        writeInt(QStringLiteral("SpeedVisible"), SpeedOn);
        writeInt(QStringLiteral("LastModule"), LastModule);
        writeInt(QStringLiteral("CopilasiArt"), CopilasiArt);
        writeInt(QStringLiteral("CopilasiArt1"), COpilasiArt1);
        writeInt(QStringLiteral("CopilasiPart"), CopilasiPart);
        writeInt(QStringLiteral("CopilasiPart1"), CopilasiPart1);
        writeInt(QStringLiteral("CopilasiGest"), CopilasiGest);
        writeInt(QStringLiteral("VerListaF"), VerListaF);
        writeInt(QStringLiteral("VerListaDL"), VerListaDL);
        writeInt(QStringLiteral("TipFiltruLista"), TipFiltruLista);
        writeInt(QStringLiteral("DateSauListe"), DateSauListe);
        writeInt(QStringLiteral("UserListDir"), UserListDir);
        writeInt(QStringLiteral("ListFactVer"), ListFactVer);
        writeInt(QStringLiteral("ListTransfVer"), ListTransfVer);
        writeInt(QStringLiteral("CarnetFactIes"), CarnetFactIes);
        writeInt(QStringLiteral("CodCasaMarcat"), CodCasaMarcat);
        writeInt(QStringLiteral("CodCasaMarcatCashCarry"), CodCasaMarcatCashCarry);
        writeInt(QStringLiteral("TipCasaEURO"), TipCasaEURO);
        ini.WriteString(s, QStringLiteral("DataLunaraComanda"), DataLunaraComanda);
        writeInt(QStringLiteral("TipMenuD"), TipMenuD);
        writeInt(QStringLiteral("TipMenuL"), TipMenuL);
        for (int i = 0; i <= 10; ++i) {
            const QString& action = vectRecentActionD[size_t(i)];
            if (!action.isEmpty() && !action.startsWith(QLatin1String("USRMENUSEP")))
                ini.WriteString(s, QStringLiteral("ActionDate%1").arg(i), action);
        }
        for (int i = 0; i <= 10; ++i) {
            writeInt(QStringLiteral("ActionListe%1").arg(i), vectRecentActionL[size_t(i)]);
            ini.WriteString(s, QStringLiteral("ActionListeH%1").arg(i), vectRecentActionLH[size_t(i)]);
        }
        ini.UpdateFile();
    } catch (...) {
        Warn("mlEroareLaSalvareOptiuni");
        try {
            ini.UpdateFile();
        } catch (...) {
        }
    }
}

TOptObj& OptObj() {
    if (!Instance()) Instance() = std::make_unique<TOptObj>();
    return *Instance();
}

void FreeOptObj() {
    Instance().reset();
}

}  // namespace qox::forms
