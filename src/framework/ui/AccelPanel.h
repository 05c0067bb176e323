// The wizard step panel (`TQormAccelPanelFrm`, caption "Wizzard"): plays one recorded step of a
// data-entry window by lending that very control to a small modal panel, with the step's label
// above it and the recorded value already put in. `Execute` plays a step of the play loop (1 on
// to the next step, -1 back one); `ExecuteSingle` makes the user deal with one control.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "framework/ui/TitleForm.h"

class QLineEdit;
class QTimer;

namespace qox::forms {

class TQormGlassButton;

enum class recType { recNone, recAction, recButton, recLookup, recGrid, recEdit, recCheckbox, recRadio, recCombobox, recTab };

// One recorded step.
struct TRecordObj {
    QPointer<QWidget> Ctrl;
    QString CtrlName;
    QString Value;
    QString sLabel;
    bool IsValueDefault = false;  // the value is put into the control when the step is played
    bool IsValueModify = false;   // the user acts on the control himself
    recType CtrlType = recType::recNone;
    bool AbortRec = false;
};

class TQormAccelPanelFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormAccelPanelFrm(QWidget* owner = nullptr);

    // 1 to go on, -1 to go back one step.
    static int Execute(TRecordObj& step);
    // Always 1; onBeforeShow is told of the control just before the panel shows.
    static int ExecuteSingle(TRecordObj& step, const std::function<void(QWidget*)>& onBeforeShow = {});
    // The play panel of a form, made on first use and kept with the form.
    static TQormAccelPanelFrm* AccelPanel(QWidget* form);
    // Ends record and play mode of the owner form.
    void KillWizard() override;

    TRecordObj* RecObj = nullptr;
    QLabel* BLabel = nullptr;
    TQormGlassButton* BClose = nullptr;
    QWidget* PData = nullptr;
    QWidget* Pbuttons = nullptr;
    TQormGlassButton* BBack = nullptr;
    TQormGlassButton* BStop = nullptr;
    TQormGlassButton* BNext = nullptr;
    QLineEdit* Fenta = nullptr;
    QTimer* MsgTimer = nullptr;
    bool OkToClose = false;
    bool Initializat = false;
    bool OldEnabled = true;
    // The fade-in step (what MsgTimer does every 30 ms); the opacity is alpha / 255.
    void FadeStep();
    int AlphaBlendValue() const { return FAlpha; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control moved into PData and sized; what it had is kept to give it back.
    void Borrow(QWidget* control);
    void GiveBack();
    void Place();
    void Activated();
    void PressNext();
    QPointer<QWidget> FCtrl;
    QPointer<QWidget> FOldParent;
    QRect FOldGeometry;
    int FOldAlign = 0;
    bool FOldVisible = true;
    int FAlpha = 255;
};

// Hook of the tests: each panel just before it is shown modally.
std::function<void(TQormAccelPanelFrm&)>& AccelPanelHook();

}  // namespace qox::forms
