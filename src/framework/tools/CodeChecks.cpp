#include "framework/tools/CodeChecks.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/tools/PackageCall.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/ui/Trace.h"

namespace qox::tools {
namespace {

bool Free(PackageCall& call) {
    call.Exec();
    return !call.IsNull() && call.Integer() == 1;
}

bool CodeFree(const QString& function, qint64 owner, const QString& cod) {
    if (cod.trimmed().isEmpty()) return true;
    PackageCall call(function);
    call.Code(1, owner).Text(2, cod);
    return Free(call);
}

}  // namespace

bool CodExternUnicPartener(qint64 codPart, const QString& cod) {
    return CodeFree("PKG_NOMPART.COD_EXTERN_UNIC", codPart, cod);
}

bool CodInternUnicPartener(qint64 codPart, const QString& cod) {
    return CodeFree("PKG_NOMPART.COD_INTERN_UNIC", codPart, cod);
}

bool CodFiscalUnic(qint64 codPart, const QString& cod, QString& mesaj) {
    if (cod.trimmed().isEmpty()) return true;
    PackageCall call("PKG_NOMPART.COD_FISCAL_UNIC");
    call.Code(1, codPart).Text(2, cod);
    const bool free = Free(call);
    mesaj = call.Str(3);
    return free;
}

bool CodExternUnicArticol(qint64 codArticol, const QString& cod, qint64 codTert) {
    if (cod.trimmed().isEmpty()) return true;
    PackageCall call("PKG_NOM_ARTICOL.COD_EXTERN_UNIC");
    call.Code(1, codArticol).Text(2, cod).Code(3, codTert);
    return Free(call);
}

bool CodInternUnicArticol(qint64 codArticol, const QString& cod) {
    return CodeFree("PKG_NOM_ARTICOL.COD_INTERN_UNIC", codArticol, cod);
}

bool DenumireUnicaArticol(qint64 codArticol, const QString& denumire) {
    return CodeFree("PKG_NOM_ARTICOL.DENUMIRE_UNICA_ARTICOL", codArticol, denumire);
}

bool CodExternUnicAmbalaj(qint64 cod1, qint64 cod2, qint64 cod3, const QString& cod) {
    if (cod.trimmed().isEmpty()) return true;
    PackageCall call("PKG_NOM_ARTICOL.COD_EXTERN_UNIC_AMB");
    call.Code(1, cod1).Code(2, cod2).Code(3, cod3).Text(4, cod);
    return Free(call);
}

bool CodPluUnic(qint64 codArticol, qint64 plu) {
    if (plu == 0) return true;
    PackageCall call("PKG_NOM_ARTICOL.COD_PLU_UNIC");
    call.Code(1, codArticol).Code(2, plu);
    return Free(call);
}

int GetTvaLaIncasareCodFiscal(const QString& codFiscal, const QDate& data,
                              db::TQormSQLConnection* connection) {
    PackageCall call("PKG_NOMPART.TVALAINCASARE", connection);
    call.Text(1, codFiscal).Text(2, rtl::DateToStr(data)).Exec();
    const int result = call.IsNull() ? 0 : call.Integer();
    if (db::RestServerCall)
        ui::TraceMsg("PKG_NOMPART.TVALAINCASARE : CodFiscal=" + call.Str(1) + ", Data=" +
                     call.Str(2) + ", Result=" + QString::number(result));
    return result;
}

}  // namespace qox::tools
