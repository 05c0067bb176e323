#include "platform/data/SqliteDatabase.h"

#include "platform/data/Conversions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/MemTable.h"

#include <sqlite3.h>
#include <QRegularExpression>
#include <cmath>

namespace qox::data {
namespace {

bool IsIdentifier(const QString& name) {
    static const QRegularExpression rx("^[A-Za-z_][A-Za-z0-9_$]*$");
    return rx.match(name).hasMatch();
}

QString SqlType(const FieldDef& d) {
    switch (d.type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::LargeInt:
            return "INTEGER";
        case FieldType::Boolean:
            return "BOOLEAN";
        case FieldType::Float:
        case FieldType::Currency:
            return "REAL";
        case FieldType::Bcd:
        case FieldType::FMTBcd:
            return QString("NUMERIC(%1,%2)").arg(d.precision > 0 ? d.precision : 38).arg(d.size);
        case FieldType::Date:
            return "DATE";
        case FieldType::Time:
            return "TIME";
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            return "DATETIME";
        case FieldType::Blob:
            return "BLOB";
        case FieldType::Memo:
        case FieldType::WideMemo:
            return "TEXT";
        default:
            return d.size > 0 ? QString("VARCHAR(%1)").arg(d.size) : QString("TEXT");
    }
}

// The field type of a declared column type (those LoadTable writes, and the usual others).
FieldDef DefFromDecl(const QString& name, const QString& decl) {
    FieldDef d;
    d.name = name;
    const QString t = decl.toUpper();
    static const QRegularExpression args("\\((\\d+)(?:\\s*,\\s*(\\d+))?\\)");
    auto m = args.match(t);
    if (t.startsWith("INT") || t == "BIGINT" || t == "SMALLINT")
        d.type = FieldType::LargeInt;
    else if (t.startsWith("BOOL"))
        d.type = FieldType::Boolean;
    else if (t == "REAL" || t.startsWith("FLOAT") || t.startsWith("DOUBLE"))
        d.type = FieldType::Float;
    else if (t.startsWith("NUMERIC") || t.startsWith("DECIMAL")) {
        d.type = FieldType::FMTBcd;
        if (m.hasMatch()) {
            d.precision = m.captured(1).toInt();
            d.size = m.captured(2).toInt();
        }
    } else if (t == "DATE")
        d.type = FieldType::Date;
    else if (t == "TIME")
        d.type = FieldType::Time;
    else if (t.startsWith("DATETIME") || t.startsWith("TIMESTAMP"))
        d.type = FieldType::DateTime;
    else if (t.startsWith("BLOB"))
        d.type = FieldType::Blob;
    else if (t.startsWith("VARCHAR") || t.startsWith("CHAR") || t.startsWith("NVARCHAR")) {
        d.type = FieldType::WideString;
        d.size = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (d.size == 0) d.type = FieldType::WideMemo;
    } else
        d.type = FieldType::WideMemo;
    return d;
}

void BindValue(sqlite3_stmt* st, int index, const QVariant& v) {
    if (IsNullValue(v)) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::Long:
            sqlite3_bind_int64(st, index, v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(st, index, v.toDouble());
            return;
        case QMetaType::QDate: {
            QByteArray s = v.toDate().toString("yyyy-MM-dd").toUtf8();
            sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QTime: {
            QByteArray s = v.toTime().toString("HH:mm:ss.zzz").toUtf8();
            sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QDateTime: {
            QByteArray s = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toUtf8();
            sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) {
        Bcd b = v.value<Bcd>();
        if (b.Scale() == 0)
            sqlite3_bind_int64(st, index, b.ToInt64());
        else
            sqlite3_bind_double(st, index, b.ToDouble());
        return;
    }
    QByteArray s = v.toString().toUtf8();
    sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

QVariant ColumnValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, c)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, c));
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                              sqlite3_column_bytes(st, c));
        default:
            return QVariant();
    }
}

// ---- functions of local SQL ----

void Nvl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL) {
            sqlite3_result_value(ctx, argv[i]);
            return;
        }
    }
    sqlite3_result_null(ctx);
}

void Nvl2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) != SQLITE_NULL ? argv[1] : argv[2]);
}

