// Locks of the quantities a document being edited is about to take: reception stock lots (and
// serial lots), the stock of the retail sale screens, and open quantities of customer order
// lines taken over by the invoice generator. The lock rows are written by PKG_GLOBALS per user;
// a window locks a line's whole quantity again at each change, unlocks a deleted line and
// releases all its locks after every navigator operation. Stock-lot and retail locks never
// interrupt the user: their errors are swallowed (the retail ones roll back first).
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// Reception stock lots; nothing happens for a lot code below 1.
void LockStocCantExt(qint64 codNirStoc, qint64 codNirSer, double cant, double cant2,
                     db::TQormSQLConnection* connection = nullptr);
void UnlockStocCantExt(qint64 codNirStoc, qint64 codNirSer, double cant, double cant2,
                       db::TQormSQLConnection* connection = nullptr);
// The real stock of the lot net of the other users' locks (32-bit codes; errors raised).
double GetStocReal(qint64 codNirStoc, qint64 codNirSer);
void ReleaseAllStocLock(db::TQormSQLConnection* connection = nullptr);

// Retail sale screens: each call commits the application connection (rolls back on error).
void LockStocCantEmul(qint64 codEmulare1, qint64 codObiect, qint64 codGest, qint64 codIoArt,
                      double pretNirStoc, double cant);
void LockStocEmulEditat(qint64 codEmulare);
void UnlockStocCantEmul(qint64 codEmulare1);
double GetStocRealEmul(qint64 codObiect, qint64 codGest, qint64 codIoArt, double pret);
void ReleaseAllStocLockEmulExt();
void ReleaseStocEmulEditatExt();

// Order lines taken over by the invoice generator (errors raised).
void LockCantStinsaCmd(qint64 codComanda1, qint64 codIes1, double cant);
void UnlockCantStinsaCmd(qint64 codComanda1, qint64 codIes1);
double GetCantCmdPreluataAltiUseri(qint64 codComanda1);
void ReleaseAllCmdCantLock();

}  // namespace qox::tools
