// The password of a database user of the application. It is kept enciphered in the program
// folder ("QO_APP_" + user + ".pwd", one line) and deciphered here, only to open a connection:
// the clear text is never logged, shown or written. The key material and the default password
// (used when no password file exists) are settings of the installation, in DBParams.ini,
// section "DBUSER", keys "KeyMaterial" and "DefaultPassword"; nothing secret is built in.
#pragma once

#include <QString>

namespace qox::session {

// The user whose password is read when the caller names none (initially "QORMDB2").
QString DefaultDBUserName();
void SetDefaultDBUserName(const QString& user);

// The given password when not empty; otherwise the deciphered password of the user's file, or
// the configured default when the file does not exist (or has more or less than one line).
// Throws qox::Error when a stored password cannot be deciphered.
QString GetDBUserPassword(const QString& password, const QString& user = {});

// The stored (enciphered) form of a password, the inverse of the deciphering with the same key
// material: six rounds, each a selector character and the hexadecimal text of the previous
// round combined with the key stream the selector picks. `selectors` gives the six selector
// characters (hexadecimal digits); empty picks random ones.
QString EncipherDBUserPassword(const QString& password, const QString& keyMaterial,
                               const QString& selectors = {});
QString DecipherDBUserPassword(const QString& stored, const QString& keyMaterial);

}  // namespace qox::session
