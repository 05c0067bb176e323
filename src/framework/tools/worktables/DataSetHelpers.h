// Helpers over data sets and over SQL texts that many modules share: copying the current
// record into a data set of the same layout, looking an index up by name, the joins of the
// items' alternative external codes, and the columns of the extension tables that document
// templates add to their SQL. The fixed table of extension joins is data of this unit.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// Copies the source's current values into the destination's current record, position by
// position from `firstIndex` to the source's last field; a read-only destination field loses
// its mark. The destination must be editing or inserting; its controls are disabled meanwhile.
void CopyFieldValuesTo(data::DataSet& source, data::DataSet& destination, int firstIndex);

// Whether the data set has an index of exactly this name (letter case counts).
bool ExistaIndex(data::DataSet& dataSet, const QString& indexName);

// The join and the select-list item of the items' alternative external codes; empty unless
// the constant EmulCodExtAlt is 1.
QString GetEmulCodExtAltJoin(const QString& alias);
QString GetEmulCodExtAltColumn();

// Appends the columns (after the first two) of the extension tables of `key` to the select
// list, and their left joins to the join text; an unknown key changes nothing.
void AddColoaneTabeleExtensie(const QString& key, QString& selectList, QString& joins);

// One row of the fixed table behind AddColoaneTabeleExtensie.
struct ExtensieSablon {
    const char* key;
    const char* table;
    const char* alias;
    const char* keyColumn;
    const char* baseAlias;
    const char* baseColumn;
};
extern const ExtensieSablon TabeleExtensieSabloane[26];

}  // namespace qox::tools
