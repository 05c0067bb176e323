// Small decisions of the point of sale around bank card terminals and emulated cash registers:
// which terminal kinds run several terminals, which communication kind applies to the user,
// the launch of the daily settlement report, the posting of a settlement and the emulation
// name of each cash-register kind. The reports themselves belong to the retail devices; they
// reach this code through the hooks below (a hook not installed launches nothing).
#pragma once

#include <QString>
#include <functional>

namespace qox::data {
class PgDataSet;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

struct RapoartePos {
    std::function<void(int actiune)> DeschideConfigPosBancar;
    std::function<void(int tip, int port, const QString& adresa)> RaportZilnicPosTransilvania;
    std::function<void(int port)> RaportZilnicPosUnicredit;
    std::function<void(int port)> RaportZilnicPosBRDHypercom;
};
RapoartePos& RapoartePosBancar();

bool SuportaMultiPosBancar(int tip, session::TKConst* kconst = nullptr);
int GetTipComunicarePOS(session::TKConst* kconst = nullptr);
void LanseazaRaportPOS(session::TKConst* kconst = nullptr);
// Applies the query's cached changes, then PKG_EMULARE.POSTSETTLEMENT; 0 when the call fails.
void PostSettlementEmulare(data::PgDataSet& query, int& rezultat);
QString GetCheieEmulareCasaMarcat(int tipCasa);

}  // namespace qox::tools
