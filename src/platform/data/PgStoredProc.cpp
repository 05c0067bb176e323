#include "platform/data/PgStoredProc.h"

#include "platform/data/PgResultLoader.h"

#include <libpq-fe.h>

namespace qox::data {
namespace {

const char* FindRoutine = R"(
SELECT p.oid, n.nspname, p.proname, p.prokind, p.prorettype, p.proretset
FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE lower(p.proname) = lower($1)
  AND CASE WHEN $2 = '' THEN n.nspname = ANY (current_schemas(true))
           ELSE lower(n.nspname) = lower($2) END
ORDER BY array_position(current_schemas(true), n.nspname) NULLS LAST, p.pronargs DESC, p.oid
LIMIT 1)";

const char* RoutineArguments = R"(
SELECT u.ord, format_type(u.t, NULL), u.t, coalesce(p.proargmodes[u.ord]::text, 'i'),
       coalesce(p.proargnames[u.ord], '')
FROM pg_proc p, unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY AS u(t, ord)
WHERE p.oid = $1::oid
ORDER BY u.ord)";

QString Value(const PGresult* r, int row, int col) {
    return QString::fromUtf8(PQgetvalue(r, row, col));
}

}  // namespace

PgStoredProc::PgStoredProc() = default;

PgStoredProc::PgStoredProc(PgConnection* connection) {
    SetConnection(connection);
}

PgStoredProc::~PgStoredProc() = default;

void PgStoredProc::SetStoredProcName(const QString& name) {
    if (name == procName_) return;
    if (Active()) Close();
    procName_ = name.trimmed();
    Unprepare();
}

void PgStoredProc::SetConnection(PgConnection* connection) {
    if (connection != Connection()) Unprepare();
    PgDataSet::SetConnection(connection);
}

void PgStoredProc::Unprepare() {
    prepared_ = false;
    params_.Clear();
    callText_.clear();
    argumentParams_.clear();
}

void PgStoredProc::EnsureParams() {
    if (!prepared_ && Connection() && !procName_.isEmpty()) Prepare();
}

void PgStoredProc::Prepare() {
    if (prepared_) return;
    CheckConnection();
    if (procName_.isEmpty()) throw DataError("Stored procedure name is empty");
    QString schema, name = procName_;
    int dot = procName_.lastIndexOf('.');
    if (dot >= 0) {
        schema = procName_.left(dot);
        name = procName_.mid(dot + 1);
    }
    auto unquote = [](QString s) {
        s = s.trimmed();
        if (s.startsWith('"') && s.endsWith('"') && s.size() > 1) s = s.mid(1, s.size() - 2);
        return s;
    };
    schema = unquote(schema);
    name = unquote(name);
    PgConnection& c = *Connection();
    PgResult routine = c.Execute(FindRoutine, {name, schema});
    if (PQntuples(routine.get()) == 0)
        throw DataError(QString("Stored procedure %1 not found").arg(procName_));
    const QString oid = Value(routine.get(), 0, 0);
    const QString nsp = Value(routine.get(), 0, 1);
    const QString proname = Value(routine.get(), 0, 2);
    const QString kind = Value(routine.get(), 0, 3);
    const unsigned int rettype = Value(routine.get(), 0, 4).toUInt();
    const bool retset = Value(routine.get(), 0, 5) == "t";
    PgResult args = c.Execute(RoutineArguments, {oid});

    Params fresh;
    bool outputs = false;
    const int count = PQntuples(args.get());
    for (int i = 0; i < count; ++i) {
        QString mode = Value(args.get(), i, 3);
        if (mode != "i" && mode != "v") outputs = true;
    }
    if (kind == "f" && !outputs && rettype != VoidOid && !(retset && rettype == RecordOid)) {
        Param& result = fresh.Add("RESULT", ParamType::Result);
        result.SetDataType(PgTypeToFieldType(rettype, -1));
    }
    QStringList call;
    argumentParams_.clear();
    for (int i = 0; i < count; ++i) {
        const QString type = Value(args.get(), i, 1);
        const unsigned int typeOid = Value(args.get(), i, 2).toUInt();
        const QString mode = Value(args.get(), i, 3);
        QString pname = Value(args.get(), i, 4);
        if (mode == "t") continue;  // columns of RETURNS TABLE
        if (pname.isEmpty()) pname = QString("$%1").arg(i + 1);
        ParamType pt = mode == "o"   ? ParamType::Output
                       : mode == "b" ? ParamType::InputOutput
                                     : ParamType::Input;
        Param& p = fresh.Add(pname, pt);
        p.SetDataType(PgTypeToFieldType(typeOid, -1));
        p.SetServerType(type);
        // Functions take no OUT arguments in the call; procedures take them (as null).
        if (pt == ParamType::Output && kind == "f") continue;
        argumentParams_.push_back(fresh.Count() - 1);
        call << QString("$%1::%2").arg(argumentParams_.size()).arg(type);
    }
    const QString target = PgQuoteIdentifier(nsp) + "." + PgQuoteIdentifier(proname);
    callText_ = kind == "p" ? "CALL " + target + "(" + call.join(", ") + ")"
                            : "SELECT * FROM " + target + "(" + call.join(", ") + ")";
    returnsCursor_ = rettype == RefcursorOid;
    fresh.AssignValues(params_);
    params_.Clear();
    for (int i = 0; i < fresh.Count(); ++i) {
        Param& p = params_.Add(fresh[i].Name(), fresh[i].GetParamType());
        p.SetDataType(fresh[i].DataType());
        p.SetServerType(fresh[i].ServerType());
        p.SetValue(fresh[i].Value());
    }
    prepared_ = true;
}

