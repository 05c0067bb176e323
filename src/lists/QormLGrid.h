// The model of a list's result grid (TQormLGrid): the column collections (shown, not shown,
// hidden, extra, and the live columns built from the shown ones), the sort keys and grouping
// levels with the grand total, the title rows, row heights, the window of the summarised view
// and the field macros of header and footer texts. The list engine builds and reads it in
// every run, the server's hidden runs included; painting and mouse handling belong to the
// window and come with it. Rows are told apart by NRCRT (ListTypes.h).
#pragma once

#include "lists/ListTypes.h"
#include "lists/QormLGroupItem.h"
#include "lists/QormListColumn.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
class Field;
}  // namespace qox::data

namespace qox::lists {

class TextMeasurer;
class TQormLista;

class TQormLGrid {
public:
    TQormLGrid();
    ~TQormLGrid();
    TQormLGrid(const TQormLGrid&) = delete;
    TQormLGrid& operator=(const TQormLGrid&) = delete;

    QString Name;                   // "Grila"
    TQormLista* Lista = nullptr;    // not owned
    TextMeasurer* Measurer = nullptr;  // null: the process's measurer

    // The data set shown (the data source's); not owned.
    data::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(data::DataSet* dataSet) { dataSet_ = dataSet; }

    // Column collections. Columns are the live columns, built from VisibleCols.
    TQormListColumns& Columns() { return columns_; }
    TQormListColumns& VisibleCols() { return visibleCols_; }
    TQormListColumns& NeafisateCols() { return neafisateCols_; }
    TQormListColumns& VoodooCols() { return voodooCols_; }
    TQormListColumns& SuplAddedCols() { return suplAddedCols_; }
    const TQormListColumns& Columns() const { return columns_; }

    // Sort keys in order; those with Grup are the grouping levels, outermost first.
    TQormLGroups& Groups() { return groups_; }
    const TQormLGroups& Groups() const { return groups_; }
    int GroupCount = 0;
    TQormLGroupItem& TotalGeneral() { return *totalGeneral_; }
    const TQormLGroupItem& TotalGeneral() const { return *totalGeneral_; }
    // The group item of a header or footer row by its level (-1: the grand total); null when
    // the level has none.
    TQormLGroupItem* GroupOfLevel(int level);

    TLineStyle BorderStyle = TLineStyle::lsSimple;
    TColor BorderColor = clSilver;
    TLineStyle MarginsStyle = TLineStyle::lsNone;
    TColor MarginsColor = clBlack;
    TColor Color = 0xD6D6D6;
    TColor OrigBColor = 0xD6D6D6;
    int FOldListFixedCols = 0;
    int FixedCols = 0;  // frozen columns in effect on screen
    bool Modified = false;
    int Selectii = 0;
    QString MessageNullGroup;
    bool MessageNullGroupDone = false;
    bool Zebra = true;
    bool ZebraPrint = true;
    bool Centralizat = false;
    bool EditareCapTabel = false;
    bool SkipResize = false;
    bool InitColumnsDone = false;
    int MaxRowHeight = 1;  // text lines per data row
    int GlobalID = 0;
    int ClickXCoord = 0;
    int ClickYCoord = 0;
    int DiferentaPentruMiez = 0;
    qint64 LastVisibleHeaderStart = HeaderBound;
    qint64 LastVisibleFooterStart = FooterBound;
    QString ListaSoldCols;
    bool TrebuieMesajSold = false;
    bool MusaiFaraSoldVisible = false;
    data::Field* FGlobalIDField = nullptr;
    data::Field* FCodField = nullptr;
    data::Field* FColorField = nullptr;
    int DefaultRowHeight = 18;  // pixels
    int TitleRowHeight = 18;    // pixels of the whole title area
    int SelectedIndex = -1;
    int Col = 0;  // current live column
    // Texts of the filter row, one per live column.
    QStringList FilterCells;
    void ClearFilterCells() { FilterCells.fill(QString()); }
    // The window's state of the grid (a rebuild hides and disables it).
    bool Visible = true;
    bool Enabled = true;
    std::function<void()> OnColWidthsChanged;

    int NewFixedRows() const { return newFixedRows_; }
    void SetNewFixedRows(int value);
    int ListFixedCols() const { return listFixedCols_; }
    void SetListFixedCols(int value);
    int LastVisibleGroup() const { return lastVisibleGroup_; }
    void SetLastVisibleGroup(int value);
    void SetLastVisibleHF(int value);
    bool LargeTableMode() const { return largeTableMode_; }
    void SetLargeTableMode(bool value) { largeTableMode_ = value; }
    void SetColor(TColor color) { Color = color; }
    void SetModified(bool value) { Modified = value; }

    void InitColumns3(bool resetVisible);
    void ComputeRowHeights();
    // Expands "<&_" + name + ">" and "<field name=\"" + name + "\"/>" for the current record.
    QString ReplaceMacros(const QString& value, const TQormLGroupItem* group = nullptr) const;
    QString GetRealText(int aCol, int aRow) const;

    TQormListColumn* ColumnByField(const QString& fieldName) const;
    TQormListColumn* ColumnByFieldName(const QString& fieldName) const;
    TQormListColumn* VisibleColumnByFieldName(const QString& fieldName) const;
    TQormListColumn* VisibleColumnByField(const QString& fieldName, int& width) const;
    TQormListColumn* ColumnByDisplayName(const QString& displayName) const;
    TQormListColumn* SelectedColumn() const;
    // The field of the shown data set that a column is bound to, or null.
    data::Field* FieldOf(const TQormListColumn& column) const;

    static void ClearCols(TQormListColumns& columns) { columns.Clear(); }
    void ClearGroups();
    // The filter row as a list filter text: one line per column with a filter cell.
    QString ComposeFilter(bool firedacSyntax = false) const;
    // The field names of the grouping levels.
    void AddSuplimentare(QStringList& suplim) const;

private:
    TextMeasurer& UsedMeasurer() const;
    void InitInternalFields(bool balanceShown);

    data::DataSet* dataSet_ = nullptr;
    TQormListColumns columns_, visibleCols_, neafisateCols_, voodooCols_, suplAddedCols_;
    TQormLGroups groups_;
    std::unique_ptr<TQormLGroupItem> totalGeneral_;
    int newFixedRows_ = 0;
    int listFixedCols_ = 0;
    int lastVisibleGroup_ = 0;
    bool largeTableMode_ = false;
};

// The grand total's footer text of a new grid.
inline const char* TotalGeneralText = "TOTAL GENERAL:";

}  // namespace qox::lists
