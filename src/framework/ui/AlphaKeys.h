// `TFrmAlphaKeys`, the touch-screen keyboard: a modal window of large keys that types into a
// control (an edit, combo box or memo) or asks for a text and returns it. Four faces: the
// alphabetic pad (with Caps and Shift over the US layout), the numeric pad, the date pad
// (calendar, optional time row) and the search pad (arrows, Enter and Esc driving a grid). Each
// face's window is made on first use and kept for the whole run.
#pragma once

#include <QCalendarWidget>
#include <QPointer>
#include <map>
#include <vector>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

class TFrmAlphaKeys : public TQormTitleForm {
    Q_OBJECT
public:
    enum class TPad { Alpha = 0, Numeric = 1, Date = 2, Search = 3 };

    // The keyboard for a control (attached) or for a text (prompt, no control); the modal result.
    static int Execute(const QString& titlu, bool parola, bool numeric, QWidget* alignControl, QWidget* filterControl,
                       QString& dataText, QWidget* form, const QString& mask, bool isDate);
    // The window of a face, none before its first use.
    static TFrmAlphaKeys* Window(TPad pad);
    // Told of every window just before it is shown (tests press its keys).
    static std::function<void(TFrmAlphaKeys&)>& BeforeShowHook();

    // The key of a caption ("q", "1", "Enter", "Esc", "Caps", "Shift", "Del", "Back"); none.
    TQormGlassButton* Key(const QString& caption) const;
    // A press of a key: its character goes to the output, Enter and Esc close.
    void Press(TQormGlassButton* key);
    void CapsClick();
    void ShiftClick();
    void HourStep(int delta);
    void MinuteStep(int delta);

    TPad Pad = TPad::Alpha;
    bool CapsOn = false;
    bool ShiftOn = false;
    bool Clona = false;
    bool Centrat = false;
    bool TimeVisible = false;
    bool SearchStyle = false;
    bool PasswordStyle = false;
    QPointer<QWidget> AlignControl;
    QPointer<QWidget> FilterControl;
    QPointer<QWidget> OutPutControl;
    QString dataString;
    int Ora = 0;
    int Minut = 0;
    QCalendarWidget* Calendar = nullptr;
    std::function<void(QWidget*)> FOnSelectItem;

protected:
    void DoShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit TFrmAlphaKeys(TPad pad);
    void BuildAlpha();
    void BuildNumeric();
    void BuildDate();
    void BuildSearch();
    TQormGlassButton* AddKey(const QString& caption, int tag);
    void LayoutKeys();
    void SendChar(QChar c);
    void SendKey(int key);
    std::vector<TQormGlassButton*> keys_;
    std::vector<std::pair<TQormGlassButton*, QString>> partners_;  // Tag 2 keys: the other character
    QSize laidOut_;
};

}  // namespace qox::forms
