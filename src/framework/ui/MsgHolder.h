// The message holder "Stiva de mesaje": the one diagnostic window of the process, half
// transparent and on top, that shows what the trace routines write (steps, SQL, timings, the
// messages shown, the typed constants read, the refused rights) while it is open; without it the
// routines write nothing (the server's case). Closing it with " AutoSalvare" saves its memos as
// text files in the "Mesaje" folder beside the program.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/Panels.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

// The holder's options, which the user's view options keep between runs.
struct TMsgHolderOptions {
    bool Beep = true;
    bool AutoSalvare = true;
    bool UseMsgHolder = false;  // the holder was open when the options were saved
    bool NoMsg = true;          // in test mode, one-button messages are only logged
    bool Trace = true;
    bool SQL = true;
    int Transparency = 150;
    int Width = 600;
    int Height = 200;
    int Left = 300;
    int Top = 500;
};
extern TMsgHolderOptions MsgHolderOptions;
// The window is shown (the posting tools write their journal traces only then).
extern bool MsgHolderShown;

using TOnDblClickKMemo = std::function<void(const QString& mesaj)>;

class TMsgHolder : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TMsgHolder(QWidget* owner = nullptr);
    ~TMsgHolder() override;

    void HideMsgHolder() { close(); }
    // Checks "Debug" and turns the trace option on.
    void ForceTraceMode();
    bool TraceMode() const { return BTrace->Checked(); }
    bool TraceModeSQL() const { return SQL->Checked(); }
    void AddLine(const QString& text);
    void MakeNoise();
    void SetPermanentOptions();
    void GetPermanentOptions();
    // "Cauta text" and "Repeta cautarea" over the main memo.
    void FindText();
    void FindNextText();
    // "Sterge textul": the other memos empty, the main memo keeps only the lines holding a line
    // of Keep (all of it goes when Keep is empty).
    void ClearText();
    void MoreOpaque();
    void MoreTransparent();
    int AlphaBlendValue() const { return FAlpha; }
    void SetAlphaBlendValue(int value);
    // The components of the application, one line each at the top of the main memo.
    void ListComponents();
    // The name the last close saved the main memo under; empty when none.
    static QString LastAutoSaveFile();

    QString SearchText;
    int SelIndex = 0;
    TOnDblClickKMemo OnDblClickKMemo;
    std::function<void(const QString&)> OnTraceMessage;
    bool SkipHolder = false;
    QString SaveName = QStringLiteral("stiva");
    QString KeySaveName = QStringLiteral("Form@stiva");

    gui::TPanel* PStart;
    TQormGlassButton* BPlus;
    TQormGlassButton* BMinus;
    TQormGlassButton* BComponents;
    TQormActiveCheckBox* BTrace;
    TQormActiveCheckBox* Beep;
    TQormActiveCheckBox* NoMsg;
    TQormActiveCheckBox* AutoSalvare;
    TQormActiveCheckBox* SQL;
    gui::TPanel* PDate;
    TQormActiveEdit* Search;
    TQormGlassButton* BFind;
    TQormGlassButton* BFindNext;
    TQormGlassButton* BHide;
    TQormGlassButton* oBtCancel;
    TQormActiveMemo* MsgMemo;
    gui::TPanel* Panel4;
    TQormGlassButton* BClear;
    TQormActiveMemo* Keep;
    TQormActiveMemo* KMemo;
    gui::TPanel* Panel3;
    TQormActiveMemo* PMemo;

protected:
    void DoShow() override;
    void DoClose(TCloseAction& action) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GetOptionsFromBoxes();
    void KMemoDblClick();
    void SaveMemos();
    int FAlpha = 150;
};

bool MsgHolderActive();
TMsgHolder* MsgHolder();
// Creates and shows the holder unless it is active; handler: the constants object's editor.
void CreateMsgHolder(const TOnDblClickKMemo& handler = {});
// Closes, frees and creates the holder again, reloading the memos the last close saved.
void ReloadMsgHolder();
// The constants object's editor, kept for every holder created later.
void SetKMemoHandler(const TOnDblClickKMemo& handler);
void ClearKMemoHandler();

}  // namespace qox::forms
