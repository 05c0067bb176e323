// TQormSQLConnection: the one connection class of the system. A platform PostgreSQL connection
// that also keeps the company schema it works in (Admin, a checked identifier), the
// session variables (VS), the session set-up run at every open with a company schema, the
// direct execution of SQL texts with placeholders (ExecuteDirect) and the planner switches.
// Oracle texts are composed, but no Oracle connection can be opened here.
#pragma once

#include "framework/db/VariabileSesiune.h"
#include "platform/data/PgConnection.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

namespace qox::db {

class TQormSQLConnection : public data::PgConnection {
public:
    TQormSQLConnection();
    virtual ~TQormSQLConnection();
    TQormSQLConnection(const TQormSQLConnection&) = delete;
    TQormSQLConnection& operator=(const TQormSQLConnection&) = delete;

    // Company schema; empty means no company and no session set-up at open. Anything but an
    // identifier (letters, digits, "_") is refused with a clear error.
    const QString& Admin() const { return admin_; }
    void SetAdmin(const QString& admin);

    // Driver parameters (SetParam, Param of the platform connection), FireDAC names:
    // "DriverID" ("pg" or "Ora"), "User_Name", "Password", "Server", "Port", "Database",
    // "CharacterSet", "ApplicationName".
    bool LoginPrompt = false;
    // Component name: unique in the process ("QormSQLConnection_" + number; "QormConn_" +
    // number for document connections), since module variables are kept per connection name.
    QString Name;

    bool Assigned = false;
    bool IsInPool = false;
    int AllocCount = 0;
    int Qo_ConnectionIndex = 0;
    int Qo_DocNestIndex = 0;
    bool SkipCreateTemps = false;   // only name the work tables' schema at open
    bool SkipGetDateSkema = false;  // do not read the company identity at open
    bool _Ora_Syntax = false;       // PostgreSQL: ExecuteDirect runs texts unchanged
    TVariabileSesiune VS;
    QStringList Qo_Params;  // "<name>=value" lines of the list being generated

    // Opening: connects, then runs the session set-up when Admin is set; opening an open
    // connection runs the set-up again. A failed open raises the driver's error and runs no
    // set-up step; a failed set-up step raises its error and leaves the connection closed.
    // An implicit open by a data set runs the same set-up.
    void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // Runs one SQL text that returns no rows, placeholders filled for the dialect; always 0.
    int ExecuteDirect(const QString& command, bool skipTranslation = false);

    // Session set-up and its steps.
    void InitVariabileSesiune();
    void CreateTemps();
    void SetRolFirma(const QString& skema, bool force);
    void SetSesiuneVal();
    void SetSessionSetings();
    void SetPlanCacheMode();
    void SetCursor_Tuple_Fraction();
    void SetEnable_MergeJoin(bool flag);
    void SetNestedLoop(bool flag);
    bool GetNestedLoop();
    void SetMacrosProps(bool flag) { macros_ = flag; }
    void SetConnectionMode(int) {}

    // Copies schema, flags, driver and parameters and a subset of the session variables, and
    // counts the connection as a request connection.
    void CloneProperties(const TQormSQLConnection& source);
    void CloneVariabileSesiune(const TVariabileSesiune& source);
    void NuNumaraCaCerere();
    bool NumarataClona() const { return counted_; }

    // Company identity readers.
    void GetDateSkema();
    void GetDateSubunitH(qint64 subunit, bool holding, bool mesajCF);

private:
    void RunOnPlatform(const QString& text);
    void RunAutonomous(const QString& text);

    QString admin_;
    QString rolFirma_;  // role last set on Oracle (upper case)
    bool macros_ = true;
    bool counted_ = false;  // counted as a request connection
    quint64 countingThread_ = 0;
    // Autonomous texts met inside an open transaction run here, in a session of their own.
    std::unique_ptr<TQormSQLConnection> autonomous_;
};

// The application connection; the fallback of the session getters.
inline std::atomic<TQormSQLConnection*> AppConnection{nullptr};
// The program shows windows and cursors (false in the server).
inline std::atomic<bool> IsInteractive{false};
// Marks work done for the REST server on the application connection (diagnostics only).
inline std::atomic<bool> RestServerCall{false};
// Role security: -1 not yet read, 0 off, other values on.
inline std::atomic<int> SecurizareRoluri{-1};
// Request connections alive, and the wait switch of new ones on worker threads.
inline std::atomic<int> RequestCount{0};
inline std::atomic<int> RequestWait{0};

// Driver parameter "CharacterSet" of new connections ("utf8" until the login changes it).
QString CharacterSetSetting();
void SetCharacterSetSetting(const QString& value);
// Key sent by SetSesiuneVal; empty: nothing is sent.
QString SessionValueKey();
void SetSessionValueKey(const QString& key);

}  // namespace qox::db
