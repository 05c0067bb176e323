#include "server/AttachTable.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/PostgresAddress.h"
#include "platform/rtl/Exceptions.h"
#include "server/ExportDataset.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"

#include <QFile>
#include <QRegularExpression>

namespace qox::server {

namespace {

void logDrop(const QString& why) {
    LogServer(LogStamp(QStringLiteral("]  AttachTable: ") + why +
                       QStringLiteral("; mailul pleaca fara tabel")));
}

// The schema of the relation the quoted name stands for, in lower case; empty when none.
QString schemaOf(db::TQormSQLConnection& connection, const QString& quotedName) {
    db::TQormDBSQLTable query(&connection);
    query.SetSQL(QStringLiteral(R"(SELECT lower(n.nspname) AS SCHEMA_NAME
FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
WHERE c.oid = to_regclass(:NAME))"));
    query.ParamByName(QStringLiteral("NAME")).SetAsString(quotedName);
    query.Open();
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("SCHEMA_NAME")).AsString();
}

// The company schemas of the database, in lower case, and those the settings add.
QStringList allowedSchemas(db::TQormSQLConnection& connection) {
    QStringList schemas;
    for (const QString& extra : CurrentServerSettings().AttachTableSchemas.split(QLatin1Char(';')))
        if (!extra.trimmed().isEmpty()) schemas << extra.trimmed().toLower();
    db::TQormDBSQLTable query(&connection);
    query.SetSQL(QStringLiteral("SELECT lower(skemafirma) AS SKEMA FROM qormadmin.firma"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        schemas << query.FieldByName(QStringLiteral("SKEMA")).AsString();
    return schemas;
}

}  // namespace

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
    const QString host = VarToStrBlank(table["ServerIP"]);
    const QString port = VarToStrBlank(table["ServerPort"]);
    if (!postgres) {
        // There is no Oracle client here: the connection could only fail.
        logDrop(QStringLiteral("baza de date Oracle nu poate fi deschisa"));
        return attached;
    }
    // The application user's password goes only to the database servers of the settings.
    const QString address = session::AllowedDatabaseServer(host, port);
    if (address.isEmpty()) {
        logDrop(QStringLiteral("serverul de baze de date \"%1:%2\" nu este permis").arg(host, port));
        return attached;
    }
    if (!IsTableName(tableName)) {
        logDrop(QStringLiteral("\"%1\" nu este un nume de tabel").arg(tableName));
        return attached;
    }
    db::TQormSQLConnection connection;
    try {
        connection.SetParam(QStringLiteral("User_Name"), QStringLiteral("RODODURAVA"));
        connection.SetParam(QStringLiteral("Password"),
                            session::GetDBUserPassword({}, QStringLiteral("RODODURAVA")));
        connection.SetParam(QStringLiteral("DriverID"), QStringLiteral("pg"));
        connection.LoginPrompt = false;
        connection.SetParam(QStringLiteral("Database"), VarToStrBlank(table["DBName"]));
        connection.SetParam(QStringLiteral("Server"), address);
        connection.SetParam(QStringLiteral("Port"), port);
        connection.Open();
    } catch (const std::exception& e) {
        logDrop(QStringLiteral("nu ma pot conecta la baza de date: ") + MessageOf(e));
        return attached;
    }
    const QString quoted = QuotedTableName(tableName, postgres);
    db::TQormDBSQLTable query(&connection);
    try {
        const QString schema = schemaOf(connection, quoted);
        if (schema.isEmpty()) {
            logDrop(QStringLiteral("tabelul \"%1\" nu exista").arg(tableName));
            return attached;
        }
        if (!allowedSchemas(connection).contains(schema)) {
            logDrop(QStringLiteral("schema \"%1\" nu este a unei firme (AttachTableSchemas in "
                                   "QoxWebServer.ini)")
                        .arg(schema));
            return attached;
        }
        query.SetSQL(QStringLiteral("SELECT * FROM ") + quoted);
        query.Open();
    } catch (const std::exception& e) {
        logDrop(QStringLiteral("tabelul \"%1\" nu poate fi citit: ").arg(tableName) + MessageOf(e));
        return attached;
    }
    TExportDataset exporter;
    exporter.DataSet = &query;
    QString path;
    if (kind.startsWith(QLatin1String("HTM")))
        path = exporter.ExportDataSetAsHTML({}, {});
    else if (kind == QLatin1String("XLSX"))
        path = exporter.ExportDataSetAsXLS({}, {});
    else if (kind == QLatin1String("PDF"))
        path = exporter.ExportDataSetAsPDF({}, {});
    if (path.isEmpty()) {
        logDrop(QStringLiteral("tipul de atasament \"%1\" nu este cunoscut").arg(kind));
        return attached;
    }
    if (!QFile::exists(path)) {
        logDrop(QStringLiteral("exportul tabelului nu a putut fi scris"));
        return attached;
    }
    if (kind.startsWith(QLatin1String("HTM"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) attached.html = QString::fromUtf8(file.readAll());
        file.close();
        if (!CurrentServerSettings().KeepExportedAttachments) QFile::remove(path);
    } else {
        attached.file = path;
    }
    return attached;
}

}  // namespace qox::server
