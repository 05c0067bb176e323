// The text preparation of ExecuteDirect: fills the placeholders "<owner>", "<PERFORM>" and
// "<NULL>" for the dialect in use, wraps an anonymous block into a PostgreSQL DO block with its
// package names rewritten, and takes the Oracle autonomous-transaction pragma out of a text
// that must commit on its own. Pure text work, kept apart from the connection so that every
// rule can be tested without a server.
#pragma once

#include <QString>

namespace qox::db {

struct DirectTextOptions {
    QString admin;                 // company schema, replaces "<owner>"
    bool skipTranslation = false;  // the text is already in its final form
    bool oraSyntax = false;        // PostgreSQL: run the text unchanged (no rewrite at all)
    bool inTransaction = false;    // the connection has an open transaction
    int securizareRoluri = -1;     // role security setting (Oracle)
};

struct DirectText {
    QString text;             // what runs
    bool runs = true;         // false: nothing is sent (a COMMIT without transaction, ...)
    bool autonomous = false;  // PostgreSQL: runs in a transaction of its own
};

DirectText PrepareDirectText(const QString& command, const DirectTextOptions& options);

// True when the text holds BEGIN as a keyword: a whole word, outside quoted literals, quoted
// names, dollar-quoted bodies and comments.
bool HasBeginKeyword(const QString& text);

}  // namespace qox::db
