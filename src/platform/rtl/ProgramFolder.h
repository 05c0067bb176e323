// The program folder: where the settings files, marker files and the log/, data/ and
// Attachments/ folders live ("beside the program"). It is the executable's folder unless
// `--home DIR` on the command line or the environment variable QOX_HOME names another one;
// the command-line option wins over the environment.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::rtl {

// The program folder as an absolute path without a trailing separator.
QString ProgramFolder();

// Sets the program folder explicitly (tests, start-up); an empty text goes back to the default.
void SetProgramFolder(const QString& folder);

// Applies `--home DIR` or `--home=DIR` from the arguments and returns the other arguments,
// unchanged and in order. Without the option, QOX_HOME (when set) or the executable's folder.
QStringList ApplyProgramFolderArguments(const QStringList& arguments);
QStringList ApplyProgramFolderArguments(int argc, char** argv);

// A bare file name (no folder part) taken in the program folder; any other path unchanged. A
// name with a backslash (a Windows-style path of the settings) is a path too: its backslashes
// become slashes, so "Sub\\X.ini" is X.ini in the folder Sub of the current directory.
QString ResolveInProgramFolder(const QString& fileName);

// The program folder joined with a relative path.
QString ProgramFilePath(const QString& relativePath);

// The program folder with a trailing separator; with a name, that folder of the program folder
// with a trailing separator, created (with its parents) when missing. Throws qox::Error when it
// cannot be created. An empty name creates nothing.
QString GetExeSubDir(const QString& name);

// Whether a file of exactly this name (case counts) exists in the program folder.
bool FileExistsInProgramFolder(const QString& name);

}  // namespace qox::rtl
