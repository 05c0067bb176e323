#include "framework/tools/queries/AccountCategories.h"

#include "framework/tools/PackageCall.h"

namespace qox::tools {
namespace {

bool Categorie(const char* functie, qint64 codCont) {
    PackageCall call{QLatin1String(functie)};
    call.Code(1, codCont).Exec();
    return call.Large(0) > 0;
}

std::function<void(qint64)>& UMHook() {
    static std::function<void(qint64)> hook;
    return hook;
}

}  // namespace

bool EsteMifixLeasing(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEMIFIXLEASING", c); }
bool EsteMifix(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEMIFIX", c); }
bool EsteImbunatatireMifix(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEIMBUNATATIREMIFIX", c); }
bool EsteMFSaft(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEMFSAFT", c); }
bool EsteProdus(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEPRODUS", c); }
bool EsteCustodie(qint64 c) { return Categorie("PKG_CATEGCONST.ESTECUSTODIE", c); }
bool EsteCheltAvans(qint64 c) { return Categorie("PKG_CATEGCONST.ESTECHELTAVANS", c); }
bool EsteVenitAvans(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEVENITAVANS", c); }
bool EsteObInv(qint64 c) { return Categorie("PKG_CATEGCONST.ESTEOBINV", c); }

void SetUMPrincipalaHook(std::function<void(qint64)> hook) { UMHook() = std::move(hook); }

void SetUMPrincipala(qint64 valoare) {
    if (UMHook()) UMHook()(valoare);
    ProcedureCall(QStringLiteral("PKG_SELECTARTICOLE.SETUMPRINCIPALA")).Code(0, valoare).Exec();
}

void RemakeRulajeLuna(bool flag) {
    ProcedureCall(QStringLiteral("PKG_INCHIDERI.REMAKE_RULAJE_LUNA_FROMJURNAL"))
        .Code(0, flag ? 1 : 0)
        .Exec();
}

}  // namespace qox::tools
