// What the data layer reads of the session (the logged-in user and group, the rights per
// function, the access-denied message, the per-user configuration folder) and the process-wide
// switches that upper subsystems raise and the data layer only reads. The session layer
// installs its readers at start-up (SetSessionLink). Until it does, the user is the one stored
// on the application connection, the group 0, no right is granted (fail closed) and the
// access-denied message is written to the trace only.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace qox::db {

struct SessionLink {
    std::function<qint64()> currentUserId;
    std::function<qint64()> currentUserGroup;
    // Rights bits of the current user for a function code (1 access, 2 view, 4 add, 8 edit,
    // 16 delete, 32 list without filter).
    std::function<int(const QString& functionCode)> getDreptFunctie;
    std::function<void(const QString& functionCode, const QString& moduleLabel)> showAccesInterzis;
    std::function<QString()> userConfigFolder;
};

// Installs the readers; empty members keep the defaults above.
void SetSessionLink(SessionLink link);

qint64 CurrentUserId();
qint64 CurrentUserGroup();
int GetDreptFunctie(const QString& functionCode);
void ShowAccesInterzis(const QString& functionCode, const QString& moduleLabel);
QString UserConfigFolder();

// Raised by the configurable-table editor while it saves: net events and validations are
// skipped.
inline std::atomic<bool> SkipNetEvents{false};
// Raised by the search form: changed masters are cancelled without asking.
inline std::atomic<bool> NoConfirmations{false};
// Raised when the program closes itself: data sources forward no events.
inline std::atomic<bool> AppClosing{false};
// Raised by the record button of the lists' main window.
inline std::atomic<bool> TestRecordingMode{false};
// Raised by a command of the list windows; the first list (or view) opens without extras.
inline std::atomic<bool> SafeModeOnce{false};
// Tag of the application object; 999 opens every data view without consulting rights.
inline std::atomic<int> ApplicationTag{0};

}  // namespace qox::db
