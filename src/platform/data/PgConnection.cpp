#include "platform/data/PgConnection.h"

#include "platform/data/Conversions.h"
#include "platform/data/PgResultLoader.h"

#include <libpq-fe.h>

namespace qox::data {

void PgResultDeleter::operator()(PGresult* result) const {
    PQclear(result);
}

namespace {

QString Text(const char* s) {
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

std::string QuoteConninfo(const QString& value) {
    std::string out = "'";
    for (char c : value.toStdString()) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// The first entry whose key equals `name` in any case, or end().
template <typename Map>
auto FindNoCase(Map& map, const QString& name) {
    auto it = map.begin();
    while (it != map.end() && it.key().compare(name, Qt::CaseInsensitive) != 0) ++it;
    return it;
}

}  // namespace

std::optional<std::string> PgTextValue(const QVariant& v) {
    if (IsNullValue(v)) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::Bool:
            return std::string(v.toBool() ? "t" : "f");
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            return std::to_string(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
            return std::to_string(v.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', 17).toStdString();
        case QMetaType::QDate:
            return v.toDate().toString("yyyy-MM-dd").toStdString();
        case QMetaType::QTime:
            return v.toTime().toString("HH:mm:ss.zzz").toStdString();
        case QMetaType::QDateTime: {
            QDateTime dt = v.toDateTime();
            if (IsZeroDateTime(dt)) return std::nullopt;
            return dt.toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString();
        }
        case QMetaType::QByteArray:
            return v.toByteArray().toStdString();
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) return v.value<Bcd>().ToString().toStdString();
    return v.toString().toStdString();
}

PgParamBinder::PgParamBinder(const std::vector<QVariant>& values,
                             const std::vector<unsigned int>& types) {
    const size_t n = values.size();
    storage_.resize(n);
    pointers_.resize(n, nullptr);
    lengths_.resize(n, 0);
    formats_.resize(n, 0);
    types_.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (i < types.size()) types_[i] = types[i];
        auto text = PgTextValue(values[i]);
        if (!text) continue;
        storage_[i] = std::move(*text);
        pointers_[i] = storage_[i].c_str();
        lengths_[i] = int(storage_[i].size());
        if (values[i].typeId() == QMetaType::QByteArray) {
            formats_[i] = 1;
            types_[i] = ByteaOid;
        }
    }
}

unsigned int PgTypeOid(FieldType type, const QVariant& v) {
    if (type != FieldType::Unknown) {
        const unsigned int oid = PgDeclaredTypeOid(type);
        if (oid == Int4Oid) return Int8Oid;  // every integer is sent as int8
        return oid ? oid : TextOid;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::Long:
            return Int8Oid;
        case QMetaType::Bool:
            return BoolOid;
        case QMetaType::Double:
            return Float8Oid;
        case QMetaType::QDate:
            return DateOid;
        case QMetaType::QTime:
            return TimeOid;
        case QMetaType::QDateTime:
            return TimestampOid;
        case QMetaType::QByteArray:
            return ByteaOid;
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) return NumericOid;
    return TextOid;
}

unsigned int PgDeclaredTypeOid(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            return Int4Oid;
        case FieldType::LargeInt:
            return Int8Oid;
        case FieldType::Boolean:
            return BoolOid;
        case FieldType::Float:
        case FieldType::Currency:
            return Float8Oid;
        case FieldType::Bcd:
        case FieldType::FMTBcd:
            return NumericOid;
        case FieldType::Date:
            return DateOid;
        case FieldType::Time:
            return TimeOid;
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            return TimestampOid;
        case FieldType::Blob:
            return ByteaOid;
        default:
            return 0;
    }
}

qint64 PgAffectedRows(PGresult* result) {
    const char* tuples = PQcmdTuples(result);
    return tuples && *tuples ? std::atoll(tuples) : 0;
}

QString PgQuoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace('"', "\"\"");
    return '"' + inner + '"';
}

PgConnection::PgConnection() = default;

PgConnection::~PgConnection() {
    try {
        Close();
    } catch (...) {
    }
}

void PgConnection::SetParam(const QString& name, const QString& value) {
    const auto it = FindNoCase(params_, name);
    if (it != params_.end())
        it.value() = value;
    else
        params_.insert(name, value);
}

QString PgConnection::Param(const QString& name) const {
    const auto it = FindNoCase(params_, name);
    return it != params_.end() ? it.value() : QString();
}

std::string PgConnection::BuildConninfo() const {
    if (!conninfo_.isEmpty()) return conninfo_.toStdString();
    static const std::vector<std::pair<QString, std::string>> keys = {
        {"Server", "host"},
        {"Port", "port"},
        {"Database", "dbname"},
        {"User_Name", "user"},
        {"Password", "password"},
        {"ApplicationName", "application_name"},
        {"ConnectTimeout", "connect_timeout"},
        {"LoginTimeout", "connect_timeout"}};
    std::string info;
    for (const auto& [name, key] : keys) {
        QString value = Param(name);
        if (value.isEmpty()) continue;
        if (!info.empty()) info += ' ';
        info += key + "=" + QuoteConninfo(value);
    }
    // Texts travel as UTF-8 whatever the parameters say.
    info += std::string(info.empty() ? "" : " ") + "client_encoding='UTF8'";
    return info;
}

void PgConnection::Open() {
    if (conn_) return;
    std::string info = BuildConninfo();
    PGconn* conn = PQconnectdb(info.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        QString message = Text(PQerrorMessage(conn));
        PQfinish(conn);
        throw DatabaseError(message, "08001");
    }
    if (!conninfo_.isEmpty()) PQsetClientEncoding(conn, "UTF8");
    conn_ = conn;
    level_ = 0;
    PQsetNoticeReceiver(conn_, &PgConnection::NoticeReceiver, this);
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            PQfinish(conn_);
            conn_ = nullptr;
            throw;
        }
    }
}

