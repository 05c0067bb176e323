#include "framework/session/FieldFilter.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <optional>

namespace qox::session {

namespace {

constexpr int MaxValueLength = 500;

struct Token {
    QString v1;
    QString v2;
    bool separator = false;  // the range separator was typed
    bool exact = false;
    int kind = 0;
};

// What one token builds: the condition and its caption piece (both empty when it yields
// nothing).
struct Piece {
    QString condition;
    QString caption;
};

class FilterBuilder {
public:
    FilterBuilder(const QString& column, bool localFilter)
        : column_(column),
          pgServer_(db::IsPostgreSQL && !localFilter),
          nullFunction_(localFilter ? QStringLiteral("NVL") : QStringLiteral("COALESCE")) {}

    Piece Text(Token t) const {
        for (QString* v : {&t.v1, &t.v2}) {
            v->replace(QLatin1Char('\''), QLatin1String("''"));
            v->replace(QLatin1Char('"'), QLatin1String("''"));
        }
        const QString u = "UPPER(" + column_ + (pgServer_ ? "::text" : "") + ")";
        if (!t.separator) {
            if (t.exact) return {u + " = '" + t.v1 + "'", "=" + t.v1};
            return {u + " like '%" + t.v1 + "%'", "'contine " + t.v1};
        }
        if (t.v1.isEmpty()) return {u + " like '%" + t.v2 + "'", "'se termina cu " + t.v2};
        if (t.v2.isEmpty()) return {u + " like '" + t.v1 + "%'", "'incepe cu " + t.v1};
        return {Interval(u, "'" + t.v1 + "%'", "'" + t.v2 + "%'"),
                "'incepe cu " + t.v1 + " pana la " + t.v2};
    }

    Piece Number(Token t) const {
        if (t.v1.isEmpty()) {
            const std::optional<QString> v2 = Numeric(t.v2);
            if (!v2) return {};
            return {column_ + "<=" + *v2, "<=" + *v2};
        }
        QString op;
        for (const char* candidate : {"<>", ">", "<"}) {
            if (t.v1.startsWith(QLatin1String(candidate))) {
                op = QLatin1String(candidate);
                t.v1.remove(0, op.size());
                break;
            }
        }
        const std::optional<QString> v1 = Numeric(t.v1);
        if (!v1) return {};
        const QString nul = nullFunction_ + "(" + column_ + ",0)";
        if (op == QLatin1String("<>")) return {column_ + "<>" + *v1, " <> " + *v1};
        if (op == QLatin1String(">"))
            return {nul + (t.exact ? ">=" : ">") + *v1, (t.exact ? " >= " : " > ") + *v1};
        if (op == QLatin1String("<"))
            return {nul + (t.exact ? "<=" : "<") + *v1, (t.exact ? " <= " : " < ") + *v1};
        if (!t.v2.isEmpty()) {
            const std::optional<QString> v2 = Numeric(t.v2);
            if (!v2) return {};
            if (v1->toDouble() > v2->toDouble()) {
                Warning(QStringLiteral("Eroare in conditie!"));
                return {};
            }
            return {Interval(column_, *v1, *v2), *v1 + ".." + *v2};
        }
        if (t.separator) return {column_ + ">=" + *v1, ">=" + *v1};
        if (t.kind == 3) return {nul + "=" + *v1, "=" + *v1};
        if (t.exact) return {column_ + "=" + *v1, "=" + *v1};
        return {column_ + (pgServer_ ? "::VARCHAR" : "") + " LIKE '%" + *v1 + "%'",
                "'contine " + *v1};
    }

    Piece Date(Token t) const {
        if (t.v1.isEmpty()) {
            const Parsed end = Parse(t.v2);
            const QDate d = End(end);
            if (!d.isValid()) return Impossible(t.v2);
            return {DateOf() + " <= " + T(TwoDigits(d)), "<=" + t.v2};
        }
        QString op;
        for (const char* candidate : {"<>", ">", "<"}) {
            if (t.v1.startsWith(QLatin1String(candidate))) {
                op = QLatin1String(candidate);
                break;
            }
        }
        if (!op.isEmpty()) {
            const Parsed full = Parse(t.v1.mid(op.size()));
            if (full.day > 0 && full.month > 0) {
                const QDate d(full.year, full.month, full.day);
                if (!d.isValid()) return {};
                const QString text = QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
                if (op == QLatin1String("<>"))
                    return {DateOf() + " <> " + T(text), "<>" + text};
                const QString sign = op + (t.exact ? "=" : "");
                return {DateOf() + " " + sign + " " + T(text), sign + text};
            }
            t.v1.remove(0, op.size());  // not a full date: read as a period
        }
        const Parsed first = Parse(t.v1);
        if (!t.v2.isEmpty()) {
            const Parsed second = Parse(t.v2);
            return Period(Start(first), t.v1, End(second), t.v2, t.v1 + ".." + t.v2);
        }
        if (t.separator) {
            const QDate d = Start(first);
            if (!d.isValid()) return Impossible(t.v1);
            return {DateOf() + " >= " + T(TwoDigits(d)), ">=" + t.v1};
        }
        if (first.day > 0) {
            const QDate d(first.year, first.month, first.day);
            if (!d.isValid()) return Impossible(t.v1);
            const QString text = TwoDigits(d);
            if (pgServer_)
                return {column_ + " between to_timestamp('" + text +
                            " 00:00:00','dd.mm.yyyy hh24:mi:ss'" + ") and " + " to_timestamp('" +
                            text + " 23:59:59','dd.mm.yyyy hh24:mi:ss'" + ")",
                        "=" + text};
            return {DateOf() + " = " + T(text), "=" + text};
        }
        const QDate start = Start(first), end = End(first);
        return Period(start, t.v1, end, t.v1,
                      (start.isValid() ? TwoDigits(start) : t.v1) + ".." +
                          (end.isValid() ? TwoDigits(end) : t.v1));
    }

