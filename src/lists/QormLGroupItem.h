// One grouping level of a list's result grid (TQormLGroupItem): the field that groups or sorts
// the rows, whether the level shows header and total rows with their texts, how they look, and
// the field that labels the totals; plus the owning collection of the grid. An item stores
// itself as one row of LISTGROUPS; its texts exist in two languages and swap when stored in
// the English mode.
#pragma once

#include "lists/ListTypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace qox::data {
class DataSet;
class Field;
}  // namespace qox::data

namespace qox::lists {

class TQormLista;
class TQormLGroups;

class TQormLGroupItem {
public:
    explicit TQormLGroupItem(TQormLGroups* collection = nullptr);
    TQormLGroupItem(const TQormLGroupItem&) = delete;
    TQormLGroupItem& operator=(const TQormLGroupItem&) = delete;

    TQormLista* FLista = nullptr;  // the list whose result holds the group's fields
    TListFont Font{QStringLiteral("Arial"), 8, clBlack, fsBold};
    TColor Color = clSilver;
    bool HasHeader = false;
    bool HasFooter = false;
    bool HasNrCol = false;
    bool SkipInitSold = false;
    QString Header;   // current language, with field macros
    QString Footer;
    QString Header1;  // the other language
    QString Footer1;
    QString FieldName;
    QString Display;
    bool Grup = false;  // an active grouping level
    bool Descrescator = false;
    int PrintHeight = 0;
    int Copilasi = 0;
    int CopilasiInternal = 0;
    bool EnglishVer = false;
    bool Modified = false;
    int GraficOrd = 0;
    data::Field* FieldRef = nullptr;
    data::Field* SelfFieldRef = nullptr;
    data::Field* CopilasiFieldRef = nullptr;

    TQormLGroups* Collection() const { return collection_; }
    TLineStyle TopStyle() const { return topStyle_; }
    TLineStyle BottomStyle() const { return bottomStyle_; }
    TColor TopLine() const { return topLine_; }
    TColor BottomLine() const { return bottomLine_; }
    void SetLines(TLineStyle topStyle, TLineStyle bottomStyle, TColor topLine, TColor bottomLine);
    bool PageBreak() const { return pageBreak_; }
    void SetPageBreak(bool value);
    const QString& TotalField() const { return totalField_; }
    void SetTotalField(const QString& value);

    // Copies another item's settings (not its list, print height, children, total field and
    // field references).
    void Assign(const TQormLGroupItem& source);
    void SaveToDataset(data::DataSet& dataSet) const;
    // Reads the columns in order; a missing or unreadable column ends the reading silently.
    void LoadFromDataset(data::DataSet& dataSet, bool localEnglishVer);

private:
    friend class TQormLGroups;
    TQormLGroups* collection_;
    TLineStyle topStyle_ = TLineStyle::lsDouble;
    TLineStyle bottomStyle_ = TLineStyle::lsDouble;
    TColor topLine_ = clBlack;
    TColor bottomLine_ = clBlack;
    bool pageBreak_ = false;
    QString totalField_;
};

class TQormLGroups {
public:
    TQormLGroups() = default;
    TQormLGroups(const TQormLGroups&) = delete;
    TQormLGroups& operator=(const TQormLGroups&) = delete;

    int Count() const { return int(items_.size()); }
    TQormLGroupItem* Items(int index) const { return items_.at(index).get(); }
    TQormLGroupItem* operator[](int index) const { return Items(index); }
    TQormLGroupItem* Add();
    TQormLGroupItem* Adopt(std::unique_ptr<TQormLGroupItem> item);
    std::unique_ptr<TQormLGroupItem> Extract(TQormLGroupItem* item);
    void Delete(int index);
    void Clear() { items_.clear(); }
    int IndexOf(const TQormLGroupItem* item) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TQormLGroupItem>> items_;
};

}  // namespace qox::lists
