// The window's remote test: whether a Qox server answers on another machine, by asking for its
// time stamp ("/root/timestamp", digits only) with a 3-second time-out.
#pragma once

#include <QString>

namespace qox::server {

struct RemoteTestResult {
    bool ok = false;
    QString host, port;
    QString message;  // the message box text (without "Atentie: ")
    QString logLine;  // the memo line: time, " - OK: " or " - ESEC: ", host:port
};

// `text` as typed ("host:port", or only a host: the port of the last start).
RemoteTestResult RunRemoteTest(const QString& text);

// Success and its message, for a host and a port.
bool TesteazaServerRemote(const QString& host, const QString& port, QString& message);

}  // namespace qox::server
