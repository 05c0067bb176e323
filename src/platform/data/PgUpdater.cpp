#include "platform/data/PgUpdater.h"

#include "platform/data/Conversions.h"

#include <libpq-fe.h>
#include <QRegularExpression>
#include <charconv>
#include <cstdio>

namespace qox::data {
namespace {

using RowId = RecordStore::RowId;

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

void AppendDate(std::string& out, int64_t jd) {
    int y, m, d;
    QDate::fromJulianDay(jd).getDate(&y, &m, &d);
    char buf[32];
    int n = y > 0 ? std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d)
                  : std::snprintf(buf, sizeof buf, "%04d-%02d-%02d BC", 1 - y, m, d);
    out.append(buf, size_t(n));
}

void AppendTime(std::string& out, int64_t ms) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", int(ms / 3600000),
                          int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
    out.append(buf, size_t(n));
}

// One value in COPY's text form, straight from a row block.
void AppendCopyValue(std::string& out, const RecordStore& store, const uint8_t* row, int f) {
    if (RecordStore::IsNull(row, f)) {
        out += "\\N";
        return;
    }
    const auto& col = store.Col(f);
    char buf[64];
    switch (col.storage) {
        case Storage::Text:
            AppendEscaped(out, store.ReadBytes(row, f));
            return;
        case Storage::Bytes: {
            static const char* hex = "0123456789abcdef";
            out += "\\\\x";
            for (unsigned char c : store.ReadBytes(row, f)) {
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            return;
        }
        case Storage::Int16:
        case Storage::Int32:
        case Storage::Int64: {
            auto r = std::to_chars(buf, buf + sizeof buf, store.ReadInt(row, f));
            out.append(buf, r.ptr);
            return;
        }
        case Storage::Bool:
            out += store.ReadInt(row, f) ? 't' : 'f';
            return;
        case Storage::Double: {
            auto r = std::to_chars(buf, buf + sizeof buf, store.ReadDouble(row, f));
            out.append(buf, r.ptr);
            return;
        }
        case Storage::Decimal:
            out += store.ReadDecimal(row, f).ToString().toStdString();
            return;
        case Storage::Date:
            AppendDate(out, store.Read(row, f).toDate().toJulianDay());
            return;
        case Storage::Time:
            AppendTime(out, store.Read(row, f).toTime().msecsSinceStartOfDay());
            return;
        case Storage::DateTime: {
            QDateTime dt = store.Read(row, f).toDateTime();
            AppendDate(out, dt.date().toJulianDay());
            out += ' ';
            AppendTime(out, dt.time().msecsSinceStartOfDay());
            return;
        }
    }
}

bool SameValue(const QVariant& a, const QVariant& b) {
    if (IsNullValue(a) || IsNullValue(b)) return IsNullValue(a) == IsNullValue(b);
    return CompareVariants(a, b) == 0;
}

}  // namespace

bool PgUpdater::IsIdentifier(const QString& name) {
    static const QRegularExpression rx("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$");
    return rx.match(name).hasMatch();
}

PgUpdater::PgUpdater(PgConnection& connection, PgUpdateOptions options)
    : connection_(connection), options_(std::move(options)) {}

