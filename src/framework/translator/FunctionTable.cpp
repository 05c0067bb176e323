#include "FunctionTable.h"

#include "platform/rtl/Exceptions.h"

#include "platform/data/MemTable.h"

namespace qox::translator {

namespace {

// The ten fields of the stored table, with the lengths of the original table.
std::vector<data::FieldDef> StoredFields() {
    using data::FieldType;
    return {{"NumeSkema", FieldType::String, 100},      {"NumePacket", FieldType::String, 100},
            {"NumeFunctie", FieldType::String, 100},    {"NumeOriginal", FieldType::String, 100},
            {"OraParams", FieldType::Integer},          {"PGParams", FieldType::Integer},
            {"TipObiect", FieldType::String, 10},       {"ExistaInOracle", FieldType::Integer},
            {"NumeVarGlobala", FieldType::String, 100}, {"TipData", FieldType::String, 50}};
}

}  // namespace

FunctionTable::Key FunctionTable::KeyOf(const TFunctionRow& row) const {
    return {row.NumeSkema, row.NumePacket,
            index_ == Index::ByFunction ? row.NumeFunctie : row.NumeVarGlobala};
}

void FunctionTable::Append(const TFunctionRow& row) {
    rows_.push_back(row);
    byKey_.emplace(KeyOf(row), rows_.size() - 1);
    firstRow_.emplace(KeyOf(row), rows_.size() - 1);  // a later row of the same key stays second
}

const TFunctionRow* FunctionTable::Find(const QString& schema, const QString& package,
                                        const QString& last) const {
    auto it = firstRow_.find(Key{schema, package, last});
    return it == firstRow_.end() ? nullptr : &rows_[it->second];
}

const TFunctionRow* FunctionTable::FindByVariable(const QString& schema, const QString& package,
                                                  const QString& variable) const {
    if (index_ == Index::ByVariable) return Find(schema, package, variable);
    for (const auto& [key, at] : byKey_) {  // in the order of the current index
        const TFunctionRow& row = rows_[at];
        if (row.NumeSkema == schema && row.NumePacket == package && row.NumeVarGlobala == variable)
            return &row;
    }
    return nullptr;
}

void FunctionTable::Clear() {
    rows_.clear();
    byKey_.clear();
    firstRow_.clear();
}

void FunctionTable::Load(const QString& path) {
    data::MemTable table;
    try {
        table.LoadFromFile(path);
    } catch (const Error& e) {
        throw Error("Fisierul " + path + " nu este un tabel de functii: " + e.message());
    }
    for (const data::FieldDef& def : StoredFields())
        if (!table.FindField(def.name))
            throw Error("Fisierul de functii " + path + " nu are campul " + def.name);
    auto text = [&](const char* name) { return table.FieldByName(name).AsString(); };
    auto number = [&](const char* name) { return table.FieldByName(name).AsInteger(); };
    for (table.First(); !table.Eof(); table.Next()) {
        Append({text("NumeSkema"), text("NumePacket"), text("NumeFunctie"), text("NumeOriginal"),
                number("OraParams"), number("PGParams"), text("TipObiect"),
                number("ExistaInOracle"), text("NumeVarGlobala"), text("TipData")});
    }
}

void FunctionTable::Save(const QString& path) const {
    data::MemTable table;
    for (const data::FieldDef& def : StoredFields()) table.GetFieldDefs().push_back(def);
    table.CreateDataSet();
    for (const TFunctionRow& r : rows_) {
        table.AppendRecord({r.NumeSkema, r.NumePacket, r.NumeFunctie, r.NumeOriginal, r.OraParams,
                            r.PGParams, r.TipObiect, r.ExistaInOracle, r.NumeVarGlobala,
                            r.TipData});
    }
    table.SaveToFile(path);
}

const TVarGlobala* VarGlobaleTable::Find(const QString& nume) const {
    auto it = rows_.find(nume);
    return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace qox::translator
