// Button toolbars: `TQormToolbar`, a panel with rounded corners that its buttons notify after
// every click with their kind, and `TQormBtnToolbar`, which also keeps its buttons by kind so a
// caller can enable, show or mark a button by its kind, and hands them to its form's button list.
#pragma once

#include <QPointer>
#include <array>

#include "framework/ui/BaseForm.h"
#include "framework/ui/ButtonKinds.h"
#include "platform/gui/Controls.h"

class QAbstractButton;

namespace qox::forms {

class TQormToolbar : public gui::TPanel {
    Q_OBJECT
public:
    explicit TQormToolbar(QWidget* owner = nullptr);
    // Called by the buttons after every click, with their kind; nothing here.
    virtual void ClickMe(TQormButtonKind kind) {}

protected:
    void changeEvent(QEvent* event) override;
};

class TQormBtnToolbar : public TQormToolbar, public TButtonExporter {
    Q_OBJECT
public:
    explicit TQormBtnToolbar(QWidget* owner = nullptr);

    void SetChildAt(QAbstractButton* child, TQormButtonKind kind);
    QAbstractButton* ButtonOf(TQormButtonKind kind) const;
    bool GetButtonEnabled(TQormButtonKind kind) const;
    void SetButtonEnabled(TQormButtonKind kind, bool value);
    bool GetButtonVisible(TQormButtonKind kind) const;
    void SetButtonVisible(TQormButtonKind kind, bool value);
    bool GetButtonIsCancel(TQormButtonKind kind) const;
    void SetButtonIsCancel(TQormButtonKind kind, bool value);
    void ExportButtons(TQormButtonList& list) override;

protected:
    void childEvent(QChildEvent* event) override;

private:
    std::array<QPointer<QAbstractButton>, ButtonKindCount> FButtons;
};

}  // namespace qox::forms
