// SQL commands over a PostgreSQL connection. PgQuery runs a SQL text with named parameters
// (":NAME", bound as real server parameters, never pasted into the text): Open fetches every row
// into the data set, ExecSQL runs a command, Execute runs it for each element of the parameter
// arrays (one pipelined round trip). Cached changes are written back by ApplyUpdates (PgUpdater).
#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/PgConnection.h"
#include "platform/data/PgUpdater.h"

namespace qox::data {

class MemTable;

// What queries and stored procedures share: the connection, the parameters, loading rows.
class PgDataSet : public DataSet {
public:
    PgDataSet();
    ~PgDataSet() override;

    PgConnection* Connection() const { return connection_; }
    virtual void SetConnection(PgConnection* connection);
    Params& GetParams() {
        EnsureParams();
        return params_;
    }
    Param& ParamByName(const QString& name) { return GetParams().ParamByName(name); }
    Param* FindParam(const QString& name) { return GetParams().FindParam(name); }
    qint64 RowsAffected() const { return rowsAffected_; }

    // Writing the cached changes back (PgUpdater): the table and key fields, the handler of a
    // failing change, and the apply itself; returns the number of failed changes.
    PgUpdateOptions& UpdateOptions() { return updateOptions_; }
    ReconcileHandler OnUpdateError;
    int ApplyUpdates(int maxErrors = -1);

    // A memory table over this data set's rows (made on first use, freed at close).
    MemTable& Clone();
    bool HasClone() const { return clone_ != nullptr; }
    void ReleaseClone();

protected:
    // Makes the parameters known before they are read (procedures ask the server).
    virtual void EnsureParams() {}
    void CheckConnection() const;
    // Loads a result's rows as this data set's rows (fields: the columns, then added ones).
    void LoadResult(const PGresult* result);
    void DoAfterClose() override;

    Params params_;
    qint64 rowsAffected_ = -1;
    PgUpdateOptions updateOptions_;

private:
    PgConnection* connection_ = nullptr;
    std::unique_ptr<MemTable> clone_;
};

class PgQuery : public PgDataSet {
public:
    PgQuery();
    explicit PgQuery(PgConnection* connection);
    ~PgQuery() override;

    const QString& SQL() const { return sql_; }
    // Sets the text; the parameters are found again, keeping the values of the same names.
    void SetSQL(const QString& sql);
    void AddSQL(const QString& line);  // appends a line to the text
    void ClearSQL() { SetSQL(QString()); }

    // Runs a command (rows it returns are dropped); RowsAffected tells how many rows it touched.
    void ExecSQL();
    // Runs the command once for each of `times` parameter elements from `offset` (0 = the
    // array size). All elements run in one implicit transaction unless one is open.
    void Execute(int times = 0, int offset = 0);
    // Parsing the parameters happens at SetSQL; kept for callers that prepare first.
    void Prepare() { prepared_ = true; }
    void Unprepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }

    // The columns the text would return, asked of the server without running it.
    FieldDefs ServerFieldDefs();

    // The server text (with $n) and the parameter values in order.
    const QString& ServerSQL() const { return parsed_.text; }

protected:
    void InternalOpen() override;
    void InternalRefresh() override;
    // Called before every execution and open, after the text is final.
    virtual void DoBeforeExecute() {}
    std::vector<QVariant> ParamValues(int element = 0) const;
    // Server types of the parameters: declared non-text types, and a type for those the text
    // tests for null; 0 leaves the type to the server.
    std::vector<unsigned int> ParamTypes() const;
    qint64 ExecuteChunk(const std::string& text, int offset, int count);

private:
    QString sql_;
    ParsedSql parsed_;
    bool prepared_ = false;
};

}  // namespace qox::data
