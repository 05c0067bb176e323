#include "framework/db/QormDBSQLTable.h"

#include "framework/db/DbTrace.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/ui/Trace.h"

#include <QDateTime>

namespace qox::db {

QString FillQueryOwner(const QString& sql, const QString& admin, bool conectatLaOracle) {
    QString text = sql;
    if (IsPostgreSQL && !conectatLaOracle)
        text.remove(QLatin1String("<owner>."), Qt::CaseInsensitive);
    else
        text.replace(QLatin1String("<owner>"), admin, Qt::CaseInsensitive);
    return text;
}

TQormDBSQLTable::TQormDBSQLTable() {
    SetCachedUpdates(true);
}

TQormDBSQLTable::TQormDBSQLTable(TQormSQLConnection* connection) : TQormDBSQLTable() {
    SetSQLConnection(connection);
}

TQormDBSQLTable::~TQormDBSQLTable() {
    try {
        Close();
    } catch (...) {
    }
}

void TQormDBSQLTable::SetSQLConnection(TQormSQLConnection* connection) {
    sqlConnection_ = connection;
    SetConnection(connection);
}

void TQormDBSQLTable::FillOwner() {
    if (IsPostgreSQL) KeepOracleSyntax = true;
    const QString admin = sqlConnection_ ? sqlConnection_->Admin() : QString();
    const QString filled = FillQueryOwner(SQL(), admin, ConectatLaOracle);
    if (filled != SQL()) SetSQL(filled);
}

void TQormDBSQLTable::DoBeforeOpen() {
    if (RestServerCall && sqlConnection_ && AppConnection == sqlConnection_)
        ui::TraceMsg(QStringLiteral("Atentie, apel din RestServer pe conexiunea principala"));
    Fire(OnCustomizeSqlText);
    FillOwner();
    if (SQLTraceOn()) ui::TraceSQL(SQL());
    openStarted_ = QDateTime::currentMSecsSinceEpoch();
    if (IsPostgreSQL && sqlConnection_) {
        if (!sqlConnection_->Connected()) sqlConnection_->Open();
        txInainteDeOpen_ = sqlConnection_->InTransaction();
        txProprie_ = Tranzactional;
        if (Tranzactional) sqlConnection_->StartTransaction();
    }
    data::PgQuery::DoBeforeOpen();
}

void TQormDBSQLTable::DoAfterOpen() {
    if (SQLTraceOn()) TraceElapsedTime(QDateTime::currentMSecsSinceEpoch() - openStarted_, {});
    for (int i = 0; i < FieldCount(); ++i) {
        Fields(i).SetReadOnly(false);
        if (IsPostgreSQL) Fields(i).SetRequired(false);
    }
    data::PgQuery::DoAfterOpen();
    if (!IsPostgreSQL || !sqlConnection_ || !sqlConnection_->Connected()) return;
    if (Tranzactional || (!txInainteDeOpen_ && sqlConnection_->InTransaction())) {
        try {
            sqlConnection_->Commit();
        } catch (...) {
            sqlConnection_->RollbackQuietly();
        }
    }
}

void TQormDBSQLTable::DoBeforeRefresh() {
    Fire(OnCustomizeSqlText);
    data::PgQuery::DoBeforeRefresh();
}

void TQormDBSQLTable::DoBeforeExecute() {
    FillOwner();
}

void TQormDBSQLTable::InternalOpen() {
    try {
        data::PgQuery::InternalOpen();
    } catch (...) {
        if (txProprie_ && sqlConnection_ && sqlConnection_->Connected()) {
            txProprie_ = false;
            sqlConnection_->RollbackQuietly();
        }
        throw;
    }
}

void TQormDBSQLTable::DoAfterClose() {
    ClearIndexDefs();
    data::PgQuery::DoAfterClose();
}

}  // namespace qox::db
