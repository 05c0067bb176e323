// The rest of the session's global unit: the shared constant tables (fixed-asset operations,
// Euro fiscal printer models, payment modes per fiscal printer kind, the template slots), the
// choice of the workstation's fiscal printer model, the validation of typed dates, the check
// of the workstation's regional separators at log-on, the version texts and the colours of
// grid cells by urgency.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace qox::session {

class TFereastraSesiune;

extern const std::array<const char*, 12> OperatiiMijloaceFixe;
extern const std::array<const char*, 18> ModeleCaseEuro;
inline const QString CodFiscalLipsa = QStringLiteral("0000000000000");

// The fiscal printer kinds of the drivers, in their order.
enum class TTipCasaEmul {
    emNedefinita, emSapel, emOptima, emOptimus, emDatecs, emEURO, emOptima715, emRomPos2000,
    emOptima38T, emActiva, emPosuriAnzi, emAclas, emPartner, emXKube, emDatecsPos, emOptima1020,
    emIncotex, emPartner600, emSuccesM, emEltrade, emDatecsDude, emCustom, emPosANZIJE, emKubeJE,
    emTremolPrint, emServerTremol, emPosVisualStore, emCashAndCarry
};
// One entry per kind, in the kinds' order: the key and the payment modes.
const std::vector<std::pair<QString, QStringList>>& ListaModuriPlata();
QStringList ModuriPlata(const QString& key);

// The workstation's fiscal printer model ("Defaults.Ini", section of the user, "TipCasaM").
bool AlegeCasaMarcat(TTipCasaEmul& kind);
// The date in the normal form (01.02.2024), or empty after the error message.
QString ValidDateText(const QString& text);
// The error text of a pair of separators, empty when they suit the program.
QString VerificaSeparatori(const QString& thousand, const QString& decimal);
bool VerificaSetariRegionale();

// The address of the page of the program's changes (DBParams.ini, section "QOX", key
// "PortalSuport", is the maker's portal).
QString AdresaModificariVersiune();
// The version text of the changes window: the program's version and build ("26.112/3 64bit").
QString TextVersiuneProgram();
// Opens the window of the program's changes with the version text and the address; installed
// by the window layer.
using FereastraModificari = std::function<void(const QString& versiune, const QString& adresa)>;
void SetFereastraModificari(FereastraModificari window);
// The changes window, unless the marker file "PUF.dat" is beside the program.
void ArataModificariVersiune();
// "VersiuneQox.txt" beside the program: the company database's version.
void SalveazaVersiuneQox(double versiune);

// Cell colours (0xBBGGRR as the grid draws them): brush and font.
struct CuloareCelula {
    quint32 brush = 0;
    quint32 font = 0;
    bool set = false;
};
CuloareCelula ColoreazaAtentie(bool on);
CuloareCelula ColoreazaUrgent(bool on);
CuloareCelula ColoreazaScadenta(const QDate& scadenta, const QDate& azi = QDate::currentDate());

// The template slots 0 to 119: code, prefix, short and long name (filled from the template
// texts the window layer provides), and the table name.
struct TMacheta {
    QString cod, prefix, numePresc, numeExt, tabela;
};
std::array<TMacheta, 120>& Machete();
// The texts of a template slot (prefix, short name, long name), from the suite's template
// texts; installed by the text layer.
using TexteMacheta = std::function<QStringList(int slot)>;
void SetTexteMacheta(TexteMacheta texts);
void IncarcaDescriereMachete();
// The template descriptions, then the work table of templates refilled on the connection.
void ReincarcaMachete(db::TQormSQLConnection* connection);

// The automatic copy of the program on a version difference between the program and the
// database: the copier's path and whether the copy was agreed (what the program then does
// with the flag is the window layer's).
inline QString CaleCopiereAutomata;
inline bool CopiereAutomata = false;
void PornesteCopiereAutomata(TFereastraSesiune& main);

}  // namespace qox::session
