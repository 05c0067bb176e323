// The configured checks and actions of a master table's document type: the mandatory
// extension fields and the warnings and validations of CFGActions run before a post
// (ValidateExtensii), the designer's test of one action (TestSQLValidare), and the rows of a
// query action (CursorFromDesignSQL).
#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBMasterTable.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/TableHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <algorithm>

namespace qox::db {
namespace {

enum ActionColumn {
    ColCod = 0,
    ColTipDoc = 1,
    ColTipSql = 2,
    ColTip = 3,
    ColId = 4,
    ColSql = 5,
    ColMesaj = 6
};

// Messages of one validation run: sorted, duplicates (any case) dropped.
class MessageList {
public:
    void Add(const QString& text) {
        for (const QString& m : items_)
            if (m.compare(text, Qt::CaseInsensitive) == 0) return;
        items_.insert(std::lower_bound(items_.begin(), items_.end(), text,
                                       [](const QString& a, const QString& b) {
                                           return a.compare(b, Qt::CaseInsensitive) < 0;
                                       }),
                      text);
    }
    void Clear() { items_.clear(); }
    bool IsEmpty() const { return items_.isEmpty(); }
    QString Lines() const { return items_.join('\n'); }

private:
    QStringList items_;
};

// The action's message with every "<column>" replaced by that column's value in `row`.
QString MessageOfRow(const QString& mesaj, data::DataSet& row) {
    QString text = mesaj;
    for (int i = 0; i < row.FieldCount(); ++i)
        text.replace("<" + row.Fields(i).FieldName() + ">", row.Fields(i).AsString(),
                     Qt::CaseInsensitive);
    return text;
}

void CollectMessages(data::DataSet& rows, const QString& mesaj, MessageList& list) {
    for (rows.First(); !rows.Eof(); rows.Next()) list.Add(MessageOfRow(mesaj, rows));
}

TQormSQLConnection& ApplicationConnection() {
    TQormSQLConnection* c = AppConnection;
    if (!c) throw Error(QStringLiteral("DBConnection not initialized!"));
    return *c;
}

// Opens a text on the application connection.
std::unique_ptr<TQormDBSQLTable> OpenOnDatabase(const QString& sql) {
    auto query = std::make_unique<TQormDBSQLTable>(&ApplicationConnection());
    query->SetSQL(sql);
    query->Open();
    return query;
}

struct ControlsOff {
    data::DataSet& ds;
    explicit ControlsOff(data::DataSet& d) : ds(d) { ds.DisableControls(); }
    ~ControlsOff() { ds.EnableControls(); }
};

}  // namespace

bool TQormDBMasterTable::CheckMandatoryFields(TQormDBTable* table, const QString& prefix,
                                              bool currentRowOnly, data::DataSet& dictionary) {
    if (!table || !table->Active()) return true;
    const QString upper = table->TableName().toUpper();
    const qsizetype tmp = upper.indexOf(QLatin1String("TMP_"));
    const QString name = tmp >= 0 ? upper.mid(tmp + 4) : QString();
    MessageList missing;
    auto examineRow = [&] {
        for (int i = 2; i < table->FieldCount(); ++i) {
            data::Field& field = table->Fields(i);
            if (!dictionary.Locate("NUMETABELA;NUMECAMP",
                                   QVariantList{name, field.FieldName().toUpper()}))
                continue;
            if (dictionary.FieldByName("OBLIGATORIU").AsInteger() != 1) continue;
            const bool isDate = dictionary.FieldByName("TIP").AsString() == QLatin1String("D");
            const bool absent =
                isDate ? field.IsNull() || field.AsFloat() == 0 : field.AsString().isEmpty();
            if (absent) missing.Add(dictionary.FieldByName("CAPTION").AsString());
        }
    };
    if (currentRowOnly) {
        examineRow();
    } else {
        PostIfEditing(*table);
        for (table->First(); !table->Eof(); table->Next()) examineRow();
    }
    if (missing.IsEmpty()) return true;
    ShowViewMessage(
        prefix + "( " + name + " ) " + "``Nu ai completat campurile:" + "\n" + missing.Lines(),
        QStringLiteral("Error: ExtensionValidate"), QString(), 0);
    return false;
}

bool TQormDBMasterTable::RunCheckPhase(data::DataSet& actions, int tipSql, int tip) {
    MessageList messages;
    auto cursor = ActionsCursor(actions, {TipDocTbl, tipSql, tip});
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        const QString text = ReplaceUserPlaceholders(cursor->Fields(ColSql).AsString());
        if (text.isEmpty()) continue;
        const QString mesaj = cursor->Fields(ColMesaj).AsString();
        if (tipSql == 1) {
            TLocalSQLMod& local = GetLocalSQLMod();
            local.RunSql(text, false);
            CollectMessages(local.Query(), mesaj, messages);
            continue;
        }
        for (const auto& [table, fields] : GetReplaceFldList()) {
            if (table == this) {
                auto rows = OpenOnDatabase(ReplaceFieldValues(text));
                CollectMessages(*rows, mesaj, messages);
                continue;
            }
            ControlsOff disabled(*table);
            for (table->First(); !table->Eof(); table->Next()) {
                auto rows = OpenOnDatabase(ReplaceFieldValues(text));
                CollectMessages(*rows, mesaj, messages);
            }
        }
    }
    if (messages.IsEmpty()) return false;
    const QString text = "\n" + messages.Lines();
    if (tip == 1)
        return ShowViewMessage(text, QStringLiteral("Warning!"), QString(), 2) !=
               ui::ModalResult::Ok;
    ShowViewMessage(text, QStringLiteral("Error!"), QString(), 0);
    return true;
}

