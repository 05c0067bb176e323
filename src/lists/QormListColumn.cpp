#include "lists/QormListColumn.h"

#include "framework/session/Drepturi.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace qox::lists {

TQormListColumnType GetBlindColFlags() {
    return session::AreDreptAcces("BLIND", "@", 1) ? TQormListColumnType::ctStandard
                                                   : TQormListColumnType::ctBlind;
}

bool ReadConfigBool(const data::Field& field) {
    if (field.IsNull()) return false;
    if (data::IsStringType(field.DataType())) {
        QString t = field.AsString().trimmed().toUpper();
        return t.startsWith('T') || t.startsWith('Y') || t == "1" || t == "-1";
    }
    return field.AsBoolean();
}

void WriteConfigBool(data::Field& field, bool value) {
    if (data::IsStringType(field.DataType()))
        field.SetAsString(value ? "T" : "F");
    else if (field.DataType() == data::FieldType::Boolean)
        field.SetAsBoolean(value);
    else
        field.SetAsInteger(value ? 1 : 0);
}

namespace {

int IntOf(const data::Field& field) {
    return field.IsNull() ? 0 : field.AsInteger();
}

void ReadFont(data::DataSet& ds, TListFont& font) {
    font.Name = ds.FieldByName("FONTNAME").AsString();
    font.Style = IntOf(ds.FieldByName("FONTSTYLE")) & 0xF;
    font.Size = IntOf(ds.FieldByName("FONTSIZE"));
    font.Color = IntOf(ds.FieldByName("FONTCOLOR"));
}

void WriteFont(data::DataSet& ds, const TListFont& font) {
    ds.FieldByName("FONTNAME").SetAsString(font.Name);
    ds.FieldByName("FONTSTYLE").SetAsInteger(font.Style & 0xF);
    ds.FieldByName("FONTSIZE").SetAsInteger(font.Size);
    ds.FieldByName("FONTCOLOR").SetAsInteger(font.Color);
}

QString NoTitle(const QString& caption) {
    return !caption.isEmpty() && caption.trimmed().isEmpty() ? QStringLiteral("NO_TITLE")
                                                             : caption;
}

}  // namespace

TQormLTitle::TQormLTitle(TQormListColumn* column) : column_(column) {}

void TQormLTitle::Assign(const TQormLTitle& source) {
    Caption = source.Caption;
    Caption1 = source.Caption1;
    Color = source.Color;
    Alignment = source.Alignment;
    Font = source.Font;
    RightStyle = source.RightStyle;
    BottomStyle = source.BottomStyle;
    RightLine = source.RightLine;
    BottomLine = source.BottomLine;
    Selectat = source.Selectat;
    column_ = source.column_;
}

const TListFont& TQormLTitle::DefaultFont() const {
    static const TListFont none;
    return column_ ? column_->Font : none;
}

TQormListColumn::TQormListColumn(TQormListColumns* collection) : collection_(collection) {
    for (auto& t : titles_) t = std::make_unique<TQormLTitle>(this);
    SetAfisareZerouri(false);
    RenewDisplayFormat();
}

void TQormListColumn::SetThousandSeparator(bool value) {
    if (thousandSeparator_ == value) return;
    thousandSeparator_ = value;
    RenewDisplayFormat();
}

void TQormListColumn::SetDecimals(int value) {
    if (decimals_ == value) return;
    decimals_ = value;
    RenewDisplayFormat();
}

void TQormListColumn::SetAfisareZerouri(bool value) {
    if (afisareZerouri_ == value) return;
    afisareZerouri_ = value;
    RenewDisplayFormat();
}

void TQormListColumn::SetTipCol(int value) {
    if (tipCol_ == value) return;
    tipCol_ = value;
    data::FieldType t = FieldTypeOfTipCol(value);
    if (t != data::FieldType::Unknown) DataType = t;
}

void TQormListColumn::SetCharWidth(int value) {
    charWidth_ = value;
    ListAssignedValues |= cvCharWidth;
}

