// The action recorder: while it records, buttons, controls, forms and keys append the lines of a
// script for the automatic GUI test tool to the trace window (the message holder). This unit
// keeps the recorder's switch and script and builds the pieces of the lines: the alias path of a
// form, the opening of an "ExecuteForm" call, key texts with their modifier prefixes and the
// object-map lines of a component. The message holder is a window of its own; it lends this
// unit two hooks (whether it exists, and how a line is added to its main memo).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace qox::forms {

struct TActionRecorder {
    bool On = false;
    QStringList Lines;  // the recorded script, in order
};
extern TActionRecorder ActionRecorder;

// The trace window (message holder) as this unit sees it.
struct TMsgHolderHooks {
    std::function<bool()> Exists;
    std::function<void(const QString& line)> AddLine;
};
TMsgHolderHooks& MsgHolderHooks();
bool MsgHolderExists();
// Appends a line to the holder's main memo (nothing without a holder).
void AddMsgHolderLine(const QString& line);
// Appends a recorded script line: to the recorder's lines and to the holder.
void AddScriptLine(const QString& line);

QString GetWizFormName(const QObject* control);
QString GetWizAliasPath(const QObject* control);
QString GetWizExecuteForm(const QObject* control);
// Appends the key's text with its modifier prefixes while the recorder is on.
void WizKeyText(int virtualKey, Qt::KeyboardModifiers shift, QString& s);
void WizCharText(QChar ch, Qt::KeyboardModifiers shift, QString& s);
QString GetWizObjectPath(const QObject* control);
void WizAddObjectLine(const QObject* component, QStringList* list, bool asLogLine);
// Records the click of a button: its ExecuteForm line with the hint (or else the caption) shown
// without "&" and "#"; nothing while the recorder is off or when the button is on no form.
void WizAddClickLine(const QWidget* button, const QString& caption);

}  // namespace qox::forms
