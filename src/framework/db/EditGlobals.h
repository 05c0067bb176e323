// Helpers of the edit-form framework that the data layer calls: the edit state of a data set,
// the audit rows of field changes (kept in memory until the document is posted or cancelled,
// then written to PASS_MODIF), the cache of display texts read from the server per record, and
// the id of the document being printed on a connection's server session.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qox::data {
class DataSet;
}

namespace qox::db {

class TQormSQLConnection;

// Posts the data set when it is being edited or inserted; otherwise nothing.
void PostIfEditing(data::DataSet& dataSet);
// Puts the data set into edit state unless it is being edited or inserted.
void EditIfNotEditing(data::DataSet& dataSet);

// One pending audit row of a field change.
struct PassModifRow {
    QString tableName;  // work table name, with or without "TMP_" and schema
    QString fieldName;
    QString oldValue;
    QString newValue;
    QString explic;
    QString persModif;    // the user's name
    QDateTime dataModif;  // when the change was made
};
void AddPassModif(const PassModifRow& row);
int PendingPassModifCount();
// Writes the pending rows of that table (named in upper case after its "TMP_") into PASS_MODIF
// with masterCode, on the application connection, all in one transaction, and forgets them.
// Nothing without pending rows or without an application connection.
void WritePassModif(const QString& tableName, qint64 masterCode);

// The process-wide cache of display texts read from the server, per table (upper case) and
// record code.
void CacheTextFromServerRec(const QString& tableName, qint64 code, const QString& key,
                            const QString& text);
QVariant CachedTextFromServerRec(const QString& tableName, qint64 code, const QString& key);
// Drops every cached text of that record.
void ClearTextFromServerRec(const QString& tableName, qint64 code);

// Runs PKG_GLOBALS.SET_RECID_DOC_LISTARE on the connection (AppConnection when none), so that
// the report views of that session see the document to be printed.
void SetRecIdDocListare(qint64 recordId, TQormSQLConnection* connection);

}  // namespace qox::db
