// The spreadsheet writer of a list result, over libxlsxwriter in constant-memory mode (rows are
// written in order and freed): the list header laid out from the paint lines' positions, the
// title lines, the rows with their formats, the group rows, and the list footer, spread over
// sheets of at most 65000 (".XLS") or 1048000 rows. Formats are made once per set of inputs.
// There is no writer of the Excel 97 format here: ".XLS" files hold XLSX content.
#include "lists/ListExport.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <xlsxwriter.h>

#include <QDir>
#include <algorithm>
#include <map>

namespace qox::lists {

namespace {

// The inputs of a cell format.
struct FormatSpec {
    TListFont font;
    TAlignment align = TAlignment::taLeftJustify;
    TColor fill = clWhite;
    bool top = false, left = false, bottom = false, right = false;
    bool thousands = false;
    int decimals = 0;
    bool numberFormat = false;

    QString Key() const {
        return QString("%1|%2|%3|%4|%5|%6|%7|%8%9%10%11|%12|%13|%14")
            .arg(font.Name)
            .arg(font.Size)
            .arg(font.Color)
            .arg(font.Style)
            .arg(int(align))
            .arg(fill)
            .arg(0)
            .arg(top)
            .arg(left)
            .arg(bottom)
            .arg(right)
            .arg(thousands)
            .arg(decimals)
            .arg(numberFormat);
    }
};

// The spreadsheet colour: red and blue bytes exchanged.
lxw_color_t SheetColor(TColor c) {
    return lxw_color_t((RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c));
}

bool Bordered(TLineStyle s) {
    return s == TLineStyle::lsSimple || s == TLineStyle::lsDouble;
}

bool IsNumericField(const data::Field& f) {
    using FT = data::FieldType;
    switch (f.DataType()) {
        case FT::SmallInt:
        case FT::Integer:
        case FT::Word:
        case FT::Float:
        case FT::Currency:
        case FT::Bcd:
        case FT::FMTBcd:
            return true;
        default:
            return false;
    }
}

class Workbook {
public:
    Workbook(const QString& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        tmpdir_ = QDir::tempPath().toLocal8Bit();
        options.tmpdir = tmpdir_.data();
        path_ = path.toLocal8Bit();
        book_ = workbook_new_opt(path_.constData(), &options);
        if (!book_) throw qox::Error("Nu pot crea fisierul " + path);
    }
    ~Workbook() {
        if (book_) workbook_close(book_);
    }
    void Close() {
        lxw_error e = workbook_close(book_);
        book_ = nullptr;
        if (e != LXW_NO_ERROR)
            throw qox::Error("Nu pot scrie fisierul " + QString::fromLocal8Bit(path_) + ": " +
                             QString::fromLatin1(lxw_strerror(e)));
    }
    lxw_worksheet* AddSheet(const QString& name) {
        lxw_worksheet* s = workbook_add_worksheet(book_, name.toUtf8().constData());
        worksheet_set_paper(s, 9);
        return s;
    }
    // The format of a set of inputs; null when it cannot be made (a system font colour).
    lxw_format* Format(const FormatSpec& s) {
        const QString key = s.Key();
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        if (s.font.Color < 0) return nullptr;
        lxw_format* f = workbook_add_format(book_);
        format_set_font_name(f, s.font.Name.toUtf8().constData());
        format_set_font_size(f, s.font.Size);
        format_set_font_color(f, SheetColor(s.font.Color));
        if (s.font.Style & fsBold) format_set_bold(f);
        if (s.font.Style & fsItalic) format_set_italic(f);
        format_set_align(f, s.align == TAlignment::taRightJustify ? LXW_ALIGN_RIGHT
                            : s.align == TAlignment::taCenter     ? LXW_ALIGN_CENTER
                                                                  : LXW_ALIGN_LEFT);
        format_set_bg_color(f, SheetColor(s.fill < 0 ? clWhite : s.fill));
        if (s.top) format_set_top(f, LXW_BORDER_THIN);
        if (s.left) format_set_left(f, LXW_BORDER_THIN);
        if (s.bottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (s.right) format_set_right(f, LXW_BORDER_THIN);
        if (s.numberFormat && (s.thousands || s.decimals > 0)) {
            QString n = s.thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
            if (s.decimals > 0) n += "." + QString(s.decimals, '0');
            format_set_num_format(f, n.toUtf8().constData());
        }
        cache_.emplace(key, f);
        return f;
    }
    // A format that must exist: a system font colour fails the export.
    lxw_format* Required(const FormatSpec& s) {
        lxw_format* f = Format(s);
        if (!f) throw qox::Error("Culoarea de sistem a fontului nu poate fi scrisa in foaia de calcul");
        return f;
    }

private:
    QByteArray path_, tmpdir_;
    lxw_workbook* book_ = nullptr;
    std::map<QString, lxw_format*> cache_;
};

void Check(lxw_error e) {
    if (e != LXW_NO_ERROR) throw qox::Error(QString::fromLatin1(lxw_strerror(e)));
}

struct Sheet {
    lxw_worksheet* ws = nullptr;
    void String(int row, int col, const QString& text, lxw_format* f) {
        Check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), f));
    }
    void Number(int row, int col, double v, lxw_format* f) {
        Check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), v, f));
    }
    void Blank(int row, int col, lxw_format* f) {
        Check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f));
    }
    void Merge(int row, int first, int last, const QString& text, lxw_format* f) {
        if (last <= first) return String(row, first, text, f);
        Check(worksheet_merge_range(ws, lxw_row_t(row), lxw_col_t(first), lxw_row_t(row),
                                    lxw_col_t(last), text.toUtf8().constData(), f));
    }
};