void PgConnection::Close() {
    if (!conn_) return;
    if (BeforeDisconnect) BeforeDisconnect(*this);
    PQfinish(conn_);
    conn_ = nullptr;
    level_ = 0;
}

bool PgConnection::Connected() const {
    return conn_ != nullptr;
}

void PgConnection::CheckConnected() const {
    if (!conn_) throw DataError("Connection is not active");
}

void PgConnection::CheckSession() {
    CheckConnected();
    // A session the server ended while it was idle (a restart, an administrator, an idle
    // time-out) is seen before anything is sent: reading what is pending fails or leaves the
    // connection bad. Then the connection is opened again with its set-up (AfterConnect).
    // (The server's last message and the end of the stream may come in two reads.)
    for (int read = 0;
         read < 2 && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
         ++read)
        if (!PQconsumeInput(conn_)) break;
    if (PQstatus(conn_) == CONNECTION_OK) return;
    const bool inTransaction = level_ > 0;
    PQfinish(conn_);
    conn_ = nullptr;
    level_ = 0;
    Open();
    if (inTransaction)
        throw DatabaseError(
            "The connection to the server was lost and opened again; the "
            "transaction in progress was rolled back",
            "08006");
}

int PgConnection::ServerVersion() const {
    return conn_ ? PQserverVersion(conn_) : 0;
}

int PgConnection::BackendPid() const {
    return conn_ ? PQbackendPID(conn_) : 0;
}

bool PgConnection::DayBeforeMonth() const {
    const char* style = conn_ ? PQparameterStatus(conn_, "DateStyle") : nullptr;
    return style && std::string(style).find("DMY") != std::string::npos;
}

void PgConnection::NoticeReceiver(void* arg, const PGresult* result) {
    auto* self = static_cast<PgConnection*>(arg);
    if (self->OnNotice) self->OnNotice(Text(PQresultErrorMessage(result)));
}

void PgConnection::ThrowLastError() const {
    QString message = conn_ ? Text(PQerrorMessage(conn_)) : QString("Connection is not active");
    QString state = conn_ && PQstatus(conn_) != CONNECTION_OK ? "08006" : QString();
    throw DatabaseError(message, state);
}

PgResult PgConnection::Check(PGresult* raw) const {
    PgResult result(raw);
    if (!result) ThrowLastError();
    switch (PQresultStatus(raw)) {
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
        case PGRES_SINGLE_TUPLE:
        case PGRES_EMPTY_QUERY:
        case PGRES_COPY_IN:
        case PGRES_COPY_OUT:
        case PGRES_PIPELINE_SYNC:
            return result;
        default:
            break;
    }
    QString primary = Text(PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY));
    if (primary.isEmpty()) primary = Text(PQresultErrorMessage(raw));
    if (primary.isEmpty()) primary = Text(PQerrorMessage(conn_));
    throw DatabaseError(primary, Text(PQresultErrorField(raw, PG_DIAG_SQLSTATE)),
                        Text(PQresultErrorField(raw, PG_DIAG_MESSAGE_DETAIL)),
                        Text(PQresultErrorField(raw, PG_DIAG_MESSAGE_HINT)));
}

