// Configured SQL texts of a master table: the user placeholders, the replace-field list (the
// fields of the document that the document type's database texts refer to), the substitution
// of current field values as SQL literals, the bracketed sub-queries evaluated on the local
// SQL module, and the local SQL module holding a copy of the document.
#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBMasterTable.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/TableHelpers.h"
#include "platform/data/MemTable.h"

#include <algorithm>

namespace qox::db {
namespace {

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

// Positions of the actions table's columns.
enum ActionColumn { ColCod = 0, ColTipDoc = 1, ColTipSql = 2, ColTip = 3, ColId = 4, ColSql = 5 };

}  // namespace

QString TQormDBMasterTable::ReplaceUserPlaceholders(const QString& sql) {
    qsizetype from = 0, to = sql.size();
    while (from < to && IsBlankOrControl(sql[from])) ++from;
    while (to > from && IsBlankOrControl(sql[to - 1])) --to;
    QString text = sql.mid(from, to - from);
    text.replace(QLatin1String("<USER_ID>"), QString::number(CurrentUserId()), Qt::CaseInsensitive);
    text.replace(QLatin1String("<USER_GROUP>"), QString::number(CurrentUserGroup()),
                 Qt::CaseInsensitive);
    return text;
}

TQormDBTable* TQormDBMasterTable::TableByNumeTabla(const QString& table) {
    if (table == NumeTabla()) return this;
    for (TQormDBDetailTable* d : details_)
        if (d && d->NumeTabla() == table) return d;
    return nullptr;
}

void TQormDBMasterTable::FilterFieldsToReplaceFldList(const QString& sql) {
    if (!replaceFldList_) replaceFldList_ = std::make_unique<ReplaceFldList>();
    QString copy = sql.toUpper();
    copy.replace(QLatin1String("<>"), QLatin1String("{!}"));
    const bool doubled = copy.contains(QLatin1String("<<"));
    markStart_ = doubled ? QStringLiteral("<<") : QStringLiteral("<");
    markStop_ = doubled ? QStringLiteral(">>") : QStringLiteral(">");
    for (;;) {
        const qsizetype start = copy.indexOf(markStart_);
        if (start < 0) break;
        const qsizetype stop = copy.indexOf(markStop_, start + markStart_.size());
        QString piece;
        if (stop < 0) {
            piece = copy.mid(start + markStart_.size());
            copy.truncate(start);
        } else {
            piece = copy.mid(start + markStart_.size(), stop - start - markStart_.size());
            copy.remove(start, stop + markStop_.size() - start);
        }
        if (piece.isEmpty()) break;
        const qsizetype dot = piece.indexOf('.');
        if (dot < 0) continue;
        const QString table = piece.left(dot);
        const QString field = piece.mid(dot + 1).left(255);
        if (table.isEmpty() || field.isEmpty()) continue;
        TQormDBTable* object = TableByNumeTabla(table);
        if (!object) continue;
        auto entry = std::find_if(replaceFldList_->begin(), replaceFldList_->end(),
                                  [&](const auto& e) { return e.first == object; });
        if (entry == replaceFldList_->end()) {
            replaceFldList_->push_back({object, {}});
            entry = replaceFldList_->end() - 1;
        }
        QStringList& fields = entry->second;
        const auto at = std::lower_bound(fields.begin(), fields.end(), field);
        if (at == fields.end() || *at != field) fields.insert(at, field);
    }
}

std::unique_ptr<data::MemTable> TQormDBMasterTable::ActionsCursor(data::DataSet& actions,
                                                                  const QVariantList& range) {
    // A cursor of its own, so that the caller's position in the actions is not disturbed.
    auto cursor = data::MemTable::CloneOf(actions, false);
    cursor->SetIndexFieldNames(
        actions.Fields(ColTipDoc).FieldName() + ";" + actions.Fields(ColTipSql).FieldName() + ";" +
        actions.Fields(ColTip).FieldName() + ";" + actions.Fields(ColCod).FieldName());
    cursor->SetRange(range, range);
    return cursor;
}

const TQormDBMasterTable::ReplaceFldList& TQormDBMasterTable::GetReplaceFldList() {
    if (replaceFldList_) return *replaceFldList_;
    replaceFldList_ = std::make_unique<ReplaceFldList>();
    data::DataSet* actions = GetCfgActionsSet(false);
    if (!actions || !actions->Active() || actions->FieldCount() <= ColSql) return *replaceFldList_;
    auto clone = ActionsCursor(*actions, {TipDocTbl, 2});
    for (clone->First(); !clone->Eof(); clone->Next())
        FilterFieldsToReplaceFldList(ReplaceUserPlaceholders(clone->Fields(ColSql).AsString()));
    return *replaceFldList_;
}

void TQormDBMasterTable::ResetReplaceFldList() {
    replaceFldList_.reset();
}

QString TQormDBMasterTable::ReplaceFieldValues(const QString& sql) {
    QString text = sql;
    for (const auto& [table, fields] : GetReplaceFldList()) {
        const QString name = table->NumeTabla();
        try {
            for (const QString& fieldName : fields) {
                const QString literal = SqlLiteralOfField(table->FieldByName(fieldName));
                const QString marker = name + "." + fieldName;
                // Markers are replaced without regard to case; the rest of the text keeps its
                // own letters (literals in it would change otherwise).
                text.replace("<<" + marker + ">>", literal, Qt::CaseInsensitive);
                text.replace("<" + marker + ">", literal, Qt::CaseInsensitive);
            }
        } catch (...) {
            // A field the table does not have ends this table's substitutions.
        }
    }
    return EvalLocalSubqueries(text);
}

QString TQormDBMasterTable::EvalLocalSubqueries(const QString& sql) {
    QString text = sql;
    for (;;) {
        const qsizetype open = text.indexOf('[');
        const qsizetype close = text.indexOf(']');
        if (open < 0 || close < 0 || close < open) break;
        const QString subquery = text.mid(open + 1, close - open - 1);
        TLocalSQLMod& local = GetLocalSQLMod();
        local.RunSql(subquery, false);
        data::MemTable& result = local.Query();
        const qint64 value = result.Active() && !result.IsEmpty() && result.FieldCount() > 0
                                 ? result.Fields(0).AsLargeInt()
                                 : 0;
        // Only the bracketed part changes: the rest of the text keeps its letter case.
        text.replace(open, close - open + 1, QString::number(value));
    }
    return text;
}

TLocalSQLMod& TQormDBMasterTable::GetLocalSQLMod() {
    if (localSQLMod_) return *localSQLMod_;
    auto module = std::make_unique<TLocalSQLMod>();
    module->CloneCursor(*this, NumeTabla());
    for (TQormDBDetailTable* d : details_) {
        if (!d) continue;
        const bool editing = d->IsEditing();
        d->DisableControls();
        try {
            module->AddCursor(*d, d->NumeTabla());
        } catch (...) {
            if (editing) EditIfNotEditing(*d);
            d->EnableControls();
            throw;
        }
        if (editing) EditIfNotEditing(*d);
        d->EnableControls();
    }
    localSQLMod_ = std::move(module);
    return *localSQLMod_;
}

void TQormDBMasterTable::ResetLocalSQLMod() {
    localSQLMod_.reset();
}

}  // namespace qox::db
