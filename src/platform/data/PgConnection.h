// A connection to PostgreSQL through libpq. It builds the connection string from named
// parameters (Server, Port, Database, User_Name, Password, ApplicationName, ConnectTimeout)
// with every value quoted, keeps transactions with nested levels (inner levels are savepoints),
// runs SQL texts directly (several statements, no parameters) or with bound parameters, and
// turns every server error into a DatabaseError carrying the SQLSTATE. A session that the
// server dropped is opened again (with its set-up) before the next statement. One thread at a
// time.
#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/data/Params.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace qox::data {

struct PgResultDeleter {
    void operator()(PGresult* result) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

class PgConnection {
public:
    PgConnection();
    virtual ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connection parameters by name (case ignored); a raw libpq string takes precedence.
    void SetParam(const QString& name, const QString& value);
    QString Param(const QString& name) const;
    const QMap<QString, QString>& ParamMap() const { return params_; }
    void SetConninfo(const QString& conninfo) { conninfo_ = conninfo; }
    // The libpq connection string of the parameters (values quoted).
    std::string BuildConninfo() const;

    void Open();
    void Close();
    bool Connected() const;
    void SetConnected(bool value) { value ? Open() : Close(); }

    // Transactions: the first level is BEGIN/COMMIT, inner levels are savepoints.
    void StartTransaction();
    void Commit();
    void Rollback();
    // Rollback for clean-up while another error is on its way: its own failure is dropped.
    void RollbackQuietly() noexcept;
    bool InTransaction() const;
    int TransactionLevel() const { return level_; }

    // Runs a SQL text with the simple protocol: several statements, no parameters. Returns the
    // rows affected by the last statement.
    qint64 ExecuteDirect(const QString& sql);
    // Runs one statement with named parameters (":NAME") bound from `values` by name
    // (QVariantMap) or by position (QVariantList). Returns the rows affected.
    qint64 ExecSQL(const QString& sql, const QVariant& values = {});
    // First column of the first row in the server's text form (null without rows).
    QVariant ExecSQLScalar(const QString& sql, const QVariant& values = {});
    // The same as a value of its field type (exact decimal, date, Boolean ...).
    QVariant ExecSQLValue(const QString& sql, const QVariant& values = {});

    PGconn* Handle() const { return conn_; }
    int ServerVersion() const;
    // The backend process id (0 when closed).
    int BackendPid() const;

    // Low level, used by queries: runs `sql` ($n markers) with parameter values.
    PgResult Execute(const std::string& sql, const std::vector<QVariant>& values,
                     const std::vector<unsigned int>& types = {});
    // Checks a result, throwing DatabaseError for errors; takes ownership.
    PgResult Check(PGresult* result) const;
    [[noreturn]] void ThrowLastError() const;
    // Order of day and month in dates the server sends as text ("DMY" or "MDY").
    bool DayBeforeMonth() const;

    std::function<void(PgConnection&)> AfterConnect;
    std::function<void(PgConnection&)> BeforeDisconnect;
    std::function<void(const QString& message)> OnNotice;

private:
    void CheckConnected() const;
    // Before a statement: a session the server dropped is opened again (outside a transaction
    // transparently; inside one the transaction is reported lost).
    void CheckSession();
    static void NoticeReceiver(void* arg, const PGresult* result);

    QMap<QString, QString> params_;
    QString conninfo_;
    PGconn* conn_ = nullptr;
    int level_ = 0;
};

// Binds QVariant values as libpq parameters: texts in the server's input forms, blobs binary.
class PgParamBinder {
public:
    explicit PgParamBinder(const std::vector<QVariant>& values,
                           const std::vector<unsigned int>& types = {});
    int Count() const { return int(pointers_.size()); }
    const char* const* Values() const { return pointers_.data(); }
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }
    const unsigned int* Types() const { return types_.data(); }

private:
    std::vector<std::string> storage_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_, formats_;
    std::vector<unsigned int> types_;
};

// A value in the server's text input form ('.' decimals, ISO dates); empty optional for null.
std::optional<std::string> PgTextValue(const QVariant& value);

// The server type of a parameter of this data type or value (text when neither tells).
unsigned int PgTypeOid(FieldType type, const QVariant& value);
// The server type a parameter of this declared data type is sent with: numbers, dates,
// Booleans and blobs by their type; texts and undeclared types as 0, left to the server.
unsigned int PgDeclaredTypeOid(FieldType type);

// Quotes an identifier for PostgreSQL ("name", inner quotes doubled).
QString PgQuoteIdentifier(const QString& name);

// The rows a command result reports as affected (0 when it reports none).
qint64 PgAffectedRows(PGresult* result);

}  // namespace qox::data
