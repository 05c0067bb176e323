// The routines every data module and edit form uses around its editable tables: checks of a
// field value with a message placed at the control that shows the field, putting a data set
// into edit state, the questions before leaving a changed master table, rows of extension
// tables, and the hooks through which the run-time designer hands over its configuration
// tables. The windows are reached through FieldControls; without it (the server) messages
// are shown unplaced and no focus moves.
#pragma once

#include "platform/ui/UserInterface.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <functional>

namespace qox::data {
class DataSet;
class DataSource;
class Field;
}  // namespace qox::data

namespace qox::db {

class TQormDBTable;

// What the windows tell the data layer about the controls of a field.
struct FieldControls {
    // The screen rectangle of the control that shows the field (given control first); empty
    // when there is none on screen.
    std::function<QRect(data::Field& field, void* control)> fieldMessageRect;
    // Moves the input focus to the field's control.
    std::function<void(data::Field& field)> focusField;
    // Points the wizard panel at a control with a message.
    std::function<void(void* control, const QString& text)> showCtrlWiz;
    // The balloon over a control pointing at the form's edit button; the control's owner form
    // is the one of `dataSet`.
    std::function<void(data::DataSet& dataSet, void* control)> showEditButtonHint;
    // True when the control is read-only.
    std::function<bool(void* control)> isControlReadOnly;
};
void SetFieldControls(FieldControls controls);

// Field checks: true when the field does not hold the forbidden value; otherwise the message
// is shown at the field, the field gets the focus, and the answer is false.
bool CheckFieldInt(data::Field& field, qint64 value, const QString& text, void* control = nullptr);
bool CheckFieldFloat(data::Field& field, qint64 value, const QString& text,
                     void* control = nullptr);
bool CheckFieldDate(data::Field& field, const QDateTime& value, const QString& text,
                    void* control = nullptr);
bool CheckFieldStr(data::Field& field, const QString& value, const QString& text,
                   void* control = nullptr);
// Valid when the text reads as hours:minutes:seconds of a valid time of day.
bool CheckFieldTime(data::Field& field, const QString& text);

void ShowFieldError(data::Field* field, void* control, const QString& text);
int ShowFieldMessage(const QString& text, const QString& caption, ui::DialogKind kind,
                     ui::TextAlignment alignment, ui::DialogButtons buttons,
                     ui::DialogButton defaultButton, int helpContext, data::Field* field,
                     void* control);
// The suite's message window with a label and a notification kind (0 error, 2 warning); the
// modal result (1 = OK).
int ShowViewMessage(const QString& text, const QString& linkCaption, const QString& url,
                    int notificationKind, int tag = 0);

// The SQL literal of a field's current value in configured texts: integers, floats and
// decimals as numbers ("0" for null, "." decimals), dates as timestamps (1 January 1900 for
// null), anything else quoted with inner quotes doubled.
QString SqlLiteralOfField(const data::Field& field);

// Edit helpers: whether editing started (a balloon points at the edit button when not).
bool TryEditDataSet(data::DataSet& dataSet, void* control = nullptr);
bool TryEditField(data::Field& field, void* control = nullptr);
void ReopenKeepRecNo(data::DataSet& dataSet);
// The questions before leaving a changed master (Yes posts, No cancels).
bool AskPostMaster(TQormDBTable* table);
bool AskCancelMaster(TQormDBTable* table);

// Rows of a table's extension table.
void AddTblExtensieRecord(TQormDBTable& table, const QString& fieldName = {});
void AddTblExtensieRecordDS(data::DataSource& dataSource, const QString& fieldName = {});
void DeleteTblExtensieRecord(TQormDBTable& table, const QString& fieldName = {});

// The designer's configuration tables; each answers nullptr (0) until the designer registers
// its hooks. Reset drops a cached query and answers nothing.
struct DesignerHooks {
    std::function<data::DataSet*(bool reset)> cfgTable;     // configured fields
    std::function<data::DataSet*(bool reset)> cfgPredef;    // predefined values
    std::function<data::DataSet*(bool reset)> maketeTable;  // layouts
    std::function<data::DataSet*(bool reset)> cfgActions;   // configured actions (CFGActions)
    std::function<data::DataSet*(bool reset)> cfgActCount;  // actions per document type
    std::function<int()> extObligPredef;
    std::function<void()> resetDConnections;
};
void SetDesignerHooks(DesignerHooks hooks);
data::DataSet* GetTableFieldsSet(bool reset = false);
data::DataSet* GetCfgPredefSet(bool reset = false);
data::DataSet* GetMaketeSet(bool reset = false);
data::DataSet* GetCfgActionsSet(bool reset = false);
data::DataSet* GetCfgActCountSet(bool reset = false);
int GetExtObligPredef();
void ResetDConnections();

}  // namespace qox::db
