#include "framework/tools/delivery/BatchBlocare.h"

#include "framework/db/FastApplyUpdates.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/records/RecordFlags.h"

namespace qox::tools {
namespace {

QString Numar(double v) { return QString::number(v, 'g', 15); }

}  // namespace

BatchBlocare::BatchBlocare(int* roundTrips) : roundTrips_(roundTrips) {
    // On PostgreSQL the rows travel with the call, which may run in a session of its own that
    // cannot read this session's work table: the table is not written.
    if (db::IsPostgreSQL) return;
    query_ = DeschideTabelaGoala(QStringLiteral("TMP_STOCLOCK_BULK"));
    query_->SetCachedUpdates(true);
    if (roundTrips_) *roundTrips_ += 2;
}

BatchBlocare::~BatchBlocare() = default;

void BatchBlocare::Adauga(qint64 codNirStoc, qint64 codNirSer, double cant, double cantRez) {
    const qint64 user = db::GetVS_UserID();
    if (query_) query_->AppendRecord({codNirStoc, codNirSer, cant, cantRez, user});
    ++randuri_;
    if (!json_.isEmpty()) json_ += ',';
    json_ += "[" + QString::number(codNirStoc) + "," + QString::number(codNirSer) + "," +
             Numar(cant) + "," + Numar(cantRez) + "," + QString::number(user) + "]";
}

int BatchBlocare::Randuri() const { return randuri_; }

QString BatchBlocare::TextApel(bool blocare, const QString& randuriJson, int pid) {
    const QString procedura =
        blocare ? QStringLiteral("PKG_GLOBALS.LOCK_STOC_CANT_BULK")
                : QStringLiteral("PKG_GLOBALS.UNLOCK_STOC_CANT_BULK");
    if (!db::IsPostgreSQL) return "BEGIN <PERFORM> " + procedura + "(); END;";
    return "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r <PERFORM> " + procedura + "(<NULL>'[" +
           randuriJson + "]', " + QString::number(pid) + ");\r COMMIT;\rEND;";
}

void BatchBlocare::Inchide(bool blocare) {
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    if (query_ && query_->RecordCount() > 0) {
        db::FastApplyUpdates(*query_, QStringLiteral("TMP_STOCLOCK_BULK"), app, true);
        if (roundTrips_) ++*roundTrips_;
    }
    app.ExecuteDirect(TextApel(blocare, json_, app.BackendPid()));
    if (roundTrips_) ++*roundTrips_;
    query_.reset();
}

}  // namespace qox::tools
