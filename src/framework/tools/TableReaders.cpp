#include "framework/tools/TableReaders.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"

#include <mutex>

namespace qox::tools {

session::TKConst* GetKConstOrDefault(session::TKConst* kconst) {
    return &session::GetKConst(kconst);
}

namespace {

std::mutex readerMutex;
TextFromServerReader textReader;

// Opens the text on the connection and hands the query to `read` when it has a row.
template <typename Read>
void FirstRow(db::TQormSQLConnection* connection, const QString& sql, Read read,
              const QVariantMap& params = {}) {
    db::TQormDBSQLTable query;
    query.SetSQLConnection(GetConnectionOrDefault(connection));
    query.SetSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.ParamByName(it.key()).SetValue(it.value());
    query.Open();
    if (query.RecordCount() > 0) read(query);
}

}  // namespace

void SetTextFromServerReader(TextFromServerReader reader) {
    std::lock_guard lock(readerMutex);
    textReader = std::move(reader);
}

QString KeyReaderSql(qint64 value, const QString& keyField, const QString& column,
                     const QString& table) {
    return "SELECT " + column + " FROM " + table + " WHERE " + keyField + " = " +
           QString::number(value);
}

QString TextKeyReaderSql(const QString& column, const QString& keyField, const QString& table) {
    return "SELECT " + column + " FROM " + table + " WHERE RTRIM(UPPER(" + keyField +
           db::SqlVarchar() + ")) = :P";
}

QString ExistaInTableSql(qint64 value, const QString& keyField, const QString& table) {
    return "SELECT COUNT(*) AS NR FROM " + table + " WHERE " + keyField + " = " +
           QString::number(value);
}

QString GetStrFromTable(qint64 value, const QString& keyField, const QString& column,
                        const QString& table, db::TQormSQLConnection* connection, bool direct) {
    if (ModInteractiv && !direct) {
        TextFromServerReader reader;
        {
            std::lock_guard lock(readerMutex);
            reader = textReader;
        }
        if (reader) return reader(table, keyField, column, value);
    }
    QString result;
    FirstRow(connection, KeyReaderSql(value, keyField, column, table),
             [&](db::TQormDBSQLTable& q) { result = q.Fields(0).AsString(); });
    return result;
}

int GetIntFromTable(qint64 value, const QString& keyField, const QString& column,
                    const QString& table, db::TQormSQLConnection* connection) {
    int result = 0;
    FirstRow(connection, KeyReaderSql(value, keyField, column, table),
             [&](db::TQormDBSQLTable& q) { result = q.Fields(0).AsInteger(); });
    return result;
}

double GetFloatFromTable(qint64 value, const QString& keyField, const QString& column,
                         const QString& table, db::TQormSQLConnection* connection) {
    double result = 0;
    FirstRow(connection, KeyReaderSql(value, keyField, column, table),
             [&](db::TQormDBSQLTable& q) { result = q.Fields(0).AsFloat(); });
    return result;
}

int GetIntFromTableByText(const QString& key, const QString& column, const QString& keyField,
                          const QString& table, db::TQormSQLConnection* connection, bool unique) {
    int result = 0;
    FirstRow(
        connection, TextKeyReaderSql(column, keyField, table),
        [&](db::TQormDBSQLTable& q) {
            if (!unique || q.RecordCount() == 1) result = q.Fields(0).AsInteger();
        },
        QVariantMap{{QStringLiteral("P"), key.trimmed().toUpper()}});
    return result;
}

bool ExistaInTable(qint64 value, const QString& keyField, const QString& table) {
    bool result = false;
    FirstRow(nullptr, ExistaInTableSql(value, keyField, table),
             [&](db::TQormDBSQLTable& q) { result = q.Fields(0).AsInteger() > 0; });
    return result;
}

}  // namespace qox::tools
