// The four routines through which every window asks for a file or a folder: one existing file,
// several files, a file to write, a folder. Each starts in the folder of the name it is given
// (the program's folder when there is none), proposes the name and its extension, and takes
// the filter in the run-time's form ("Fisiere excel|*.xls;*.xlsx"). The dialogs are Qt's own
// (not the desktop's), so that they behave the same everywhere and tests can drive them.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace qox::forms {

// False when cancelled (the name stays); else the full path of an existing file.
bool OpenFileDlg(const QString& filter, QString& fileName);
bool OpenFilesDlg(const QString& filter, const QString& fileName, QStringList* files);
// The full path chosen, doubled separators made single; the overwrite question is the dialog's.
bool SaveFileDlg(const QString& filter, QString& fileName);
bool BrowseForFolder(QString& folder);

// The Qt filter of a run-time filter ("Fisiere excel|*.xls;*.xlsx" gives
// "Fisiere excel (*.xls *.xlsx)").
QString QtFilter(const QString& filter);
// Told of each shared dialog just before it runs (tests choose the file).
std::function<void(QFileDialog& dialog)>& FileDialogHook();

}  // namespace qox::forms
