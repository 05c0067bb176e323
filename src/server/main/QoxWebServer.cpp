// QoxWebServer: the server window when a display is there; "--headless" runs the same server
// without one (started at once, log lines on standard output and in log/QoxWebServer.log, stopped
// cleanly by SIGTERM or SIGINT); "--test-remote HOST:PORT" runs the remote test and prints its
// line; "--home DIR" names the program folder; "--help" and "--version" print and exit.
#include "framework/tools/SessionSetters.h"
#include "framework/tools/extensions/StructuraExtensii.h"
#include "lists/catalogue/ListDispatch.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/RemoteTest.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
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
    CitesteSetari();  // the log file's limits; the start reads the settings again
    const ServerSettings settings = CurrentServerSettings();
    RotatingLogFile logFile(qox::rtl::ProgramFilePath(QStringLiteral("log/QoxWebServer.log")),
                            qint64(settings.LogFileMB) << 20, settings.LogFiles);
    SetLogSink([&logFile](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        logFile.Write(line);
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

const char kUsage[] =
    "Usage: QoxWebServer [--home DIR] [--headless]\n"
    "       QoxWebServer --test-remote HOST:PORT\n"
    "       QoxWebServer --help | --version\n"
    "\n"
    "Runs the Qox REST server. With a display it shows the server window (START/STOP);\n"
    "--headless (or no display) starts the server at once and logs to standard output and\n"
    "DIR/log/QoxWebServer.log; SIGTERM or SIGINT stops it. The settings are read from\n"
    "DIR/QoxWebServer.ini and DIR/DBParams.ini at every start.\n"
    "\n"
    "  --home DIR              the program folder (default: QOX_HOME or the program's folder)\n"
    "  --headless              run without a window\n"
    "  --test-remote HOST:PORT check that a Qox server answers there (exit code 0 when it does)\n"
    "  --help                  print this text\n"
    "  --version               print the version\n";

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        std::printf("QoxWebServer %s\n", qox::server::ProgramVersionText().toUtf8().constData());
        return 0;
    }
    arguments = qox::rtl::ApplyProgramFolderArguments(arguments);
    qox::lists::catalogue::InstallListCatalogue();  // the lists that jobs and alerts run
    qox::tools::InstalleazaInstrumenteSesiune();     // the session's item and bank readers
    qox::tools::InstalleazaCampuriExtensie();        // the session's list of extensible tables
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
