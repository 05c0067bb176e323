#include "framework/db/EditGlobals.h"

#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/data/DataSet.h"

#include <QHash>
#include <map>
#include <mutex>
#include <vector>

namespace qox::db {
namespace {

// The audited table's name as PASS_MODIF keeps it: upper case, after its "TMP_".
QString AuditTableName(const QString& tableName) {
    QString upper = tableName.toUpper();
    const qsizetype tmp = upper.indexOf(QLatin1String("TMP_"));
    if (tmp >= 0) return upper.mid(tmp + 4);
    const qsizetype dot = upper.indexOf('.');
    return dot >= 0 ? upper.mid(dot + 1) : upper;
}

std::mutex auditGuard;
std::vector<PassModifRow> pendingRows;

std::mutex textGuard;
std::map<std::pair<QString, qint64>, QHash<QString, QString>> serverTexts;

}  // namespace

void PostIfEditing(data::DataSet& dataSet) {
    if (dataSet.IsEditing()) dataSet.Post();
}

void EditIfNotEditing(data::DataSet& dataSet) {
    if (!dataSet.IsEditing()) dataSet.Edit();
}

void AddPassModif(const PassModifRow& row) {
    std::lock_guard lock(auditGuard);
    pendingRows.push_back(row);
}

int PendingPassModifCount() {
    std::lock_guard lock(auditGuard);
    return int(pendingRows.size());
}

void WritePassModif(const QString& tableName, qint64 masterCode) {
    TQormSQLConnection* c = AppConnection;
    if (!c) return;
    const QString table = AuditTableName(tableName);
    std::vector<PassModifRow> rows;
    {
        std::lock_guard lock(auditGuard);
        auto keep = pendingRows.begin();
        for (auto& row : pendingRows) {
            if (AuditTableName(row.tableName) == table)
                rows.push_back(std::move(row));
            else
                *keep++ = std::move(row);
        }
        pendingRows.erase(keep, pendingRows.end());
    }
    if (rows.empty()) return;
    // Values are bound, never pasted: they are what the user typed.
    static const QString insert = QStringLiteral(
        "INSERT INTO pass_modif (datamodif, persmodif, codmaster, tablename, fieldname, "
        "oldvalue, newvalue, explic) VALUES (:D, :P, :M, :T, :F, :O, :N, :E)");
    c->StartTransaction();
    try {
        for (const PassModifRow& row : rows) {
            c->ExecSQL(insert,
                       QVariantMap{{"D", row.dataModif.isValid() ? row.dataModif
                                                                 : QDateTime::currentDateTime()},
                                   {"P", row.persModif},
                                   {"M", masterCode},
                                   {"T", table},
                                   {"F", row.fieldName.toUpper()},
                                   {"O", row.oldValue},
                                   {"N", row.newValue},
                                   {"E", row.explic}});
        }
        c->Commit();
    } catch (...) {
        c->RollbackQuietly();
        std::lock_guard lock(auditGuard);
        pendingRows.insert(pendingRows.begin(), rows.begin(), rows.end());
        throw;
    }
}

void CacheTextFromServerRec(const QString& tableName, qint64 code, const QString& key,
                            const QString& text) {
    std::lock_guard lock(textGuard);
    serverTexts[{tableName.toUpper(), code}].insert(key, text);
}

QVariant CachedTextFromServerRec(const QString& tableName, qint64 code, const QString& key) {
    std::lock_guard lock(textGuard);
    auto it = serverTexts.find({tableName.toUpper(), code});
    if (it == serverTexts.end() || !it->second.contains(key)) return {};
    return it->second.value(key);
}

void ClearTextFromServerRec(const QString& tableName, qint64 code) {
    std::lock_guard lock(textGuard);
    serverTexts.erase({tableName.toUpper(), code});
}

void SetRecIdDocListare(qint64 recordId, TQormSQLConnection* connection) {
    TQormSQLConnection* c = connection ? connection : AppConnection.load();
    TQormDBStoredProc proc;
    proc.SetSqlConnection(c);
    proc.SetProcName(QStringLiteral("PKG_GLOBALS.SET_RECID_DOC_LISTARE"));
    proc.Argument(0).SetValue(recordId);
    proc.ExecProc();
}

}  // namespace qox::db
