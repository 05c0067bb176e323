#include "framework/db/LocalSQLMod.h"

namespace qox::db {

data::FieldDefs DataFieldDefs(const data::DataSet& source) {
    data::FieldDefs defs;
    for (int i = 0; i < source.FieldCount(); ++i) {
        data::FieldDef def = source.Fields(i).Def();
        def.kind = data::FieldKind::Data;
        def.required = false;
        defs.push_back(def);
    }
    return defs;
}

TLocalSQLMod::TLocalSQLMod() {
    connection_.Open();
}

TLocalSQLMod::~TLocalSQLMod() {
    try {
        ClearCursors();
        query_.Close();
        connection_.Close();
    } catch (...) {
    }
}

data::MemTable& TLocalSQLMod::AddCursor(data::DataSet& source, const QString& numeTabela) {
    auto cursor = std::make_unique<data::MemTable>();
    cursor->SetName(numeTabela);
    cursor->CopyDataSet(source);
    cursors_.push_back(std::move(cursor));
    return *cursors_.back();
}

data::MemTable& TLocalSQLMod::CloneCursor(data::DataSet& source, const QString& numeTabela) {
    auto cursor = std::make_unique<data::MemTable>();
    cursor->SetName(numeTabela);
    cursor->GetFieldDefs() = DataFieldDefs(source);
    cursor->CreateDataSet();
    cursor->Append();
    for (int i = 0; i < source.FieldCount(); ++i)
        cursor->Fields(i).SetAsVariant(source.Fields(i).AsVariant());
    cursor->Post();
    cursors_.push_back(std::move(cursor));
    return *cursors_.back();
}

void TLocalSQLMod::ClearCursors() {
    for (auto& cursor : cursors_)
        if (cursor->Active()) cursor->Close();
    for (const QString& table : connection_.TableNames()) connection_.DropTable(table);
    cursors_.clear();
}

void TLocalSQLMod::RegisterCursors() {
    for (const QString& table : connection_.TableNames()) connection_.DropTable(table);
    for (auto& cursor : cursors_) connection_.LoadTable(*cursor, cursor->Name());
}

void TLocalSQLMod::ReadBackCursors() {
    for (auto& cursor : cursors_) {
        data::MemTable rows;
        connection_.Query("SELECT * FROM " + cursor->Name(), rows);
        cursor->EmptyDataSet();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            cursor->Append();
            for (int i = 0; i < cursor->FieldCount(); ++i) {
                data::Field& field = cursor->Fields(i);
                if (data::Field* read = rows.FindField(field.FieldName()))
                    field.SetAsVariant(read->AsVariant());
            }
            cursor->Post();
        }
        cursor->First();
    }
}

void TLocalSQLMod::RunSql(const QString& sql, bool asCmd) {
    if (query_.Active()) query_.Close();
    RegisterCursors();
    QString text = sql;
    text.replace(QLatin1String("Coalesce"), QLatin1String("Nvl"), Qt::CaseInsensitive);
    if (asCmd) {
        connection_.Exec(text);
        ReadBackCursors();
    } else {
        connection_.Query(text, query_);
    }
}

}  // namespace qox::db
