#include "framework/tools/WorkTables.h"

#include "framework/db/DbTrace.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Trace.h"

#include <QSet>
#include <vector>

namespace qox::tools {
namespace {

bool IsWorkTable(const QString& tableName) {
    return tableName.trimmed().startsWith(QLatin1String("TMP_"), Qt::CaseInsensitive);
}

// The insert of one row committed on its own on Oracle; a work table on PostgreSQL is written
// in the caller's transaction, since another session would not see it.
QString InsertBlock(const QString& insert, bool ownTransaction) {
    if (!ownTransaction) return QStringLiteral("BEGIN\r") + insert + QStringLiteral("\rEND;");
    return QStringLiteral("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r") + insert +
           QStringLiteral("\rCOMMIT;\rEND;");
}

}  // namespace

void ClearTempTable(const QString& tableName, db::TQormSQLConnection* connection) {
    ProcedureCall("PKG_GLOBALS.CLEARTABLE", connection).Text(0, tableName).Exec();
}

void ClearTempTableAndCommit(const QString& tableName, db::TQormSQLConnection* connection) {
    ProcedureCall("PKG_GLOBALS.CLEAR_TABLE_AND_COMMIT", connection).Text(0, tableName).Exec();
}

void ExecProcBoolParam(const QString& procName, bool value, db::TQormSQLConnection* connection) {
    ProcedureCall(procName, connection).Bool(0, value).Exec();
}

void DeleteFromTable(const QString& tableName, db::TQormSQLConnection* connection) {
    GetConnectionOrDefault(connection)->ExecuteDirect("DELETE FROM " + tableName);
}

QString InsertAutonomText(const QString& tableName, const QString& columnName, qint64 value) {
    const QString insert = " INSERT INTO " + tableName + "(" + columnName + ") VALUES (" +
                           QString::number(value) + ");";
    if (db::IsPostgreSQL && IsWorkTable(tableName)) return InsertBlock(insert, false);
    return QStringLiteral("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r") + insert +
           QStringLiteral("\rCOMMIT;END;");
}

QString InsertManevraText(qint64 value) {
    return InsertBlock(" INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + QString::number(value) +
                           ");",
                       !db::IsPostgreSQL);
}

void InsertAutonomTranz(const QString& tableName, const QString& columnName, qint64 value,
                        db::TQormSQLConnection* connection) {
    GetConnectionOrDefault(connection)->ExecuteDirect(
        InsertAutonomText(tableName, columnName, value));
}

void FillTmpManevra(data::DataSet& dataSet, const QString& fieldName, bool distinct, bool append,
                    const ManevraFilter& filter, db::TQormSQLConnection* connection) {
    db::TQormSQLConnection* target = GetConnectionOrDefault(connection);
    if (!append) ClearTempTable(QStringLiteral("TMP_MANEVRA"), target);
    data::Field& field = dataSet.FieldByName(fieldName);
    if (!distinct) {
        target->ExecuteDirect(InsertManevraText(field.AsLargeInt()));
        return;
    }
    std::vector<qint64> codes;
    QSet<qint64> seen;
    seen.reserve(dataSet.RecordCount());
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        const qint64 code = field.AsLargeInt();
        if (filter && !filter(code)) continue;
        if (!seen.contains(code)) {
            seen.insert(code);
            codes.push_back(code);
        }
    }
    if (codes.empty()) return;
    db::TQormDBSQLTable insert;
    insert.SetSQLConnection(target);
    if (db::IsPostgreSQL) {
        // The array goes as one parameter: one statement, one round trip, whatever its size.
        QString array;
        array.reserve(int(codes.size()) * 8 + 2);
        array += QLatin1Char('{');
        for (size_t i = 0; i < codes.size(); ++i) {
            if (i) array += QLatin1Char(',');
            array += QString::number(codes[i]);
        }
        array += QLatin1Char('}');
        insert.SetSQL(QStringLiteral(
            "  INSERT INTO TMP_MANEVRA (CODUNIC) SELECT unnest(CAST(:P0 AS bigint[])) "));
        insert.ParamByName(QStringLiteral("P0")).SetAsString(array);
        if (db::SQLTraceOn()) ui::TraceSQL(insert.SQL());
        insert.ExecSQL();
        return;
    }
    insert.SetSQL(QStringLiteral(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  INSERT INTO TMP_MANEVRA (CODUNIC) "
        "VALUES(:P0); \r  COMMIT;\rEND; "));
    data::Params& params = insert.GetParams();
    params.SetArraySize(int(codes.size()));
    data::Param& p0 = params.ParamByName(QStringLiteral("P0"));
    p0.SetDataType(data::FieldType::FMTBcd);
    for (size_t i = 0; i < codes.size(); ++i)
        p0.SetElement(int(i), QVariant::fromValue(data::Bcd(codes[i])));
    if (db::SQLTraceOn()) ui::TraceSQL(insert.SQL());
    insert.Execute(int(codes.size()));
}

void EnsureEditState(data::DataSet& dataSet) {
    const data::DataSetState state = dataSet.State();
    if (state != data::DataSetState::Edit && state != data::DataSetState::Insert) dataSet.Edit();
}

}  // namespace qox::tools

namespace qox::tools {

bool TmpTableExists(const QString& tableName, db::TQormSQLConnection* connection) {
    PackageCall call("PKG_LIST_STRUCT.TmpExists", connection);
    call.Text(1, tableName).Exec();
    return call.Integer() > 0;
}

}  // namespace qox::tools