int PgUpdater::Apply(DataSet& ds, int maxErrors, const ReconcileHandler& onError) {
    if (!ds.Active()) throw DataError("Cannot perform this operation on a closed dataset");
    ds.CheckBrowseMode();
    const std::shared_ptr<RecordStore> store = ds.Store();
    if (!store->UpdatesPending()) return 0;
    const QString table = options_.UpdateTableName.trimmed();
    if (!IsIdentifier(table)) throw DataError(QString("Invalid table name '%1'").arg(table));

    // Columns: the data fields; the names go into the text, so each must be an identifier.
    std::vector<int> columns;
    QStringList names;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const Field& f = ds.Fields(i);
        if (f.Kind() != FieldKind::Data) continue;
        if (!IsIdentifier(f.FieldName()) || f.FieldName().contains('.'))
            throw DataError(QString("Invalid field name '%1'").arg(f.FieldName()));
        columns.push_back(i);
        names << f.FieldName();
    }
    std::vector<int> keys;
    for (const QString& k : SplitFieldNames(options_.KeyFields))
        keys.push_back(ds.FieldByName(k).Index());
    if (keys.empty()) {
        for (int c : columns) {
            Storage s = StorageOf(ds.Fields(c).DataType());
            if (s != Storage::Bytes &&
                !(s == Storage::Text && (ds.Fields(c).DataType() == FieldType::Memo ||
                                         ds.Fields(c).DataType() == FieldType::WideMemo)))
                keys.push_back(c);
        }
    }
    for (int k : keys)
        if (!IsIdentifier(ds.Fields(k).FieldName())) throw DataError("Invalid key field name");

    PGconn* conn = connection_.Handle();
    if (!conn) connection_.Open();
    conn = connection_.Handle();
    const bool own = !connection_.InTransaction();
    if (own) connection_.StartTransaction();

    std::vector<RowId> applied, cancelled;
    int errors = 0;
    bool stop = false;
    auto exec = [&](const char* sql) { connection_.Check(PQexec(conn, sql)); };

    auto fail = [&](RowId id, const DatabaseError& e, UpdateKind kind) {
        ++errors;
        UpdateAction action = UpdateAction::Fail;
        if (onError) {
            ds.ProbeRow(id);
            try {
                action = onError(ds, e, kind);
            } catch (...) {
                ds.EndProbe();
                throw;
            }
            ds.EndProbe();
        }
        if (action == UpdateAction::Cancel) cancelled.push_back(id);
        if (action == UpdateAction::Abort) stop = true;
        if (maxErrors >= 0 && errors > maxErrors) stop = true;
    };

    // One change as its own statement, inside a savepoint so a failure spoils nothing else.
    auto applyRow = [&](RowId id, UpdateKind kind) {
        const uint8_t* row = store->Data(id);
        const uint8_t* original = store->Original(id);
        QString sql;
        std::vector<QVariant> values;
        auto where = [&](const uint8_t* from) {
            QStringList parts;
            for (int k : keys) {
                QVariant v = store->Read(from, k);
                if (IsNullValue(v)) {
                    parts << ds.Fields(k).FieldName() + " IS NULL";
                } else {
                    values.push_back(v);
                    parts << QString("%1 = $%2").arg(ds.Fields(k).FieldName()).arg(values.size());
                }
            }
            return parts.join(" AND ");
        };
        if (kind == UpdateKind::Insert) {
            QStringList marks;
            for (int c : columns) {
                values.push_back(store->Read(row, c));
                marks << QString("$%1").arg(values.size());
            }
            sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(", "), marks.join(", "));
        } else if (kind == UpdateKind::Modify) {
            QStringList sets;
            for (int c : columns) {
                QVariant now = store->Read(row, c);
                if (SameValue(now, store->Read(original, c))) continue;
                values.push_back(now);
                sets << QString("%1 = $%2").arg(ds.Fields(c).FieldName()).arg(values.size());
            }
            if (sets.isEmpty()) {
                applied.push_back(id);
                return;
            }
            sql = QString("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(", "), where(original));
        } else {
            sql = QString("DELETE FROM %1 WHERE %2").arg(table, where(original));
        }
        exec("SAVEPOINT qox_apply_row");
        try {
            PgResult r = connection_.Execute(sql.toStdString(), values);
            const qint64 count = PgAffectedRows(r.get());
            if (options_.CountUpdatedRecords && kind != UpdateKind::Insert && count != 1)
                throw DatabaseError(
                    QString("Update command updated [%1] instead of [1] record").arg(count));
            exec("RELEASE SAVEPOINT qox_apply_row");
            applied.push_back(id);
        } catch (const DatabaseError& e) {
            exec("ROLLBACK TO SAVEPOINT qox_apply_row");
            exec("RELEASE SAVEPOINT qox_apply_row");
            fail(id, e, kind);
        }
    };

    // A run of inserts through COPY; false when the server refused it (nothing written).
    auto copyRun = [&](const std::vector<RowId>& run) {
        exec("SAVEPOINT qox_apply_copy");
        const QString sql = QString("COPY %1 (%2) FROM STDIN").arg(table, names.join(", "));
        bool ok = false;
        try {
            connection_.Check(PQexec(conn, sql.toUtf8().constData()));
            std::string buffer;
            buffer.reserve(1 << 20);
            bool sent = true;
            for (RowId id : run) {
                const uint8_t* row = store->Data(id);
                for (size_t c = 0; c < columns.size(); ++c) {
                    if (c) buffer += '\t';
                    AppendCopyValue(buffer, *store, row, columns[c]);
                }
                buffer += '\n';
                if (buffer.size() >= (1u << 20)) {
                    sent = PQputCopyData(conn, buffer.data(), int(buffer.size())) == 1;
                    buffer.clear();
                    if (!sent) break;
                }
            }
            if (sent && !buffer.empty())
                sent = PQputCopyData(conn, buffer.data(), int(buffer.size())) == 1;
            PQputCopyEnd(conn, sent ? nullptr : "aborted");
            std::optional<DatabaseError> error;
            while (PGresult* raw = PQgetResult(conn)) {
                try {
                    connection_.Check(raw);
                } catch (const DatabaseError& e) {
                    if (!error) error = e;
                }
            }
            ok = sent && !error;
        } catch (const DatabaseError&) {
            ok = false;
        }
        exec(ok ? "RELEASE SAVEPOINT qox_apply_copy"
                : "ROLLBACK TO SAVEPOINT qox_apply_copy; RELEASE SAVEPOINT qox_apply_copy");
        return ok;
    };

    const std::vector<RowId> log = store->ChangeLog();
    try {
        for (size_t i = 0; i < log.size() && !stop;) {
            const RowId id = log[i];
            if (!store->Data(id)) {
                ++i;
                continue;
            }
            const UpdateStatus status = store->Status(id);
            if (status == UpdateStatus::Inserted) {
                std::vector<RowId> run;
                size_t j = i;
                while (j < log.size() && store->Data(log[j]) &&
                       store->Status(log[j]) == UpdateStatus::Inserted)
                    run.push_back(log[j++]);
                if (options_.FastInserts && run.size() > 1 && copyRun(run)) {
                    applied.insert(applied.end(), run.begin(), run.end());
                } else {
                    for (RowId r : run) {
                        if (stop) break;
                        applyRow(r, UpdateKind::Insert);
                    }
                }
                i = j;
                continue;
            }
            if (status == UpdateStatus::Modified)
                applyRow(id, UpdateKind::Modify);
            else if (status == UpdateStatus::Deleted)
                applyRow(id, UpdateKind::Delete);
            ++i;
        }
    } catch (...) {
        if (own) connection_.RollbackQuietly();
        throw;
    }
    const bool tooMany = maxErrors >= 0 && errors > maxErrors;
    if (own) {
        if (tooMany) {
            connection_.Rollback();
            applied.clear();
        } else {
            connection_.Commit();
        }
    }
    ds.SettleChanges(options_.AutoCommitUpdates ? applied : std::vector<RowId>{}, cancelled);
    return errors;
}

}  // namespace qox::data
