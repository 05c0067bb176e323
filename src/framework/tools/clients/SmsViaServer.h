// The client side of the server's SMS methods: a module that notifies someone by SMS posts the
// phone number and the text, with the credentials of the channel the company configured, to
// the suite's own REST server (host and port are constants), and reads back its standard
// answer ("result", "erori"). The server reaches the providers; nothing here does.
#pragma once

#include <QByteArray>
#include <QString>

namespace qox::tools {

// The path of a channel (1 Orange, 2 Advert, 3 Notifica, 4 telephone exchange), empty for any
// other value.
QString CaleCanalSMS(int provider);
// The body sent for a channel: "Telefon", "Mesaj", then the channel's members, in that order.
QByteArray CorpCerereSMS(int provider, const QString& telefon, const QString& mesaj);

// True only when the server answers "result" "ok". Its error lines are appended to `erori`
// (each JSON text followed by ";"); a transport failure replaces `erori` by its message with
// every line feed turned into two carriage returns. Without host or port nothing is sent.
bool SendSMSViaServer(const QString& telefon, const QString& mesaj, QString& erori);

}  // namespace qox::tools