PgResult PgConnection::Execute(const std::string& sql, const std::vector<QVariant>& values,
                               const std::vector<unsigned int>& types) {
    CheckSession();
    PgParamBinder binder(values, types);
    return Check(PQexecParams(conn_, sql.c_str(), binder.Count(), binder.Types(), binder.Values(),
                              binder.Lengths(), binder.Formats(), 0));
}

qint64 PgConnection::ExecuteDirect(const QString& sql) {
    CheckSession();
    QByteArray text = sql.toUtf8();
    if (!PQsendQuery(conn_, text.constData())) ThrowLastError();
    // Read every result so the connection is free again, then raise the first error.
    std::optional<DatabaseError> error;
    qint64 affected = 0;
    while (PGresult* raw = PQgetResult(conn_)) {
        try {
            PgResult r = Check(raw);
            affected = PgAffectedRows(r.get());
        } catch (const DatabaseError& e) {
            if (!error) error = e;
        }
    }
    if (error) throw *error;
    return affected;
}

namespace {

std::vector<QVariant> BindByName(const ParsedSql& parsed, const QVariant& values) {
    std::vector<QVariant> out;
    if (values.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = values.toMap();
        for (const QString& name : parsed.names) {
            const auto it = FindNoCase(map, name);
            if (it == map.end()) throw DataError(QString("Parameter '%1' not found").arg(name));
            out.push_back(it.value());
        }
    } else if (values.isValid()) {
        const QVariantList list =
            values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
        for (int i = 0; i < parsed.names.size(); ++i) out.push_back(list.value(i));
    } else if (!parsed.names.isEmpty()) {
        throw DataError(QString("Parameter '%1' not found").arg(parsed.names.first()));
    }
    return out;
}

PgResult ExecuteNamed(PgConnection& connection, const QString& sql, const QVariant& values) {
    ParsedSql parsed = ParseSqlParams(sql);
    return connection.Execute(parsed.text.toStdString(), BindByName(parsed, values));
}

}  // namespace

qint64 PgConnection::ExecSQL(const QString& sql, const QVariant& values) {
    return PgAffectedRows(ExecuteNamed(*this, sql, values).get());
}

QVariant PgConnection::ExecSQLScalar(const QString& sql, const QVariant& values) {
    PgResult r = ExecuteNamed(*this, sql, values);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 ||
        PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return QVariant();
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QVariant PgConnection::ExecSQLValue(const QString& sql, const QVariant& values) {
    PgResult r = ExecuteNamed(*this, sql, values);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 ||
        PQnfields(r.get()) == 0)
        return QVariant();
    return PgValue(r.get(), 0, 0, DayBeforeMonth());
}

bool PgConnection::InTransaction() const {
    if (!conn_) return false;
    return level_ > 0 || PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

void PgConnection::StartTransaction() {
    CheckSession();
    if (level_ == 0 && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        Check(PQexec(conn_, "BEGIN"));
    } else {
        if (level_ == 0) level_ = 1;  // a transaction begun by a SQL text counts as the first level
        Check(PQexec(conn_, ("SAVEPOINT qox_level_" + std::to_string(level_)).c_str()));
    }
    ++level_;
}

void PgConnection::Commit() {
    CheckConnected();
    if (level_ > 1) {
        --level_;
        Check(PQexec(conn_, ("RELEASE SAVEPOINT qox_level_" + std::to_string(level_)).c_str()));
        return;
    }
    level_ = 0;
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
    const bool failed = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    PgResult r = Check(PQexec(conn_, "COMMIT"));
    // The server answers COMMIT of a failed transaction with a rollback: never report success.
    if (failed || std::string(PQcmdStatus(r.get())) == "ROLLBACK")
        throw DatabaseError("The transaction was rolled back because a statement in it failed",
                            "25P02");
}

void PgConnection::Rollback() {
    CheckConnected();
    if (level_ > 1) {
        --level_;
        const std::string sp = "qox_level_" + std::to_string(level_);
        Check(PQexec(conn_, ("ROLLBACK TO SAVEPOINT " + sp + "; RELEASE SAVEPOINT " + sp).c_str()));
        return;
    }
    level_ = 0;
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
    Check(PQexec(conn_, "ROLLBACK"));
}

void PgConnection::RollbackQuietly() noexcept {
    try {
        Rollback();
    } catch (...) {
    }
}

}  // namespace qox::data