void TQormListColumn::RenewDisplayFormat() {
    sZero = QStringLiteral("x?");
    if (!NumericField) return;
    QString zeros(qMax(0, decimals_), '0');
    if (afisareZerouri_) {
        displayFormat_ = thousandSeparator_ ? QStringLiteral("#,##0") : QStringLiteral("#0");
        if (decimals_ > 0) displayFormat_ += "." + zeros;
        return;
    }
    sZero = QStringLiteral("0");
    displayFormat_ = thousandSeparator_ ? QStringLiteral("#,##") : QString();
    if (decimals_ < 1) {
        displayFormat_ += "#";
    } else {
        displayFormat_ += "0." + zeros;
        sZero = "0," + zeros;
    }
}

TQormLTitle& TQormListColumn::GetTitle(int index) {
    if (index < 0 || index >= MaxTitleRows) throw qox::Error("Range check error");
    return *titles_[index];
}

const TQormLTitle& TQormListColumn::GetTitle(int index) const {
    if (index < 0 || index >= MaxTitleRows) throw qox::Error("Range check error");
    return *titles_[index];
}

void TQormListColumn::SetLines(TLineStyle rightStyle, TLineStyle bottomStyle) {
    RightStyle = rightStyle;
    BottomStyle = bottomStyle;
}

void TQormListColumn::Assign(const TQormListColumn& s) {
    FieldName = s.FieldName;
    Visible = s.Visible;
    OldVisible = s.OldVisible;
    Hidden = s.Hidden;
    DataType = s.DataType;
    EnglishVer = s.EnglishVer;
    HasTotal = s.HasTotal;
    TotalExpresie = s.TotalExpresie;
    TempHasTotal = s.TempHasTotal;
    TempTotalExpresie = s.TempTotalExpresie;
    thousandSeparator_ = s.thousandSeparator_;
    Alignment = s.Alignment;
    Color = s.Color;
    FZebraColor = s.FZebraColor;
    decimals_ = s.decimals_;
    Width = s.Width;
    InvisibleWidth = s.InvisibleWidth;
    RightStyle = s.RightStyle;
    BottomStyle = s.BottomStyle;
    RightLine = s.RightLine;
    BottomLine = s.BottomLine;
    NumericField = s.NumericField;
    DateField = s.DateField;
    Calculata = s.Calculata;
    EtajataDoc = s.EtajataDoc;
    DisplayName = s.DisplayName;
    Observatii = s.Observatii;
    Tip = s.Tip;
    Selectata = s.Selectata;
    Suplimentara = s.Suplimentara;
    Pivotata = s.Pivotata;
    Alias = s.Alias;
    Sz = s.Sz;
    tipCol_ = s.tipCol_;
    GraficOrd = s.GraficOrd;
    NewOne = s.NewOne;
    Filter = s.Filter;
    GrafSortedWay = s.GrafSortedWay;
    charWidth_ = s.charWidth_;
    ListAssignedValues = s.ListAssignedValues;
    Font = s.Font;
    afisareZerouri_ = !s.afisareZerouri_;
    SetAfisareZerouri(s.afisareZerouri_);
    sZero = s.sZero;
    // Titles are copied whole, but stay the titles of this column (a title pointing at the
    // column it was copied from would outlive it).
    for (int i = 0; i < MaxTitleRows; ++i) {
        titles_[i]->Assign(*s.titles_[i]);
        titles_[i]->column_ = this;
    }
}

data::FieldType TQormListColumn::FieldTypeOfTipCol(int tipCol) {
    switch (tipCol) {
        case 0:
            return data::FieldType::String;
        case 1:
            return data::FieldType::Bcd;
        case 2:
            return data::FieldType::TimeStamp;
        case 4:
            return data::FieldType::Blob;
        case 5:
            return data::FieldType::WideMemo;
        default:
            return data::FieldType::Unknown;
    }
}

