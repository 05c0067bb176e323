#include "server/SyncRunner.h"

#include "framework/db/DbNames.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/Drepturi.h"
#include "framework/session/PostgresAddress.h"
#include "framework/session/ServerCall.h"
#include "nomenclatures/ConstanteCategorie.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MainThread.h"
#include "server/ServerLog.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <mutex>
#include <thread>

namespace qox::server {

bool DeschideConexiuneFirma(db::TQormSQLConnection& c, const TSyncDatabase& database,
                            const QString& postgresDefault, QString& error) {
    try {
        if (!db::IsSqlIdentifier(database.Skema)) {
            error = QStringLiteral("Schema \"%1\" nu este un nume valid").arg(database.Skema);
            return false;
        }
        c.SetAdmin(database.Skema);
        c.LoginPrompt = false;
        c.SetParam(QStringLiteral("User_Name"), QStringLiteral("RODODURAVA"));
        c.SetParam(QStringLiteral("ConnectTimeout"), QStringLiteral("10"));
        if (database.DataBaseType == QLatin1String("PG")) {
            // The application user's password goes only to the database servers allowed.
            const QString address =
                session::AllowedDatabaseServer(database.ServerIP, database.ServerPort);
            if (address.isEmpty()) {
                error = QStringLiteral("Serverul de baze de date \"%1:%2\" nu este permis")
                            .arg(database.ServerIP, database.ServerPort);
                return false;
            }
            c.SetParam(QStringLiteral("DriverID"), QStringLiteral("pg"));
            c.SetParam(QStringLiteral("Server"), address);
            c.SetParam(QStringLiteral("Port"), database.ServerPort);
            c.SetParam(QStringLiteral("Database"),
                       database.DBName.isEmpty() ? postgresDefault : database.DBName);
        } else {
            c.SetParam(QStringLiteral("DriverID"), QStringLiteral("Ora"));
            c.SetParam(QStringLiteral("Database"), database.DBName);
        }
        c.SetParam(QStringLiteral("Password"),
                   session::GetDBUserPassword({}, QStringLiteral("RODODURAVA")));
        c.Open();
    } catch (const std::exception& e) {
        error = MessageOf(e);
    }
    return c.Connected();
}

void RunSynchronized(const std::function<void()>& work) {
    if (rtl::IsMainThread()) {
        work();
        return;
    }
    // Held by the worker whose job or alert runs, so that the main thread never takes a second
    // one while the first pauses between mails.
    static std::mutex alone;
    std::lock_guard lock(alone);
    rtl::RunInMainThread(work);
}

void PauzaTrimitere(int seconds) {
    if (seconds <= 0) return;
    if (!rtl::IsMainThread()) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SetUserIdOnServer(db::TQormSQLConnection& connection, const QString& skema, qint64 userId) {
    try {
        session::TServerCall call(&connection, skema + QStringLiteral(".PKG_GLOBALS.SETUSERID"),
                                  session::TServerCall::Procedure);
        call.Bcd(0, userId).Exec();
        if (!db::IsPostgreSQL) connection.ExecuteDirect(QStringLiteral("COMMIT"));
    } catch (const std::exception&) {
        // The run goes on with the session's user as it was.
    }
}

QString GetValConstanta(const QString& simbol, int an, int luna,
                        db::TQormSQLConnection& connection) {
    return nomenclatures::GetValConstantaCategorie(simbol, an, luna, &connection);
}

DrepturiRulare::DrepturiRulare(qint64 userId, db::TQormSQLConnection& connection)
    : previous_(session::DrepturiUserID()) {
    session::SetDrepturiUserID(userId);
    session::LoadDrepturiUser(userId, &connection);
}

DrepturiRulare::~DrepturiRulare() {
    session::FreeDrepturi();
    session::SetDrepturiUserID(previous_);
}

void LogPas(const QString& text) {
    LogServer(LogStamp(text));
}

QString TextColoana(const data::DataSet& rows, const char* column) {
    const data::Field* f = rows.FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsString() : QString();
}

qint64 NumarColoana(const data::DataSet& rows, const char* column) {
    const data::Field* f = rows.FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

}  // namespace qox::server
