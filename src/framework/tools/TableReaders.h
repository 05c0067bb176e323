// The one-query readers of the tools: one column of the first row of any table by an integer
// key (as text, integer or floating value), an integer column by a text key, and whether a row
// with a key exists. Table, key field and column are identifiers fixed in the calling code and
// written into the text as they are; the key is written in decimal, a text key is bound.
// While ModInteractiv is on, GetStrFromTable reads through the server text cache when one is
// installed (the desktop); the server keeps the flag off and always queries.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <atomic>
#include <functional>

namespace qox::session {
class TKConst;
}

namespace qox::tools {

// The given constants object, or the application's when none is given.
session::TKConst* GetKConstOrDefault(session::TKConst* kconst);

// The process-wide interactive-mode flag: off in the server (no dialogs, progress or editors).
inline std::atomic<bool>& ModInteractiv = db::IsInteractive;

// The server text cache of the desktop (table, key field, columns, key) -> text; installed by
// the layer that owns it, none in the server.
using TextFromServerReader =
    std::function<QString(const QString& table, const QString& keyField, const QString& columns,
                          qint64 key)>;
void SetTextFromServerReader(TextFromServerReader reader);

QString GetStrFromTable(qint64 value, const QString& keyField, const QString& column,
                        const QString& table, db::TQormSQLConnection* connection = nullptr,
                        bool direct = false);
int GetIntFromTable(qint64 value, const QString& keyField, const QString& column,
                    const QString& table, db::TQormSQLConnection* connection = nullptr);
double GetFloatFromTable(qint64 value, const QString& keyField, const QString& column,
                         const QString& table, db::TQormSQLConnection* connection = nullptr);
// Note the order: the column before the key field. With unique set, 0 unless exactly one row.
int GetIntFromTableByText(const QString& key, const QString& column, const QString& keyField,
                          const QString& table, db::TQormSQLConnection* connection = nullptr,
                          bool unique = false);
// Always on the application connection.
bool ExistaInTable(qint64 value, const QString& keyField, const QString& table);

// The SQL texts of the readers.
QString KeyReaderSql(qint64 value, const QString& keyField, const QString& column,
                     const QString& table);
QString TextKeyReaderSql(const QString& column, const QString& keyField, const QString& table);
QString ExistaInTableSql(qint64 value, const QString& keyField, const QString& table);

}  // namespace qox::tools