// A cell of the header or footer layout.
struct AntetCell {
    int Row = 0, Col = 0;
    TAlignment Align = TAlignment::taLeftJustify;
    QString Text;
    TListFont Font;
    TColor Color = clWhite;
    int x = 0;
};

int PageWidth(int paperSize, bool landscape) {
    int shortSide = 210, longSide = 297;
    switch (paperSize) {
        case 1:
            shortSide = 216, longSide = 279;
            break;
        case 5:
            shortSide = 216, longSide = 356;
            break;
        case 8:
            shortSide = 297, longSide = 420;
            break;
        case 11:
            shortSide = 148, longSide = 210;
            break;
        case 12:
            shortSide = 250, longSide = 353;
            break;
        case 13:
            shortSide = 176, longSide = 250;
            break;
        default:
            break;
    }
    return landscape ? longSide : shortSide;
}

// Lays the paint lines of a header or footer out from row `start`; the rows it used.
int LayoutArea(TQormLista& list, TPaintLines& lines, Workbook& book, Sheet& sheet, int start) {
    TQormLGrid& grid = *list.FGrid;
    const int ncols = grid.Columns().Count();
    if (ncols == 0 || lines.Lines.empty()) return 0;
    const int P = PageWidth(list.PaperSize, list.Landscape);
    const int L = list.LeftMargin != 0 && list.LeftMargin < P ? list.LeftMargin : 13;
    const int R = list.RightMargin != 0 && L < P - list.RightMargin ? P - list.RightMargin : P - 13;
    int band = lines.ba;
    lines.ba = 1;
    // Vertical positions.
    std::vector<int> position(lines.Lines.size(), -1);
    int y = 0;
    std::vector<int> distinct;
    for (size_t i = 0; i < lines.Lines.size(); ++i) {
        TPaintLine& line = *lines.Lines[i];
        bool any = false;
        for (auto& g : line.Items)
            for (auto& item : g) {
                item->CalcText(&list);
                any = any || !item->Text.trimmed().isEmpty();
            }
        if (!any) continue;
        y = line.Pos.y() != 0 ? line.Pos.y() : y + 4;
        position[i] = y;
        if (std::find(distinct.begin(), distinct.end(), y) == distinct.end()) distinct.push_back(y);
    }
    std::sort(distinct.begin(), distinct.end());
    // Columns spread over the page width in proportion to their widths.
    std::vector<int> starts;
    qint64 total = 0, before = 0;
    for (const auto& c : grid.Columns()) total += qMax(0, c->Width);
    for (const auto& c : grid.Columns()) {
        starts.push_back(total > 0 ? int(P * before / total) : 0);
        before += qMax(0, c->Width);
    }
    auto columnOf = [&](int x) {
        if (x <= 0) return 0;
        for (int i = 0; i < ncols; ++i) {
            int end = i + 1 < ncols ? starts[size_t(i + 1)] : P;
            if (end > x) {
                int half = qMin(5, (end - starts[size_t(i)]) / 2);
                if (end - x <= half && i + 1 < ncols) return i + 1;
                return i;
            }
        }
        return ncols - 1;
    };
    std::vector<AntetCell> cells;
    const TAlignment groupAlign[3] = {TAlignment::taLeftJustify, TAlignment::taRightJustify,
                                      TAlignment::taCenter};
    for (size_t i = 0; i < lines.Lines.size(); ++i) {
        if (position[i] < 0) continue;
        TPaintLine& line = *lines.Lines[i];
        const int row = start + int(std::find(distinct.begin(), distinct.end(), position[i]) -
                                    distinct.begin());
        for (int g : {int(pgLeft), int(pgRight), int(pgCenter)}) {
            bool started = false;
            AntetCell cell;
            auto store = [&] {
                if (started && !cell.Text.trimmed().isEmpty()) cells.push_back(cell);
            };
            for (auto& item : line.Items[g]) {
                if (item->tab != 0 || !started) {
                    store();
                    cell = AntetCell();
                    cell.Row = row;
                    if (item->tab != 0) {
                        cell.x = item->tab;
                        cell.Align = TAlignment::taLeftJustify;
                    } else {
                        cell.x = line.Pos.x() != 0 ? line.Pos.x() : g == pgRight ? R : L;
                        cell.Align = groupAlign[g];
                    }
                    cell.Font = item->Font;
                    cell.Color = item->Color;
                    started = true;
                }
                cell.Text += item->Text;
            }
            store();
        }
    }
    lines.ba = band;
    for (auto& c : cells) c.Col = columnOf(c.x);
    int added = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].Align != TAlignment::taCenter) continue;
        bool shared = false;
        for (size_t k = 0; k < cells.size(); ++k)
            shared = shared || (k != i && cells[k].Row == cells[i].Row);
        if (!shared) continue;
        const int row = cells[i].Row;
        for (auto& c : cells)
            if (c.Row > row) ++c.Row;
        ++cells[i].Row;
        ++added;
    }
    std::stable_sort(cells.begin(), cells.end(), [](const AntetCell& a, const AntetCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    std::vector<AntetCell> kept;
    for (auto& c : cells) {
        if (!kept.empty() && kept.back().Row == c.Row && c.Col <= kept.back().Col) {
            if (kept.back().Col >= ncols - 1) {
                kept.back().Text += " " + c.Text;
                continue;
            }
            c.Col = kept.back().Col + 1;
        }
        kept.push_back(c);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        const AntetCell& c = kept[i];
        int last = i + 1 < kept.size() && kept[i + 1].Row == c.Row ? kept[i + 1].Col - 1 : ncols - 1;
        last = qMax(last, c.Col);
        FormatSpec spec;
        spec.font = c.Font;
        spec.align = c.Align;
        spec.fill = c.Color;
        sheet.Merge(c.Row, c.Col, last, c.Text, book.Format(spec));
    }
    return int(distinct.size()) + added;
}

}  // namespace