void TQormDBMasterTable::ValidateExtensii() {
    ResetLocalSQLMod();
    bool stop = false;
    data::DataSet* dictionary = GetTableFieldsSet(false);
    if (!dictionary) return;
    try {
        auto check = [&](TQormDBTable* table, const QString& prefix, bool currentRowOnly) {
            if (!CheckMandatoryFields(table, prefix, currentRowOnly, *dictionary)) stop = true;
        };
        if (TipDocTbl < 1001) {
            check(TblExtensie(), QStringLiteral("EXTMaster: "), false);
            check(TblExtensieSec(), QStringLiteral("EXTMaster: "), false);
            for (TQormDBDetailTable* d : details_) {
                if (!d || !d->Active()) continue;
                check(d->TblExtensie(), QStringLiteral("EXTDetail: "), false);
                check(d->TblExtensieSec(), QStringLiteral("EXTDetail: "), false);
            }
        } else {
            check(this, QStringLiteral("Master: "), true);
            for (TQormDBDetailTable* d : details_)
                if (d && d->Active()) check(d, QStringLiteral("Detail: "), false);
        }
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(QStringLiteral("ExtensionValidate error..."), QString(),
                            ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
    }
    data::DataSet* counts = GetCfgActCountSet(false);
    data::DataSet* actions = GetCfgActionsSet(false);
    if (!stop && counts && counts->Active() && actions && actions->Active() &&
        counts->Locate(QStringLiteral("TIPDOC"), TipDocTbl)) {
        const int phases[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
        for (const auto& phase : phases)
            if ((stop = RunCheckPhase(*actions, phase[0], phase[1]))) break;
    }
    if (stop) throw Abort();
}

void TQormDBMasterTable::TestSQLValidare(data::DataSet& cfgActions) {
    const int tipSql = cfgActions.Fields(ColTipSql).AsInteger();
    const int tip = cfgActions.Fields(ColTip).AsInteger();
    if (tipSql == 1) {
        if (tip < 1 || tip > 3) return;
        // The checks read an upper-case copy; the text runs as written (literals keep case).
        const QString text = ReplaceUserPlaceholders(cfgActions.Fields(ColSql).AsString());
        const QString upper = text.toUpper();
        auto error = [](const QString& message) {
            ui::MultiLangMsgDlg(message, QString(), ui::DialogKind::Error,
                                ui::TextAlignment::Center, ui::DialogButton::Ok,
                                ui::DialogButton::Ok);
        };
        if (upper.contains(QLatin1String("COALESCE"))) {
            error(QStringLiteral("Foloseste comparatia cu NULL in loc de COALESCE..."));
            return;
        }
        if (upper.contains(QLatin1String("NVL"))) {
            error(QStringLiteral("Foloseste comparatia cu NULL in loc de NVL..."));
            return;
        }
        if (text.isEmpty()) return;
        GetLocalSQLMod().RunSql(text, false);
    } else {
        if (tip < 1 || tip > 4) return;
        QString text = cfgActions.Fields(ColSql).AsString().trimmed();
        const QString cleaned = QString(text).remove(QChar(0xFEFF));
        if (cleaned != text) {
            text = cleaned;
            cfgActions.Edit();
            cfgActions.Fields(ColSql).SetAsString(text);
            cfgActions.Post();
        }
        text = ReplaceUserPlaceholders(text);
        FilterFieldsToReplaceFldList(text);
        if (text.isEmpty()) {
            if (tip == 4)
                ui::MultiLangMsgDlg(QStringLiteral("SQL fara \"Select\"..."),
                                    QStringLiteral("SQL import linii"), ui::DialogKind::Error,
                                    ui::TextAlignment::Center, ui::DialogButton::Ok,
                                    ui::DialogButton::Ok);
            return;
        }
        OpenOnDatabase(GetReplaceFldList().empty() ? text : ReplaceFieldValues(text));
    }
    ui::MultiLangMsgDlg(QStringLiteral(" SQL OK!"), QStringLiteral("Nu sunt erori..."),
                        ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

std::unique_ptr<data::MemTable> TQormDBMasterTable::CursorFromDesignSQL(int actionId,
                                                                        QString& mesaj) {
    ResetLocalSQLMod();
    auto result = std::make_unique<data::MemTable>();
    mesaj = QStringLiteral("?");
    data::DataSet* actions = GetCfgActionsSet(false);
    if (!actions || !actions->Active()) return result;
    auto cursor = ActionsCursor(*actions, {TipDocTbl});

    auto takeRows = [&](data::DataSet& rows, bool fresh) {
        if (fresh || !result->Active()) {
            result->Close();
            result->GetFieldDefs() = DataFieldDefs(rows);
            result->CreateDataSet();
        }
        for (rows.First(); !rows.Eof(); rows.Next()) {
            result->Append();
            for (int i = 0; i < rows.FieldCount() && i < result->FieldCount(); ++i)
                result->Fields(i).SetAsVariant(rows.Fields(i).AsVariant());
            result->Post();
        }
    };
    auto runOnce = [&](const QString& text) {
        auto rows = OpenOnDatabase(ReplaceFieldValues(text));
        takeRows(*rows, false);
    };

    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        if (cursor->Fields(ColId).AsInteger() != actionId || cursor->Fields(ColId).IsNull())
            continue;
        // The per-line test reads an upper-case copy; the text runs as written.
        const QString text = ReplaceUserPlaceholders(cursor->Fields(ColSql).AsString());
        const QString upper = text.toUpper();
        mesaj = cursor->Fields(ColMesaj).AsString();
        if (text.isEmpty()) continue;
        if (cursor->Fields(ColTipSql).AsInteger() == 1) {
            TLocalSQLMod& local = GetLocalSQLMod();
            local.RunSql(text, false);
            takeRows(local.Query(), true);
            continue;
        }
        if (!MainDetail) {
            runOnce(text);
            continue;
        }
        QStringList perLine;
        if (TipDocTbl < 1001) {
            perLine << "<" + MainDetail->Name().toUpper() + ".";
            if (MainDetail->TblExtensie())
                perLine << "<" + MainDetail->TblExtensie()->Name().toUpper() + ".";
        } else {
            perLine << "<" + MainDetail->NumeTabla() + ".";
        }
        const bool lineAction = std::any_of(perLine.begin(), perLine.end(),
                                            [&](const QString& m) { return upper.contains(m); });
        if (!lineAction) {
            runOnce(text);
            continue;
        }
        ControlsOff disabled(*MainDetail);
        for (MainDetail->First(); !MainDetail->Eof(); MainDetail->Next()) {
            TQormDBTable* ext = MainDetail->TblExtensie();
            if (TipDocTbl < 1000 && ext && ext->Active() && MainDetail->FieldCount() > 0) {
                const data::Field& key = MainDetail->Fields(0);
                ext->Locate(key.FieldName(), key.Value());
            }
            runOnce(text);
        }
    }
    return result;
}

}  // namespace qox::db
