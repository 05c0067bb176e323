#include "framework/db/DbNames.h"

#include "platform/rtl/Exceptions.h"

namespace qox::db {
namespace {

bool IsIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

}  // namespace

QString PgPackageName(const QString& text) {
    QString out = text;
    const qsizetype n = out.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = out[i];
        if (c == QLatin1Char('\'')) {  // skip a quoted literal, '' included
            for (++i; i < n; ++i)
                if (out[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && out[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            ++i;
            continue;
        }
        if (!IsIdentifierChar(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && IsIdentifierChar(out[i])) ++i;
        if (i - start > 4 &&
            out.mid(start, 4).compare(QLatin1String("pkg_"), Qt::CaseInsensitive) == 0) {
            out.replace(start, 4, QLatin1String("PKG_"));
            if (i + 1 < n && out[i] == QLatin1Char('.') && IsIdentifierChar(out[i + 1]))
                out[i] = QLatin1Char('_');
        }
    }
    return out;
}

QString QualifyDbName(const QString& schema, const QString& name) {
    QString bare = schema;
    while (bare.endsWith(QLatin1Char('.'))) bare.chop(1);
    if (!name.contains(QLatin1Char('.'))) return bare + "." + name;
    QString out = name;
    out.replace(QLatin1String("<owner>"), bare, Qt::CaseInsensitive);
    out.replace(QLatin1String("<admin>"), QLatin1String("QORMADMIN"), Qt::CaseInsensitive);
    return out;
}

bool IsSqlIdentifier(const QString& name) {
    if (name.isEmpty() || name.size() > 63) return false;
    if (!IsAsciiLetter(name[0]) && name[0] != QLatin1Char('_')) return false;
    for (QChar c : name)
        if (!IsAsciiLetter(c) && !c.isDigit() && c != QLatin1Char('_') && c != QLatin1Char('$'))
            return false;
    return true;
}

QString CheckedSkema(const QString& skema) {
    if (!IsSqlIdentifier(skema))
        throw Error(QStringLiteral("Schema firmei \"%1\" nu este un nume valid (sunt permise doar "
                                   "litere, cifre si \"_\").")
                        .arg(skema.left(80)));
    return skema;
}

}  // namespace qox::db
