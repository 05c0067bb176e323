// The guard every writing operation of TNIR_LIVR_Obj takes first. The outermost one keeps the
// rows of the headers, details and serials (RowsGuard) and the document's totals; when the
// operation ends by an exception they are put back, then the error passes on. Nested operations
// share the outermost guard, so a document's rows are copied once per call, not once per line.
// A data set being edited when the guard is taken gets its edit cancelled on a failure.
#pragma once

#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/worktables/RowsGuard.h"
#include "platform/data/Bcd.h"

#include <optional>

namespace qox::tools {

class TNIR_LIVR_Obj::GardaRanduri {
public:
    explicit GardaRanduri(TNIR_LIVR_Obj& obiect);
    ~GardaRanduri();
    GardaRanduri(const GardaRanduri&) = delete;
    GardaRanduri& operator=(const GardaRanduri&) = delete;

private:
    void RefaTotaluri();

    TNIR_LIVR_Obj& obiect_;
    int exceptii_;  // exceptions in flight when the guard was taken
    std::optional<RowsGuard> randuri_;
    data::Bcd valTot_, tvaTot_, valDiscount_, tvaDiscount_;
};

}  // namespace qox::tools
