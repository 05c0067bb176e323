#include "framework/db/FastApplyUpdates.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::db {
namespace {

QString ParamList(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) names << ":P" + QString::number(i);
    return names.join(',');
}

// Runs one batch of the phase from row `first` (1-based); false when it failed.
bool RunBatch(data::DataSet& dataSet, TQormSQLConnection& connection, const QString& text,
              FastApplyPhase phase, int first, int count) {
    const int fieldCount = dataSet.FieldCount();
    const int paramCount = phase == FastApplyPhase::Delete   ? 1
                           : phase == FastApplyPhase::Update ? fieldCount + 1
                                                             : fieldCount;
    const bool ownTransaction = IsPostgreSQL && phase == FastApplyPhase::Insert;
    try {
        TQormDBSQLTable statement(&connection);
        statement.SetSQL(text);
        data::Params& params = statement.GetParams();
        params.SetArraySize(count);
        for (int p = 0; p < paramCount; ++p)
            params[p].SetDataType(dataSet.Fields(p < fieldCount ? p : 0).DataType());
        dataSet.SetRecNo(first);
        for (int i = 0; i < count && !dataSet.Eof(); ++i) {
            for (int p = 0; p < paramCount; ++p)
                params[p].SetElement(i, dataSet.Fields(p < fieldCount ? p : 0).Value());
            dataSet.Next();
        }
        if (ownTransaction) connection.StartTransaction();
        try {
            statement.Execute(count);
        } catch (...) {
            if (ownTransaction) connection.RollbackQuietly();
            throw;
        }
        if (ownTransaction) connection.Commit();
        return true;
    } catch (const std::exception& e) {
        data::Field& key = dataSet.Fields(0);
        ui::TraceMsg(key.FieldName() + " : " + key.AsString() + "..." + MessageOf(e),
                     QStringLiteral("Eroare Apply updates"));
        return false;
    }
}

bool RunPhase(data::DataSet& dataSet, TQormSQLConnection& connection, const QString& tableName,
              FastApplyPhase phase, bool autonomous) {
    const int types = phase == FastApplyPhase::Delete   ? data::RecordDeleted
                      : phase == FastApplyPhase::Insert ? data::RecordInserted
                                                        : data::RecordModified;
    dataSet.SetUpdateRecordTypes(types);
    const int rows = dataSet.RecordCount();
    if (rows == 0) return true;
    const QString text = FastApplyStatementText(phase, tableName, dataSet.FieldNames(), autonomous);
    const int size = FastApplyBatchSize();
    bool ok = true;
    for (int first = 1; first <= rows; first += size)
        ok = RunBatch(dataSet, connection, text, phase, first, std::min(size, rows - first + 1)) &&
             ok;
    return ok;
}

}  // namespace

int FastApplyBatchSize() {
    return IsPostgreSQL ? 1000 : 10000;
}

QString FastApplyStatementText(FastApplyPhase phase, const QString& tableName,
                               const QStringList& fieldNames, bool autonomous) {
    const QString CR = QStringLiteral("\r");
    const QString key = fieldNames.value(0);
    const QString fields = fieldNames.join(',');
    const QString params = ParamList(int(fieldNames.size()));
    const QString n = QString::number(fieldNames.size());
    const bool oraAutonomous = autonomous && !IsPostgreSQL;
    const QString head = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + CR + "BEGIN" + CR;
    switch (phase) {
        case FastApplyPhase::Delete:
            if (oraAutonomous)
                return head + "  DELETE FROM " + tableName + " WHERE " + key + " = :P0;" + CR +
                       "  COMMIT;" + CR + "END; ";
            return "DELETE FROM " + tableName + " WHERE " + key + " = :P0";
        case FastApplyPhase::Insert:
            if (oraAutonomous)
                return head + "  INSERT INTO " + tableName + " VALUES (" + params + ")" + "; " +
                       CR + "  COMMIT;" + CR + "END; ";
            return "INSERT INTO " + tableName + " VALUES (" + params + ")";
        case FastApplyPhase::Update:
            if (oraAutonomous)
                return head + "  UPDATE " + tableName + " SET " + "  (  " + fields + ")" +
                       " = (SELECT " + params + " FROM DUAL)" + CR + "  WHERE " + CR + key + "=:P" +
                       n + "; " + CR + " COMMIT;" + CR + "END; ";
            return "UPDATE " + tableName + " SET " + "  (  " + fields + ")" + " = (SELECT " +
                   params + (IsPostgreSQL ? " )" : " FROM DUAL)") + CR + "WHERE " + CR + key +
                   "=:P" + n;
    }
    return {};
}

bool FastApplyUpdates(data::DataSet& dataSet, const QString& tableName,
                      TQormSQLConnection& connection, bool autonomous) {
    // On Oracle the schema goes in front; the update keeps a name that already has one.
    QString table = tableName, updateTable = tableName;
    if (!IsPostgreSQL) {
        table = connection.Admin() + "." + tableName;
        if (!tableName.contains('.')) updateTable = table;
    }
    bool ok = false;
    try {
        ok = RunPhase(dataSet, connection, table, FastApplyPhase::Delete, autonomous) &&
             RunPhase(dataSet, connection, table, FastApplyPhase::Insert, autonomous) &&
             RunPhase(dataSet, connection, updateTable, FastApplyPhase::Update, autonomous);
    } catch (const std::exception& e) {
        ui::TraceMsg(MessageOf(e), QStringLiteral("Eroare Apply updates"));
        ok = false;
    }
    dataSet.SetUpdateRecordTypes(data::RecordsDefault);
    return ok;
}

}  // namespace qox::db
