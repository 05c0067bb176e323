// The shared work-mark files of the PostgreSQL conversion: who took which menu function or list
// and how far it came, one line per item in "PGActions[LST].txt" of a shared folder. A lock file
// (the name + "$$$", first line the holder's user name) guards every change: it is made only
// when absent (atomically), a lock left by a process of this machine that no longer runs is taken
// over, and the mark file is replaced whole, never left half written.
#pragma once

#include <QString>
#include <QStringList>

#include "framework/ui/Globals.h"

class QAction;

namespace qox::forms {

extern QString WorkMarkFolder;
extern QString WorkMarkDone;

// The work-mark file of a module kind.
QString WorkMarkFile(TQormModuleKind kind);
void MarkWorkItem(TQormModuleKind kind, QAction* action, bool tester);
void UnmarkWorkItem(TQormModuleKind kind, QAction* action, bool tester);
bool AcquireWorkMarkLock(const QString& fileName);
void DeleteWorkMarkLock(const QString& fileName);

}  // namespace qox::forms
