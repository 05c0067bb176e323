#include "framework/db/DirectText.h"

#include "framework/db/DbNames.h"
#include "framework/db/SqlDialect.h"
#include "platform/rtl/Exceptions.h"

namespace qox::db {
namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The comparison copy of steps 4 and 5: without ";", trimmed, upper case.
QString Bare(const QString& text) {
    return QString(text).remove(QLatin1Char(';')).trimmed().toUpper();
}

// Upper case letter by letter, so that positions in the copy are positions in the text.
QString UpperSameLength(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) c = c.toUpper();
    return upper;
}

void RemoveBoth(QString& text, QString& upper, qsizetype from, qsizetype count) {
    text.remove(from, count);
    upper.remove(from, count);
}

// Takes the pragma and the COMMIT of an autonomous block out; false when there is none.
bool RewriteAutonomous(QString& text) {
    QString upper = UpperSameLength(text);
    const QLatin1String pragmaName("AUTONOMOUS_TRANSACTION");
    const qsizetype at = upper.indexOf(pragmaName);
    if (at < 0) return false;
    const qsizetype end = upper.indexOf(QLatin1Char(';'), at + pragmaName.size());
    if (end < 0)
        throw Error(
            QStringLiteral("ExecuteDirect: lipseste \";\" dupa PRAGMA AUTONOMOUS_TRANSACTION"));
    RemoveBoth(text, upper, at, end + 1 - at);
    const qsizetype pragma = upper.indexOf(QLatin1String("PRAGMA"));
    if (pragma < 0 || pragma > at)
        throw Error(QStringLiteral("ExecuteDirect: AUTONOMOUS_TRANSACTION fara PRAGMA"));
    RemoveBoth(text, upper, pragma, at - pragma);
    qsizetype i = pragma - 1;
    while (i >= 0 && upper[i] != QLatin1Char(' ')) --i;
    while (i >= 0 && upper[i] == QLatin1Char(' ')) --i;
    if (i >= 6 && upper.mid(i - 6, 7) == QLatin1String("DECLARE"))
        RemoveBoth(text, upper, i - 6, pragma - (i - 6));
    const qsizetype commit = upper.indexOf(QLatin1String("COMMIT"));
    const qsizetype commitEnd = commit < 0 ? -1 : upper.indexOf(QLatin1Char(';'), commit);
    if (commitEnd < 0)
        throw Error(QStringLiteral("ExecuteDirect: blocul autonom nu se incheie cu \"COMMIT;\""));
    RemoveBoth(text, upper, commit, commitEnd + 1 - commit);
    return true;
}

}  // namespace

bool HasBeginKeyword(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(c, i + 1);
            i = close < 0 ? n : close + 1;  // a doubled quote reads as two literals: harmless
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_'))) ++j;
            if (j < n && text[j] == QLatin1Char('$')) {
                const QString tag = text.mid(i, j - i + 1);
                const qsizetype close = text.indexOf(tag, j + 1);
                i = close < 0 ? n : close + tag.size();
            } else {
                i = j;
            }
        } else if (IsWordChar(c)) {
            const qsizetype start = i;
            while (i < n && IsWordChar(text[i])) ++i;
            if (i - start == 5 &&
                text.mid(start, 5).compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0)
                return true;
        } else {
            ++i;
        }
    }
    return false;
}

DirectText PrepareDirectText(const QString& command, const DirectTextOptions& options) {
    DirectText out;
    out.text = command;
    out.text.replace(QLatin1String("<owner>"), options.admin, Qt::CaseInsensitive);

    if (!IsPostgreSQL) {
        if (options.securizareRoluri == 1 && Bare(out.text) == QLatin1String("SET ROLE DBA")) {
            out.runs = false;
            return out;
        }
        if (!options.skipTranslation) {
            out.text.remove(QLatin1String("<PERFORM>"), Qt::CaseInsensitive);
            out.text.remove(QLatin1String("<NULL>"), Qt::CaseInsensitive);
        }
        return out;
    }

    if (!options.inTransaction && Bare(out.text) == QLatin1String("COMMIT")) {
        out.runs = false;
        return out;
    }
    if (options.oraSyntax) return out;
    if (!options.skipTranslation) {
        out.text.replace(QLatin1String("<PERFORM>"), QLatin1String(" PERFORM "),
                         Qt::CaseInsensitive);
        out.text.replace(QLatin1String("<NULL>"), QLatin1String("Null,"), Qt::CaseInsensitive);
        if (HasBeginKeyword(out.text)) {
            // A block that holds "$$" itself gets a quote tag of its own.
            const QString tag = out.text.contains(QLatin1String("$$")) ? QStringLiteral("$qox_do$")
                                                                       : QStringLiteral("$$");
            out.text = " DO LANGUAGE plpgsql " + tag + " \r" + PgPackageName(out.text) + "\r " +
                       tag + "; ";
        }
    }
    out.autonomous = RewriteAutonomous(out.text);
    return out;
}

}  // namespace qox::db
