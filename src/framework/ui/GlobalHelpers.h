// Small routines and objects that the window framework and most business windows share: the
// empty routine of handlers with nothing to do, running an outside program and waiting for it,
// the counted drawing lock of a control, the button list with saved enabled states, the text
// tokens, the restart of the program after a theme change, the designer's resize hit test and a
// few text helpers.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QMenu;
class QAction;
class QWidget;

namespace qox::forms {

inline void IgnoreException() {}
inline void DoNothing() {}

// Runs a program (the first word of the command line; the rest are its arguments, words in
// double quotes kept together) and waits for it; its exit code, or -1 when it cannot start.
int ExecuteAndWait(const QString& commandLine, int showMode = 1);

// Counted: the first lock stops the control's repainting, the last unlock repaints it.
void LockDrawingOf(QWidget* control);
void UnlockDrawingOf(QWidget* control);

// Buttons with a saved enabled state each. The list does not own the buttons; a button that
// is destroyed reads as none.
class TQormButtonList {
public:
    static constexpr int MaxEntries = 8193;
    // Raises a range error beyond MaxEntries.
    void Add(QAbstractButton* button, bool enabled);
    void Delete(int index);  // the entry's button becomes none; the count stays
    QAbstractButton* GetButton(int index) const;
    bool GetEnabled(int index) const;
    void SetEnabled(int index, bool value);
    int Count() const { return int(entries_.size()); }

private:
    struct Entry {
        QPointer<QAbstractButton> button;
        bool enabled = false;
    };
    std::vector<Entry> entries_;
};

// The name=value lines that forms fill for text substitution.
class TCstParsingTokens {
public:
    // Raises "TCstParsingTokens.Add: Item already exists!" for a name already there.
    void Add(const QString& item, const QString& value, bool mark);
    void Del(const QString& item, bool mark);
    QString GetItemValue(const QString& item) const;
    void SetItemValue(const QString& item, const QString& value);
    QString GetItems(int index) const;
    int Count() const { return int(lines_.size()); }
    void Clear() { lines_.clear(); }
    // Replaces every name of the global instance, ignoring case, by its value.
    static void ReplaceTokens(QString& target);

private:
    int Find(const QString& name) const;
    QStringList lines_;
};
TCstParsingTokens& ParsingTokens();
// The <NAME>=value lines of the forms (not case-sensitive).
QStringList& TextTokens();

// When both restart flags are set: clears RestartPending and starts the program's own file again
// with the same arguments, in the program folder. Registered to run when the application ends.
void RestartIfRequested();
// The command that RestartIfRequested runs: the program and its arguments (never a setting).
QStringList RestartCommand();
// Sets both restart flags and makes the program start again when the application ends.
void RequestRestart();

QString PadLeftText(qint64 value, int width, QChar ch);
// Leaf items with a Tag other than 0 get " 5 - " (the tag padded to 2) before their caption.
void NumberMenuItems(QMenu* item);
// The list dialog "Import din:" of the suite's programs; true with the program chosen.
bool ChooseImportSource(QWidget* sender, int& programNo, QString& name);
void SetGridFontSize(QWidget* grid);
// Completes a partly typed date mask text (separator ".").
void CompleteDateText(QString& s, int defYear, int defMonth);
// The designer's hit test of a control being moved or resized: corners and edges within a
// third of the size (at most 10 pixels), else caption. The point is in the control's coordinates.
int ResizeHitTest(const QWidget* control, const QPoint& point);

}  // namespace qox::forms