void ExportSpreadsheet(TQormLista& list, const QString& path, const QString& extension) {
    TQormLGrid& grid = *list.FGrid;
    data::DataSet& ds = *list.FDataSet;
    const TQormListColumns& columns = grid.Columns();
    const int ncols = columns.Count();
    const int titleLines = grid.NewFixedRows();
    const int limit = extension == ".XLS" ? 65000 : 1048000;
    std::vector<data::Field*> fields;
    for (const auto& c : columns) fields.push_back(grid.FieldOf(*c));

    Workbook book(path);
    int sheetNumber = 1;
    Sheet sheet{book.AddSheet("Sheet1")};
    auto setWidths = [&] {
        for (int j = 0; j < ncols; ++j)
            Check(worksheet_set_column_pixels(sheet.ws, lxw_col_t(j), lxw_col_t(j),
                                              uint32_t(qMax(0, columns[j]->Width)), nullptr));
    };
    setWidths();

    // Formats of the columns, title lines, grouping levels and the grand total.
    std::vector<lxw_format*> columnFormat;
    std::vector<FormatSpec> columnSpec;
    for (int j = 0; j < ncols; ++j) {
        const TQormListColumn& c = *columns[j];
        data::Field* f = fields[size_t(j)];
        FormatSpec s;
        s.font = c.Font;
        s.align = c.Alignment;
        s.fill = c.Color;
        s.top = s.bottom = Bordered(c.BottomStyle);
        s.left = s.right = Bordered(c.RightStyle);
        s.numberFormat = true;
        if (f && IsFloatField(*f)) {
            s.thousands = f->DisplayFormat().contains(',');
            s.decimals = c.Decimals();
        }
        columnSpec.push_back(s);
        columnFormat.push_back(book.Required(s));
    }
    auto titleFormat = [&](int t, int j) {
        const TQormLTitle& title = columns[j]->GetTitle(t);
        FormatSpec s;
        s.font = title.Font;
        s.align = title.Alignment;
        s.fill = title.Color;
        s.bottom = t == titleLines - 1;
        return book.Required(s);
    };
    std::vector<int> totalDecimals;
    std::vector<bool> totalThousands;
    for (int j = 0; j < ncols; ++j) {
        data::Field* f = fields[size_t(j)];
        if (columns[j]->HasTotal && f && IsFloatField(*f)) {
            totalDecimals.push_back(columns[j]->Decimals());
            totalThousands.push_back(f->DisplayFormat().contains(','));
        }
    }
    auto groupFormat = [&](int level, TAlignment align) {
        FormatSpec s;
        s.align = align;
        s.numberFormat = true;
        if (level == -1) {
            s.font = grid.TotalGeneral().Font;
            s.fill = grid.TotalGeneral().Color;
            s.thousands = true;
            s.decimals = 2;
        } else {
            const TQormLGroupItem* g = grid.GroupOfLevel(level);
            if (g) {
                s.font = g->Font;
                s.fill = g->Color;
            }
            if (level >= 0 && level < int(totalDecimals.size())) {
                s.thousands = totalThousands[size_t(level)];
                s.decimals = totalDecimals[size_t(level)];
            }
        }
        return book.Required(s);
    };
    auto colouredFormat = [&](int j, TColor color) {
        FormatSpec s = columnSpec[size_t(j)];
        s.fill = color;
        s.thousands = false;
        s.decimals = columns[j]->Decimals();
        return book.Required(s);
    };

    int h = 0;
    if (list.InclusivHeader) h = LayoutArea(list, list.HFParsedOf(hfListHeader), book, sheet, 0);
    auto writeTitles = [&](int first) {
        for (int t = 0; t < titleLines; ++t)
            for (int j = 0; j < ncols; ++j) {
                QString caption = ColumnCaption(*columns[j], t);
                sheet.String(first + t, j, caption.isEmpty() ? QStringLiteral(" ") : caption,
                             titleFormat(t, j));
            }
    };
    writeTitles(h);
    int current = h + titleLines;
    int running = current;
    const int records = ds.RecordCount();
    ui::StartProgres("Export in format XLS", false);
    ui::InitProgres("Parcurg lista ...", 0, records, " ");
    struct StopProgress {
        ~StopProgress() { ui::StopProgres(); }
    } stopProgress;

    auto fieldText = [&](int j) {
        data::Field* f = fields[size_t(j)];
        return f ? f->DisplayText() : QString();
    };
    auto hiddenZero = [&](int j) {
        data::Field* f = fields[size_t(j)];
        return f && !columns[j]->AfisareZerouri() && !f->IsNull() && f->AsFloat() == 0;
    };
    auto writeValue = [&](int j, lxw_format* numberFormat, lxw_format* textFormat,
                          bool blankForEmpty) {
        data::Field* f = fields[size_t(j)];
        if (f && IsNumericField(*f)) {
            if (hiddenZero(j) || f->IsNull())
                sheet.Blank(current, j, numberFormat);
            else
                sheet.Number(current, j, f->AsFloat(), numberFormat);
            return;
        }
        QString text = f ? fieldText(j) : QStringLiteral("?");
        if (text.isEmpty() && blankForEmpty) text = QStringLiteral(" ");
        sheet.String(current, j, text, textFormat);
    };

    // A record with a field whose text is the marker leaves an empty row. Numbers, dates and
    // flags are stored as such and never read as the marker: only the other fields are checked.
    const QString marker(QChar(0xBF));
    std::vector<data::Field*> markerFields;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        data::Field& f = ds.Fields(i);
        const data::FieldType t = f.DataType();
        if (!data::IsNumericType(t) && !data::IsDateTimeType(t) && t != data::FieldType::Boolean)
            markerFields.push_back(&f);
    }

    std::vector<lxw_format*> rowFormat(static_cast<size_t>(ncols));
    try {
        ForEachExportRow(ds, grid, [&](const ExportRow& row, bool) {
            ++running;
            for (int j = 0; j < ncols; ++j)
                rowFormat[size_t(j)] = row.hasColor && row.color != 0 ? colouredFormat(j, row.color)
                                                                      : columnFormat[size_t(j)];
            const bool coloured = row.hasColor && row.color != 0;
            if (records > limit && (running - 1) % limit == 0 && current > titleLines) {
                ++sheetNumber;
                sheet = Sheet{book.AddSheet("Sheet" + QString::number(sheetNumber))};
                setWidths();
                writeTitles(0);
                current = titleLines;
            }
            ui::TraceMsg("NrCrt: " + QString::number(row.nrcrt) + " - ");
            ui::StepProgres(" ");
            if (IsDataRow(row.nrcrt)) {
                bool skip = false;
                for (size_t i = 0; i < markerFields.size() && !skip; ++i)
                    skip = markerFields[i]->AsString() == marker;
                if (!skip)
                    for (int j = 0; j < ncols; ++j)
                        writeValue(j, rowFormat[size_t(j)], rowFormat[size_t(j)], false);
            } else if (IsHeaderRow(row.nrcrt)) {
                if (row.level != -1 && row.group) {
                    QString text = grid.ReplaceMacros(row.group->Header, row.group);
                    sheet.Merge(current, 0, ncols - 1, text.isEmpty() ? QStringLiteral(" ") : text,
                                groupFormat(row.level, TAlignment::taLeftJustify));
                }
            } else if (row.group && row.group->HasFooter) {
                const TQormLGroupItem& g = *row.group;
                lxw_format* leftFormat = groupFormat(row.level, TAlignment::taLeftJustify);
                lxw_format* rightFormat = groupFormat(row.level, TAlignment::taRightJustify);
                const bool replaced = coloured && row.level == -1;
                QString text = grid.ReplaceMacros(g.Footer, &g);
                if (text.isEmpty()) text = QStringLiteral(" ");
                if (!g.Footer.isEmpty()) {
                    int firstTotal = -1;
                    for (int j = 0; j < ncols; ++j)
                        if (columns[j]->HasTotal) {
                            firstTotal = j;
                            break;
                        }
                    if (firstTotal < 0) {
                        sheet.Merge(current, 0, ncols - 1, text,
                                    replaced ? rowFormat[0] : leftFormat);
                    } else {
                        for (int j = 0; j < ncols; ++j) {
                            lxw_format* right = replaced ? rowFormat[size_t(j)] : rightFormat;
                            if (!columns[j]->HasTotal) {
                                sheet.Blank(current, j, coloured ? rowFormat[size_t(j)] : rightFormat);
                                continue;
                            }
                            if (j == firstTotal) {
                                if (j - 1 >= 1)
                                    sheet.Merge(current, 0, j - 1, text,
                                                replaced ? rowFormat[0] : leftFormat);
                                else
                                    sheet.String(current, 0, text,
                                                 replaced ? rowFormat[0] : leftFormat);
                            }
                            writeValue(j, right, right, true);
                        }
                    }
                } else {
                    for (int j = 0; j < ncols; ++j)
                        writeValue(j, columnFormat[size_t(j)], rowFormat[size_t(j)], true);
                }
            }
            ++current;
        });
        if (list.InclusivFooter)
            LayoutArea(list, list.HFParsedOf(hfListFooter), book, sheet, current + 1);
    } catch (...) {
        try {
            book.Close();
        } catch (const std::exception&) {
        }
        throw;
    }
    book.Close();
}

}  // namespace qox::lists
