// `TQormListDlg`, the suite's pick list: a caller fills it with text items, opens it under a
// control (or at a point) as a small modal window and gets the index of the item chosen, -1 when
// the window was closed any other way. Sorted lists search as the user types (the current row
// moves to the first item at or after the typed text); with MultiSelect every choice reaches the
// caller through OnItemSelect and the window stays open. Items live in the dialog; the window
// (`TQormListDialogFrm`) exists only while Execute runs and reads them through a model, so a
// list of a hundred thousand items opens without copying them.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/ImageSource.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormListDlg;
class TQormGlassButton;

class TQormListDlgItem {
public:
    TQormListDlgItem() = default;
    ~TQormListDlgItem();
    TQormListDlgItem(const TQormListDlgItem&) = delete;
    TQormListDlgItem& operator=(const TQormListDlgItem&) = delete;

    QString Display;
    QString Hint;
    TColor BkColor = 0;
    TColor FntColor = 0;
    bool FntBold = false;
    bool FntItalic = false;
    TQormGlifeKind GlifeKind = TQormGlifeKind::glPermis;
    // A value the caller attaches (a code, a record id).
    QVariant Data;
    QObject* Obj() const { return obj_; }
    // A different object frees the old one first when the item owns it.
    void SetObj(QObject* obj);
    bool FreeObjOnDestroy = false;
    bool Deleted = false;

private:
    friend class TQormListDlg;
    QObject* obj_ = nullptr;
    quint64 sequence_ = 0;
};

class TQormListDialogFrm;

// The rows of the dialog as the window's grid reads them.
class TListDlgModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TListDlgModel(TQormListDlg& dlg, QObject* parent = nullptr) : QAbstractListModel(parent), dlg_(dlg) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TQormListDlg& dlg_;
};

class TQormListDlg : public QObject {
    Q_OBJECT
public:
    using TQormListDlgItemSelectEvent = std::function<void(TQormListDlg* sender, int item)>;

    explicit TQormListDlg(QObject* owner = nullptr);
    ~TQormListDlg() override;

    int Left = 0;
    int Top = 0;
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height = 192;
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value);
    int VisibleItems() const { return FVisibleItems; }
    void SetVisibleItems(int value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    QFont GridFont;
    bool MultiSelect = false;
    bool AutoRemoveOnSelect = false;
    bool AutoCloseIfEmpty = true;
    TQormListDlgItemSelectEvent OnItemSelect;
    QString Title;
    bool UseGlife = false;
    bool UseColors = false;
    std::function<void(TQormListDlg*)> OnBeforeShowDlg;
    bool CanDelete = false;
    bool SkipCloseOnRightClick = false;
    // The window while it is shown, else none.
    TQormListDialogFrm* DlgForm() const { return FForm; }

    int Count() const { return int(FItems.size()); }
    // None for an index out of range.
    TQormListDlgItem* Items(int index);
    // Sorted: -1 (the item takes its place in ascending ordinal order); else the new index.
    int Add(const QString& display, QObject* obj = nullptr);
    int Add(const QString& display, const QVariant& data);
    int Add(std::unique_ptr<TQormListDlgItem> item);
    void Del(const QString& display);
    // -1 removes the last item; an index out of range removes nothing.
    void Del(int pos);
    // 1 when an item's text equals the text ignoring case, else -1.
    int Contains(const QString& display) const;
    void Clear();

    // Opens the window under the control; the chosen index, -1 when closed otherwise.
    virtual int Execute(QWidget* control, int width = 0, int defaultRowHeight = 0);
    virtual int ExecutePoint(QPoint point);
    // Opens the window under the control without waiting for it (Execute adds the modal loop).
    TQormListDialogFrm* Open(QWidget* control, int width = 0, int defaultRowHeight = 0);
    void Close();

    // The window's place and size as the layout computes them (also without a window).
    QRect LayoutRect(int width, int rowHeight, const QFont& font);
    // The items' order: sorted by the ordinal order of their texts when Sorted.
    void EnsureSorted();

private:
    friend class TQormListDialogFrm;
    friend class TListDlgModel;
    void Relayout();
    void Removed();
    void PlaceUnder(QWidget* control);
    TQormListDialogFrm* Prepare(QWidget* owner, int width, int rowHeight, bool withCaption);
    int RunModal();

    std::vector<std::unique_ptr<TQormListDlgItem>> FItems;
    bool FListSorted = true;
    quint64 FSequence = 0;
    int FWidth = 192;
    QString FCaption;
    int FSelectedIndex = -1;
    int FVisibleItems = 5;
    bool FSorted = true;
    QSize FControlSize;
    int FShownWidth = 0;
    int FRowHeight = 19;
    QPointer<TQormListDialogFrm> FForm;
};

class TQormListDialogFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormListDialogFrm(TQormListDlg& dlg, QWidget* owner = nullptr);

    TFormRole FormRole() const override { return TFormRole::ListDialog; }
    bool SkipCloseOnRightClick() const override { return Dlg.SkipCloseOnRightClick; }

    // The incremental search of a sorted list over the typed text.
    void IncrementalSearch();
    // Chooses the current row (Enter, double click).
    void ChooseCurrent();
    int CurrentRow() const;
    void SetCurrentRow(int row);

    TQormListDlg& Dlg;
    QString SText;
    bool ExactMatch = false;
    QString KeysBuffer;
    int Selection = -1;
    bool PGTester = false;
    QTableView* Grid;
    TListDlgModel* Model;
    TQormGlassButton* BSearch;
    TQormGlassButton* BSearchNext;
    TQormGlassButton* QormTouchButton1;

protected:
    void DoShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QString> upper_;  // the upper-cased texts, made at the first search
};

// How the list window opens the on-screen keyboard's search pad in touch-screen mode.
std::function<void(TQormListDialogFrm&)>& TouchKeyboardForList();

}  // namespace qox::forms
