// The extension fields of the configurable tables: the built-in list of the extensible tables,
// whether a table has declared fields, their list with lookup kinds and display columns, the
// select expressions and joins that show a lookup field as text, and its display value.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

struct TabelaExtensie {
    const char* numeTabela;
    const char* descriere;
    const char* masterTable;
    const char* linkKey;
    int state;   // 1 header or nomenclature, 2 line or sub-record, 3 partner lines
    int tip;     // the kind callers list
    int tipDoc;  // the kind stored with it
};

extern const std::array<TabelaExtensie, 98> TabeleExtensie;

// Lookup kinds joined into select lists (up to this one).
constexpr int NomLinkMaxim = 21;

bool AreCampuriExtensie(const QString& tabela, db::TQormSQLConnection* connection = nullptr);

// The table's columns from `primaColoana` (0-based) on; with `tipuri` only those the catalogue
// declares, with their lookup kinds and (appended to `afisari`) display columns.
void GetCampuriExtensie(const QString& tabela, int primaColoana, QStringList& campuri, QStringList* tipuri,
                        QStringList& afisari, bool cuTemporare, db::TQormSQLConnection* connection = nullptr);

// The select expression showing a lookup field of kind `nomLink` through the alias.
void BuildColoaneExtensii(QString& expresie, const QString& alias, QString afisare, int nomLink);
// One LEFT OUTER JOIN (aliases X0, X1 ...) per lookup field, on the extension table X.
void BuildJoinExtensii(const QStringList& campuri, const QStringList& tipuri, QString& joinuri);

// The display text of a lookup value of kinds 1 to 5, else (or on any failure) the value.
QString GetValoareLookupExtensie(const QString& tabela, const QString& camp, const QString& valoare);

int CountCsvItems(const QString& text);
QString NullList(int count);

}  // namespace qox::tools
