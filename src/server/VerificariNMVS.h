// The server method VerificariNMVS: verifies the medicine packs of a request at the hub for one
// company. It opens its own connection to the company named in "BazaDeDate" (PostgreSQL only on
// a server that the settings allow), sets up the session, creates one TNMVS_Direct from the
// company's constants, sends G110 for each pack of "NMVS" and records every answer in NMVS.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qox::server {

class TORMServer;

// Registers the method; its calls to the hub take slots of the server's outside-call limits.
void RegisterVerificariNMVS(TORMServer& server);

// The statements of the method's session set-up, in order, for the dialect of the process;
// "<NULL>" marks the result slot that PostgreSQL package members take first.
QStringList SesiuneNMVSTexts(const QString& skema, qint64 userId, int an, int luna);

}  // namespace qox::server
