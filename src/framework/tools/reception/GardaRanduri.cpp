#include "framework/tools/reception/GardaRanduri.h"

#include <exception>

namespace qox::tools {

TNIR_LIVR_Obj::GardaRanduri::GardaRanduri(TNIR_LIVR_Obj& obiect)
    : obiect_(obiect), exceptii_(std::uncaught_exceptions()) {
    if (obiect.operatiiInCurs_ == 0) {
        randuri_.emplace(std::initializer_list<data::DataSet*>{obiect.TNIRLIVR, obiect.KNIRLIVR, obiect.KNIRSER});
        const TDocArticole& doc = obiect.DocArtObj;
        valTot_ = doc.ValTot();
        tvaTot_ = doc.TVATot();
        valDiscount_ = doc.ValDiscount();
        tvaDiscount_ = doc.TVADiscount();
    }
    ++obiect.operatiiInCurs_;
}

TNIR_LIVR_Obj::GardaRanduri::~GardaRanduri() {
    --obiect_.operatiiInCurs_;
    if (!randuri_) return;
    if (std::uncaught_exceptions() == exceptii_) {
        randuri_->Commit();
        return;
    }
    try {
        // The totals first: their setters may write the header, whose rows go back after.
        RefaTotaluri();
        randuri_->Restore();
    } catch (...) {
        // The operation's own error is the one that passes on.
    }
}

void TNIR_LIVR_Obj::GardaRanduri::RefaTotaluri() {
    TDocArticole& doc = obiect_.DocArtObj;
    if (doc.ValDiscount() != valDiscount_) doc.SetValDiscount(valDiscount_);
    if (doc.TVADiscount() != tvaDiscount_) doc.SetTVADiscount(tvaDiscount_);
    if (doc.TVATot() != tvaTot_) doc.SetTVATot(tvaTot_);
    if (doc.ValTot() != valTot_) doc.SetValTot(valTot_);
}

}  // namespace qox::tools
