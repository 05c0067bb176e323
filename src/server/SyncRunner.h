// What the job and alert runners share: the company database a request names, opened as the
// application's database user on a connection of the run's own, and the rule that jobs and
// alerts run in the main thread one at a time. A request may name only a database server that
// the installation allows (session::AllowedDatabaseServer) and a schema
// that is a plain identifier; anything else is a company the run cannot connect to.
#pragma once

#include <QString>
#include <functional>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::data {
class DataSet;
}

namespace qox::server {

// The members of "JobInfo" and "AlertaInfo" that name the company database.
struct TSyncDatabase {
    QString DataBaseType;  // "PG" for PostgreSQL, anything else Oracle
    QString ServerIP;
    QString ServerPort;
    QString DBName;
    QString Skema;
};

// Sets the connection up for the company and opens it. `postgresDefault`: the database when
// DBName is empty ("postgres" for jobs; empty leaves it to the driver). False when the
// connection is not open afterwards, with the driver's (or the refusal's) text in `error`.
bool DeschideConexiuneFirma(db::TQormSQLConnection& connection, const TSyncDatabase& database,
                            const QString& postgresDefault, QString& error);

// Runs the work in the main thread and waits for it; jobs and alerts given here never run at
// the same time, also while one of them pauses (PauzaTrimitere). An exception of the work
// reaches the caller.
void RunSynchronized(const std::function<void()>& work);

// The pause between groups of mails: in the main thread the log lines and the window keep
// going (other jobs and alerts wait for the running one); elsewhere a plain sleep.
void PauzaTrimitere(int seconds);

// The user of a run on the server session (the schema's PKG_GLOBALS.SETUSERID, committed on
// Oracle); failures are ignored.
void SetUserIdOnServer(db::TQormSQLConnection& connection, const QString& skema, qint64 userId);
// A setting of the company for a month (the schema's PKG_CATEGCONST.GETVALCONSTANTA); errors
// pass on.
QString GetValConstanta(const QString& simbol, int an, int luna,
                        db::TQormSQLConnection& connection);

// The rights of the run's user for the lists of a run (loaded on the run's connection); the
// rights of before come back when it ends.
class DrepturiRulare {
public:
    DrepturiRulare(qint64 userId, db::TQormSQLConnection& connection);
    ~DrepturiRulare();
    DrepturiRulare(const DrepturiRulare&) = delete;
    DrepturiRulare& operator=(const DrepturiRulare&) = delete;

private:
    qint64 previous_;
};

// A column of the current row by name: its text or number; empty or 0 when the column is
// missing or null.
QString TextColoana(const data::DataSet& rows, const char* column);
qint64 NumarColoana(const data::DataSet& rows, const char* column);

// One line of the server log: "[", the time, then the text (which begins with "]").
void LogPas(const QString& text);

}  // namespace qox::server
