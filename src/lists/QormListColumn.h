// The columns of a list grid (TQormListColumn) with their ten title lines (TQormLTitle), and
// the owning collection that the grid keeps several of (shown, not shown, hidden, extra). A
// column carries what the configuration stores for it (totals, separator, decimals, zeros,
// fonts, lines, calculated expression) and reads and writes its own row of LISTCOLS and its
// title rows of LISTTITS; the list engine writes the key columns of those rows itself.
#pragma once

#include "lists/ListTypes.h"
#include "platform/data/FieldDef.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace qox::data {
class DataSet;
class Field;
}  // namespace qox::data

namespace qox::lists {

class TQormListColumn;
class TQormListColumns;

constexpr int DefaultColumnWidth = 64;
constexpr int MaxTitleRows = 10;

// The kind a list definition gives its price and value fields: ctStandard when the session's
// user has the right "BLIND" at level 1 of module "@", else ctBlind (zeroed and masked). Asked
// at every call, so that each user of the server gets the answer of his own rights.
TQormListColumnType GetBlindColFlags();

// Booleans of configuration rows: stored as "T"/"F" in text columns, read also from numbers.
bool ReadConfigBool(const data::Field& field);
void WriteConfigBool(data::Field& field, bool value);

class TQormLTitle {
public:
    explicit TQormLTitle(TQormListColumn* column);

    QString Caption;   // current language
    QString Caption1;  // the other language
    TColor Color = clSilver;
    TAlignment Alignment = TAlignment::taCenter;
    TListFont Font{QStringLiteral("Arial"), 8, clBlack, fsBold};
    TLineStyle RightStyle = TLineStyle::lsSimple;
    TLineStyle BottomStyle = TLineStyle::lsSimple;
    TColor RightLine = clBlack;
    TColor BottomLine = clBlack;
    bool Selectat = false;

    TQormListColumn* Column() const { return column_; }
    void Assign(const TQormLTitle& source);
    static TColor DefaultColor() { return 0xF0F0F0; }
    const TListFont& DefaultFont() const;

private:
    friend class TQormListColumn;
    TQormListColumn* column_;
};

// Values of a column that were assigned explicitly.
enum TQormListColumnValue { cvTotal = 1, cvSeparator = 2, cvDecimals = 4, cvCharWidth = 8 };

class TQormListColumn {
public:
    explicit TQormListColumn(TQormListColumns* collection = nullptr);
    TQormListColumn(const TQormListColumn&) = delete;
    TQormListColumn& operator=(const TQormListColumn&) = delete;

    TQormListColumns* Collection() const { return collection_; }

    // What the suite's grid column carries.
    QString FieldName;  // upper case once loaded
    int Width = DefaultColumnWidth;
    int InvisibleWidth = 0;  // width kept while hidden
    TAlignment Alignment = TAlignment::taLeftJustify;
    TColor Color = 0xF0F0F0;
    TListFont Font;
    QString Observatii;
    data::FieldType DataType = data::FieldType::Unknown;
    bool Visible = true;
    bool OldVisible = true;
    bool Hidden = false;  // drawn masked (blind columns)

    // The list column proper.
    TLineStyle RightStyle = TLineStyle::lsSimple;
    TLineStyle BottomStyle = TLineStyle::lsSimple;
    TColor RightLine = clBlack;
    TColor BottomLine = clBlack;
    TQormListColumnTypes Tip;
    bool HasTotal = false;
    bool TotalExpresie = false;  // the total of a calculated column comes from its expression
    QString DisplayName;
    bool DateField = false;
    bool NumericField = false;
    bool Calculata = false;
    bool EtajataDoc = false;
    int ListAssignedValues = 0;
    int GrafSortedWay = 0;
    QString Filter;  // the calculated column's expression
    TColor FZebraColor = 0xF0F0F0;
    bool EnglishVer = false;
    bool Suplimentara = false;
    bool Pivotata = false;
    bool Selectata = false;
    bool TempHasTotal = false;
    bool TempTotalExpresie = false;
    bool GroupHeaderPrinted = false;
    bool GroupFooterPrinted = false;
    QString sZero = QStringLiteral("x?");  // display text of zero, drawn blank
    QString Alias;
    int Sz = 0;
    int GraficOrd = 0;
    bool NewOne = true;

    bool ThousandSeparator() const { return thousandSeparator_; }
    void SetThousandSeparator(bool value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int value);
    bool AfisareZerouri() const { return afisareZerouri_; }
    void SetAfisareZerouri(bool value);
    int TipCol() const { return tipCol_; }
    void SetTipCol(int value);
    int CharWidth() const { return charWidth_; }
    void SetCharWidth(int value);
    // The display format of the column's field (renewed by the setters above).
    const QString& DisplayFormat() const { return displayFormat_; }
    void RenewDisplayFormat();

    TQormLTitle& GetTitle(int index);  // 0 to 9, a range error otherwise
    const TQormLTitle& GetTitle(int index) const;
    void SetLines(TLineStyle rightStyle, TLineStyle bottomStyle);
    void Assign(const TQormListColumn& source);

    // The current row of the LISTCOLS data set (the caller positions, edits and posts it).
    void SaveToDataSet(data::DataSet& dataSet) const;
    void LoadFromDataSet(data::DataSet& dataSet, bool localEnglishVer);
    // A title row of LISTTITS; the caller appends and posts it.
    void SaveTitlesToDataSet(data::DataSet& dataSet, int titleNr) const;
    // Every row of the (filtered) title data set, from its first.
    void LoadTitlesFromDataSet(data::DataSet& dataSet, int randuri);

    // The field type a column's TipCol stands for (0 text, 1 number, 2 date, 4 binary, 5 long
    // text); Unknown for other codes.
    static data::FieldType FieldTypeOfTipCol(int tipCol);

private:
    friend class TQormListColumns;
    TQormListColumns* collection_;
    bool thousandSeparator_ = false;
    int decimals_ = 0;
    bool afisareZerouri_ = false;
    int tipCol_ = 0;
    int charWidth_ = 10;
    QString displayFormat_;
    std::array<std::unique_ptr<TQormLTitle>, MaxTitleRows> titles_;
};

// An owning, ordered collection of columns.
class TQormListColumns {
public:
    TQormListColumns() = default;
    TQormListColumns(const TQormListColumns&) = delete;
    TQormListColumns& operator=(const TQormListColumns&) = delete;

    int Count() const { return int(items_.size()); }
    TQormListColumn* Items(int index) const { return items_.at(index).get(); }
    TQormListColumn* operator[](int index) const { return Items(index); }
    TQormListColumn* Add();
    TQormListColumn* Insert(int index);
    // Takes a column made elsewhere (or moved out of another collection).
    TQormListColumn* Adopt(std::unique_ptr<TQormListColumn> column);
    std::unique_ptr<TQormListColumn> Extract(TQormListColumn* column);
    void Delete(int index);
    void Remove(TQormListColumn* column);
    void Clear() { items_.clear(); }
    int IndexOf(const TQormListColumn* column) const;
    void Move(int from, int to);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TQormListColumn>> items_;
};

}  // namespace qox::lists
