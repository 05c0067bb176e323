// The appearance design window (`TFrmDesign`, caption "Design"): changes the look of the main
// window that opened it (title bar, module tabs, menus, own menu bar, list views, background,
// ready-made designs) by editing that window's design object in place, with a store of colours
// kept in "Design.dat". OK writes the design to "DesignNew.ini"; any other close reads it back.
// The unit also keeps the data views' two lists of recent records in "Recente.ini".
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"

class QTableWidget;
class QTreeWidgetItem;

namespace qox::data {
class MemTable;
}

namespace qox::forms {

class TDesignObj;
class TQormGlassButton;
class TQormMainWnd;
class TQormTreeView;

class TFrmDesign : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmDesign(TQormMainWnd* mainFrm);
    ~TFrmDesign() override;

    TQormMainWnd* MainFrm = nullptr;
    std::unique_ptr<data::MemTable> TblCulori;
    TColor LastColor = 0;
    bool KOptiuniShadows = false;
    bool Modificat = false;

    // The item of a code shown in the preview (what selecting its node does).
    void SelectItem(int code);
    // A click on the preview: the current item is edited.
    void EditItem();
    int CurrentItem() const;
    TDesignObj& Design() const;
    // The tree node of an item, none when the item is not offered.
    QTreeWidgetItem* ItemNode(int code) const;

    // The colour store: the swatch takes the preview's colour; a click stores it once; the
    // stored swatch goes to the current item.
    void BGetColorClick();
    void BDepoClick();
    void BSetColorClick();
    void BDelClick();
    TColor DepoColor() const { return FDepoColor; }
    void SetDepoColor(TColor color);

    // The colour chooser and the font dialog (tests answer in their place). The colour chooser
    // gives the start colour back when cancelled; the font dialog false.
    static std::function<TColor(TColor start)>& ChooseColorHook();
    static std::function<bool(QFont& font)>& ChooseFontHook();
    // The users' search of the master user: the chosen code and user name; false when none.
    static std::function<bool(std::int64_t& code, QString& name)>& ChooseUserHook();

    TQormTreeView* Tree = nullptr;
    gui::TPanel* BFont = nullptr;
    TQormGlassButton* BCfg = nullptr;
    TQormGlassButton* BOk = nullptr;
    TQormGlassButton* BExit = nullptr;
    TQormGlassButton* BDel = nullptr;
    QWidget* PAlege = nullptr;
    TQormGlassButton* BGetColor = nullptr;
    gui::TPanel* BDepo = nullptr;
    TQormGlassButton* BSetColor = nullptr;
    QTableWidget* Grid = nullptr;

    // Any close but OK after a change asks first; the store is saved and the shadows come back.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
    void LoadStore();
    void RefreshGrid();
    void AfterPreset(bool newFaces);
    void Redraw(bool recreateFaces);
    TColor FDepoColor = 0;
    bool FActivated = false;
};

// Opens the window over the main window; OK writes the design, anything else reads it back.
void ExecuteDesignFrm(TQormMainWnd* mainFrm);
// Told of the design window just before it shows modally (tests).
std::function<void(TFrmDesign&)>& DesignFrmHook();

// The two lists of recent records from / into the section of "Recente.ini" (keys "RecentAdd0"
// ... "RecentAdd10" and "RecentEdit0" ... "RecentEdit10").
void ReadRecentLists(const QString& section, QStringList& added, QStringList& edited);
void WriteRecentLists(const QString& section, const QStringList& added, const QStringList& edited);

}  // namespace qox::forms
