// The reader of product-structure files: a delimited text file, one line per node (position,
// identifier, unit, quantity, kind, warehouse), the data starting at the product's line of
// position 0 and the first line of position 1 after it, read into a new memory table of the
// caller (Idx, Pozitie, Identificator, UM, Cant, Tip, CodProiectNod, CodParinte, TipMat, Gest;
// the caller fills CodProiectNod, CodParinte and TipMat).
#pragma once

#include <QChar>
#include <QString>
#include <memory>

namespace qox::data {
class MemTable;
}

namespace qox::tools {

// False for a file that cannot be read or holds no lines (with a message), for a structure
// without rows (with a message) and, silently, for a file without the 0 and 1 lines or with a
// position or quantity that is no number.
bool ImportStructuraProdus(const QString& fileName, QChar separator, QChar quote,
                           std::unique_ptr<data::MemTable>& table);

}  // namespace qox::tools
