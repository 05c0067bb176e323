#include "platform/data/PgResultLoader.h"

#include "platform/data/DatabaseError.h"

#include <libpq-fe.h>
#include <QDate>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace qox::data {
namespace {

// Reads digits as a number; advances p.
bool Digits(const char*& p, const char* end, int count, int& value) {
    value = 0;
    int n = 0;
    while (p < end && *p >= '0' && *p <= '9' && (count == 0 || n < count)) {
        value = value * 10 + (*p - '0');
        ++p;
        ++n;
    }
    return n > 0 && (count == 0 || n == count);
}

// "YYYY-MM-DD", "DD.MM.YYYY", "MM/DD/YYYY" or "DD/MM/YYYY"; returns the Julian day.
bool ParseDatePart(const char*& p, const char* end, bool dmy, int64_t& jd) {
    int a, b, c;
    if (!Digits(p, end, 0, a) || p >= end) return false;
    char sep = *p++;
    if (!Digits(p, end, 0, b) || p >= end || *p++ != sep || !Digits(p, end, 0, c)) return false;
    int y, m, d;
    if (sep == '-')
        y = a, m = b, d = c;
    else if (sep == '.')
        d = a, m = b, y = c;
    else if (dmy)
        d = a, m = b, y = c;
    else
        m = a, d = b, y = c;
    if (end - p >= 3 && std::strncmp(p, " BC", 3) == 0) {
        y = 1 - y;
        p += 3;
    }
    QDate date(y, m, d);
    if (!date.isValid()) return false;
    jd = date.toJulianDay();
    return true;
}

// "HH:MM:SS[.ffffff]" -> milliseconds of the day.
bool ParseTimePart(const char*& p, const char* end, int32_t& ms) {
    int h, m, s = 0;
    if (!Digits(p, end, 2, h) || p >= end || *p++ != ':' || !Digits(p, end, 2, m)) return false;
    if (p < end && *p == ':') {
        ++p;
        if (!Digits(p, end, 2, s)) return false;
    }
    int frac = 0, scale = 1000;
    if (p < end && *p == '.') {
        ++p;
        int digits = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            if (digits < 3) {
                frac = frac * 10 + (*p - '0');
                scale /= 10;
            } else if (digits == 3 && *p >= '5') {
                ++frac;  // rounds to the millisecond
            }
            ++digits;
            ++p;
        }
        frac *= scale;
    }
    ms = ((h * 60 + m) * 60 + s) * 1000 + frac;
    if (ms >= 86400000) ms = 86399999;
    return true;
}

// "+02", "-05:30" after an ISO timestamp with time zone: seconds east of UTC.
bool ParseOffset(const char*& p, const char* end, int& seconds) {
    if (p >= end || (*p != '+' && *p != '-')) return false;
    int sign = *p++ == '-' ? -1 : 1, h = 0, m = 0, s = 0;
    if (!Digits(p, end, 2, h)) return false;
    if (p < end && *p == ':') {
        ++p;
        Digits(p, end, 2, m);
        if (p < end && *p == ':') {
            ++p;
            Digits(p, end, 2, s);
        }
    }
    seconds = sign * (h * 3600 + m * 60 + s);
    return true;
}

[[noreturn]] void BadValue(const char* text, const FieldDef& def) {
    throw DataError(
        QString("Invalid value '%1' for field '%2'").arg(QString::fromUtf8(text), def.name));
}

QByteArray DecodeBytea(const char* s, size_t n) {
    QByteArray out;
    if (n >= 2 && s[0] == '\\' && s[1] == 'x') {
        out.reserve(qsizetype((n - 2) / 2));
        auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        for (size_t i = 2; i + 1 < n; i += 2) out.append(char(hex(s[i]) << 4 | hex(s[i + 1])));
        return out;
    }
    size_t len = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &len);
    out = QByteArray(reinterpret_cast<const char*>(raw), qsizetype(len));
    PQfreemem(raw);
    return out;
}

void SetValue(RowBuilder& b, int f, const FieldDef& def, Storage storage, unsigned int oid,
              const char* s, size_t n, bool dmy) {
    const char* end = s + n;
    switch (storage) {
        case Storage::Text:
            // Blank-padded texts lose their padding, as the platform's fixed-size fields do.
            if (oid == BpcharOid)
                while (n > 0 && s[n - 1] == ' ') --n;
            b.SetBytes(f, s, n);
            return;
        case Storage::Bytes: {
            QByteArray bytes = DecodeBytea(s, n);
            b.SetBytes(f, bytes.constData(), size_t(bytes.size()));
            return;
        }
        case Storage::Int16:
        case Storage::Int32:
        case Storage::Int64: {
            int64_t v = 0;
            auto r = std::from_chars(s, end, v);
            if (r.ec != std::errc() || r.ptr != end) BadValue(s, def);
            b.SetInt(f, v);
            return;
        }
        case Storage::Bool:
            b.SetBool(f, s[0] == 't' || s[0] == '1');
            return;
        case Storage::Double: {
            double v = 0;
            auto r = std::from_chars(s, end, v);
            if (r.ec != std::errc() || r.ptr != end) {
                // "Infinity", "-Infinity" and "NaN" are left to strtod.
                char* stop = nullptr;
                v = std::strtod(s, &stop);
                if (stop != end) BadValue(s, def);
            }
            b.SetDouble(f, v);
            return;
        }
        case Storage::Decimal: {
            if (n == 3 && std::strncmp(s, "NaN", 3) == 0) return b.SetNull(f);
            auto v = Bcd::Parse(s, n);
            if (!v) BadValue(s, def);
            b.SetDecimal(f, *v);
            return;
        }
        case Storage::Date: {
            int64_t jd;
            const char* p = s;
            if (*s == 'i' || *s == '-') return b.SetNull(f);  // infinity
            if (!ParseDatePart(p, end, dmy, jd)) BadValue(s, def);
            b.SetDate(f, jd);
            return;
        }
        case Storage::Time: {
            int32_t ms;
            const char* p = s;
            if (!ParseTimePart(p, end, ms)) BadValue(s, def);
            b.SetTime(f, ms);
            return;
        }
        case Storage::DateTime: {
            if (*s == 'i' || (*s == '-' && n > 1 && s[1] == 'i')) return b.SetNull(f);
            int64_t jd;
            int32_t ms = 0;
            const char* p = s;
            if (!ParseDatePart(p, end, dmy, jd)) BadValue(s, def);
            if (p < end && (*p == ' ' || *p == 'T')) {
                ++p;
                if (!ParseTimePart(p, end, ms)) BadValue(s, def);
            }
            int offset = 0;
            if (oid == TimestamptzOid && ParseOffset(p, end, offset)) {
                QDateTime utcOffset(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms),
                                    Qt::OffsetFromUTC, offset);
                QDateTime local = utcOffset.toLocalTime();
                jd = local.date().toJulianDay();
                ms = local.time().msecsSinceStartOfDay();
            }
            b.SetDateTime(f, jd, ms);
            return;
        }
    }
}

}  // namespace

