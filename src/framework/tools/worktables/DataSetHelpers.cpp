#include "framework/tools/worktables/DataSetHelpers.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/worktables/Constante.h"
#include "platform/data/DataSet.h"

namespace qox::tools {

const ExtensieSablon TabeleExtensieSabloane[26] = {
    {"PART", "NPARTEXT", "PEXT", "CODPART", "P", "CODPART"},
    {"PART", "NPARTDET", "PDET", "CODPART", "P", "CODPART"},
    {"COMANDF", "COMANDF", "CFEXT", "CODCOMANDA", "CF", "CODCOMANDA"},
    {"COMANDF1", "COMANDF1", "CF1EXT", "CODCOMANDA1", "CF1", "CODCOMANDA1"},
    {"CONTRACT_C", "CONTRACTEXT", "CEXT", "CODCONTRACT", "C", "CODCONTRACT"},
    {"CONTRACT_C1", "CONTRACTC1", "CEXT1", "CODCONTRACT1", "C1", "CODCONTRACT1"},
    {"CONTRACT_F", "CONTRACTF", "CEXT", "CODCONTRACT", "C", "CODCONTRACT"},
    {"CONTRACT_F1", "CONTRACTF1", "CEXT1", "CODCONTRACT1", "C1", "CODCONTRACT1"},
    {"IESIRI", "IESIRIEXT", "IEXT", "CODIES", "I", "CODIES"},
    {"IESIRI1", "IESIRIEXT1", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"IESBF", "IESBF", "IEXT", "CODIES", "I", "CODIES"},
    {"IES1BF", "IES1BF", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"MONETAREXT", "MONETAREXT", "IEXT", "CODIES", "I", "CODIES"},
    {"MONETAR1EXT", "MONETAR1EXT", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"DIMINEXT", "DIMINEXT", "IEXT", "CODIES", "I", "CODIES"},
    {"DIMIN1EXT", "DIMIN1EXT", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"MARIRIEXT", "MARIRIEXT", "IEXT", "CODIES", "I", "CODIES"},
    {"MARIRI1EXT", "MARIRI1EXT", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"BONCONSEXT", "BONCONSEXT", "IEXT", "CODIES", "I", "CODIES"},
    {"BONCONS1EXT", "BONCONS1EXT", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"IESSUB", "IESSUB", "IEXT", "CODIES", "I", "CODIES"},
    {"IES1SUB", "IES1SUB", "IEXT1", "CODIES1", "I1", "CODIES1"},
    {"OFERTA_F", "OFERTAFEXT", "OEXTF", "CODOFERTA", "D", "CODOFERTA"},
    {"OFERTA_F1", "OFERTAF1EXT", "O1EXTF", "CODOFERTA1", "D1", "CODOFERTA1"},
    {"OFERTA_C", "OFERTAEXT", "OEXT", "CODOFERTA", "D", "CODOFERTA"},
    {"OFERTA_C1", "OFERTA1EXT", "O1EXT", "CODOFERTA1", "D1", "CODOFERTA1"},
};

void CopyFieldValuesTo(data::DataSet& source, data::DataSet& destination, int firstIndex) {
    destination.DisableControls();
    try {
        for (int i = firstIndex; i < source.FieldCount(); ++i) {
            data::Field& target = destination.Fields(i);
            if (target.ReadOnly()) target.SetReadOnly(false);
            target.SetValue(source.Fields(i).Value());
        }
    } catch (...) {
        destination.EnableControls();
        throw;
    }
    destination.EnableControls();
}

bool ExistaIndex(data::DataSet& dataSet, const QString& indexName) {
    for (const data::IndexDef& index : dataSet.IndexDefs())
        if (index.name == indexName) return true;
    return false;
}

namespace {

bool EmulCodExtAlt() { return ConstInt(QStringLiteral("EmulCodExtAlt")) == 1; }

}  // namespace

QString GetEmulCodExtAltJoin(const QString& alias) {
    if (!EmulCodExtAlt()) return {};
    return " LEFT  JOIN (SELECT " + db::SqlStringAggComma(QStringLiteral("CODEXTERN")) +
           " CODEXTERN_ALT, CODOBIECT \r\n"
           "               FROM CODEXTALT GROUP BY CODOBIECT) cea ON cea.codobiect = " +
           alias + ".codobiect ";
}

QString GetEmulCodExtAltColumn() {
    if (!EmulCodExtAlt()) return {};
    return QStringLiteral(" , cea.codextern_alt as codextern_alt ");
}

void AddColoaneTabeleExtensie(const QString& key, QString& selectList, QString& joins) {
    for (const ExtensieSablon& row : TabeleExtensieSabloane) {
        if (key != QLatin1String(row.key)) continue;
        db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
        db::TQormDBSQLTable columns(app);
        columns.SetSQL(db::SqlTableColumnsQuery(QLatin1String(row.table), app->Admin()));
        columns.Open();
        if (columns.IsEmpty()) continue;
        const QString alias = QLatin1String(row.alias);
        joins += "\r\n  LEFT JOIN " + QLatin1String(row.table) + " " + alias + " ON " + alias +
                 "." + QLatin1String(row.keyColumn) + " = " + QLatin1String(row.baseAlias) + "." +
                 QLatin1String(row.baseColumn);
        for (columns.First(); !columns.Eof(); columns.Next()) {
            const QString column = columns.Fields(0).AsString();
            selectList += ", " + alias + " ." + column + " AS " + alias + "_" + column;
        }
    }
}

}  // namespace qox::tools
