// Column helpers that several list definitions share: the packaging-unit columns of stock and
// sales lists, and the depth of the item class tree for definitions that declare one column
// per level.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::lists {
class TQormLista;
}

namespace qox::lists::catalogue {

// Adds DUMA1..3 (the units' names), CUMA1..3, CUMAC and CUMAP (quantities, captioned with the
// prefix joined without a separator: "Stoc UM ambalare 1", "Cant.CUTII"), then ClearParams.
// With windows, only when the company constant "ListareUMAmbRapVanz" of the work month is 1;
// unattended, always.
void AddPackagingUnitColumns(TQormLista& list, const QString& prefix);

// The deepest level of the item classes; 0 without classes.
int MaxNivelClaseArticole(db::TQormSQLConnection& connection);

}  // namespace qox::lists::catalogue
