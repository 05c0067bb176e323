// The wait holder: a small semi-transparent window that stays on top and collects the "wait"
// buttons of windows the user has put aside; a click on a button (handled by its window) brings
// that window back. It arranges the buttons in a row or a column after its shape, and is moved
// by its thin title strip, whose double click changes its transparency.
#pragma once

#include "framework/ui/Panels.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TWaitHolder : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TWaitHolder(QWidget* owner = nullptr);

    gui::TPanel* PDepozit;
    TQormTitleMovePanel* PTitlu;
    // 0 to 255; saved with the form's state under "AlphaBlendValue".
    int AlphaBlendValue() const { return alpha_; }
    void SetAlphaBlendValue(int value);
    void Arrange();
    void PTitluDblClick();
    QList<QWidget*> Docked() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int alpha_ = 150;
};

TWaitHolder* WaitHolder();
void DockInWaitHolder(QWidget* control);
void ShowWaitHolder();
void CloseWaitHolderIfEmpty();

}  // namespace qox::forms