    void Warning(const QString& text) const {
        ui::MultiLangMsgDlg(text, column_, ui::DialogKind::Warning, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
    }

private:
    struct Parsed {
        int day = 0;
        int month = 0;
        int year = 0;
    };

    QString Interval(const QString& x, const QString& a, const QString& b) const {
        if (pgServer_) return x + ">=" + a + " AND " + x + "<=" + b;
        return x + " BETWEEN " + a + " AND " + b;
    }

    QString DateOf() const {
        if (pgServer_) return "to_date(To_Char(" + column_ + ", 'DD.MM.YYYY'),'DD.MM.YYYY')";
        return "trunc(" + column_ + ")";
    }

    static QString T(const QString& date) { return "to_date('" + date + "', 'dd.mm.yyyy')"; }

    static QString TwoDigits(const QDate& d) {
        return QStringLiteral("%1.%2.%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.year());
    }

    // A number in the process format, written with a decimal point; none when it is not one.
    static std::optional<QString> Numeric(const QString& text) {
        double value = 0;
        if (text.trimmed().isEmpty() || !rtl::TryStrToFloat(text, value)) return std::nullopt;
        return QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.'));
    }

    static Parsed Parse(const QString& text) {
        const QStringList parts = text.trimmed().split(QLatin1Char('.'));
        Parsed p;
        bool ok = true;
        QList<int> numbers;
        for (const QString& part : parts) {
            bool partOk = false;
            numbers.append(part.toInt(&partOk));
            ok = ok && partOk;
        }
        if (!ok || parts.size() > 3) return {};
        if (parts.size() == 3) {
            p.day = numbers[0];
            p.month = numbers[1];
            p.year = numbers[2];
        } else if (parts.size() == 2) {
            p.month = numbers[0];
            p.year = numbers[1];
        } else {
            p.year = numbers[0];
        }
        if (p.year < 1000) p.year += 2000;
        return p;
    }

    static QDate Start(const Parsed& p) {
        return QDate(p.year, p.month ? p.month : 1, p.day ? p.day : 1);
    }

    static QDate End(const Parsed& p) {
        const int month = p.month ? p.month : 12;
        if (p.day) return QDate(p.year, month, p.day);
        const QDate first(p.year, month, 1);
        return first.isValid() ? QDate(p.year, month, first.daysInMonth()) : QDate();
    }

    Piece Impossible(const QString& text) const {
        Warning(QStringLiteral("Eroare in conditia %1!").arg(text));
        return {};
    }

    Piece Period(const QDate& start, const QString& startText, const QDate& end,
                 const QString& endText, const QString& caption) const {
        if (!start.isValid()) return Impossible(startText);
        if (!end.isValid()) return Impossible(endText);
        if (start > end) {
            Warning(QStringLiteral("Eroare in conditie! %1>%2")
                        .arg(rtl::DateToStr(start), rtl::DateToStr(end)));
            return {};
        }
        return {Interval(DateOf(), T(TwoDigits(start)), T(TwoDigits(end))), caption};
    }

    QString column_;
    bool pgServer_;
    QString nullFunction_;
};

bool IsYesNoList(const QStringList* pickList) {
    return pickList && pickList->size() == 2 && pickList->at(0) == QLatin1String("0==");
}

}  // namespace

QString ComposeFieldFilter(const QString& caption, const QString& column,
                           const QString& filterText, int kind, QString& markup,
                           const QStringList* pickList, bool localFilter) {
    QString result;
    markup.clear();
    QString s = filterText;
    const int at = s.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        // The raw condition is the interactive user's own SQL: never built in the server.
        if (!ModInteractiv) return {};
        result = s.mid(at + 1, MaxValueLength);
        markup = "@11 $1" + result;
    } else {
        markup = " $5@9 " + caption + "~=~@11 $1";
        bool isNull = false, notNull = false;
        if (s.startsWith(FilterNullMarker)) {
            isNull = true;
            s.remove(0, s.size() > 1 ? 2 : 1);
        } else if (s.startsWith(QLatin1String("!?"))) {
            notNull = true;
            s.remove(0, 2);
        }
        const FilterBuilder builder(column, localFilter);
        while (!s.isEmpty()) {
            if (s.endsWith(QLatin1Char(';')))
                s.chop(1);
            else if (s.endsWith(QLatin1Char('&')) && !s.contains(QLatin1Char(';')))
                s.chop(1);
            const int semi = s.indexOf(QLatin1Char(';'));
            const int amp = s.indexOf(QLatin1Char('&'));
            int end = -1;
            QString joiner;
            if (semi >= 0 && (amp < 0 || semi < amp)) {
                end = semi;
                joiner = QStringLiteral(" OR ");
            } else if (amp >= 0) {
                end = amp;
                joiner = QStringLiteral(" AND ");
            }
            QString text = end >= 0 ? s.left(end) : s;
            s = end >= 0 ? s.mid(end + 1) : QString();

            Token t;
            t.kind = kind;
            const bool negated = text.startsWith(QLatin1Char('!'));
            if (negated) text.remove(0, 1);
            t.exact = text.contains(QLatin1Char('='));
            text.remove(QLatin1Char('='));
            const int sep = text.indexOf(FilterRangeSeparator);
            t.separator = sep >= 0;
            t.v1 = t.separator ? text.left(sep) : text;
            t.v2 = t.separator ? text.mid(sep + FilterRangeSeparator.size(), MaxValueLength)
                               : QString();
            if (t.v1.isEmpty() && t.v2.isEmpty()) break;

            Piece piece;
            try {
                const bool hasPickList = pickList && !pickList->isEmpty();
                if ((kind == 3 && !hasPickList) || ((kind == 0 || kind == 3) && IsYesNoList(pickList))) {
                    Token yesNo = t;
                    yesNo.v1 = text.contains(QLatin1Char('D')) ? QStringLiteral("1") : QStringLiteral("0");
                    yesNo.v2.clear();
                    yesNo.separator = false;
                    yesNo.exact = false;
                    piece = builder.Number(yesNo);
                } else if ((kind == 0 || kind == 3) && hasPickList) {
                    int position = -1;
                    for (int i = 0; i < pickList->size() && position < 0; ++i) {
                        const QString item = pickList->at(i).toUpper();
                        if (t.exact ? item == t.v1 : item.contains(t.v1)) position = i;
                    }
                    if (position >= 0) {
                        Token chosen = t;
                        chosen.v1 = QString::number(position);
                        chosen.v2.clear();
                        chosen.separator = false;
                        chosen.exact = true;
                        piece = builder.Number(chosen);
                    }
                } else if (kind == 0) {
                    piece = builder.Text(t);
                } else if (kind == 1) {
                    piece = builder.Number(t);
                } else if (kind == 2) {
                    piece = builder.Date(t);
                }
            } catch (const std::exception&) {
                piece = {};
            }
            // A token that yields nothing adds nothing, not even its joiner.
            if (piece.condition.isEmpty()) continue;
            if (negated) piece.condition = "NOT(" + piece.condition + ")";
            result += piece.condition;
            if (!s.isEmpty()) result += joiner;
            markup += (negated ? (kind == 0 ? QStringLiteral("NU") : QStringLiteral("<>")) : QString()) +
                      " " + piece.caption + " $5";
            if (!s.isEmpty())
                markup += joiner == QLatin1String(" OR ") ? QStringLiteral("$5 sau $1")
                                                          : QStringLiteral("$5 si $1");
        }
        if (!result.isEmpty()) {
            if (result.endsWith(QLatin1String(" AND "))) result.chop(5);
            if (result.endsWith(QLatin1String(" OR "))) result.chop(4);
            result = column + " is not null and (" + result + ")";
            if (isNull) result = column + " is null or (" + result + ")";
        } else if (isNull || notNull) {
            result = column + " is " + (notNull ? QStringLiteral("not") : QString()) + " null ";
        } else {
            markup.clear();
        }
        return result;
    }
    return result;
}

void CheckFilterKey(int kind, QChar& key) {
    const QChar decimal = rtl::CurrentFormatSettings().DecimalSeparator;
    const ushort c = key.unicode();
    const bool control = c == 8 || c == 13 || c == 27;
    bool keep = false;
    switch (kind) {
        case 0:
        case 3: {
            const ushort upper = c >= 'a' && c <= 'z' ? ushort(c - 32) : c;
            keep = control || (upper >= 32 && upper <= 125 && upper != '%');
            break;
        }
        case 1:
            if (key == QLatin1Char('.')) key = decimal;
            keep = control || QStringLiteral("!&-;<=>@").contains(key) || key.isDigit() ||
                   key == FilterRangeSeparator.at(0) || key == decimal;
            if (key.unicode() > 127) keep = false;
            break;
        case 2:
            keep = control || QStringLiteral("!&.;<=>@").contains(key) ||
                   (key.unicode() < 128 && key.isDigit()) || key == FilterRangeSeparator.at(0);
            break;
        default:
            break;
    }
    if (!keep) key = QChar(0);
}

}  // namespace qox::session
