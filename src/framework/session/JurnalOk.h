// The journal confirmation window, as its logic: while another user rebuilds the journal, an
// operation that needs it waits; the window checks every 5 seconds whether the journal is
// free, lists who holds it, lets the user force the unlock when nobody else is logged on in
// the month, or give up. VerificaRefacereJurnal asks the server first and opens the window
// (through the window layer) only when the journal is not free.
#pragma once

#include "framework/db/QormDBSQLTable.h"

#include <QString>
#include <functional>
#include <memory>

namespace qox::session {

class TJurnalOkFrm {
public:
    explicit TJurnalOkFrm(int tip) : Tip(tip) {}

    // The notice shown, lines separated by line breaks.
    static QString Mesaj();
    // The periodic check: true when the journal became free (the window closes with OK).
    bool MsgTimerTimer();
    // The users who hold the journal, for the grid.
    db::TQormDBSQLTable& BUsersClick();
    QString UsersSQL() const;
    // Forces the unlock when nobody else is logged on in the month; true when the window may
    // close with OK.
    bool ForteazaDeblocare();

    int Tip;
    bool Reading = false;

private:
    std::unique_ptr<db::TQormDBSQLTable> usr_;
};

// Shows the window modally (the window layer); answers its modal result. Without a window
// layer the wait is given up (Abort).
inline std::function<int(TJurnalOkFrm&)> JurnalOkWindow;
int ExecuteJurnalOk(int tip);
bool VerificaRefacereJurnal(int tip);

}  // namespace qox::session
