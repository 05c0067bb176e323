// Whether an account belongs to a category of the chart of accounts (fixed assets, leasing,
// improvements, products, custody, advances, inventory objects), as the server's configured
// categories decide; and two session switches of the item and closing packages. One call each.
#pragma once

#include <QtGlobal>
#include <functional>

namespace qox::tools {

bool EsteMifixLeasing(qint64 codCont);
bool EsteMifix(qint64 codCont);
bool EsteImbunatatireMifix(qint64 codCont);
bool EsteMFSaft(qint64 codCont);
bool EsteProdus(qint64 codCont);
bool EsteCustodie(qint64 codCont);
bool EsteCheltAvans(qint64 codCont);
bool EsteVenitAvans(qint64 codCont);
bool EsteObInv(qint64 codCont);

// PKG_SELECTARTICOLE.SetUMPrincipala; the units-of-measure module, when allocated, takes the
// value as its integer variable 1 (through the hook its module installs).
void SetUMPrincipala(qint64 valoare);
// PKG_INCHIDERI.REMAKE_RULAJE_LUNA_FROMJURNAL with 1 or 0.
void RemakeRulajeLuna(bool flag);

// Called by SetUMPrincipala before the package call (the units-of-measure data module sets its
// variable 1); none until that module is there.
void SetUMPrincipalaHook(std::function<void(qint64)> hook);

}  // namespace qox::tools
