// `TChooseFrm`, the window for ticking the wanted options: a sorted list of options with check
// boxes and an all box, opened near the control that asked. One shared instance at a time:
// CreateChooseFrm, NewLine per option, ShowChooseFrm, then the accessors by sorted index, and
// FreeChooseFrm. Each line carries five 64-bit codes of the caller.
#pragma once

#include <QListWidget>
#include <array>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

struct TChooseRec {
    qint64 Cod1 = 0, Cod2 = 0, Cod3 = 0, Cod4 = 0, Cod5 = 0;
};
using PChooseRec = const TChooseRec*;

class TChooseFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TChooseFrm(QWidget* owner = nullptr);
    ~TChooseFrm() override;

    void NewLine(const QString& den, bool chk, qint64 cod1 = 0, qint64 cod2 = 0, qint64 cod3 = 0, qint64 cod4 = 0,
                 qint64 cod5 = 0);
    int Count() const { return Optiuni->count(); }
    bool Selectat(int n) const;
    PChooseRec Optiunea(int n) const;
    QString Denumirea(int n) const;
    bool CustomCheckbox() const { return FCustomCheckbox; }
    void SetCustomCheckbox(bool value);
    // The window's bounds beside an anchor (or at the screen's centre), as ShowChooseFrm sets them.
    QRect PlacedBounds(QWidget* anchor) const;

    TQormActiveCheckBox* xToate;
    QListWidget* Optiuni;
    TQormGlassButton* BOk;
    TQormGlassButton* BCancel;
    QString XToateCaption;

private:
    void xToateAfterChange();
    bool FCustomCheckbox = false;
    std::vector<std::unique_ptr<TChooseRec>> FRecords;
};

void CreateChooseFrm(const QString& caption);
// True when closed with OK; false without an instance.
bool ShowChooseFrm(QWidget* anchor, bool notAll);
TChooseFrm* ChooseFrm();
void FreeChooseFrm();

}  // namespace qox::forms
