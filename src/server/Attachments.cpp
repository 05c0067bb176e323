#include "server/Attachments.h"

#include "platform/rtl/ProgramFolder.h"
#include "server/ServerSettings.h"

#include <QDir>
#include <QFileInfo>

namespace qox::server {

namespace {

QString inProgramFolder(const QString& path) {
    return QFileInfo(path).isRelative() ? rtl::ProgramFilePath(path) : path;
}

}  // namespace

QStringList AllowedAttachmentFolders(const ServerSettings& settings) {
    QStringList folders;
    for (const QString& entry : settings.AttachmentFolders.split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty()) continue;
        const QString resolved = QFileInfo(inProgramFolder(entry.trimmed())).canonicalFilePath();
        if (!resolved.isEmpty() && QFileInfo(resolved).isDir()) folders << resolved;
    }
    return folders;
}

bool IsProtectedFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".pwd"), Qt::CaseInsensitive);
}

AttachmentCheck CheckRequestedAttachments(const QString& attachments,
                                          const ServerSettings& settings) {
    AttachmentCheck check;
    const QStringList folders = AllowedAttachmentFolders(settings);
    auto quoted = [](const QString& piece) { return QLatin1Char('"') + piece + QLatin1Char('"'); };
    for (const QString& piece : attachments.split(QLatin1Char(';'))) {
        if (piece.isEmpty()) continue;
        const QString resolved = QFileInfo(inProgramFolder(piece)).canonicalFilePath();
        const QFileInfo info(resolved);
        // The sender splits its list at ";": a path holding one cannot be handed over whole.
        if (resolved.isEmpty() || !info.isFile() || resolved.contains(QLatin1Char(';'))) {
            check.errors << QStringLiteral("Fisierul atasat %1 nu exista").arg(quoted(piece));
            continue;
        }
        if (IsProtectedFile(piece) || IsProtectedFile(resolved)) {
            check.errors << QStringLiteral("Fisierul atasat %1 este un fisier de setari sau de "
                                           "parole si nu se trimite")
                                .arg(quoted(piece));
            continue;
        }
        const bool inside = std::any_of(folders.begin(), folders.end(), [&](const QString& f) {
            return resolved.startsWith(f + QLatin1Char('/'));
        });
        if (!inside) {
            check.errors << QStringLiteral("Fisierul atasat %1 nu este intr-un folder permis "
                                           "(AttachmentFolders in QoxWebServer.ini)")
                                .arg(quoted(piece));
            continue;
        }
        check.paths << resolved;
        check.totalBytes += info.size();
    }
    if (check.paths.size() > settings.MaxAttachments)
        check.errors << QStringLiteral("Prea multe fisiere atasate: %1 (cel mult %2, "
                                       "MaxAttachments in QoxWebServer.ini)")
                            .arg(check.paths.size())
                            .arg(settings.MaxAttachments);
    const qint64 limit = qint64(settings.MaxAttachmentsMB) << 20;
    if (check.totalBytes > limit)
        check.errors << QStringLiteral("Fisierele atasate au %1 octeti (cel mult %2 MB, "
                                       "MaxAttachmentsMB in QoxWebServer.ini)")
                            .arg(check.totalBytes)
                            .arg(settings.MaxAttachmentsMB);
    return check;
}

}  // namespace qox::server