bool SameValue(sqlite3_value* a, sqlite3_value* b) {
    int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return ta == tb;  // DECODE matches null to null
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) &&
        (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT))
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a))) ==
           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(b)));
}

// DECODE(expr, search1, result1, ..., [default])
void Decode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (SameValue(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

void Iif(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool cond =
        sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0;
    sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            out += reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
    sqlite3_result_text(ctx, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

void Trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    double v = sqlite3_value_double(argv[0]);
    double scale = std::pow(10.0, digits);
    double r = std::trunc(v * scale) / scale;
    if (digits <= 0)
        sqlite3_result_int64(ctx, sqlite3_int64(r));
    else
        sqlite3_result_double(ctx, r);
}

}  // namespace

SqliteDatabase::SqliteDatabase() = default;

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Open() {
    if (db_) return;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db_, "NVL", -1, flags, nullptr, Nvl, nullptr, nullptr);
    sqlite3_create_function(db_, "NVL2", 3, flags, nullptr, Nvl2, nullptr, nullptr);
    sqlite3_create_function(db_, "DECODE", -1, flags, nullptr, Decode, nullptr, nullptr);
    sqlite3_create_function(db_, "IIF", 3, flags, nullptr, Iif, nullptr, nullptr);
    sqlite3_create_function(db_, "CONCAT", -1, flags, nullptr, Concat, nullptr, nullptr);
    sqlite3_create_function(db_, "TRUNC", -1, flags, nullptr, Trunc, nullptr, nullptr);
}

void SqliteDatabase::Close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::CheckOpen() const {
    if (!db_) throw DataError("Connection is not active");
}

void SqliteDatabase::Fail(const QString& sql) const {
    throw DatabaseError(
        QString::fromUtf8(sqlite3_errmsg(db_)) + (sql.isEmpty() ? "" : " [" + sql.left(200) + "]"),
        QString::number(sqlite3_extended_errcode(db_)));
}

namespace {

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

void BindAll(sqlite3_stmt* st, const QVariant& params) {
    const int count = sqlite3_bind_parameter_count(st);
    if (count == 0) return;
    if (params.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = params.toMap();
        for (int i = 1; i <= count; ++i) {
            QString name = QString::fromUtf8(sqlite3_bind_parameter_name(st, i)).mid(1);
            QVariant value;
            bool found = false;
            for (auto it = map.begin(); it != map.end(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    value = it.value();
                    found = true;
                }
            if (!found) throw DataError(QString("Parameter '%1' not found").arg(name));
            BindValue(st, i, value);
        }
        return;
    }
    const QVariantList list = params.typeId() == QMetaType::QVariantList ? params.toList()
                              : params.isValid()                         ? QVariantList{params}
                                                                         : QVariantList{};
    for (int i = 1; i <= count; ++i) BindValue(st, i, list.value(i - 1));
}

}  // namespace

qint64 SqliteDatabase::Exec(const QString& sql, const QVariant& params) {
    CheckOpen();
    QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    qint64 changes = 0;
    while (tail < end) {
        Statement s;
        if (sqlite3_prepare_v2(db_, tail, int(end - tail), &s.st, &tail) != SQLITE_OK) Fail(sql);
        if (!s.st) break;  // only blanks or comments left
        BindAll(s.st, params);
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) Fail(sql);
        changes = sqlite3_changes(db_);
    }
    return changes;
}

void SqliteDatabase::Query(const QString& sql, MemTable& target, const QVariant& params) {
    CheckOpen();
    Statement s;
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s.st, nullptr) != SQLITE_OK)
        Fail(sql);
    if (!s.st) throw DataError("The command does not return a result set");
    BindAll(s.st, params);
    const int cols = sqlite3_column_count(s.st);
    if (cols == 0) throw DataError("The command does not return a result set");
    std::vector<std::vector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) row.push_back(ColumnValue(s.st, c));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(sql);
    FieldDefs defs;
    for (int c = 0; c < cols; ++c) {
        QString name = QString::fromUtf8(sqlite3_column_name(s.st, c));
        const char* decl = sqlite3_column_decltype(s.st, c);
        FieldDef d;
        if (decl) {
            d = DefFromDecl(name, QString::fromUtf8(decl));
        } else {
            // An expression: the kind of its first non-null value.
            d.name = name;
            d.type = FieldType::WideMemo;
            for (const auto& row : rows) {
                const QVariant& v = row[size_t(c)];
                if (IsNullValue(v)) continue;
                d.type = v.typeId() == QMetaType::LongLong     ? FieldType::LargeInt
                         : v.typeId() == QMetaType::Double     ? FieldType::Float
                         : v.typeId() == QMetaType::QByteArray ? FieldType::Blob
                                                               : FieldType::WideMemo;
                break;
            }
        }
        for (int k = 1; std::any_of(defs.begin(), defs.end(),
                                    [&](const FieldDef& e) {
                                        return e.name.compare(d.name, Qt::CaseInsensitive) == 0;
                                    });
             ++k)
            d.name = name + "_" + QString::number(k);
        defs.push_back(d);
    }
    auto store = std::make_shared<RecordStore>(defs);
    for (auto& row : rows) {
        for (int c = 0; c < cols; ++c) {
            QVariant& v = row[size_t(c)];
            // Mixed values in one column keep what they can; the rest becomes text.
            try {
                v = store->Canonical(c, v);
            } catch (const qox::Error&) {
                v = QVariant();
            }
        }
        store->AddRow(store->Encode(row), false);
    }
    target.OpenWith(std::move(store));
}

