// The table a SendMail request asks to send ("AttachTable"): a connection of its own to the
// company database as the application's database user, every row of the named table, exported
// as HTML (appended to the message) or as XLSX or PDF (attached). The database server must be
// one the settings allow (host and port, compared after resolution); the name must be a table
// name (letters, digits, "_", optionally after a schema name and "."), used quoted, of a company
// schema or of one named in AttachTableSchemas. Nothing is reported to the client when the
// table cannot be sent: the mail goes without it, and each such drop has its own log line.
#pragma once

#include "server/RequestValues.h"

#include <QString>

namespace qox::server {

struct AttachedTable {
    QString html;  // to append to the message
    QString file;  // to attach
};

AttachedTable AtasareTabel(const RequestDoc& attachTable);

// A table name the export may use.
bool IsTableName(const QString& name);
// The name quoted for the dialect: folded as the server folds names it is not told to keep.
QString QuotedTableName(const QString& name, bool postgres);

}  // namespace qox::server
