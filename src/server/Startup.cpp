#include "server/Startup.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/PostgresAddress.h"
#include "platform/rtl/FormatSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace qox::server {

QString ProgramVersionText() {
    return QStringLiteral("26.112");
}

const QString& MissingPostgresAddressMessage() {
    static const QString text =
        QStringLiteral("Nu ai setat in sectiunea [POSTGRESQL] valoare pentru SERVER_ADDR !");
    return text;
}

bool PrepareProcess() {
    // "MemoryLeaks.dat" switches the run-time's leak report; this build has none to switch.
    session::MarkerFileExists(QStringLiteral("MemoryLeaks.dat"), false);
    QCoreApplication::setApplicationName(QStringLiteral("ZAREVAVA"));
    ProgramNumber = 13;
    const QString title = QStringLiteral("QoWebServer v") + ProgramVersionText();
    QCoreApplication::setApplicationName(title);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(title);
    TestViewMode = session::MarkerFileExists(QStringLiteral("TestView.dat"), false);
    rtl::SetFormatSettings(rtl::ServerFormatSettings());
    db::IsInteractive = false;  // the server shows no window of the business layer
    return session::ReadDBParams();
}

}  // namespace qox::server