QVariant SqliteDatabase::Scalar(const QString& sql, const QVariant& params) {
    CheckOpen();
    Statement s;
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s.st, nullptr) != SQLITE_OK)
        Fail(sql);
    BindAll(s.st, params);
    int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) return ColumnValue(s.st, 0);
    if (rc != SQLITE_DONE) Fail(sql);
    return QVariant();
}

void SqliteDatabase::LoadTable(DataSet& source, const QString& name) {
    CheckOpen();
    if (!IsIdentifier(name)) throw DataError(QString("Invalid table name '%1'").arg(name));
    if (!source.Active()) source.Open();
    source.CheckBrowseMode();
    QStringList columns, marks;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const Field& f = source.Fields(i);
        QString quoted = '"' + QString(f.FieldName()).replace('"', "\"\"") + '"';
        columns << quoted + " " + SqlType(f.Def());
        marks << "?";
    }
    Exec(QString("DROP TABLE IF EXISTS \"%1\"").arg(name));
    Exec(QString("CREATE TABLE \"%1\" (%2)").arg(name, columns.join(", ")));
    Statement ins;
    QByteArray text =
        QString("INSERT INTO \"%1\" VALUES (%2)").arg(name, marks.join(", ")).toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &ins.st, nullptr) != SQLITE_OK)
        Fail({});
    Exec("BEGIN");
    Bookmark mark = source.GetBookmark();
    source.DisableControls();
    try {
        for (source.First(); !source.Eof(); source.Next()) {
            for (int i = 0; i < source.FieldCount(); ++i) {
                const Field& f = source.Fields(i);
                QVariant v = f.Value();
                // Decimals stay exact as text; the column's affinity makes them numbers.
                if (v.metaType() == QMetaType::fromType<Bcd>()) v = v.value<Bcd>().ToPlainString();
                BindValue(ins.st, i + 1, v);
            }
            if (sqlite3_step(ins.st) != SQLITE_DONE) Fail({});
            sqlite3_reset(ins.st);
        }
        if (mark.IsValid() && source.BookmarkValid(mark)) source.GotoBookmark(mark);
    } catch (...) {
        source.EnableControls();
        Exec("ROLLBACK");
        throw;
    }
    source.EnableControls();
    Exec("COMMIT");
}

void SqliteDatabase::DropTable(const QString& name) {
    if (!IsIdentifier(name)) throw DataError(QString("Invalid table name '%1'").arg(name));
    Exec(QString("DROP TABLE IF EXISTS \"%1\"").arg(name));
}

QStringList SqliteDatabase::TableNames() const {
    CheckOpen();
    QStringList names;
    Statement s;
    sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &s.st, nullptr);
    while (sqlite3_step(s.st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
    return names;
}

}  // namespace qox::data
