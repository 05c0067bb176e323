#include "platform/rtl/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>

#include "platform/rtl/Exceptions.h"

namespace qox::rtl {

namespace {

std::mutex folderMutex;
QString explicitFolder;  // set by SetProgramFolder or --home

QString ExecutableFolder() {
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.canonicalFilePath();
    if (!target.isEmpty()) return QFileInfo(target).absolutePath();
    return QDir::currentPath();
}

QString Normalised(const QString& folder) {
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

QString ProgramFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!explicitFolder.isEmpty()) return explicitFolder;
    }
    const QString fromEnvironment = qEnvironmentVariable("QOX_HOME");
    if (!fromEnvironment.isEmpty()) return Normalised(fromEnvironment);
    static const QString executableFolder = ExecutableFolder();
    return executableFolder;
}

void SetProgramFolder(const QString& folder) {
    std::lock_guard lock(folderMutex);
    explicitFolder = folder.isEmpty() ? QString() : Normalised(folder);
}

QStringList ApplyProgramFolderArguments(const QStringList& arguments) {
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--home") && i + 1 < arguments.size()) {
            SetProgramFolder(arguments[++i]);
        } else if (argument.startsWith(QLatin1String("--home="))) {
            SetProgramFolder(argument.mid(7));
        } else {
            rest << argument;
        }
    }
    return rest;
}

QStringList ApplyProgramFolderArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return ApplyProgramFolderArguments(arguments);
}

QString ResolveInProgramFolder(const QString& fileName) {
    if (fileName.contains(QLatin1Char('\\'))) return QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) return fileName;
    return ProgramFilePath(fileName);
}

QString ProgramFilePath(const QString& relativePath) {
    return ProgramFolder() + QLatin1Char('/') + relativePath;
}

QString GetExeSubDir(const QString& name) {
    if (name.isEmpty()) return ProgramFolder() + QLatin1Char('/');
    const QString folder = ProgramFolder() + QLatin1Char('/') + name + QLatin1Char('/');
    if (!QDir().mkpath(folder)) throw Error(QStringLiteral("Nu pot crea folderul %1").arg(folder));
    return folder;
}

bool FileExistsInProgramFolder(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return false;
    // The file system decides case on Linux; listing is not needed for an exact name.
    const QFileInfo info(ProgramFilePath(name));
    return info.exists() && info.isFile();
}

}  // namespace qox::rtl
