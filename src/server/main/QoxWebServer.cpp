// QoxWebServer: the server window when a display is there; "--headless" runs the same server
// without one (started at once, log lines on standard output and in log/QoxWebServer.log, stopped
// cleanly by SIGTERM or SIGINT); "--test-remote HOST:PORT" runs the remote test and prints its
// line; "--home DIR" names the program folder.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/RemoteTest.h"
#include "server/ServerLog.h"
#include "server/ServerWindow.h"
#include "server/Startup.h"
#include "server/WebServerControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTextStream>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

int runHeadless(QCoreApplication& app) {
    using namespace qox::server;
    QDir().mkpath(qox::rtl::ProgramFilePath(QStringLiteral("log")));
    QFile logFile(qox::rtl::ProgramFilePath(QStringLiteral("log/QoxWebServer.log")));
    logFile.open(QIODevice::Append | QIODevice::Text);
    SetLogSink([&logFile](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        if (logFile.isOpen()) {
            logFile.write(bytes);
            logFile.flush();
        }
    });
    EnterUnattendedMode();
    WebServerControl control;
    QString port;
    try {
        port = control.Start();
    } catch (const qox::Error& e) {
        LogServer(e.message());
        SetLogSink({});
        return 1;
    }
    LogServer(QStringLiteral("WebServer v") + ProgramVersionText() +
              QStringLiteral(": active on port ") + port);
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    app.exec();
    EnterUnattendedMode();
    control.Stop();
    LogServer(QStringLiteral("WebServer v") + ProgramVersionText() +
              QStringLiteral(": inactive..."));
    SetLogSink({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    arguments = qox::rtl::ApplyProgramFolderArguments(arguments);
    bool headless = arguments.contains(QStringLiteral("--headless"));
    if (!headless && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "No display: running as with --headless\n");
        headless = true;
    }
    const qsizetype remote = arguments.indexOf(QStringLiteral("--test-remote"));

    if (remote >= 0) {
        QCoreApplication app(argc, argv);
        const qox::server::RemoteTestResult result =
            qox::server::RunRemoteTest(arguments.value(remote + 1));
        QTextStream out(stdout);
        out << result.logLine << '\n';
        if (!result.ok) out << QStringLiteral("Atentie: ") << result.message << '\n';
        return result.ok ? 0 : 1;
    }
    if (headless) {
        // Exports draw PDF pages and measure text: a GUI application without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (!qox::server::PrepareProcess()) {
            std::fprintf(stderr, "%s\n",
                         qox::server::MissingPostgresAddressMessage().toUtf8().constData());
            return 0;
        }
        return runHeadless(app);
    }
    QApplication app(argc, argv);
    if (!qox::server::PrepareProcess()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Eroare"),
                        qox::server::MissingPostgresAddressMessage(), QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        return 0;
    }
    qox::server::TEMain window;
    window.show();
    app.exec();
    return 0;
}
