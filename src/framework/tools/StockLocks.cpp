#include "framework/tools/StockLocks.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/tools/PackageCall.h"

namespace qox::tools {
namespace {

// Runs a call whose failure must not reach the user.
template <typename Call>
void Swallowed(Call call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

// Runs a retail call on the application connection and commits it; a failure rolls back.
template <typename Call>
void CommittedOrRolledBack(Call call) {
    db::TQormSQLConnection* app = nullptr;
    try {
        app = GetConnectionOrDefault(nullptr);
        call();
        if (app->InTransaction()) app->Commit();
    } catch (const std::exception&) {
        if (app && app->Connected() && app->InTransaction()) app->RollbackQuietly();
    }
}

}  // namespace

void LockStocCantExt(qint64 codNirStoc, qint64 codNirSer, double cant, double cant2,
                     db::TQormSQLConnection* connection) {
    if (codNirStoc < 1) return;
    Swallowed([&] {
        ProcedureCall("PKG_GLOBALS.LOCK_STOC_CANT_EXT", connection)
            .Code(0, codNirStoc).Code(1, codNirSer).Number(2, cant).Number(3, cant2).Exec();
    });
}

void UnlockStocCantExt(qint64 codNirStoc, qint64 codNirSer, double cant, double cant2,
                       db::TQormSQLConnection* connection) {
    Swallowed([&] {
        ProcedureCall("PKG_GLOBALS.UNLOCK_STOC_CANT_EXT", connection)
            .Code(0, codNirStoc).Code(1, codNirSer).Number(2, cant).Number(3, cant2).Exec();
    });
}

double GetStocReal(qint64 codNirStoc, qint64 codNirSer) {
    const int lot = CheckedInt32(codNirStoc);
    const int serial = CheckedInt32(codNirSer);
    PackageCall call("PKG_GLOBALS.GET_STOC_REAL");
    call.Code(1, lot).Code(2, serial).Exec();
    return call.Float();
}

void ReleaseAllStocLock(db::TQormSQLConnection* connection) {
    Swallowed([&] { ProcedureCall("PKG_GLOBALS.RELEASE_ALL_STOCLOCK", connection).Exec(); });
}

void LockStocCantEmul(qint64 codEmulare1, qint64 codObiect, qint64 codGest, qint64 codIoArt,
                      double pretNirStoc, double cant) {
    CommittedOrRolledBack([&] {
        ProcedureCall("PKG_GLOBALS.LOCK_STOC_CANT_EMUL")
            .Code(0, codEmulare1).Code(1, codObiect).Code(2, codGest).Code(3, codIoArt)
            .Number(4, pretNirStoc).Number(5, cant).Exec();
    });
}

void LockStocEmulEditat(qint64 codEmulare) {
    CommittedOrRolledBack(
        [&] { ProcedureCall("PKG_GLOBALS.LOCK_STOC_EMULEDITAT").Code(0, codEmulare).Exec(); });
}

void UnlockStocCantEmul(qint64 codEmulare1) {
    CommittedOrRolledBack(
        [&] { ProcedureCall("PKG_GLOBALS.UNLOCK_STOC_CANT_EMUL").Code(0, codEmulare1).Exec(); });
}

double GetStocRealEmul(qint64 codObiect, qint64 codGest, qint64 codIoArt, double pret) {
    const int obiect = CheckedInt32(codObiect);
    const int gest = CheckedInt32(codGest);
    const int ioart = CheckedInt32(codIoArt);
    PackageCall call("PKG_GLOBALS.GET_STOC_REAL_EMUL");
    call.Code(1, obiect).Code(2, gest).Code(3, ioart).Number(4, pret).Exec();
    return call.Float();
}

void ReleaseAllStocLockEmulExt() {
    Swallowed([] { ProcedureCall("PKG_GLOBALS.RELEASE_ALL_STOCLOCK_EMUL_EXT").Exec(); });
}

void ReleaseStocEmulEditatExt() {
    Swallowed([] { ProcedureCall("PKG_GLOBALS.RELEASE_STOC_EMULEDITAT_EXT").Exec(); });
}

void LockCantStinsaCmd(qint64 codComanda1, qint64 codIes1, double cant) {
    ProcedureCall("PKG_GLOBALS.LOCK_CANTSTINSA_CMD")
        .Code(0, codComanda1).Code(1, codIes1).Number(2, cant).Exec();
}

void UnlockCantStinsaCmd(qint64 codComanda1, qint64 codIes1) {
    ProcedureCall("PKG_GLOBALS.UNLOCK_CANTSTINSA_CMD").Code(0, codComanda1).Code(1, codIes1).Exec();
}

double GetCantCmdPreluataAltiUseri(qint64 codComanda1) {
    const int line = CheckedInt32(codComanda1);
    PackageCall call("PKG_GLOBALS.CANTCMD_PRELUATA_ALTI_USERI");
    call.Code(1, line).Exec();
    return call.Float();
}

void ReleaseAllCmdCantLock() {
    ProcedureCall("PKG_GLOBALS.RELEASE_ALL_CMDCANTLOCK").Exec();
}

}  // namespace qox::tools
