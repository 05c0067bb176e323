// The files a SendMail request may attach. A request names paths on the server; each is resolved
// (links included) and must be a regular file inside one of the folders of the setting
// AttachmentFolders, and no settings (".ini") or password (".pwd") file wherever it lies. Their
// count and total size are capped by MaxAttachments and MaxAttachmentsMB. Any refusal fails the
// whole request, with one message per refused file, before anything is sent.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::server {

struct ServerSettings;

struct AttachmentCheck {
    QStringList paths;   // resolved, in the order asked, joined by ";" for the sender
    qint64 totalBytes = 0;
    QStringList errors;  // empty when every file may go
};

// `attachments`: the request's paths separated by ";" (empty pieces skipped); relative paths
// are taken in the program folder.
AttachmentCheck CheckRequestedAttachments(const QString& attachments,
                                          const ServerSettings& settings);

// The resolved folders of the setting (relative ones in the program folder); missing ones left out.
QStringList AllowedAttachmentFolders(const ServerSettings& settings);

// A settings or password file, which no mail may carry.
bool IsProtectedFile(const QString& path);

}  // namespace qox::server