PgResult PgStoredProc::Run() {
    Prepare();
    std::vector<QVariant> values;
    for (int index : argumentParams_) {
        Param& p = params_[index];
        values.push_back(p.GetParamType() == ParamType::Output ? QVariant() : p.Value());
    }
    return Connection()->Execute(callText_.toStdString(), values);
}

void PgStoredProc::TakeOutputs(const PGresult* r) {
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) == 0) return;
    const bool dmy = Connection()->DayBeforeMonth();
    const int columns = PQnfields(r);
    if (params_.Count() > 0 && params_[0].GetParamType() == ParamType::Result) {
        params_[0].SetValue(PgValue(r, 0, 0, dmy));
        return;
    }
    for (int c = 0; c < columns; ++c) {
        const QString column = QString::fromUtf8(PQfname(r, c));
        for (int i = 0; i < params_.Count(); ++i) {
            Param& p = params_[i];
            if ((p.GetParamType() == ParamType::Output ||
                 p.GetParamType() == ParamType::InputOutput) &&
                p.Name().compare(column, Qt::CaseInsensitive) == 0) {
                p.SetValue(PgValue(r, 0, c, dmy));
                break;
            }
        }
    }
    // A single unnamed output comes back under the routine's name.
    int outputs = 0, last = -1;
    for (int i = 0; i < params_.Count(); ++i) {
        if (params_[i].GetParamType() == ParamType::Output ||
            params_[i].GetParamType() == ParamType::InputOutput) {
            ++outputs;
            last = i;
        }
    }
    if (outputs == 1 && columns == 1 && params_[last].Name().startsWith('$'))
        params_[last].SetValue(PgValue(r, 0, 0, dmy));
}

void PgStoredProc::ExecProc() {
    CheckConnection();
    PgResult r = Run();
    TakeOutputs(r.get());
    rowsAffected_ = PgAffectedRows(r.get());
}

void PgStoredProc::InternalOpen() {
    CheckConnection();
    Prepare();
    PgConnection& c = *Connection();
    // A cursor lives only inside its transaction: open one when none is open.
    const bool own = returnsCursor_ && !c.InTransaction();
    if (own) c.StartTransaction();
    try {
        PgResult r = Run();
        TakeOutputs(r.get());
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            throw DataError("The command does not return a result set: " + procName_);
        if (PQnfields(r.get()) == 1 && PQftype(r.get(), 0) == RefcursorOid) {
            if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
                throw DataError("The cursor of " + procName_ + " is not open");
            const QString cursor = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
            PgResult rows =
                c.Execute(("FETCH ALL FROM " + PgQuoteIdentifier(cursor)).toStdString(), {});
            LoadResult(rows.get());
        } else {
            LoadResult(r.get());
        }
    } catch (...) {
        if (own) c.RollbackQuietly();
        throw;
    }
    if (own) c.Commit();
}

}  // namespace qox::data
