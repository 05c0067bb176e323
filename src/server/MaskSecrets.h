// What the server log shows of a request body. A JSON body is walked once, names told from
// values at every depth: the value of every member whose name (escapes decoded) holds "pass",
// "parol", "pwd", "secret", "token" or "key" (and neither "encrypted" nor "endpoint") becomes
// "***", whatever its kind (a string, number, object, array or Boolean; null and empty values
// stay); a URL's user and password in any string become "***"; a string value longer than 4 KB
// is shown as its first bytes and its length. Then every carriage return, line feed and blank is
// removed. A body that is no JSON goes through the textual pattern of the same rule. Both scans
// are linear, and the result never longer than the body (but for a few bytes per URL).
#pragma once

#include <QByteArray>
#include <QString>

namespace qox::server {

// On the UTF-8 bytes of the body.
QByteArray MaskSecrets(const QByteArray& text);
QString MaskSecrets(const QString& text);

// The textual rule alone: pairs of a double-quoted name, ":" and a double-quoted value, found
// left to right as the pattern "([^"\\]*)"\s*:\s*"((?:[^"\\]|\\.)*)" finds them (a secret number
// is masked too), then the blanks removed.
QByteArray MaskSecretsByPattern(const QByteArray& text);

// An answer of the server as logged: as sent, but string values longer than 4 KB shortened.
QByteArray AnswerForLog(const QByteArray& answer);

// Whether a member of this name is secret (the rule above; ASCII letters compared in lower case).
bool IsSecretName(const QByteArray& name);

}  // namespace qox::server
