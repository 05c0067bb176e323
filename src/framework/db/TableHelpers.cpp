#include "framework/db/TableHelpers.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBMasterTable.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include "platform/rtl/Guarded.h"

#include <QTime>

namespace qox::db {
namespace {

rtl::Guarded<FieldControls> fieldControls;
rtl::Guarded<DesignerHooks> designerHooks;

FieldControls Controls() {
    return fieldControls.Get();
}

// Calls one of the designer's query hooks; nullptr while it is not registered.
data::DataSet* DesignerSet(std::function<data::DataSet*(bool)> DesignerHooks::*hook, bool reset) {
    const DesignerHooks h = designerHooks.Get();
    return h.*hook ? (h.*hook)(reset) : nullptr;
}

// Shows the message at the field, focuses it, answers false.
bool Invalid(data::Field& field, void* control, const QString& text, bool wizard) {
    const FieldControls c = Controls();
    if (wizard && control && c.showCtrlWiz) c.showCtrlWiz(control, text);
    ShowFieldError(&field, control, text);
    try {
        if (c.focusField) c.focusField(field);
    } catch (...) {
    }
    return false;
}

QRect FieldMessageRect(data::Field* field, void* control) {
    if (!field) return {};
    const FieldControls c = Controls();
    try {
        return c.fieldMessageRect ? c.fieldMessageRect(*field, control) : QRect();
    } catch (...) {
        return {};
    }
}

}  // namespace

void SetFieldControls(FieldControls controls) {
    fieldControls.Set(std::move(controls));
}

bool CheckFieldInt(data::Field& field, qint64 value, const QString& text, void* control) {
    if (field.AsLargeInt() != value) return true;
    return Invalid(field, control, text, true);
}

bool CheckFieldFloat(data::Field& field, qint64 value, const QString& text, void* control) {
    if (field.AsFloat() != double(value)) return true;
    return Invalid(field, control, text, true);
}

bool CheckFieldDate(data::Field& field, const QDateTime& value, const QString& text,
                    void* control) {
    if (field.AsDateTime() != value) return true;
    return Invalid(field, control, text, true);
}

bool CheckFieldStr(data::Field& field, const QString& value, const QString& text, void* control) {
    if (field.AsString().trimmed() != value) return true;
    return Invalid(field, control, text, false);
}

bool CheckFieldTime(data::Field& field, const QString& text) {
    const QStringList parts = field.AsString().split(':');
    bool ok = parts.size() == 3;
    int hms[3] = {0, 0, 0};
    for (int i = 0; ok && i < 3; ++i) hms[i] = parts[i].trimmed().toInt(&ok);
    if (ok && QTime::isValid(hms[0], hms[1], hms[2])) return true;
    return Invalid(field, nullptr, text, false);
}

void ShowFieldError(data::Field* field, void* control, const QString& text) {
    ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok, 0,
                        FieldMessageRect(field, control));
}

int ShowFieldMessage(const QString& text, const QString& caption, ui::DialogKind kind,
                     ui::TextAlignment alignment, ui::DialogButtons buttons,
                     ui::DialogButton defaultButton, int helpContext, data::Field* field,
                     void* control) {
    return ui::MultiLangMsgDlg(text, caption, kind, alignment, buttons, defaultButton, helpContext,
                               FieldMessageRect(field, control));
}

int ShowViewMessage(const QString& text, const QString& linkCaption, const QString& url,
                    int notificationKind, int tag) {
    // The window shows the text with "~" and the label as a link; here the label is the
    // caption. A warning may be confirmed (OK) or refused.
    const bool warning = notificationKind == 2;
    return ui::MultiLangMsgDlg(text, "~" + linkCaption,
                               warning ? ui::DialogKind::Warning : ui::DialogKind::Error,
                               ui::TextAlignment::Left,
                               warning ? ui::DialogButton::Ok | ui::DialogButton::Cancel
                                       : ui::DialogButtons(ui::DialogButton::Ok),
                               ui::DialogButton::Ok);
}

QString SqlLiteralOfField(const data::Field& field) {
    using data::FieldType;
    switch (field.DataType()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::FMTBcd: {
            if (field.IsNull()) return QStringLiteral("0");
            QString text = field.AsString();
            const qsizetype comma = text.indexOf(',');
            if (comma >= 0) text[comma] = '.';
            return text;
        }
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            if (field.IsNull()) return QStringLiteral(" to_date ('01.01.1900','dd.mm.yyyy') ");
            return " " + SqlToTimestamp() + "('" +
                   field.AsDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
                   "', 'DD.MM.YYYY hh24:mi') ";
        default:
            return "'" + QString(field.AsString()).replace('\'', QLatin1String("''")) + "'";
    }
}

