#include "server/WebServerControl.h"

#include "framework/db/QormSQLConnection.h"
#include "platform/net/OutsideCall.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"
#include "server/ServerSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <thread>

namespace qox::server {

void EnterUnattendedMode() {
    db::IsInteractive = false;
    ui::SetDialoguriAutomate(true);
    ui::SetMsgHolderQuiet(true);
}

WebServerControl::~WebServerControl() {
    Stop();
}

QString WebServerControl::Start() {
    Stop();
    net::MarkServerThread();  // jobs and alerts make their outside calls here
    const QString port = CitesteSetari();
    SetServerPortText(port);
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    if (portOverride < 0 && (!ok || number < 0 || number > 65535))
        throw Error(QStringLiteral("Portul \"%1\" este eronat").arg(port));
    try {
        orm_ = std::make_unique<TORMServer>(rtl::ProgramFilePath(QStringLiteral("data")),
                                            QStringLiteral("root"));
        net::HttpServerOptions options;
        options.port = quint16(portOverride >= 0 ? portOverride : number);
        options.bindAddress = bindAddress;
        options.threads = 32;
        const ServerSettings settings = CurrentServerSettings();
        options.maxConnectionsPerClient = unsigned(settings.MaxConnectionsPerClient);
        options.headTimeoutSeconds = unsigned(settings.RequestHeadTimeout);
        TORMServer* orm = orm_.get();
        http_ = std::make_unique<net::HttpServer>(
            options, [orm](const net::HttpRequest& r) { return orm->Handle(r); },
            [orm](const net::HttpRequest& r) { return orm->HandleQuick(r); });
    } catch (...) {
        http_.reset();
        orm_.reset();
        throw;
    }
    return port;
}

void WebServerControl::Stop() {
    if (http_) {
        // Calls to outside services end now, so the requests that wait on them can answer.
        net::AbortRunningCalls();
        std::unique_ptr<net::HttpServer> http = std::move(http_);
        std::atomic<bool> done{false};
        std::thread stopper([&] {
            http.reset();
            done = true;
        });
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!done) QThread::msleep(2);
        }
        stopper.join();
    }
    orm_.reset();
}

}  // namespace qox::server