FieldType PgTypeToFieldType(unsigned int oid, int mod, int* size, int* precision) {
    int s = 0, p = 0;
    FieldType t = FieldType::WideMemo;
    switch (oid) {
        case BoolOid:
            t = FieldType::Boolean;
            break;
        case Int8Oid:
        case OidOid:
            t = FieldType::LargeInt;
            break;
        case Int2Oid:
            t = FieldType::SmallInt;
            break;
        case Int4Oid:
            t = FieldType::Integer;
            break;
        case Float4Oid:
        case Float8Oid:
            t = FieldType::Float;
            break;
        case NumericOid:
            t = FieldType::FMTBcd;
            if (mod >= 4) {
                p = ((mod - 4) >> 16) & 0xffff;
                s = (mod - 4) & 0xffff;
            }
            break;
        case DateOid:
            t = FieldType::Date;
            break;
        case TimeOid:
        case TimetzOid:
            t = FieldType::Time;
            break;
        case TimestampOid:
        case TimestamptzOid:
            t = FieldType::DateTime;
            break;
        case ByteaOid:
            t = FieldType::Blob;
            break;
        case VarcharOid:
            if (mod > 4) {
                t = FieldType::WideString;
                s = mod - 4;
            }
            break;
        case BpcharOid:
            t = FieldType::FixedChar;
            s = mod > 4 ? mod - 4 : 1;
            break;
        case CharOid:
            t = FieldType::FixedChar;
            s = 1;
            break;
        case NameOid:
            t = FieldType::WideString;
            s = 63;
            break;
        case RefcursorOid:
            t = FieldType::WideString;
            s = 255;
            break;
        default:
            t = FieldType::WideMemo;
            break;
    }
    if (size) *size = s;
    if (precision) *precision = p;
    return t;
}

FieldDefs PgResultFieldDefs(const PGresult* r) {
    FieldDefs defs;
    const int n = PQnfields(r);
    for (int c = 0; c < n; ++c) {
        FieldDef d;
        d.name = QString::fromUtf8(PQfname(r, c));
        d.type = PgTypeToFieldType(PQftype(r, c), PQfmod(r, c), &d.size, &d.precision);
        // Two columns of one name: the second gets a suffix, as the platform's fields do.
        QString base = d.name;
        for (int k = 1;; ++k) {
            bool clash = false;
            for (const FieldDef& e : defs)
                if (e.name.compare(d.name, Qt::CaseInsensitive) == 0) clash = true;
            if (!clash) break;
            d.name = base + "_" + QString::number(k);
        }
        defs.push_back(d);
    }
    return defs;
}

void PgLoadRows(const PGresult* r, RecordStore& store, bool dmy) {
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<Storage> storage;
    std::vector<unsigned int> oids;
    for (int c = 0; c < cols; ++c) {
        storage.push_back(store.Col(c).storage);
        oids.push_back(PQftype(r, c));
    }
    store.Reserve(store.SlotCount() + size_t(rows));
    RowBuilder b(store);
    const FieldDefs& defs = store.Defs();
    for (int i = 0; i < rows; ++i) {
        b.Reset();
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, i, c)) continue;
            SetValue(b, c, defs[size_t(c)], storage[size_t(c)], oids[size_t(c)],
                     PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)), dmy);
        }
        store.AddRow(b.Finish(), false);
    }
}

QVariant PgValue(const PGresult* r, int row, int c, bool dmy) {
    if (row >= PQntuples(r) || c >= PQnfields(r) || PQgetisnull(r, row, c)) return QVariant();
    FieldDef d;
    d.name = QString::fromUtf8(PQfname(r, c));
    d.type = PgTypeToFieldType(PQftype(r, c), PQfmod(r, c), &d.size, &d.precision);
    RecordStore one(FieldDefs{d});
    RowBuilder b(one);
    SetValue(b, 0, d, one.Col(0).storage, PQftype(r, c), PQgetvalue(r, row, c),
             size_t(PQgetlength(r, row, c)), dmy);
    uint8_t* block = b.Finish();
    QVariant v = one.Read(block, 0);
    RecordStore::FreeRow(block);
    return v;
}

}  // namespace qox::data
