// The server side of the extension tables: PKG_CFGTABLES creates a missing extension table and
// adds the columns its catalogue declares, for one table, for the built-in tables of some
// document kinds, or for all; and the session's TMP_EXTCFGTABLE, refilled from the built-in
// list. That work table belongs to one session: on PostgreSQL it is refilled in the caller's
// session (and transaction), never in a session of its own, which would fill its own copy.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// PKG_CFGTABLES.CHECK_STRUCT_EXTENSIE (table, link key), timed as "checkStructExtensie".
void checkStructExtensie(const QString& tabela, const QString& linkKey,
                         db::TQormSQLConnection* connection = nullptr);
// PKG_CFGTABLES.CHECK_STRUCT_INI_EXT_ALL; commits the connection when asked.
void checkStructOrEmptyExtensieIniForAll(db::TQormSQLConnection* connection, bool commit);
// checkStructExtensie for every built-in table whose document kind (as a decimal number) is
// in the list, in the list's order of tables; nothing without a list.
void CheckStructExtensiiLista(const QStringList* tipuri, db::TQormSQLConnection* connection = nullptr);
void CheckStructExtensiiToate(db::TQormSQLConnection* connection = nullptr);

// The block that empties TMP_EXTCFGTABLE and inserts the 98 built-in rows: with the Oracle
// autonomous-transaction pragma and COMMIT when `autonomous`, a plain block otherwise.
QString IncarcaTmpExtCfgTableText(bool autonomous);
void IncarcaTmpExtCfgTable(db::TQormSQLConnection* connection = nullptr);

// Installs IncarcaTmpExtCfgTable as the session's refill of the extension list.
void InstalleazaCampuriExtensie();

}  // namespace qox::tools
