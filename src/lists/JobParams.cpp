#include "lists/JobParams.h"

#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/Conversions.h"
#include "platform/data/Params.h"
#include "platform/data/PgConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QVariantMap>
#include <functional>

namespace qox::lists {
namespace {

QString Quoted(const QString& text) {
    return '\'' + QString(text).replace('\'', QLatin1String("''")) + '\'';
}

bool IsDateTimeValue(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime ||
           v.typeId() == QMetaType::QDateTime;
}

// One argument of a recorded call. Texts are always quoted (also a text sent to a numeric
// parameter), so no value can change the call it is part of.
QString CallValue(const data::Param& p) {
    const QVariant v = p.Value();
    if (data::IsNullValue(v)) return QStringLiteral("NULL");
    const bool textParam = data::IsStringType(p.DataType());
    if (!textParam && v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (!textParam && data::IsNumberType(v)) return QString::fromStdString(*data::PgTextValue(v));
    QString text;
    if (IsDateTimeValue(v)) {
        const auto iso = data::PgTextValue(v);
        if (!iso) return QStringLiteral("NULL");
        text = QString::fromStdString(*iso);
    } else {
        text = p.AsString();
    }
    text = text.trimmed();
    return text.isEmpty() ? QStringLiteral("NULL") : Quoted(text);
}

// Runs the writes of a recording as one unit: a transaction of its own, or a savepoint when
// the caller has one open, so that a failure undoes only the recording's work.
void RunRecording(db::TQormSQLConnection& c, qint64 codJob, const std::function<void()>& work) {
    c.StartTransaction();
    try {
        work();
        c.Commit();
    } catch (const std::exception& e) {
        c.RollbackQuietly();
        const QString message = "Parametrii listei nu au putut fi salvati pentru job (CODJOB1 = " +
                                QString::number(codJob) + "):#" + MessageOf(e);
        ui::TraceMsg(message);
        throw Error(message);
    }
}

}  // namespace

QString JobCallText(const QString& procName, const data::Params& params, bool postgres) {
    QStringList args;
    for (int i = 0; i < params.Count(); ++i) {
        const data::Param& p = params[i];
        if (p.GetParamType() == data::ParamType::Result ||
            p.GetParamType() == data::ParamType::Output)
            continue;
        const QString value = CallValue(p);
        args << (postgres ? value : p.Name() + " => " + value);
    }
    return procName + '(' + args.join(',') + ')';
}

bool SaveJobSetParamsCall(db::TQormDBStoredProc& procedure, qint64 codJob) {
    if (!RecordingJobParams || codJob <= 0) return false;
    db::TQormSQLConnection* c = procedure.SqlConnection();
    if (!c) throw Error("Procedura " + procedure.ProcName() + " nu are conexiune");
    const QString call = JobCallText(procedure.ProcName(), procedure.GetParams(), db::IsPostgreSQL);
    RunRecording(*c, codJob, [&] {
        c->ExecSQL(QStringLiteral("DELETE FROM VARIABILE_SESIUNE WHERE CODJOB1 = :COD"),
                   QVariantMap{{QStringLiteral("COD"), codJob}});
        c->ExecSQL(QStringLiteral("INSERT INTO VARIABILE_SESIUNE(CODJOB1,SQL_EXEC,TIP_SQL,ORDINE) "
                                  "VALUES (:COD,:SQL,0,1)"),
                   QVariantMap{{QStringLiteral("COD"), codJob}, {QStringLiteral("SQL"), call}});
    });
    return true;
}

void SaveJobDinamicCols(db::TQormSQLConnection& connection, qint64 codJob) {
    if (!RecordingJobParams || codJob <= 0) return;
    const QString table = "JCL" + QString::number(codJob);
    RunRecording(connection, codJob, [&] {
        connection.ExecSQL(QStringLiteral("DELETE FROM JOB_DINAMIC_COLS WHERE TABLENAME = :T"),
                           QVariantMap{{QStringLiteral("T"), table}});
        connection.ExecSQL(
            QStringLiteral("INSERT INTO JOB_DINAMIC_COLS(tableName,FIELDNAME,DISPLAY,INDEXLOCAL,"
                           "FTYPE,FSIZE) SELECT :T,FIELDNAME,DISPLAY,INDEXLOCAL,FTYPE,FSIZE FROM "
                           "TMP_DINAMIC_COLS"),
            QVariantMap{{QStringLiteral("T"), table}});
    });
}

bool SaveJobTmpValues(db::TQormSQLConnection& connection, qint64 subunit, qint64 codJob) {
    if (!RecordingJobParams || codJob <= 0) return false;
    db::TQormDBStoredProc sp;
    sp.SetSqlConnection(&connection);
    sp.SetProcName(QStringLiteral("PKG_ORA_LISTS.GET_VALUES_FROM_TMP"));
    data::Params& p = sp.GetParams();
    p[1].SetAsBcd(data::Bcd(subunit < 2 ? 0 : subunit));
    p[2].SetAsBcd(data::Bcd(codJob));
    sp.ExecProc();
    return p[0].AsInteger() == 1;
}

}  // namespace qox::lists
