#include "lists/QormLGrid.h"

#include "lists/TextMeasurer.h"
#include "platform/data/DataSet.h"

#include <cmath>

namespace qox::lists {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TQormListColumn* FindIn(const TQormListColumns& cols, const QString& fieldName) {
    for (const auto& c : cols)
        if (SameName(c->FieldName, fieldName)) return c.get();
    return nullptr;
}

// The 1-based level of a header or footer row for the "#" macro, 0 for other rows.
int MacroLevel(qint64 nrcrt, int groupCount) {
    auto level = [groupCount](qint64 d) {
        return groupCount - int(std::nearbyint(std::log2(double(d) + 1.0)));
    };
    if (IsHeaderRow(nrcrt)) return level(HeaderBound - nrcrt);
    if (IsFooterRow(nrcrt)) return level(nrcrt - FooterBound);
    return 0;
}

}  // namespace

TQormLGrid::TQormLGrid() : totalGeneral_(std::make_unique<TQormLGroupItem>()) {
    Name = QStringLiteral("Grila");
    totalGeneral_->Footer = QString::fromLatin1(TotalGeneralText);
    totalGeneral_->Grup = true;
}

TQormLGrid::~TQormLGrid() = default;

TQormLGroupItem* TQormLGrid::GroupOfLevel(int level) {
    if (level == -1) return totalGeneral_.get();
    if (level < 0 || level >= groups_.Count()) return nullptr;
    return groups_[level];
}

void TQormLGrid::SetNewFixedRows(int value) {
    value = qMin(value, MaxTitleRows);
    if (value == newFixedRows_) return;
    newFixedRows_ = value;
    ComputeRowHeights();
}

void TQormLGrid::SetListFixedCols(int value) {
    listFixedCols_ = value;
    if (value < columns_.Count()) FixedCols = value;
}

void TQormLGrid::SetLastVisibleHF(int value) {
    qint64 a = 0;
    if (GroupCount >= 1) a = qint64(std::nearbyint(std::pow(2.0, GroupCount - value))) - 1;
    LastVisibleHeaderStart = HeaderBound - a;
    LastVisibleFooterStart = FooterBound + a;
}

void TQormLGrid::SetLastVisibleGroup(int value) {
    lastVisibleGroup_ = value;
    SetLastVisibleHF(value);
}

TextMeasurer& TQormLGrid::UsedMeasurer() const {
    return Measurer ? *Measurer : CurrentTextMeasurer();
}

void TQormLGrid::InitColumns3(bool resetVisible) {
    InitColumnsDone = false;
    SelectedIndex = -1;
    bool balanceShown = false;
    if (resetVisible) {
        columns_.Clear();
        for (const auto& c : visibleCols_) {
            TQormListColumn* live = columns_.Add();
            live->Assign(*c);
            live->RenewDisplayFormat();
            live->Visible = true;
            if (ListaSoldCols.contains("," + live->FieldName.toUpper() + ","))
                balanceShown = true;
            if (live->Width < 1) live->Width = c->InvisibleWidth;
            if (live->Width < 1) {
                live->Width = DefaultColumnWidth;
                live->InvisibleWidth = DefaultColumnWidth;
            }
        }
    } else {
        for (const auto& c : columns_) {
            c->RenewDisplayFormat();
            if (c->InvisibleWidth != c->Width && c->InvisibleWidth == DefaultColumnWidth)
                c->Width = DefaultColumnWidth;
            if (c->Width > 1000) c->Width = c->InvisibleWidth;
        }
    }
    InitInternalFields(balanceShown);
    SetListFixedCols(FOldListFixedCols);
    ComputeRowHeights();
    InitColumnsDone = true;
    FixedCols = listFixedCols_;
}

void TQormLGrid::InitInternalFields(bool balanceShown) {
    FColorField = dataSet_ ? dataSet_->FindField("Color") : nullptr;
    FCodField = dataSet_ ? dataSet_->FindField("NrCrt") : nullptr;
    FGlobalIDField = dataSet_ ? dataSet_->FindField("GlobalID") : nullptr;
    TrebuieMesajSold = MusaiFaraSoldVisible && balanceShown;
    // The display format of a number column is its field's.
    if (!dataSet_) return;
    for (const auto& c : columns_) {
        data::Field* f = dataSet_->FindField(c->FieldName);
        if (f && data::IsNumericType(f->DataType())) f->SetDisplayFormat(c->DisplayFormat());
    }
}

void TQormLGrid::ComputeRowHeights() {
    TextMeasurer& m = UsedMeasurer();
    int h = 0;
    for (const auto& c : columns_)
        h = qMax(h, m.TextHeight(c->Font) + 3 + LineWidth(c->BottomStyle));
    for (const auto& g : groups_)
        if (g->Grup) h = qMax(h, m.TextHeight(g->Font) + 3 + LineWidth(g->BottomStyle()));
    int t = m.TextHeight(totalGeneral_->Font) + LineWidth(BorderStyle) + 3;
    h = qMax(h, t);
    DefaultRowHeight = MaxRowHeight < 2 ? h : qMax(h, (t - 5) * MaxRowHeight);
    TitleRowHeight = DefaultRowHeight * newFixedRows_;
}

