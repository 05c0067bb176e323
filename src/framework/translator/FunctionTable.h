// The translator's in-memory tables: the functions it knows (by schema, package and function, or
// by the global variable an accessor serves) and the globals of the package being translated.
// The function table is stored as a memory table in the data layer's storage format, with the ten
// fields of the table; reading and writing it are here.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qox::translator {

struct TFunctionRow {
    QString NumeSkema;
    QString NumePacket;
    QString NumeFunctie;
    QString NumeOriginal;
    int OraParams = 0;
    int PGParams = 0;
    QString TipObiect;
    int ExistaInOracle = 0;
    QString NumeVarGlobala;
    QString TipData;
};

class FunctionTable {
public:
    enum class Index {
        ByFunction,
        ByVariable
    };  // "Unic": NumeSkema;NumePacket;NumeFunctie or ...;NumeVarGlobala

    explicit FunctionTable(Index index) : index_(index) {}

    void Append(const TFunctionRow& row);
    // First row of the index with the three key values (compared with regard to case).
    const TFunctionRow* Find(const QString& schema, const QString& package,
                             const QString& last) const;
    // First row, in index order, with these NumeSkema, NumePacket, NumeVarGlobala.
    const TFunctionRow* FindByVariable(const QString& schema, const QString& package,
                                       const QString& variable) const;
    const std::vector<TFunctionRow>& Rows() const { return rows_; }
    void Clear();

    // Throws qox::Error when the file cannot be read or is not a function table.
    void Load(const QString& path);
    void Save(const QString& path) const;

private:
    using Key = std::tuple<QString, QString, QString>;
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return qHashMulti(0, std::get<0>(k), std::get<1>(k), std::get<2>(k));
        }
    };
    Key KeyOf(const TFunctionRow& row) const;

    Index index_;
    std::vector<TFunctionRow> rows_;
    std::multimap<Key, size_t> byKey_;                   // the index order
    std::unordered_map<Key, size_t, KeyHash> firstRow_;  // the first row of each key, for Find
};

struct TVarGlobala {
    QString Nume;  // upper case
    QString NumeOriginal;
    QString TipData;
    QString ValIni;
    QString ValIniPG;  // the initial value in PostgreSQL, for reads of a global never set
};

// Package-level variables, in the order of their index "Nume".
class VarGlobaleTable {
public:
    void Append(const TVarGlobala& row) { rows_.emplace(row.Nume, row); }
    const TVarGlobala* Find(const QString& nume) const;
    void Clear() { rows_.clear(); }
    const std::multimap<QString, TVarGlobala>& Rows() const { return rows_; }

private:
    std::multimap<QString, TVarGlobala> rows_;
};

}  // namespace qox::translator
