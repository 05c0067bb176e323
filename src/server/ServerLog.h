// The server log: one line per LogServer call, added in the main thread (the window's memo, or
// standard output and log/QoxWebServer.log without a display). Worker threads wait until their
// line is added, so the lines of one request stay in order. Lines reach the log as given:
// request bodies go through MaskSecrets before they are logged.
#pragma once

#include <QString>
#include <functional>

namespace qox::server {

using LogSink = std::function<void(const QString& line)>;

// Where the lines go; set in the main thread before the server starts. None: lines are dropped.
void SetLogSink(LogSink sink);

void LogServer(const QString& text);

// "[" + "dd.mm.yyyy hh:nn:ss" of now + title, the frame's head line of a request.
QString LogStamp(const QString& title);

}  // namespace qox::server
