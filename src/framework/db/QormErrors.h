// Database error texts: turns the known database errors of both dialects into the Romanian
// texts the user understands (record still referenced, record locked, transaction conflict,
// a message the server code raised between two "|"). On PostgreSQL the error is recognised by
// its SQLSTATE and fields, never by the server's wording, which follows the session's locale.
#pragma once

#include <QString>
#include <atomic>
#include <exception>

namespace qox::db {

// What the wording needs of a PostgreSQL error (libpq's diagnostic fields).
struct PgErrorFacts {
    QString message;     // the whole message as received
    QString sqlState;    // e.g. "23503"
    QString primary;     // the primary message alone
    QString constraint;  // constraint name; empty: read from the quoted names of the message
};

// Set while documents are written, so that a lock conflict met then gets its own text.
inline std::atomic<bool> SavingLockedDocs{false};

class TQormGlobalException {
public:
    // The raw message: prefixes of the access layer dropped and Oracle errors decoded
    // ("Oracle Error: <code> - <detail>", lock conflicts and '|text|' messages); writes the
    // received message to the trace.
    static QString RawMessage(const QString& received);

    // The text shown for a raw message, by the rules of the dialect in use.
    static QString Translate(const QString& raw);

    // The text shown for a PostgreSQL error, by SQLSTATE and fields.
    static QString PgText(const PgErrorFacts& facts);

    // The worded text of any exception reaching the application's handler (errors of the
    // PostgreSQL server by their SQLSTATE).
    static QString WordMessage(const std::exception& e);

    // The application's exception handler: words the message and shows it in the error
    // dialog (caption "Eroare", OK).
    static void OnException(const std::exception& e);
};

}  // namespace qox::db
