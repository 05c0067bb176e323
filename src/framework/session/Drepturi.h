// Rights per function: the logged-on user's grants (function code -> access level, a bit set
// whose bit 1 is the right to use the function at all) kept in one process-wide table, loaded
// once per log-on from the administration schema, and the checks that several hundred call
// sites make before they open a window or run a command. A refusal writes the trace line
// "Denied:" + the function's name + " (" + module + ")".
// User id 0 (nobody logged on) grants every level, but only in an interactive run: a server
// job whose user was never set is refused everything (it fails closed).
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace qox::session {

// The level that means "rights not enforced".
inline constexpr int AccesTotal = 2147483647;

// One granted function, columns in the order of the rights table.
struct TDreptFunctie {
    QString CodExternFunctie;
    int Acces = 0;
    QString Prot;  // option caption
    QString DenFunctie;
    int Ordine = 0;
    QString Modul;
    int TipFunctie = 0;
    QString Obs;
    QString Date_Liste;
};

// The user whose rights are checked: written by the session object's UserID and by code that
// runs work for a user (server jobs); 0 while nobody is logged on. Setting it also installs
// the session's readers of the data layer (InstaleazaLegaturaSesiune).
qint64 DrepturiUserID();
void SetDrepturiUserID(qint64 userId);

// Installs the session's readers of the data layer (db::SetSessionLink): the user and group,
// the rights per function below, the access-denied message and the interface folder, so that
// data views ask the same rights as the windows. The session object installs them when it is
// made and every time its user is set.
void InstaleazaLegaturaSesiune();

// The optional captions of the main window: the module caption (with its default text) and
// the current-option caption. Absent hooks are skipped; their failures are ignored.
struct DrepturiCaptions {
    std::function<void(const QString&)> SetModuleCaption;
    std::function<QString()> DefaultModuleText;
    std::function<QString()> OptionCaption;
    std::function<void(const QString&)> SetOptionCaption;
};
void SetDrepturiCaptions(DrepturiCaptions captions);

// The display name that stands for module "DWH".
inline const QString ModulDWH = QStringLiteral("Generator rapoarte");

// Replaces the rights table with the grants of a user, read on the given connection (the
// application connection when none).
void LoadDrepturiUser(qint64 userId, db::TQormSQLConnection* connection = nullptr);
void FreeDrepturi();
bool DrepturiIncarcate();
// The table's rows in load order; empty when not loaded.
std::vector<TDreptFunctie> DrepturiTabela();

int GetDreptFunctie(const QString& cod, bool showOption, const QString& modul);
bool AreDreptAcces(const QString& cod, const QString& modul, int nivel);
bool AccesRefuzat(const QString& cod, const QString& modul);
void ShowAccesInterzis(const QString& cod, const QString& modul);
QString GetDenFunctie(const QString& cod);

}  // namespace qox::session
