// Program start-up of the server: the process-wide values the business layer reads (titles,
// program number, formats, diagnostic switches, database dialect and PostgreSQL address), set
// in a fixed order before the window (or the headless run) is created. It never starts the
// HTTP server; that is START's job.
#pragma once

#include <QString>
#include <atomic>

namespace qox::server {

inline std::atomic<int> ProgramNumber{1};
inline std::atomic<bool> TestViewMode{false};

// "26.112", written with invariant formats.
QString ProgramVersionText();

// Steps before the window: false when PostgreSQL is configured without an address (the caller
// shows the message below and ends with exit code 0).
bool PrepareProcess();
const QString& MissingPostgresAddressMessage();

}  // namespace qox::server
