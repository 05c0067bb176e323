#include "platform/data/PgQuery.h"

#include "platform/data/MemTable.h"
#include "platform/data/PgResultLoader.h"

#include <libpq-fe.h>

namespace qox::data {

PgDataSet::PgDataSet() = default;

PgDataSet::~PgDataSet() {
    clone_.reset();
}

void PgDataSet::SetConnection(PgConnection* connection) {
    connection_ = connection;
}

void PgDataSet::CheckConnection() const {
    if (!connection_)
        throw DataError(Name() + (Name().isEmpty() ? "" : ": ") + "Connection is not defined");
    if (!connection_->Connected()) connection_->Open();
}

void PgDataSet::LoadResult(const PGresult* result) {
    FieldDefs columns = PgResultFieldDefs(result);
    auto store = std::make_shared<RecordStore>(MergeWithPersistentFields(columns));
    PgLoadRows(result, *store, connection_->DayBeforeMonth());
    AttachStore(std::move(store));
}

int PgDataSet::ApplyUpdates(int maxErrors) {
    CheckConnection();
    return PgUpdater(*connection_, updateOptions_).Apply(*this, maxErrors, OnUpdateError);
}

MemTable& PgDataSet::Clone() {
    CheckActive();
    if (!clone_) clone_ = MemTable::CloneOf(*this, true);
    return *clone_;
}

void PgDataSet::ReleaseClone() {
    clone_.reset();
}

void PgDataSet::DoAfterClose() {
    clone_.reset();
    DataSet::DoAfterClose();
}

PgQuery::PgQuery() {
    SetCachedUpdates(false);
}

PgQuery::PgQuery(PgConnection* connection) : PgQuery() {
    SetConnection(connection);
}

PgQuery::~PgQuery() = default;

void PgQuery::SetSQL(const QString& sql) {
    if (sql == sql_ && !sql.isEmpty()) return;
    // A new text closes the query, except while it refreshes (the text is then run at once).
    if (Active() && !Refreshing()) Close();
    sql_ = sql;
    parsed_ = ParseSqlParams(sql);
    Params old;
    for (int i = 0; i < params_.Count(); ++i) {
        Param& p = old.Add(params_[i].Name(), params_[i].GetParamType());
        p.SetDataType(params_[i].DataType());
        p.SetValue(params_[i].Value());
    }
    params_.Clear();
    for (const QString& name : parsed_.names) params_.Add(name);
    params_.AssignValues(old);
    prepared_ = false;
}

void PgQuery::AddSQL(const QString& line) {
    SetSQL(sql_.isEmpty() ? line : sql_ + "\n" + line);
}

std::vector<QVariant> PgQuery::ParamValues(int element) const {
    std::vector<QVariant> values;
    for (int i = 0; i < params_.Count(); ++i) values.push_back(params_[i].Element(element));
    return values;
}

std::vector<unsigned int> PgQuery::ParamTypes() const {
    std::vector<unsigned int> types(size_t(params_.Count()), 0);
    for (int i = 0; i < params_.Count(); ++i) {
        const Param& p = params_[i];
        types[size_t(i)] = PgDeclaredTypeOid(p.DataType());
        if (types[size_t(i)] == 0 && i < int(parsed_.nullTested.size()) &&
            parsed_.nullTested[size_t(i)])
            types[size_t(i)] = PgTypeOid(p.DataType(), p.Value());
    }
    return types;
}

FieldDefs PgQuery::ServerFieldDefs() {
    CheckConnection();
    DoBeforeExecute();
    PGconn* conn = Connection()->Handle();
    const std::vector<unsigned int> types = ParamTypes();
    Connection()->Check(
        PQprepare(conn, "", parsed_.text.toUtf8().constData(), params_.Count(), types.data()));
    PgResult described = Connection()->Check(PQdescribePrepared(conn, ""));
    return PgResultFieldDefs(described.get());
}

void PgQuery::InternalOpen() {
    CheckConnection();
    DoBeforeExecute();
    if (sql_.trimmed().isEmpty()) throw DataError(Name() + ": SQL text is empty");
    PgResult r = Connection()->Execute(parsed_.text.toStdString(), ParamValues(), ParamTypes());
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw DataError("The command does not return a result set: " + sql_.left(200));
    rowsAffected_ = PQntuples(r.get());
    LoadResult(r.get());
}

void PgQuery::InternalRefresh() {
    // Runs the text again and takes the new rows; the cursor stays on the same row number.
    PgResult r = Connection()->Execute(parsed_.text.toStdString(), ParamValues(), ParamTypes());
    FieldDefs columns = PgResultFieldDefs(r.get());
    auto store = Store();
    if (!store) return;
    // The rows are replaced inside the shared store so clones see the new rows too.
    store->Clear();
    PgLoadRows(r.get(), *store, Connection()->DayBeforeMonth());
    DataSet::InternalRefresh();
}

void PgQuery::ExecSQL() {
    CheckConnection();
    DoBeforeExecute();
    if (params_.ArraySize() > 1) return Execute();
    PgResult r = Connection()->Execute(parsed_.text.toStdString(), ParamValues(), ParamTypes());
    rowsAffected_ = PgAffectedRows(r.get());
}

void PgQuery::Execute(int times, int offset) {
    CheckConnection();
    DoBeforeExecute();
    if (times <= 0) times = params_.ArraySize();
    const std::string text = parsed_.text.toStdString();
    if (times == 1) {
        PgResult r = Connection()->Execute(text, ParamValues(offset), ParamTypes());
        rowsAffected_ = PgAffectedRows(r.get());
        return;
    }
    // Chunks of pipelined executions; more than one chunk runs in a transaction of its own
    // when none is open, so the whole array stays one unit.
    constexpr int Chunk = 1000;
    const bool own = times > Chunk && !Connection()->InTransaction();
    if (own) Connection()->StartTransaction();
    qint64 affected = 0;
    try {
        for (int start = offset; start < offset + times; start += Chunk)
            affected += ExecuteChunk(text, start, std::min(Chunk, offset + times - start));
    } catch (...) {
        rowsAffected_ = affected;
        if (own) Connection()->RollbackQuietly();
        throw;
    }
    if (own) Connection()->Commit();
    rowsAffected_ = affected;
}

qint64 PgQuery::ExecuteChunk(const std::string& text, int offset, int count) {
    PgConnection& connection = *Connection();
    PGconn* conn = connection.Handle();
    if (PQpipelineStatus(conn) != PQ_PIPELINE_OFF || !PQenterPipelineMode(conn))
        connection.ThrowLastError();
    const std::vector<unsigned int> types = ParamTypes();
    bool sent = PQsendPrepare(conn, "", text.c_str(), params_.Count(), types.data());
    for (int i = offset; sent && i < offset + count; ++i) {
        PgParamBinder binder(ParamValues(i));
        sent = PQsendQueryPrepared(conn, "", binder.Count(), binder.Values(), binder.Lengths(),
                                   binder.Formats(), 0);
    }
    const QString sendError = sent ? QString() : QString::fromUtf8(PQerrorMessage(conn));
    PQpipelineSync(conn);
    // Results: the prepare, then one per element, each followed by a null; the first error wins.
    std::optional<DatabaseError> error;
    qint64 affected = 0;
    int index = -1;
    for (;;) {
        PGresult* raw = PQgetResult(conn);
        if (!raw) {
            if (PQstatus(conn) != CONNECTION_OK) break;
            continue;
        }
        ExecStatusType st = PQresultStatus(raw);
        if (st == PGRES_PIPELINE_SYNC) {
            PQclear(raw);
            break;
        }
        if (st == PGRES_PIPELINE_ABORTED) {
            PQclear(raw);
            ++index;
            continue;
        }
        try {
            PgResult r = connection.Check(raw);
            if (index >= 0) affected += PgAffectedRows(r.get());
        } catch (DatabaseError& e) {
            if (!error) {
                e.SetRowIndex(index < 0 ? -1 : offset + index);
                error = e;
            }
        }
        ++index;
    }
    PQexitPipelineMode(conn);
    if (error) throw *error;
    if (!sent) throw DatabaseError(sendError.trimmed(), "08006");
    return affected;
}

}  // namespace qox::data
