// The server log: one line per LogServer call, added in the main thread (the window's memo, or
// standard output and log/QoxWebServer.log without a display). Worker threads wait until their
// line is added, so the lines of one request stay in order. Request bodies go through
// MaskSecrets before they are logged; every line then has its control characters written as
// escapes ("\n", "\x1b"), so no value can add or forge a line. The log file rotates by size.
#pragma once

#include <QFile>
#include <QString>
#include <functional>

namespace qox::server {

using LogSink = std::function<void(const QString& line)>;

// Where the lines go; set in the main thread before the server starts. None: lines are dropped.
void SetLogSink(LogSink sink);

void LogServer(const QString& text);

// The text with control characters (C0, DEL, C1, line and paragraph separators) as escapes.
QString EscapeControlCharacters(const QString& text);

// A log file that is renamed to name.1 (name.1 to name.2, ...) when a line would take it past
// maxBytes, keeping `files` files in all. Lines are written whole, each with a line feed.
class RotatingLogFile {
public:
    RotatingLogFile(const QString& fileName, qint64 maxBytes, int files);
    void Write(const QString& line);

private:
    void Rotate();

    QString fileName_;
    qint64 maxBytes_;
    int files_;
    QFile file_;
};

// "[" + "dd.mm.yyyy hh:nn:ss" of now + title, the frame's head line of a request.
QString LogStamp(const QString& title);

}  // namespace qox::server
