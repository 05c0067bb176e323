// `TOptObj`, the view options of the user who works at a workstation, kept in "QoOption.ini"
// beside the program (one section per user and program kind), and the workstation's interface
// language ("Defaults.Ini", section "Qox", key "LANG"). One object lives for the whole run
// (`OptObj()`); the log-on reads the user's options, windows change them, `Salvare` writes them
// back; nothing is saved when they could not be read.
#pragma once

#include <QString>
#include <array>
#include <memory>

namespace qox::forms {

class TOptObj {
public:
    // Reads the interface language and, in translation mode, opens the local lexicon.
    TOptObj();
    // Writes the language back and closes the lexicon.
    ~TOptObj();

    void Initializare(const QString& user, const QString& tip);
    void Salvare(const QString& user, const QString& tip);
    // The section of a user: the name in lower case and the module letter of the program kind.
    static QString SectionOf(const QString& user, int programKind);

    bool InitializareOk = false;
    bool AutoDash = false;
    bool FaraFirma = false;
    bool ShowStoc = false;
    bool ShowAction = true;
    bool ToolbarDateOff = false;
    bool HiddenGraf = false;
    bool ToolbarListeOff = false;
    bool SmartOn = true;
    bool UsersOn = true;
    int LastModule = 0;
    int DateSauListe = 0;
    int SpeedOn = 0;
    int ListFactVer = 0;
    int ListTransfVer = 0;
    int CarnetFactIes = 0;
    int UserListDir = 0;
    int CopilasiArt = 4;
    int COpilasiArt1 = 4;
    int CopilasiPart = 4;
    int CopilasiPart1 = 4;
    int CopilasiGest = 4;
    int TipFiltruLista = 1;
    int VerListaF = -1;
    int VerListaDL = -1;
    int TipMenuD = 1;
    int TipMenuL = 1;
    int CodCasaMarcat = -1;
    int TipCasaEURO = -1;
    int CodCasaMarcatCashCarry = -1;
    std::array<int, 22> BtnSenderTags{};  // 1 to 21
    std::array<int, 16> GrafColor{};      // 1 to 15
    bool MenuAdjusted = false;
    QString ExtensieModul;
    QString DataLunaraComanda;
    std::array<QString, 11> vectRecentActionD;
    std::array<int, 11> vectRecentActionL{};
    std::array<QString, 11> vectRecentActionLH;
    bool Shadows = true;

    // The timed window's options, read and saved with the others.
    bool UseTimeFrm = true;
    int TimeFrmAB = 150;
    int TimeFrmW = 300;
    int TimeFrmH = 300;
    int TimeFrmL = 0;
    int TimeFrmT = 0;
};

// The one object of the run; created on first use.
TOptObj& OptObj();
// Ends the run's object (the language is written back); the next OptObj() makes a new one.
void FreeOptObj();

}  // namespace qox::forms
