// The selection work table of list parameter dialogs and the stored procedure of a list id.
// TMP_MANEVRA_LISTE (per connection) carries the multi-valued choices of a dialog (the chosen
// warehouses, partners, items ...) to the list's server package: one row per value, named by
// FILTRU ("PART", "CODGEST" ...), a master/detail pair in VALOARE and VALOARE1. On PostgreSQL a
// work table belongs to its session, so its rows are written in the caller's session and
// transaction, never in a session of their own.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::lists {

// Empties TMP_MANEVRA_LISTE: committed on its own when autonomous (Oracle), else truncated or
// deleted in the caller's transaction.
void ClearManevraListe(db::TQormSQLConnection& connection, bool truncate, bool autonomous);
// One row; after the first pair each pair is given value first, name second. Absent values
// are empty texts.
void InsertManevraListe(db::TQormSQLConnection& connection, const QString& filtru,
                        const QString& valoare, const QString& valoare1 = {},
                        const QString& filtru1 = {}, const QString& valoare2 = {},
                        const QString& filtru2 = {}, const QString& valoare3 = {},
                        const QString& filtru3 = {}, bool autonomous = false);
// The statement ClearManevraListe sends.
QString ClearManevraListeText(bool truncate, bool autonomous);

// The stored procedure of a list id from QORMADMIN.LISTS (first version that names one), with
// the list's name in `name`; both empty when the list has none.
QString GetListStoredProc(db::TQormSQLConnection& connection, int listId, QString& name);

}  // namespace qox::lists
