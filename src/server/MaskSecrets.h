// The masked form of a request body for the server log: the string value of every member whose
// name holds "pass", "parol", "pwd", "secret", "token" or "key" (and neither "encrypted" nor
// "endpoint") becomes "***", then every carriage return, line feed and blank is removed. The
// scan is linear and the result never longer than the body, so large bodies stay cheap.
#pragma once

#include <QByteArray>
#include <QString>

namespace qox::server {

// On the UTF-8 bytes of the body.
QByteArray MaskSecrets(const QByteArray& text);
QString MaskSecrets(const QString& text);

// Whether a member of this name is secret (the rule above; ASCII letters compared in lower case).
bool IsSecretName(const QByteArray& name);

}  // namespace qox::server