bool TryEditDataSet(data::DataSet& dataSet, void* control) {
    try {
        EditIfNotEditing(dataSet);
        return dataSet.IsEditing();
    } catch (...) {
        const FieldControls c = Controls();
        const bool readOnly = c.isControlReadOnly && control && c.isControlReadOnly(control);
        if (control && !readOnly && c.showEditButtonHint) c.showEditButtonHint(dataSet, control);
        return false;
    }
}

bool TryEditField(data::Field& field, void* control) {
    return TryEditDataSet(field.GetDataSet(), control);
}

void ReopenKeepRecNo(data::DataSet& dataSet) {
    const int recNo = dataSet.RecNo();
    dataSet.Close();
    dataSet.Open();
    if (recNo > 0 && recNo <= dataSet.RecordCount()) dataSet.SetRecNo(recNo);
}

bool AskPostMaster(TQormDBTable* table) {
    auto* master = dynamic_cast<TQormDBMasterTable*>(table);
    if (!master) return false;
    if (!master->GlobalChanged()) return true;
    const int answer = ui::MultiLangMsgDlg(
        QStringLiteral("Obiectul a fost modificat !#Scriem modificarile in baza de date ?"),
        QString(), ui::DialogKind::Confirmation, ui::TextAlignment::Center,
        ui::DialogButton::Yes | ui::DialogButton::No | ui::DialogButton::Cancel,
        ui::DialogButton::Yes, -1);
    if (answer == ui::ModalResult::Yes) {
        master->NetPost();
        return true;
    }
    if (answer == ui::ModalResult::No) {
        master->NetCancel();
        return true;
    }
    return false;
}

bool AskCancelMaster(TQormDBTable* table) {
    auto* master = dynamic_cast<TQormDBMasterTable*>(table);
    if (!master) return false;
    if (master->GlobalChanged()) {
        bool yes = NoConfirmations || master->SkipCancelMess;
        master->SkipCancelMess = false;
        if (!yes)
            yes =
                ui::MultiLangMsgDlg(
                    QStringLiteral("Obiectul a fost modificat !#Renunti la modificarile facute ?"),
                    QString(), ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                    ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes,
                    -1) == ui::ModalResult::Yes;
        if (!yes) return false;
    }
    master->NetCancel();
    return true;
}

void AddTblExtensieRecord(TQormDBTable& table, const QString& fieldName) {
    TQormDBTable* ext = table.TblExtensie();
    if (!ext) return;
    ext->Append();
    if (!fieldName.isEmpty())
        ext->FieldByName(fieldName).SetAsLargeInt(table.FieldByName(fieldName).AsLargeInt());
    else
        ext->Fields(1).SetValue(table.Fields(0).Value());
    ext->Post();
}

void AddTblExtensieRecordDS(data::DataSource& dataSource, const QString& fieldName) {
    auto* table = dynamic_cast<TQormDBTable*>(dataSource.GetDataSet());
    if (table && table->TblExtensie() && table->NetState() == TQormDBNetState::dsNetInsert)
        AddTblExtensieRecord(*table, fieldName);
}

void DeleteTblExtensieRecord(TQormDBTable& table, const QString& fieldName) {
    TQormDBTable* ext = table.TblExtensie();
    if (!ext) return;
    data::Field& extKey = fieldName.isEmpty() ? ext->Fields(1) : ext->FieldByName(fieldName);
    data::Field& key = fieldName.isEmpty() ? table.Fields(0) : table.FieldByName(fieldName);
    if (extKey.Value() != key.Value()) ext->Locate(extKey.FieldName(), key.Value());
    if (extKey.Value() != key.Value()) return;
    PostIfEditing(*ext);
    ext->Delete();
}

void SetDesignerHooks(DesignerHooks hooks) {
    designerHooks.Set(std::move(hooks));
}

data::DataSet* GetTableFieldsSet(bool reset) {
    return DesignerSet(&DesignerHooks::cfgTable, reset);
}

data::DataSet* GetCfgPredefSet(bool reset) {
    return DesignerSet(&DesignerHooks::cfgPredef, reset);
}

data::DataSet* GetMaketeSet(bool reset) {
    return DesignerSet(&DesignerHooks::maketeTable, reset);
}

data::DataSet* GetCfgActionsSet(bool reset) {
    return DesignerSet(&DesignerHooks::cfgActions, reset);
}

data::DataSet* GetCfgActCountSet(bool reset) {
    return DesignerSet(&DesignerHooks::cfgActCount, reset);
}

int GetExtObligPredef() {
    const DesignerHooks h = designerHooks.Get();
    return h.extObligPredef ? h.extObligPredef() : 0;
}

void ResetDConnections() {
    const DesignerHooks h = designerHooks.Get();
    if (h.resetDConnections) h.resetDConnections();
}

}  // namespace qox::db
