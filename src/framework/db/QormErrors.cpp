#include "framework/db/QormErrors.h"

#include "framework/db/SqlDialect.h"
#include "platform/data/DatabaseError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QTime>

namespace qox::db {
namespace {

const char* const kReferences = "Exista referinte in baza de date la aceasta inregistrare !";
const char* const kLockedSaving =
    "Aceasta salvare incearca sa actualizeze unele documente care acum sunt blocate pentru editare";
const char* const kLocked = "Aceasta inregistrare este blocata si nu poate fi editata ";
const char* const kConflict =
    "A aparut un conflict cu o alta tranzactie la salvarea documentului.\rIncearca din nou";

QString LockedText() {
    const bool saving = SavingLockedDocs.exchange(false);
    return QString::fromLatin1(saving ? kLockedSaving : kLocked);
}

// The part between the first two "|" of a text that starts with "|" (blanks before it
// allowed), trimmed; empty when the second "|" is missing or the part is blank.
QString BarMessage(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    if (i >= text.size() || text[i] != QLatin1Char('|')) return {};
    const qsizetype second = text.indexOf(QLatin1Char('|'), i + 2);
    if (second < 0) return {};
    return text.mid(i + 1, second - i - 1).trimmed();
}

}  // namespace

QString TQormGlobalException::RawMessage(const QString& received) {
    ui::TraceMsg(QTime::currentTime().toString(QStringLiteral("hh mm:ss:zzz")) + " Eroare SERVER  ",
                 received);
    QString shortened = received;
    for (const char* prefix : {"[FireDAC]", "[Phys]", "[Ora] "}) {
        const qsizetype at = shortened.indexOf(QLatin1String(prefix));
        if (at >= 0) shortened.remove(at, qstrlen(prefix));
    }
    if (!shortened.startsWith(QLatin1String("ORA-"), Qt::CaseInsensitive)) return received;

    const QString r = shortened.mid(4);
    const qsizetype colon = r.indexOf(QLatin1Char(':'));
    int code = -1;
    QString detail = r;
    if (colon >= 0) {
        bool ok = false;
        code = r.left(colon).trimmed().toInt(&ok);
        if (!ok) code = 0;
        detail = r.mid(colon + 1);
    }
    QString result = "Oracle Error: " + QString::number(code) + " - " + detail;
    if (code == 54) return LockedText();
    if (code == 20999) {
        // The message the server code raised between two "|", blanks around it dropped.
        const qsizetype first = shortened.indexOf(QLatin1Char('|'));
        const qsizetype next = first < 0 ? -1 : shortened.indexOf(QLatin1Char('|'), first + 1);
        if (first >= 0)
            result =
                (next < 0 ? shortened.mid(first + 1) : shortened.mid(first + 1, next - first - 1))
                    .trimmed();
    }
    return result;
}

QString TQormGlobalException::Translate(const QString& raw) {
    const QString upper = raw.toUpper();
    if (IsPostgreSQL) {
        if (!upper.contains(QLatin1String("ERROR"))) return raw;
        if (raw.toLower().contains(QLatin1String("update or delete"))) {
            QString result = QString::fromLatin1(kReferences);
            const qsizetype fk = raw.indexOf(QLatin1String("\"fk_"));
            if (fk >= 0) {
                const qsizetype end = raw.indexOf(QLatin1String("\" on table"), fk + 1);
                if (end > fk) result += "\r(" + raw.mid(fk + 1, end - fk - 1).toUpper() + ")";
            }
            return result;
        }
        const qsizetype at = upper.indexOf(QLatin1String("ERROR:"));
        if (at < 0) return raw;
        const QString bar = BarMessage(raw.mid(at + 6));
        return bar.isEmpty() ? raw : bar;
    }
    if (!upper.startsWith(QLatin1String("ORACLE ERROR:"))) return raw;
    const qsizetype dash = raw.indexOf(QLatin1Char('-'), 13);
    bool ok = false;
    const int code = dash < 0 ? 0 : raw.mid(13, dash - 13).trimmed().toInt(&ok);
    switch (ok ? code : 0) {
        case 2292: {
            QString result = QString::fromLatin1(kReferences);
            const qsizetype open = raw.indexOf(QLatin1Char('('));
            const qsizetype close = raw.indexOf(QLatin1Char(')'));
            if (open >= 0 && close > open) result += "\r" + raw.mid(open, close - open + 1);
            return result;
        }
        case 60:
            return QString::fromLatin1(kConflict);
        case 20200:
            return QStringLiteral("Exista voucher generat! Nu se poate sterge documentul.");
        default:
            return raw;
    }
}

QString TQormGlobalException::PgText(const PgErrorFacts& facts) {
    const QString bar = BarMessage(facts.primary.isEmpty() ? facts.message : facts.primary);
    if (!bar.isEmpty()) return bar;
    if (facts.sqlState == QLatin1String("23503") &&
        !facts.message.contains(QLatin1String("insert or update"), Qt::CaseInsensitive)) {
        QString result = QString::fromLatin1(kReferences);
        QString constraint = facts.constraint;
        if (constraint.isEmpty()) {
            // The server quotes the constraint's name in the message, whatever its language.
            const qsizetype at = facts.message.indexOf(QLatin1String("\"fk_"));
            const qsizetype end = at < 0 ? -1 : facts.message.indexOf(QLatin1Char('"'), at + 1);
            if (end > at) constraint = facts.message.mid(at + 1, end - at - 1);
        }
        if (constraint.startsWith(QLatin1String("fk_")))
            result += "\r(" + constraint.toUpper() + ")";
        return result;
    }
    if (facts.sqlState == QLatin1String("55P03")) return LockedText();
    if (facts.sqlState == QLatin1String("40P01") || facts.sqlState == QLatin1String("40001"))
        return QString::fromLatin1(kConflict);
    return facts.message;
}

QString TQormGlobalException::WordMessage(const std::exception& e) {
    if (const auto* db = dynamic_cast<const data::DatabaseError*>(&e)) {
        ui::TraceMsg(
            QTime::currentTime().toString(QStringLiteral("hh mm:ss:zzz")) + " Eroare SERVER  ",
            db->message());
        return PgText({db->message(), db->SqlState(), db->message(), {}});
    }
    QString text = RawMessage(MessageOf(e));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return Translate(text);
}

void TQormGlobalException::OnException(const std::exception& e) {
    QString text = WordMessage(e);
    text.replace(QLatin1Char('\r'), QLatin1Char('#'));
    ui::MultiLangMsgDlg(text, QStringLiteral("Eroare"), ui::DialogKind::Error,
                        ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
}

}  // namespace qox::db
