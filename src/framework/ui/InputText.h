// `TEInputText`, the small dialog that asks for one line under a prompt (a serial number, a
// delivery-note number), optionally a password, a number or a signed number for reversals; it
// opens under the control that asked for it, or at the screen's centre.
#pragma once

#include "framework/ui/ActiveControls.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

class TEInputText : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TEInputText(QWidget* owner = nullptr);

    // The dialog's place under (or above) a control, clamped to the screen.
    QPoint PlaceFor(const QWidget* control) const;

    QString DataText;
    bool Parola = false;
    bool Storno = false;
    bool Numeric = false;
    gui::TPanel* PLabel;
    TQormActiveEdit* AE;
    TQormGlassButton* BOk;
    TQormGlassButton* QormGlassButton1;

protected:
    void DoShow() override;
    void DoClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// 1 when confirmed (aText then holds the typed text), else the modal result.
int ExecuteInputText(const QString& caption, QWidget* control, QString& text, bool parola, bool numeric,
                     bool storno);
// Told of the dialog just before it is shown.
std::function<void(TEInputText&)>& InputTextHook();

}  // namespace qox::forms
