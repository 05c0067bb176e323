#include "framework/session/MarkerFiles.h"

#include "platform/rtl/ProgramFolder.h"

#include <QFile>

namespace qox::session {

bool MarkerFileExists(const QString& fileName, bool deleteFile) {
    if (!rtl::FileExistsInProgramFolder(fileName)) return false;
    if (deleteFile) QFile::remove(rtl::ProgramFilePath(fileName));
    return true;
}

}  // namespace qox::session
