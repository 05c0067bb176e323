#include "server/AttachTable.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/PostgresAddress.h"
#include "platform/rtl/Exceptions.h"
#include "server/ExportDataset.h"
#include "server/ServerLog.h"

#include <QFile>
#include <QRegularExpression>

namespace qox::server {

bool IsTableName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z0-9_]+\\.)?[A-Za-z0-9_]+$"));
    return pattern.match(name).hasMatch();
}

QString QuotedTableName(const QString& name, bool postgres) {
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('.')))
        parts << QLatin1Char('"') + (postgres ? part.toLower() : part.toUpper()) + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

AttachedTable AtasareTabel(const RequestDoc& table) {
    AttachedTable attached;
    const bool postgres = VarToStrBlank(table["DataBaseType"]) == QLatin1String("PG");
    const QString tableName = VarToStrBlank(table["TableName"]);
    const QString kind = VarToStrBlank(table["AttachmentType"]).toUpper();
    // The application user's password goes only to the database servers of the settings.
    if (postgres && !session::IsAllowedDatabaseServer(VarToStrBlank(table["ServerIP"]))) {
        LogServer(LogStamp(QStringLiteral("]  AttachTable: serverul de baze de date \"%1\" nu este permis")
                               .arg(VarToStrBlank(table["ServerIP"]))));
        return attached;
    }
    db::TQormSQLConnection connection;
    try {
        connection.SetParam(QStringLiteral("User_Name"), QStringLiteral("RODODURAVA"));
        connection.SetParam(QStringLiteral("Password"),
                            session::GetDBUserPassword({}, QStringLiteral("RODODURAVA")));
        if (postgres) {
            connection.SetParam(QStringLiteral("DriverID"), QStringLiteral("pg"));
            connection.LoginPrompt = false;
            connection.SetParam(QStringLiteral("Database"), VarToStrBlank(table["DBName"]));
            connection.SetParam(QStringLiteral("Server"), VarToStrBlank(table["ServerIP"]));
            connection.SetParam(QStringLiteral("Port"), VarToStrBlank(table["ServerPort"]));
        } else {
            connection.SetParam(QStringLiteral("DriverID"), QStringLiteral("Ora"));
            connection.SetParam(QStringLiteral("Database"), VarToStrBlank(table["DBName"]));
        }
        connection.Open();
    } catch (const std::exception&) {
        return attached;
    }
    if (!IsTableName(tableName)) return attached;
    db::TQormDBSQLTable query(&connection);
    try {
        query.SetSQL(QStringLiteral("SELECT * FROM ") + QuotedTableName(tableName, postgres));
        query.Open();
    } catch (const std::exception&) {
        return attached;
    }
    if (kind.isEmpty()) return attached;
    TExportDataset exporter;
    exporter.DataSet = &query;
    QString path;
    if (kind.startsWith(QLatin1String("HTM")))
        path = exporter.ExportDataSetAsHTML({}, {});
    else if (kind == QLatin1String("XLSX"))
        path = exporter.ExportDataSetAsXLS({}, {});
    else if (kind == QLatin1String("PDF"))
        path = exporter.ExportDataSetAsPDF({}, {});
    if (path.isEmpty() || !QFile::exists(path)) return attached;
    if (kind.startsWith(QLatin1String("HTM"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) attached.html = QString::fromUtf8(file.readAll());
    } else {
        attached.file = path;
    }
    return attached;
}

}  // namespace qox::server
