// The result grid as paint lines of a header or footer area (a list printed with its table
// inside a text), and the rule that lets a printed list leave out the program's name.
#include "lists/ListExport.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/ProgramFolder.h"

namespace qox::lists {

int TQormLista::DoGridToText(THFIndex areaCode, int lineWidth, int liniaCurenta) {
    TPaintLines& lines = *HFParsed[areaCode];
    if (!FGrid || liniaCurenta < 0 || liniaCurenta >= int(lines.Lines.size())) return liniaCurenta;
    TPaintLine* current = lines.Lines[size_t(liniaCurenta)].get();
    TQormLGrid& grid = *FGrid;
    const TQormListColumns& columns = grid.Columns();

    auto addCell = [&](const QString& text, const TListFont& font, TColor color, int rowNr,
                       int width, TAlignment align) {
        auto item = std::make_unique<TPaintItem>(current);
        item->Font = font;
        item->Color = grid.Zebra && rowNr % 2 == 1 ? DarkenBy20(color) : color;
        item->Kind = TPaintItemKind::pikText;
        item->Data = item->Text = text;
        item->width = width;
        item->tab = int(align);
        current->Items[pgLeft].push_back(std::move(item));
    };
    auto endLine = [&] {
        auto line = std::make_unique<TPaintLine>(&lines);
        line->height = current->height;
        line->descent = current->descent;
        line->BreakRequested = current->BreakRequested;
        line->IsJustify = false;
        for (auto& item : current->Items[pgLeft]) {
            item->Line = line.get();
            line->Items[pgLeft].push_back(std::move(item));
        }
        current->Items[pgLeft].clear();
        lines.Lines.insert(lines.Lines.begin() + liniaCurenta + 1, std::move(line));
        ++liniaCurenta;
    };

    for (int t = 0; t < grid.NewFixedRows(); ++t) {
        for (const auto& c : columns) {
            const TQormLTitle& title = c->GetTitle(t);
            addCell(ColumnCaption(*c, t), title.Font, title.Color, 0, c->Width, title.Alignment);
        }
        endLine();
    }
    if (!FDataSet || !FDataSet->Active()) return liniaCurenta;
    data::DataSet& ds = *FDataSet;
    std::vector<data::Field*> fields;
    for (const auto& c : columns) fields.push_back(grid.FieldOf(*c));
    auto number = [&](int j, bool& empty) {
        data::Field* f = fields[size_t(j)];
        double v = f->IsNull() ? 0 : f->AsFloat();
        empty = v == 0 && !columns[j]->AfisareZerouri();
        return empty ? QString() : FormatGridNumber(v, columns[j]->Decimals());
    };
    ForEachExportRow(ds, grid, [&](const ExportRow& row, bool) {
        if (IsDataRow(row.nrcrt)) {
            for (int j = 0; j < columns.Count(); ++j) {
                const TQormListColumn& c = *columns[j];
                data::Field* f = fields[size_t(j)];
                bool empty = false;
                QString text = !f ? QString() : IsFloatField(*f) ? number(j, empty) : f->DisplayText();
                addCell(text, c.Font, c.Color, row.counter, c.Width, c.Alignment);
            }
        } else if (IsHeaderRow(row.nrcrt)) {
            if (const TQormLGroupItem* g = row.group)
                addCell(grid.ReplaceMacros(g->Header, g), g->Font, g->Color, 0, lineWidth,
                        TAlignment::taLeftJustify);
        } else if (const TQormLGroupItem* g = row.group; g && g->Grup) {
            const bool grand = row.level == -1;
            addCell(" ", g->Font, g->Color, 0, columns.Count() > 0 ? columns[0]->Width : 0,
                    TAlignment::taLeftJustify);
            addCell(grid.ReplaceMacros(g->Footer, g), g->Font, g->Color, 0,
                    columns.Count() > 1 ? columns[1]->Width : 0, TAlignment::taLeftJustify);
            for (int j = 2; j < columns.Count(); ++j) {
                const TQormListColumn& c = *columns[j];
                data::Field* f = fields[size_t(j)];
                QString text;
                bool empty = false;
                if (f && c.HasTotal) {
                    text = IsFloatField(*f) ? number(j, empty) : f->DisplayText();
                } else if (f) {
                    const QString own = f->DisplayText();
                    if (!own.isEmpty() && !grand && g->Footer.isEmpty())
                        text = IsFloatField(*f) ? number(j, empty) : own;
                }
                addCell(text, g->Font, g->Color, 0, c.Width, c.Alignment);
            }
        }
        endLine();
    });
    return liniaCurenta;
}

bool TQormLista::IsNoAppName() {
    const QString exemption = ListEnvironment().AppNameExemptionMarker;
    if (FID == 101 && !exemption.isEmpty() && rtl::FileExistsInProgramFolder(exemption))
        return true;
    static const qint64 ids[] = {101, 122, 128, 141, 189, 199};
    if (std::find(std::begin(ids), std::end(ids), FID) != std::end(ids) &&
        rtl::FileExistsInProgramFolder("AppName" + QString::number(FID) + ".dat"))
        ListMultiLangMsgDlg(
            "In conformitate cu \"Ordinul Ministrului Finantelor Publice#nr. 2634 din "
            "05.11.2015\" este obligatorie precizarea#programului informatic si a versiunii "
            "utilizate la listare.##Acest mesaj apare pana cand veti sterge fisierul AppName" +
                QString::number(FID) + ".dat#" + "aflat in acelasi director cu executabilul de Qox",
            QString(), ui::DialogKind::Information);
    return false;
}

}  // namespace qox::lists
