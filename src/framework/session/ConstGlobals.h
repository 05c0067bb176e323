// The process-wide session state: the work-month holder LuniSesiune (initial, current, work,
// maximum and locked months of the open company, with the server calls that read and send
// them), the mirror integers AnLucru/LunaLucru, the flags of the logged-on user and of the run,
// the day the session takes as today, and the text forms of the work month. One instance per
// process, used from the main thread (the server runs its jobs there, one at a time); the work
// month changes only through TLuniSesiune::SchimbaLunaLucru.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace qox::session {

// A year and a month; compared by Index(); (0, 0) means not set.
struct TAnLuna {
    int An = 0;
    int Luna = 0;
    int Index() const { return An * 12 + Luna; }
    bool operator==(const TAnLuna&) const = default;
};

// The month after (December is followed by January of the next year).
TAnLuna GetAnLunaUrmatoare(const TAnLuna& month);

class TLuniSesiune {
public:
    using Event = std::function<void(const TAnLuna&)>;

    TAnLuna LunaInitiala;
    TAnLuna LunaCurenta;  // the first month that is not closed
    TAnLuna LunaLucru;
    TAnLuna LunaMaxima;
    TAnLuna AnLunaBlocata;  // last month of the month-closing lock; (0, 0) none held
    Event OnLunaInitialaChange;
    Event OnLunaCurentaChange;
    Event OnLunaLucruChange;
    int LunaStartAnContabil = 0;
    bool FaraActualizare = false;  // a change of the work month is only recorded here
    bool FaraMesaje = false;       // failures of the month calls show no message
    bool LunaLucruOnline = false;  // send with SETLUNALUCRUAPLONLINE on the application connection

    void SetLunaInitiala(const TAnLuna& month);
    void SetLunaCurenta(const TAnLuna& month);
    void AvanseazaLunaCurenta();
    void SalveazaLunaCurenta(db::TQormSQLConnection* connection = nullptr);
    // The one way to change the work month; the same month changes nothing.
    void SchimbaLunaLucru(const TAnLuna& month);
    void SetLunaLucruServer(db::TQormSQLConnection* connection, bool online);
    void CitesteLunaCurenta(bool resetLunaLucru, db::TQormSQLConnection* connection = nullptr);
    void CitesteLunaInitiala(db::TQormSQLConnection* connection = nullptr);
    void CitesteLunaMaxima(db::TQormSQLConnection* connection = nullptr);
    void SetLunaStartAnContabil(int month);
    void CitesteAnLunaBlocata();
    void SetAnLunaBlocata(const TAnLuna& month);
    bool TryAcquireBlocaj(const TAnLuna& month);

    // Back to the state of the start of the run (all months (0, 0), no handlers).
    void Reset() { *this = TLuniSesiune(); }
};

// The single work-month holder of the process.
TLuniSesiune& LuniSesiune();

// Mirrors of the work month for code that does not use the holder.
inline int AnLucru = 0;
inline int LunaLucru = 0;
inline bool ForceLuna = false;   // the user works in the current month
inline bool EsteMaster = false;  // the logged-on user is the company's master user
inline QDate DataAzi;             // the session's today; null until first read
inline bool DebugModeBD = false; // the database debug switch of the process
// Symbols of the national currency and of the reporting currency (rewritten by the constants
// object's accounts reset).
inline QString SimbolMonedaNationala = QStringLiteral("RON");
inline QString SimbolMonedaSitV = QStringLiteral("lei");
// Cost-centre service mode (marker file "Service_CC.dat" before accounting lists).
inline bool ServiceCC = false;

// Interactive mode: windows, dialogs and editors may show (off in the server). The same flag
// as the data layer's.
inline std::atomic<bool>& ModInteractiv = db::IsInteractive;
inline std::atomic<bool> ModTestare{false};  // test mode (marker file "Testare.dat")
inline bool ModTestView = false;     // marker file "TestView.dat" at start-up
inline bool TestViewsActiv = false;  // a form's test-views command is running
// The kind of program, set once at start-up (13 in this server).
inline int TipProgram = 13;
// The second and third connections of an interactive run; either may be absent.
inline std::atomic<db::TQormSQLConnection*> ConexiuneSecundara{nullptr};
inline std::atomic<db::TQormSQLConnection*> ConexiuneTertiara{nullptr};

// Shared enumerations of the session unit.
enum class TCfgState { cfgUndefined, cfgSingleRecord, cfgMultiRecord, cfgMasterDetail };
enum class TBarCodeTip { bctEAN13, bctEAN8, bctEAN12 };
enum class TDocsKind {
    dkIntrari, dkDVI, dkInterne, dkIesiri, dkTrezor, dkCompensari, dkComenziF, dkComenziC,
    dkInchideri, dkMifix, dkNC, dkCheltAvans, dkRegularBank, dkRegularPart, dkRegularPers,
    dkComenziG, dkComenziSub, dkProdNet, dkVenitAvans, dkRegularOSS, dkCustomForm
};

// The session's today: the system date, or the date in the first line of the file "Azi" +
// company short name + ".Dat" beside the program; read once per run.
QDate GetDataAzi();
// The connection's own work month when given and set, else the holder's.
TAnLuna GetAnLunaLucruConexiune(const db::TQormSQLConnection* connection);
QString AnLunaLucruStr();  // An * 12 + Luna
QString AnLucruStr();
QString LunaLucruStr();
QString TextLunaLucru();  // "2024/03"
bool LunaLucruInainte();  // the work month is before the current month
bool FaraInchideriSubunit();
int GetLunaFirmaBlocata();
// Whether the user may work in a month: reference index (0 = work month), year and month
// (both 0 = work month).
bool LunaBlocata(int anLunaReferinta = 0, int an = 0, int luna = 0);
int NrUseriLogatiLuna(db::TQormSQLConnection& connection);
void LockLunaFirma(db::TQormSQLConnection& connection, qint64 value);

}  // namespace qox::session
