// The main window's session routines: the company and work-month combos of its title bar,
// stepping the work month, whether a month may be worked in, the refusal of a month change
// while another master user works in a locked month, the reload of the constants after a
// change, the folders of the user's settings, the idle shut-down, the active-users indicator
// and the menu of recent actions. The main window itself comes with the window layer; the
// routines reach it through TFereastraSesiune.
#pragma once

#include "framework/session/ConstGlobals.h"
#include "framework/session/UseriLogati.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qox::session {

class TQoLogClass;

// What the routines need of the main window. The flags and folders are kept by the window.
class TFereastraSesiune {
public:
    virtual ~TFereastraSesiune() = default;

    TQoLogClass* Sesiune = nullptr;
    bool Busy = false;          // a company or month change is under way
    bool Changed = false;       // set after a change
    bool Valid = true;          // the window is ready
    bool FirmaChange = false;
    bool IdleReentry = false;
    QString FolderNotice, FolderRoaming, FolderSetari;

    virtual void CloseAllChildren() {}
    // Shows the work month ("Martie 2024") on the main window and the lists window.
    virtual void SetLuna(const QString&) {}
    // The keep-visible timer: 0 disables it.
    virtual void SetKeepVisible(int) {}
    // The list of months at the month control; the chosen index, or -1.
    virtual int AlegeLuna(const std::vector<struct LunaItem>& items, int selectat, int randuri);
    // The idle check of the window layer: true when a shut-down was requested.
    virtual bool CheckIdle(int minute) { return false; }
    // A shut-down for idleness is already pending.
    virtual bool InchiderePendinta() const { return false; }
    virtual void Inchide() {}
    // The active-users indicator of the title bar.
    virtual void AfiseazaIndicatorUseri(const IndicatorUseri&) {}
    // The menu of recent actions: the main window's actions of these names, the first one
    // also selected in the menu tree.
    virtual void SetMeniuRecente(const QStringList&) {}
    virtual void EnableSpeedBtns(int panel, bool valid, int kind) {}
    // The busy clock of a long operation runs or the progress window exists.
    virtual bool OperatieInCurs() const { return false; }
    // Saves the recent-document lists under a section of the user's settings.
    virtual void SalveazaRecente(const QString& sectiune) {}
    // The action that follows sub-unit 2 after a company change.
    virtual void ActiuneSubunitate2(bool enabled) {}
    virtual void AduInFata() {}
    // Shows the lists window where the main window is (with the company caption, the active
    // menu page kept as the user's last module); failures are the window layer's.
    virtual void AfiseazaListe() {}
    bool ComutareListe = false;  // the switch to the lists window is under way
};

// One month of the month list, with its look.
struct LunaItem {
    QString text;
    TAnLuna luna;
    quint32 fundal = 0xFFFFFF;  // 0xRRGGBB; the theme's list colour is 0xEFEFEF
    quint32 text_culoare = 0;
    bool bold = false;
    enum Glifa { Permis, Surub, Interzis } glifa = Permis;
};

// The month items from the initial month to `limita`, with the looks of the month list.
std::vector<LunaItem> ItemeLuni(const TAnLuna& initiala, const TAnLuna& limita, int lunaBlocata,
                                const QDate& azi = QDate::currentDate());

bool LunaOperabila(int anLuna = 0);
bool VerificaLunaMaster(TFereastraSesiune& main);
void AlegeLunaLucru(TFereastraSesiune& main, bool laControlulLunii, bool intreaba);
void MutaLunaLucru(TFereastraSesiune& main, int directie);
// Kinds: 0 company, 1 month, 2 previous month, 3 next month, 4 the lists window.
void ClickComboSesiune(TFereastraSesiune& main, int kind);
void InitFoldereRoaming(TFereastraSesiune& main);
void VerificaAutoShutDown(TFereastraSesiune& main);
// The idle hook of the list windows: the idle shut-down with the keep-alive timer held.
void VerificaInactivitate(TFereastraSesiune& main);
// Refreshes the active-users indicator; failures are ignored.
void ActualizeazaInfoSesiune(TFereastraSesiune& main);
// The menu of recent actions from the user's recent actions (the first 10, without "?" and
// empty ones).
void RefaMeniuRecente(TFereastraSesiune& main, const QStringList& actiuniRecente);
void EnableSpeedBtnsMain(TFereastraSesiune& main, int panel, bool valid, int kind);
void SetGeneratFirma(int pagina);

// The process-wide folders the routines set.
inline QString FolderNoticeGlobal;
inline QString FolderInterfata;

}  // namespace qox::session
