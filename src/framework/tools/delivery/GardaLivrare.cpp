#include "framework/tools/delivery/GardaLivrare.h"

#include "framework/tools/delivery/BatchBlocare.h"

#include <exception>

namespace qox::tools {

TLivrare::GardaLivrare::GardaLivrare(TLivrare& livrare)
    : livrare_(livrare), exceptii_(std::uncaught_exceptions()) {
    if (livrare.operatiiInCurs_ == 0) {
        randuri_.emplace(std::initializer_list<data::DataSet*>{
            livrare.livrTot_, livrare.livr1_, livrare.livrVal_, livrare.Iesiri1, livrare.nirStoc_,
            livrare.intrari1_});
        livrare.blocateTrimise_.clear();
        livrare.eliberateTrimise_.clear();
    }
    ++livrare.operatiiInCurs_;
}

TLivrare::GardaLivrare::~GardaLivrare() {
    --livrare_.operatiiInCurs_;
    if (!randuri_) return;
    if (std::uncaught_exceptions() == exceptii_) {
        Pastreaza();
        return;
    }
    try {
        randuri_->Restore();
    } catch (...) {
        // The operation's own error is the one that passes on.
    }
    try {
        RefaBlocari();
    } catch (...) {
    }
    livrare_.blocateTrimise_.clear();
    livrare_.eliberateTrimise_.clear();
}

void TLivrare::GardaLivrare::Pastreaza() {
    if (!randuri_) return;
    randuri_->Commit();
    randuri_.reset();
    livrare_.blocateTrimise_.clear();
    livrare_.eliberateTrimise_.clear();
}

// In the reverse order of the operation's batches: its locks go, the locks it released come back.
void TLivrare::GardaLivrare::RefaBlocari() {
    auto trimite = [](const std::vector<Blocare>& randuri, bool blocare) {
        if (randuri.empty()) return;
        BatchBlocare batch;
        for (const Blocare& b : randuri) batch.Adauga(b.codNirStoc, b.codNirSer, b.cant, b.cantRez);
        batch.Inchide(blocare);
    };
    trimite(livrare_.blocateTrimise_, false);
    trimite(livrare_.eliberateTrimise_, true);
}

}  // namespace qox::tools