void TQormListColumn::SaveToDataSet(data::DataSet& ds) const {
    ds.FieldByName("FIELDNAME").SetAsString(FieldName);
    ds.FieldByName("TOTAL").SetAsString(!HasTotal ? "F" : TotalExpresie ? "E" : "T");
    WriteConfigBool(ds.FieldByName("SEPARATOR"), thousandSeparator_);
    ds.FieldByName("ALIGNMENT").SetAsInteger(int(Alignment));
    ds.FieldByName("COLOR").SetAsInteger(Color);
    ds.FieldByName("DECIMALPLACES").SetAsInteger(decimals_);
    int w = Width;
    if (w == -1) w = InvisibleWidth;
    if (w == 0) w = DefaultColumnWidth;
    ds.FieldByName("WIDTH").SetAsInteger(w);
    ds.FieldByName("RIGHTLINE").SetAsInteger(int(RightStyle));
    ds.FieldByName("BOTTOMLINE").SetAsInteger(int(BottomStyle));
    WriteFont(ds, Font);
    WriteConfigBool(ds.FieldByName("NUMERICFIELD"), NumericField);
    WriteConfigBool(ds.FieldByName("CALCULATA"), Calculata);
    ds.FieldByName("CALCEXPRESIE").SetAsString(Filter);
    ds.FieldByName("CALCFIELDNAME").SetAsString(QString::number(GrafSortedWay));
    if (Suplimentara)
        ds.FieldByName("USERCOLUMN").SetAsInteger(1);
    else if (Pivotata)
        ds.FieldByName("USERCOLUMN").SetAsInteger(2);
    ds.FieldByName("ALIAS").SetAsString(Alias);
    ds.FieldByName("DISPLAY").SetAsString(DisplayName);
    ds.FieldByName("OBS").SetAsString(Observatii);
    ds.FieldByName("FIELDSIZE").SetAsInteger(Sz);
    ds.FieldByName("FIELDTYPE").SetAsInteger(tipCol_);
    ds.FieldByName("GraficORD").SetAsInteger(GraficOrd);
}

void TQormListColumn::LoadFromDataSet(data::DataSet& ds, bool localEnglishVer) {
    try {
        FieldName = ds.FieldByName("FIELDNAME").AsString().toUpper();
        Visible = ReadConfigBool(ds.FieldByName("VISIBLE"));
        OldVisible = true;
        EnglishVer = localEnglishVer;
        QString total = ds.FieldByName("TOTAL").AsString();
        HasTotal = total == "E" || total == "T";
        TotalExpresie = total == "E";
        SetThousandSeparator(ReadConfigBool(ds.FieldByName("SEPARATOR")));
        Alignment = AlignmentFromInt(IntOf(ds.FieldByName("ALIGNMENT")));
        Color = IntOf(ds.FieldByName("COLOR"));
        FZebraColor = DarkenColor(Color, 10);
        SetDecimals(IntOf(ds.FieldByName("DECIMALPLACES")));
        Width = IntOf(ds.FieldByName("WIDTH"));
        if (Width == 0) Width = DefaultColumnWidth;
        RightStyle = LineStyleFromInt(IntOf(ds.FieldByName("RIGHTLINE")));
        BottomStyle = LineStyleFromInt(IntOf(ds.FieldByName("BOTTOMLINE")));
        ReadFont(ds, Font);
        NumericField = ReadConfigBool(ds.FieldByName("NUMERICFIELD"));
        Filter = ds.FieldByName("CALCEXPRESIE").AsString();
        bool ok = false;
        GrafSortedWay = ds.FieldByName("CALCFIELDNAME").AsString().trimmed().toInt(&ok);
        if (!ok) GrafSortedWay = 0;
        Calculata = ReadConfigBool(ds.FieldByName("CALCULATA"));
        if (!Calculata) TotalExpresie = false;
        int user = IntOf(ds.FieldByName("USERCOLUMN"));
        Suplimentara = user == 1;
        Pivotata = user == 2;
        Alias = ds.FieldByName("ALIAS").AsString();
        DisplayName = ds.FieldByName("DISPLAY").AsString();
        Observatii = ds.FieldByName("OBS").AsString();
        Sz = IntOf(ds.FieldByName("FIELDSIZE"));
        SetTipCol(IntOf(ds.FieldByName("FIELDTYPE")));
        if (tipCol_ == 0 && Sz == 0) Sz = 1000;
        DateField = tipCol_ == 2;
        if (HasTotal && (FieldName.startsWith("NRCRT") || FieldName.startsWith("EXP_")))
            HasTotal = false;
        else if (!HasTotal && FieldName.startsWith("NRG_"))
            HasTotal = true;
        GraficOrd = HasTotal ? IntOf(ds.FieldByName("GraficORD")) : 0;
        NewOne = false;
        SetAfisareZerouri(IntOf(ds.FieldByName("STYLES")) == 1);
        RenewDisplayFormat();
    } catch (const std::exception&) {
        // What was read stays.
    }
}

