// The guard every writing operation of TLivrare takes first. The outermost one keeps the rows of
// the total lines, details and value lines, and of the other document tables the object writes
// (RowsGuard); when the operation ends by an exception the rows are put back, the stock locks
// the operation sent are released and those it released are taken again, then the error passes
// on. Nested operations share the outermost guard. A data set being edited when the guard is
// taken gets its edit cancelled on a failure.
#pragma once

#include "framework/tools/delivery/Livrare.h"
#include "framework/tools/worktables/RowsGuard.h"

#include <optional>

namespace qox::tools {

class TLivrare::GardaLivrare {
public:
    explicit GardaLivrare(TLivrare& livrare);
    ~GardaLivrare();
    GardaLivrare(const GardaLivrare&) = delete;
    GardaLivrare& operator=(const GardaLivrare&) = delete;

    // Keeps what was written so far even when an exception follows (the outermost guard only).
    void Pastreaza();

private:
    void RefaBlocari();

    TLivrare& livrare_;
    int exceptii_;  // exceptions in flight when the guard was taken
    std::optional<RowsGuard> randuri_;
};

}  // namespace qox::tools
