// The marks that the run-time designer shows on the suite's controls: eight red selection
// handles around a selected control and a yellow "!" badge on one that is invisible at run time,
// all small panels on the control's parent. Each control keeps its marks in a `TDesignMarks` and
// the designer fields every designable control carries. Also the small helpers of the search
// forms and data views: a yes/no question, an error with Cancel, a message and abort, the busy
// cursor and published properties by name.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>

#include "platform/gui/Controls.h"

namespace qox::forms {

constexpr int SelectorHandleSize = 4;
constexpr int DesignMarkTag = 99999999;

using TSelectArray = std::array<QPointer<QWidget>, 8>;

void InitSelectorMarks(TSelectArray& handles);
// Makes the handles when the first is none, places and shows them, and puts the badge (when
// there is one) back at its place. Nothing for a control without a parent.
void CreateSelectorMarks(QWidget* control, TSelectArray& handles, QPointer<QWidget>& badge);
void FreeSelectorMarks(TSelectArray& handles);
void InitInvisibleMark(QPointer<QWidget>& badge);
void CreateInvisibleMark(QWidget* control, QPointer<QWidget>& badge);
void FreeInvisibleMark(QPointer<QWidget>& badge);

// What every designable control carries for the designer.
struct TDesignerFields {
    QString Prefix;
    bool CustomAdded = false;
    QObject* Original = nullptr;
    bool VisibleInForm = false;
    bool HiddenByUser = false;
};

// The selection handles and the invisible badge of one control, with its two properties.
class TDesignMarks {
public:
    bool Selectat() const { return selectat_; }
    // True makes the handles, false frees them; nothing when equal. The control repaints.
    void SetSelectat(QWidget* control, bool value);
    bool Invisible() const { return invisible_; }
    void SetInvisible(QWidget* control, bool value);
    // After a move or resize while selected: the handles follow.
    void Follow(QWidget* control);
    const TSelectArray& Handles() const { return handles_; }
    QWidget* Badge() const { return badge_; }

private:
    bool selectat_ = false;
    bool invisible_ = false;
    TSelectArray handles_{};
    QPointer<QWidget> badge_;
};

// The message dialog with Yes and No, Yes the default: true for Yes.
bool ConfirmYesNo(const QString& text);
// An error with only a Cancel button.
void ShowErrorCancel(const QString& text);
// A plain message, then the silent abort.
[[noreturn]] void ShowMessageAndAbort(const QString& text);
void HourGlassCursor();
void DefaultCursor();
// True when set or when the object has no such property; false when setting it failed.
bool SetObjectPropByName(QObject* object, const char* name, const QVariant& value);
QString GetPropText(const QObject* object, const char* name);
void StatusText(const QString& text);

}  // namespace qox::forms