void TQormListColumn::SaveTitlesToDataSet(data::DataSet& ds, int titleNr) const {
    const TQormLTitle& t = GetTitle(titleNr);
    ds.FieldByName("ALIGNMENT").SetAsInteger(int(t.Alignment));
    QString caption = NoTitle(t.Caption), caption1 = NoTitle(t.Caption1);
    ds.FieldByName("CAPTION").SetAsString(EnglishVer ? caption1 : caption);
    ds.FieldByName("CAPTION1").SetAsString(EnglishVer ? caption : caption1);
    ds.FieldByName("COLOR").SetAsInteger(t.Color);
    WriteFont(ds, t.Font);
    ds.FieldByName("RIGHTLINE").SetAsInteger(int(t.RightStyle));
    ds.FieldByName("BOTTOMLINE").SetAsInteger(int(t.BottomStyle));
}

void TQormListColumn::LoadTitlesFromDataSet(data::DataSet& ds, int randuri) {
    for (int i = 0; i < qMin(randuri, MaxTitleRows); ++i)
        titles_[i]->BottomStyle = TLineStyle::lsNone;
    auto noTitle = [](const QString& c) { return c == "NO_TITLE" ? QStringLiteral(" ") : c; };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TQormLTitle& t = GetTitle(IntOf(ds.FieldByName("TITLENR")));
        t.Alignment = AlignmentFromInt(IntOf(ds.FieldByName("ALIGNMENT")));
        QString own = ds.FieldByName(EnglishVer ? "CAPTION1" : "CAPTION").AsString();
        QString other = ds.FieldByName(EnglishVer ? "CAPTION" : "CAPTION1").AsString();
        t.Caption = noTitle(own.isEmpty() ? other : own);
        t.Caption1 = noTitle(other);
        t.Color = IntOf(ds.FieldByName("COLOR"));
        ReadFont(ds, t.Font);
        t.RightStyle = LineStyleFromInt(IntOf(ds.FieldByName("RIGHTLINE")));
        t.BottomStyle = LineStyleFromInt(IntOf(ds.FieldByName("BOTTOMLINE")));
    }
}

TQormListColumn* TQormListColumns::Add() {
    return Adopt(std::make_unique<TQormListColumn>(this));
}

TQormListColumn* TQormListColumns::Insert(int index) {
    auto c = std::make_unique<TQormListColumn>(this);
    TQormListColumn* raw = c.get();
    items_.insert(items_.begin() + std::clamp(index, 0, Count()), std::move(c));
    return raw;
}

TQormListColumn* TQormListColumns::Adopt(std::unique_ptr<TQormListColumn> column) {
    column->collection_ = this;
    items_.push_back(std::move(column));
    return items_.back().get();
}

std::unique_ptr<TQormListColumn> TQormListColumns::Extract(TQormListColumn* column) {
    int i = IndexOf(column);
    if (i < 0) return nullptr;
    auto owned = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    owned->collection_ = nullptr;
    return owned;
}

void TQormListColumns::Delete(int index) {
    items_.erase(items_.begin() + index);
}

void TQormListColumns::Remove(TQormListColumn* column) {
    Extract(column);
}

int TQormListColumns::IndexOf(const TQormListColumn* column) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == column) return i;
    return -1;
}

void TQormListColumns::Move(int from, int to) {
    if (from == to || from < 0 || from >= Count()) return;
    auto c = std::move(items_[from]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + std::clamp(to, 0, Count()), std::move(c));
}

}  // namespace qox::lists
