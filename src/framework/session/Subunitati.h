// Sub-units and the user's dedicated lists: the sub-units, warehouses and accounts of a company
// dedicated to the user in the administration schema, the user's default sub-unit, the
// sub-unit of a new record when the caller gives none (SolveSubunitate), the choice of a
// sub-unit, the checks made when a company is opened and the data set with the sub-units'
// identification data. Sub-unit codes: 0 none given, 1 the company as a whole (no record
// belongs to it), 2 and up real sub-units. Main thread only.
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qox::session {

class TQoLogClass;

// One line per dedicated sub-unit: its code as text (the code is the line's value).
inline QStringList ListaSubunitatiDedicate;
inline QStringList ListaGestiuniDedicate;
inline QStringList ListaConturiDedicate;
inline qint64 SubunitateImplicita = 0;  // at least 2 once set
inline QString DenSubunitateImplicita;
inline qint64 SubunitateAleasa = 0;  // the sub-unit last chosen for documents
// The sub-unit data set, attached by the window that shows it (not owned).
inline db::TQormDBSQLTable* SubunitatiInfo = nullptr;

void IncarcaSubunitatiDedicate(db::TQormSQLConnection& connection);
void IncarcaGestiuniDedicate(db::TQormSQLConnection& connection);
void IncarcaConturiDedicate(db::TQormSQLConnection& connection);
void IncarcaClaseDedicate(db::TQormSQLConnection& connection);
void IncarcaSubunitateImplicita(db::TQormSQLConnection& connection);

// The sub-unit of a new record: `subunit` when real, else the session's when real, else the
// user's choice (unless quiet) or the default sub-unit.
qint64 SolveSubunitate(qint64 subunit, bool quiet);

// One item of the sub-unit choice, as the list dialog draws it.
struct SubunitateItem {
    QString Display;
    qint64 Cod = 0;
    quint32 BkColor = 0;   // 0xRRGGBB
    quint32 FntColor = 0;  // 0xRRGGBB
    bool Permis = false;  // the allowed glyph; else the forbidden one
};
std::vector<SubunitateItem> ItemeAlegeSubunitate(bool forDocuments);

// Lets the user choose a sub-unit; true when one was chosen. `anchorText`, when given, gets the
// session's sub-unit name after a choice for the session.
bool AlegeSubunitate(bool skipWhenTwo, TQoLogClass* session, QString* anchorText,
                     bool forDocuments);

// The SQL text of the sub-unit data set for the dialect in use.
QString InfoSubunitatiSQL();
void IncarcaInfoSubunitati();

bool EsteFirmaRetail(qint64 codFirma);
QString GetSkemaFirma(qint64 codFirma);
bool VerificaFirmaBlocata(qint64 codFirma);
// The steps run once a company was opened; false when the session's months are not set.
bool PregatireSesiuneFirma(db::TQormSQLConnection& connection, QString* labelSubunitate,
                           QString* labelVersiune1, QString* labelVersiune2);

}  // namespace qox::session
