#include "framework/tools/NumberLocks.h"

#include "framework/tools/PackageCall.h"
#include "platform/rtl/DateTimeFormat.h"

namespace qox::tools {

int GetNextNrBon(qint64 codCasa, const QString& data) {
    PackageCall call("PKG_EMULARE.GETNEXTNRBON");
    call.Code(1, codCasa).Text(2, data).Exec();
    return call.Integer();
}

QString DataNrBon(const QDate& date) {
    return rtl::DateToStr(date);
}

void LockNrBon(qint64 codCasa, qint64 nrBon) {
    ProcedureCall("PKG_EMULARE.LOCKNRBON").Code(0, codCasa).Code(1, nrBon).Exec();
}

void UnlockNrBon() {
    ProcedureCall("PKG_EMULARE.UNLOCKNRBON").Exec();
}

int GetTipCasaMarcat(qint64 codCasa) {
    PackageCall call("PKG_EMULARE.GETTIPCASAMARCAT");
    call.Code(1, CheckedInt32(codCasa)).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

void GetFromStocByCodBare(const QString& codBare, qint64 coloanaCodBare) {
    ProcedureCall("PKG_EMULARE.GET_FROM_STOC_BY_CODBARE")
        .Text(0, codBare).Code(1, CheckedInt32(coloanaCodBare)).Exec();
}

void GetFromStocByCodBareExt(const QString& codBare, qint64 coloanaCodBare) {
    ProcedureCall("PKG_EMULARE.GET_FROM_STOC_BY_CODBARE_EXT")
        .Text(0, codBare).Code(1, CheckedInt32(coloanaCodBare)).Exec();
}

void GetFromStocByCodObiect(qint64 codObiect) {
    ProcedureCall("PKG_EMULARE.GET_FROM_STOC_BY_CODOBIECT").Code(0, CheckedInt32(codObiect)).Exec();
}

void LockValStinsaObligPif(qint64 codStingatorPif, qint64 codStinsPif, double valoare) {
    ProcedureCall("PKG_GLOBALS.LOCK_VALSTINSA_OBLIGPIF")
        .Code(0, codStingatorPif).Code(1, codStinsPif).Number(2, valoare).Exec();
}

void UnlockValStinsaObligPif(qint64 codStingatorPif, qint64 codStinsPif) {
    ProcedureCall("PKG_GLOBALS.UNLOCK_VALSTINSA_OBLIGPIF")
        .Code(0, codStingatorPif).Code(1, codStinsPif).Exec();
}

void ReleaseAllObligPifLock() {
    ProcedureCall("PKG_GLOBALS.RELEASE_ALL_OBLIGPIFLOCK").Exec();
}

}  // namespace qox::tools
