// Starting and stopping the server, shared by the window's START/STOP and the headless run:
// start reads the settings, creates the REST server on "<program folder>/data" and then the
// HTTP server (32 workers, every interface); stop frees the HTTP server first (no request is
// accepted after it), then the REST server, which writes its data file. Main thread only.
#pragma once

#include "platform/net/HttpServer.h"
#include "server/ORMServer.h"

#include <QString>
#include <atomic>
#include <memory>

namespace qox::server {

// Process-wide switches of the server window.
inline std::atomic<bool> DebugModeServer{false};
inline std::atomic<bool> ListeDebugMode{false};

class WebServerControl {
public:
    ~WebServerControl();
    bool Active() const { return http_ != nullptr; }
    // Throws qox::Error with the reason; nothing runs after a failed start. Answers the port.
    QString Start();
    // While the HTTP server finishes its requests the main thread keeps running the work they
    // hand to it (log lines), so the two never wait for each other.
    void Stop();
    TORMServer* Server() const { return orm_.get(); }
    quint16 Port() const { return http_ ? http_->port() : 0; }

    // Listening address and port override for tests (empty: every interface, settings' port).
    QByteArray bindAddress;
    int portOverride = -1;

private:
    std::unique_ptr<TORMServer> orm_;
    std::unique_ptr<net::HttpServer> http_;
};

// Puts the process into unattended mode (message dialogs answer by themselves, the trace shows
// nothing); the window does it at every start and stop.
void EnterUnattendedMode();

}  // namespace qox::server
