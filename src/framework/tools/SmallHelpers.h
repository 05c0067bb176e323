// Mechanical helpers that several forms share: a text fallback, a backup rename, the deletion
// of the files of a folder, the dual suffix of Oracle, the platform kind, column sums of a data
// set, a comma-separated constant as a list, and the storage locations a delivery line was
// taken from. The file helpers work inside the folder they are given and refuse masks that
// reach out of it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace qox::data {
class DataSet;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

QString CoalesceText(const QString& first, const QString& second);
// The file becomes its name with "~" appended; a failure is ignored.
void RenameToBackup(const QString& fileName);
// Deletes the entries of the folder that match the mask (files only unless withFolders; folders
// with their content). A mask with a path separator or "..", or a folder that is not one, is
// refused with an error.
void StergeFisiereDinFolder(const QString& folder, const QString& mask, bool withFolders);
QString GetSufixDualOracle();
// 2: the NT family (the only kind this program runs on).
int GetPlatformaWindows();
// The sum of each named column into the same position of `numbers` (0 for no values).
void SumeAgregate(data::DataSet& dataSet, const QStringList& names, QList<double>& numbers);
// Appends the pieces of the constant split at "," (creating the list when there is none).
void IncarcaListaConstanta(const QString& simbol, std::unique_ptr<QStringList>& list,
                           session::TKConst* kconst = nullptr);
// "Locatii : " and "code = quantity; " per storage location of the line's delivery lots.
QString GetTextLocatiiLivrare(data::DataSet& linie, data::DataSet& loturi);

}  // namespace qox::tools
