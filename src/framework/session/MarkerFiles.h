// Marker files: files in the program folder whose mere presence switches a behaviour on
// ("DebugMode.dat", "TestView.dat", ...). The name is the caller's; only bare names count.
#pragma once

#include <QString>

namespace qox::session {

// True when the file exists in the program folder; with deleteFile set an existing file is
// deleted after the test (the answer stays true).
bool MarkerFileExists(const QString& fileName, bool deleteFile);

}  // namespace qox::session