QString TQormLGrid::ReplaceMacros(const QString& value, const TQormLGroupItem*) const {
    static const QString first = QStringLiteral("<&_");
    static const QString second = QStringLiteral("<field name=\"");
    QString rest = value, result;
    for (;;) {
        int p = rest.indexOf(first);
        bool firstForm = p >= 0;
        if (!firstForm) p = rest.indexOf(second);
        if (p < 0) {
            result += rest;
            break;
        }
        result += rest.left(p);
        rest = rest.mid(p + (firstForm ? first.size() : second.size()));
        const QString end = firstForm ? QStringLiteral(">") : QStringLiteral("\"/>");
        int e = rest.indexOf(end);
        if (e < 0) {
            result += "<field ... > neterminat";
            break;
        }
        QString name = rest.left(e);
        rest = rest.mid(e + end.size());
        if (!dataSet_ || !dataSet_->Active()) continue;
        if (name == "#") {
            data::Field* nr = dataSet_->FindField("NrCrt");
            int level = nr && !nr->IsNull() ? MacroLevel(nr->AsLargeInt(), GroupCount) : 0;
            data::Field* f = dataSet_->FindField("NRG_" + QString::number(level));
            if (f) {
                QString t = f->DisplayText();
                if (!t.isEmpty() && !t.startsWith(QChar(0xBF))) result += t;
            }
            continue;
        }
        TQormListColumn* c = ColumnByDisplayName(name);
        data::Field* f = c ? dataSet_->FindField(c->FieldName) : nullptr;
        if (!f) continue;
        QString t = f->DisplayText();
        if (data::IsNumericType(f->DataType()) && t.endsWith(',')) t.chop(1);
        if (t.isEmpty() || t == QString(QChar(0xFF))) t = QStringLiteral("...");
        if (!t.startsWith(QChar(0xBF))) result += t;
    }
    return result;
}

QString TQormLGrid::GetRealText(int aCol, int aRow) const {
    if (aCol < 0 || aRow < 0 || aCol >= columns_.Count() || !dataSet_ || !dataSet_->Active())
        return {};
    data::Field* f = FieldOf(*columns_[aCol]);
    if (!f) return {};
    auto t = f->DataType();
    if (t != data::FieldType::Float && t != data::FieldType::FMTBcd) return {};
    return f->AsString();
}

data::Field* TQormLGrid::FieldOf(const TQormListColumn& column) const {
    return dataSet_ ? dataSet_->FindField(column.FieldName) : nullptr;
}

TQormListColumn* TQormLGrid::ColumnByField(const QString& fieldName) const {
    if (auto c = FindIn(columns_, fieldName)) return c;
    if (auto c = FindIn(neafisateCols_, fieldName)) return c;
    return FindIn(voodooCols_, fieldName);
}

TQormListColumn* TQormLGrid::ColumnByFieldName(const QString& fieldName) const {
    if (auto c = VisibleColumnByFieldName(fieldName)) return c;
    if (auto c = FindIn(neafisateCols_, fieldName)) return c;
    return FindIn(voodooCols_, fieldName);
}

TQormListColumn* TQormLGrid::VisibleColumnByFieldName(const QString& fieldName) const {
    TQormListColumn* last = nullptr;
    for (const auto& c : visibleCols_)
        if (SameName(c->FieldName, fieldName)) last = c.get();
    return last;
}

TQormListColumn* TQormLGrid::VisibleColumnByField(const QString& fieldName, int& width) const {
    width = 0;
    TQormListColumn* c = FindIn(columns_, fieldName);
    if (c) width = c->Width == 0 ? 50 : c->Width;
    return c;
}

TQormListColumn* TQormLGrid::ColumnByDisplayName(const QString& displayName) const {
    for (const TQormListColumns* cols : {&visibleCols_, &neafisateCols_, &voodooCols_})
        for (const auto& c : *cols)
            if (SameName(c->DisplayName, displayName) || SameName(c->FieldName, displayName))
                return c.get();
    return nullptr;
}

TQormListColumn* TQormLGrid::SelectedColumn() const {
    if (SelectedIndex < 0 || SelectedIndex >= columns_.Count()) return nullptr;
    return columns_[SelectedIndex];
}

void TQormLGrid::ClearGroups() {
    groups_.Clear();
    GroupCount = 0;
}

QString TQormLGrid::ComposeFilter(bool) const {
    QString out;
    for (int i = 0; i < columns_.Count() && i < FilterCells.size(); ++i) {
        const QString& cell = FilterCells[i];
        if (cell.isEmpty()) continue;
        const TQormListColumn& c = *columns_[i];
        out += QString::number(data::FieldTypeOrdinal(c.DataType)) + "^" + c.FieldName + "=" +
               (cell.startsWith('@') ? cell : cell.toUpper()) + "\r";
    }
    return out;
}

void TQormLGrid::AddSuplimentare(QStringList& suplim) const {
    suplim.clear();
    for (const auto& g : groups_)
        if (g->Grup) suplim << g->FieldName;
}

}  // namespace qox::lists
