// The pool of additional connections (ConnectionPool): lists that run in a session of their
// own and document windows take a connection from it; a busy connection is not handed out
// again until its user clears Busy. Also the check of the workstation's date against the
// server's, which decides whether data entry may edit. Main thread only.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qox::db {

class TConnectionInstance : public TQormSQLConnection {
public:
    bool MultiDocument = false;  // taken for a multi-document form
    bool Busy = false;           // handed out
    bool FirmaChanged = false;   // changes since the connection last adjusted itself
    bool LunaChanged = false;
    bool SubunitChanged = false;
    bool UserChanged = false;
};

class TConnectionList {
public:
    using Event = std::function<void(TConnectionInstance& sender)>;

    TConnectionList() = default;
    ~TConnectionList();

    bool IsEmpty() const { return connections_.empty(); }
    int Count() const { return int(connections_.size()); }
    TConnectionInstance& Item(int index) const { return *connections_.at(index); }

    // The first free connection, or a new one cloned from AppConnection; a multi-document one
    // becomes AppConnection.
    TConnectionInstance& GetaFreeConnection(bool isMultiDocument);
    // Closes, frees and removes a connection of the list; others are left alone.
    void ReleaseConection(TConnectionInstance* connection);
    void Emptylist();

    void ResetUserChanged();
    void ResetFirmaChanged();
    void ResetLunaChanged();
    void ResetSubunitChanged();
    void ResetAllChanged();

    Event OnNewConnectioAdded;
    Event OnGetAFreeConnection;

private:
    std::vector<std::unique_ptr<TConnectionInstance>> connections_;
    int indexUnicConn_ = 0;  // last number given to a document connection
};

// The process-wide pool.
TConnectionList& ConnectionPool();

// Process-wide values beside the pool.
inline bool EditAllowed = true;  // data entry may add, edit and delete
inline int ServerDate = 0;       // the server's date as a day number (days since 1899-12-30)
inline bool ForcedMonth = false;
QStringList& RecentAddList();
QStringList& RecentEditList();

// Warns when the workstation's date differs from ServerDate; forbids editing then when the
// month is forced.
void CheckServerDate();

}  // namespace qox::db
