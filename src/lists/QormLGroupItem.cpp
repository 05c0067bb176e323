#include "lists/QormLGroupItem.h"

#include "lists/QormLista.h"
#include "lists/QormListColumn.h"
#include "platform/data/DataSet.h"

namespace qox::lists {

TQormLGroupItem::TQormLGroupItem(TQormLGroups* collection) : collection_(collection) {}

void TQormLGroupItem::SetLines(TLineStyle topStyle, TLineStyle bottomStyle, TColor topLine,
                               TColor bottomLine) {
    topStyle_ = topStyle;
    bottomStyle_ = bottomStyle;
    topLine_ = topLine;
    bottomLine_ = bottomLine;
}

void TQormLGroupItem::SetPageBreak(bool value) {
    if (pageBreak_ == value) return;
    pageBreak_ = value;
    Modified = true;
}

void TQormLGroupItem::SetTotalField(const QString& value) {
    QString v = value.left(32);
    if (v == totalField_) return;
    totalField_ = v;
    data::DataSet* result = FLista ? FLista->ResultDataSet() : nullptr;
    if (!result) return;
    FieldRef = result->FindField(v);
    if (!FieldRef && FLista->FGroupDen >= 0 && FLista->FGroupDen < result->FieldCount()) {
        data::Field& f = result->Fields(FLista->FGroupDen);
        if (data::IsStringType(f.DataType())) FieldRef = &f;
    }
}

void TQormLGroupItem::Assign(const TQormLGroupItem& s) {
    Font = s.Font;
    HasHeader = s.HasHeader;
    EnglishVer = s.EnglishVer;
    HasFooter = s.HasFooter;
    Color = s.Color;
    SetLines(s.topStyle_, s.bottomStyle_, s.topLine_, s.bottomLine_);
    SetPageBreak(s.pageBreak_);
    SkipInitSold = s.SkipInitSold;
    HasNrCol = s.HasNrCol;
    Header = s.Header;
    Footer = s.Footer;
    Header1 = s.Header1;
    Footer1 = s.Footer1;
    Modified = s.Modified;
    FieldName = s.FieldName;
    Display = s.Display;
    Grup = s.Grup;
    GraficOrd = s.GraficOrd;
    Descrescator = s.Descrescator;
}

void TQormLGroupItem::SaveToDataset(data::DataSet& ds) const {
    ds.FieldByName("COLOR").SetAsInteger(Color);
    ds.FieldByName("TOPSTYLE").SetAsInteger(int(topStyle_));
    ds.FieldByName("BOTTOMSTYLE").SetAsInteger(int(bottomStyle_));
    ds.FieldByName("TOPCOLOR").SetAsInteger(topLine_);
    ds.FieldByName("BOTTOMCOLOR").SetAsInteger(bottomLine_);
    WriteConfigBool(ds.FieldByName("HASHEADER"), HasHeader);
    WriteConfigBool(ds.FieldByName("HASFOOTER"), HasFooter);
    WriteConfigBool(ds.FieldByName("HASNRCOL"), HasNrCol);
    WriteConfigBool(ds.FieldByName("PAGEBREAK"), pageBreak_);
    WriteConfigBool(ds.FieldByName("SKIPINITSOLD"), SkipInitSold);
    ds.FieldByName("HEADER").SetAsString(EnglishVer ? Header1 : Header);
    ds.FieldByName("HEADER1").SetAsString(EnglishVer ? Header : Header1);
    ds.FieldByName("FOOTER").SetAsString(EnglishVer ? Footer1 : Footer);
    ds.FieldByName("FOOTER1").SetAsString(EnglishVer ? Footer : Footer1);
    ds.FieldByName("FIELDNAME").SetAsString(FieldName);
    WriteConfigBool(ds.FieldByName("GRUP"), Grup);
    WriteConfigBool(ds.FieldByName("DESCRESC"), Descrescator);
    ds.FieldByName("FONTNAME").SetAsString(Font.Name);
    ds.FieldByName("FONTSTYLE").SetAsInteger(Font.Style & 0xF);
    ds.FieldByName("FONTSIZE").SetAsInteger(Font.Size);
    ds.FieldByName("FONTCOLOR").SetAsInteger(Font.Color);
    ds.FieldByName("Grafic").SetAsInteger(GraficOrd);
}

void TQormLGroupItem::LoadFromDataset(data::DataSet& ds, bool localEnglishVer) {
    EnglishVer = localEnglishVer;
    auto integer = [&](const char* name) {
        const data::Field& f = ds.FieldByName(name);
        return f.IsNull() ? 0 : f.AsInteger();
    };
    auto boolean = [&](const char* name) { return ReadConfigBool(ds.FieldByName(name)); };
    auto text = [&](const char* name) { return ds.FieldByName(name).AsString(); };
    try {
        Color = integer("COLOR");
        topStyle_ = LineStyleFromInt(integer("TOPSTYLE"));
        bottomStyle_ = LineStyleFromInt(integer("BOTTOMSTYLE"));
        topLine_ = integer("TOPCOLOR");
        bottomLine_ = integer("BOTTOMCOLOR");
        HasHeader = boolean("HASHEADER");
        HasFooter = boolean("HASFOOTER");
        HasNrCol = boolean("HASNRCOL");
        pageBreak_ = boolean("PAGEBREAK");
        SkipInitSold = boolean("SKIPINITSOLD");
        QString h = text("HEADER");
        QString h1 = text("HEADER1");
        if (localEnglishVer) {
            Header = h1.isEmpty() ? h : h1;
            Header1 = h.isEmpty() ? h1 : h;
        } else {
            Header = h.isEmpty() ? h1 : h;
            Header1 = h1.isEmpty() ? h : h1;
        }
        QString f = text("FOOTER");
        QString f1 = text("FOOTER1");
        if (localEnglishVer) {
            Footer = f1.isEmpty() ? f : f1;
            Footer1 = f;
        } else {
            Footer = f;
            Footer1 = f1.isEmpty() ? f : f1;
        }
        FieldName = text("FIELDNAME");
        Grup = boolean("GRUP");
        Descrescator = boolean("DESCRESC");
        Font.Name = text("FONTNAME");
        Font.Style = integer("FONTSTYLE") & 0xF;
        Font.Size = integer("FONTSIZE");
        Font.Color = integer("FONTCOLOR");
        GraficOrd = integer("Grafic");
    } catch (const std::exception&) {
        // The values read so far stay.
    }
}

TQormLGroupItem* TQormLGroups::Add() {
    return Adopt(std::make_unique<TQormLGroupItem>(this));
}

TQormLGroupItem* TQormLGroups::Adopt(std::unique_ptr<TQormLGroupItem> item) {
    item->collection_ = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

std::unique_ptr<TQormLGroupItem> TQormLGroups::Extract(TQormLGroupItem* item) {
    int i = IndexOf(item);
    if (i < 0) return nullptr;
    auto owned = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    owned->collection_ = nullptr;
    return owned;
}

void TQormLGroups::Delete(int index) {
    items_.erase(items_.begin() + index);
}

int TQormLGroups::IndexOf(const TQormLGroupItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == item) return i;
    return -1;
}

}  // namespace qox::lists
