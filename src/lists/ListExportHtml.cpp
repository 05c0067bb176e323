// The HTML and text writer of a list result: ".HTM"/".HTML" write one page with a table that
// reproduces the grid (styled inline; without its document head in the server), ".TXT" one
// line of separated values per row, any other extension the text columns at fixed width.
// Files are written in UTF-8, line by line as the rows are walked.
#include "framework/db/QormSQLConnection.h"
#include "lists/ListExport.h"
#include "lists/ListaForm.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QFile>
#include <array>

namespace qox::lists {

namespace {

const QString kProduct = QStringLiteral(" Qox ");
const QString kVersion = QStringLiteral("26.112");
const QString kCell = QStringLiteral("overflow: hidden; text-overflow: ellipsis; white-space: pre;");

// Writes lines ending in CR LF; the caller may leave one without its line end.
class LineWriter {
public:
    explicit LineWriter(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw qox::Error("Nu pot crea fisierul " + path + ": " + file_.errorString());
        buffer_.reserve(1 << 16);
    }
    ~LineWriter() { Flush(); }
    void Line(const QString& text) { Write(text + "\r\n"); }
    void Write(const QString& text) {
        buffer_ += text.toUtf8();
        if (buffer_.size() > (1 << 16)) Flush();
    }
    void Flush() {
        if (buffer_.isEmpty()) return;
        if (file_.write(buffer_) != buffer_.size())
            throw qox::Error("Nu pot scrie fisierul " + file_.fileName() + ": " + file_.errorString());
        buffer_.clear();
    }

private:
    QFile file_;
    QByteArray buffer_;
};

QString AlignPart(TAlignment a) {
    switch (a) {
        case TAlignment::taRightJustify:
            return QStringLiteral(" text-align: right;");
        case TAlignment::taCenter:
            return QStringLiteral(" text-align: center;");
        default:
            return QStringLiteral(" text-align: left;");
    }
}

QString FontPart(const TListFont& f) {
    QString words;
    if (f.Style & fsItalic) words += " italic";
    if (f.Style & fsUnderline) words += " underlined";
    if (f.Style & fsStrikeOut) words += " line-through";
    if (f.Style & fsBold) words += " bold";
    return " font:" + words + " " + QString::number(f.Size) + "pt '" + f.Name + "';";
}

QString LinePart(const char* side, TLineStyle style, TColor color) {
    QString s;
    switch (style) {
        case TLineStyle::lsNone:
            s = QString("border-%1: none").arg(QLatin1String(side));
            break;
        case TLineStyle::lsSimple:
            s = QString(" border-%1: 1px solid").arg(QLatin1String(side));
            break;
        case TLineStyle::lsDouble:
            s = QString(" border-%1: 3px double").arg(QLatin1String(side));
            break;
    }
    return s + " " + Rgb(color) + ";";
}

QString Style(const QString& align, const TListFont& font, TColor background) {
    return align + " color: " + Rgb(font.Color) + ";" + " background-color: " + Rgb(background) +
           ";" + FontPart(font);
}

// The texts of the list header or footer, one line per paint line with text.
void HeaderSections(LineWriter& out, TQormLista& list, THFIndex area) {
    TPaintLines& lines = list.HFParsedOf(area);
    int band = lines.ba;
    lines.ba = 1;
    for (auto& line : lines.Lines) {
        int group = !line->Items[pgLeft].empty()     ? pgLeft
                    : !line->Items[pgCenter].empty() ? pgCenter
                                                     : pgRight;
        QString text;
        for (auto& item : line->Items[group]) {
            item->CalcText(&list);
            text += item->Text;
        }
        if (text.isEmpty()) continue;
        const char* align = group == pgLeft ? "left" : group == pgCenter ? "center" : "right";
        out.Line("<section style=\"text-align: " + QLatin1String(align) + "\">" + HtmlText(text) +
                 "</Section>");
    }
    lines.ba = band;
}

}  // namespace

void ExportHtmlOrText(TQormLista& list, const QString& path, const QString& extension,
                      const QString& separator) {
    enum class Mode { Html, Separated, Fixed };
    const Mode mode = extension == ".HTM" || extension == ".HTML" ? Mode::Html
                      : extension == ".TXT"                      ? Mode::Separated
                                                                 : Mode::Fixed;
    TQormLGrid& grid = *list.FGrid;
    data::DataSet& ds = *list.FDataSet;
    const TQormListColumns& columns = grid.Columns();
    const int ncols = columns.Count();
    std::vector<data::Field*> fields;
    for (const auto& c : columns) fields.push_back(grid.FieldOf(*c));
    const bool zebra = grid.Zebra;
    int tableWidth = 140;
    for (const auto& c : columns) tableWidth += c->Width;
    const QString tableStart = "    <table style=\"table-layout: fixed; width: " +
                               QString::number(tableWidth) + "px; border-collapse: collapse; ";

    LineWriter out(path);
    if (mode == Mode::Html) {
        if (db::IsInteractive) {
            out.Line("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"");
            out.Line("\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
            out.Line("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
            out.Line("  <head>");
            out.Line("    <title>" + HtmlText(list.FForm ? list.FForm->Titlu : QString()) +
                     "</title>");
            out.Line("    <meta content=\"text/html; charset=UTF-8\" http-equiv=\"Content-Type\" />");
            out.Line("    <meta name=\"Robots\" content=\"noindex,nofollow\" />");
            out.Line("    <meta http-equiv=\"pragma\" content=\"no-cache\" />");
            out.Line("    <meta http-equiv=\"cache-control\" content=\"no-cache\" />");
            out.Line("  </head>");
        }
        out.Line("  <body style=\"margin: 50px; padding: 0;\">");
        if (list.InclusivHeader) {
            out.Line("<p>");
            HeaderSections(out, list, hfListHeader);
            out.Line("</p>");
        }
        out.Line(tableStart + "border: 3px double rgb(0,0,0); border-spacing: 0;\">");
        for (int t = 0; t < grid.NewFixedRows(); ++t) {
            QString line = "      <tr>";
            for (const auto& c : columns) {
                const TQormLTitle& title = c->GetTitle(t);
                TColor right = zebra ? TQormLTitle::DefaultColor() : title.RightLine;
                TColor bottom = zebra ? TQormLTitle::DefaultColor() : title.BottomLine;
                QString caption = ColumnCaption(*c, t);
                line += "<td style=\"width: " + QString::number(c->Width) + "px; " + kCell +
                        LinePart("right", title.RightStyle, right) +
                        LinePart("bottom", title.BottomStyle, bottom) +
                        Style(AlignPart(title.Alignment), title.Font, title.Color) + "\">" +
                        (caption.isEmpty() ? QStringLiteral("&nbsp;") : HtmlText(caption)) +
                        "</td>";
            }
            out.Line(line + "</tr>");
        }
    } else if (list.InclusivHeader) {
        for (int t = 0; t < grid.NewFixedRows(); ++t) {
            QString line;
            for (const auto& c : columns)
                line += SeparatedValue(ColumnCaption(*c, t), separator) + separator;
            out.Line(line);
        }
    }

    auto hiddenZero = [&](int j) {
        data::Field* f = fields[size_t(j)];
        return f && IsFloatField(*f) && !columns[j]->AfisareZerouri() && !f->IsNull() &&
               f->AsFloat() == 0;
    };
    auto gridNumber = [&](int j) {
        data::Field* f = fields[size_t(j)];
        return f->IsNull() ? QString() : FormatGridNumber(f->AsFloat(), columns[j]->Decimals());
    };
    const qint64 grandTotal = FooterBound + (qint64(1) << grid.GroupCount) - 1;

    // The opening of a data cell, by its column, whether the row is odd and whether the next
    // row closes the group; rows of their own colour compose theirs.
    auto dataCell = [&](int j, bool odd, bool bottomNone, bool hasColor, TColor rowColor) {
        const TQormListColumn& c = *columns[j];
        auto lineColor = [&](TColor col) {
            if (hasColor) col = rowColor;
            return !odd ? DarkenBy20(col) : col;
        };
        TColor right = zebra ? lineColor(c.FZebraColor) : c.RightLine;
        TColor bottom = zebra ? lineColor(c.FZebraColor) : c.BottomLine;
        TColor background = hasColor ? rowColor : c.Color;
        if (zebra && odd) background = DarkenBy20(background);
        return "<td style=\"" + kCell + LinePart("right", c.RightStyle, right) +
               (!bottomNone ? LinePart("bottom", c.BottomStyle, bottom)
                            : QStringLiteral("border-bottom: none;")) +
               Style(AlignPart(c.Alignment), c.Font, background) + "\">";
    };
    std::vector<std::array<QString, 4>> cellOpen(static_cast<size_t>(ncols));
    for (int j = 0; j < ncols; ++j)
        for (int v = 0; v < 4; ++v) cellOpen[size_t(j)][size_t(v)] = dataCell(j, v & 1, v & 2, false, 0);

    ForEachExportRow(ds, grid, [&](const ExportRow& row, bool last) {
        QString line;
        qint64 key = row.nrcrt;
        const bool odd = row.counter % 2 == 1;
        auto background = [&](TColor c) { return zebra && odd ? DarkenBy20(c) : c; };
        auto lineColor = [&](TColor c) {
            if (row.hasColor) c = row.color;
            return !odd ? DarkenBy20(c) : c;
        };
        if (IsDataRow(row.nrcrt)) {
            if (mode == Mode::Html) {
                line = "      <tr>";
                const bool bottomNone = row.next >= FooterBound;
                const size_t variant = (odd ? 1 : 0) | (bottomNone ? 2 : 0);
                for (int j = 0; j < ncols; ++j) {
                    data::Field* f = fields[size_t(j)];
                    line += row.hasColor ? dataCell(j, odd, bottomNone, true, row.color)
                                         : cellOpen[size_t(j)][variant];
                    if (f)
                        line += IsFloatField(*f) ? (hiddenZero(j) ? QString() : gridNumber(j))
                                                 : HtmlText(f->DisplayText());
                    line += "</td>";
                }
                line += "</tr>";
            } else if (mode == Mode::Separated) {
                QStringList values;
                for (int j = 0; j < ncols; ++j) {
                    data::Field* f = fields[size_t(j)];
                    if (!f) continue;
                    QString v;
                    if (IsFloatField(*f))
                        v = hiddenZero(j) || f->IsNull()
                                ? QString()
                                : rtl::FormatFloat(
                                      "0." + QString(qMax(0, columns[j]->Decimals()), '0'),
                                      f->AsFloat());
                    else
                        v = f->AsString();
                    if (!data::IsStringType(f->DataType())) v.replace(',', '.');
                    values << SeparatedValue(v, separator);
                }
                line = values.join(separator);
            } else {
                for (int j = 0; j < ncols; ++j) {
                    data::Field* f = fields[size_t(j)];
                    if (f && data::IsStringType(f->DataType()))
                        line += f->AsString().leftJustified(f->Size(), ' ');
                }
            }
        } else if (IsHeaderRow(row.nrcrt)) {
            key = row.level;
            const TQormLGroupItem* g = row.group;
            const QString text = g ? grid.ReplaceMacros(g->Header, g) : QString();
            if (mode == Mode::Html) {
                if (!g) {
                    line = "      <tr></tr>";
                } else {
                    TColor bottom = zebra ? lineColor(g->Color) : g->BottomLine();
                    line = "      <tr><td colspan=\"" + QString::number(ncols) + "\" style=\"" +
                           kCell + "border-top: none;" +
                           LinePart("bottom", g->BottomStyle(), bottom) +
                           Style(QString(), g->Font, background(g->Color)) + "\">" +
                           HtmlText(text) + "</td></tr>";
                }
            } else {
                line = SeparatedValue(text, separator);
                for (int j = 1; j < ncols; ++j) line += separator + " ";
            }
        } else {
            key = row.level;
            const TQormLGroupItem* g = row.group;
            if (!g || !g->Grup) {
                line = mode == Mode::Html ? QStringLiteral("      <tr></tr>") : QString();
            } else {
                const QString text = grid.ReplaceMacros(g->Footer, g);
                const bool isGrand = row.nrcrt == grandTotal;
                std::vector<bool> shows(size_t(ncols), false);
                for (int j = 1; j < ncols; ++j) {
                    data::Field* f = fields[size_t(j)];
                    if (!f || hiddenZero(j)) continue;
                    shows[size_t(j)] = columns[j]->HasTotal ||
                                       (!f->AsString().isEmpty() && !isGrand && g->Footer.isEmpty());
                }
                if (mode == Mode::Html) {
                    const bool nextGrand = row.next == grandTotal;
                    TColor top = zebra ? lineColor(g->Color) : g->TopLine();
                    TColor bottom = zebra ? lineColor(g->Color) : g->BottomLine();
                    const QString borders =
                        (row.next > HeaderBound && !nextGrand && row.prev < FooterBound
                             ? LinePart("top", g->TopStyle(), top)
                             : QStringLiteral("border-top: none;")) +
                        (nextGrand ? QStringLiteral("border-bottom: none;")
                                   : LinePart("bottom", g->BottomStyle(), bottom));
                    const QString groupStyle = " color: " + Rgb(g->Font.Color) + ";" +
                                               " background-color: " + Rgb(background(g->Color)) +
                                               ";" + FontPart(g->Font);
                    int first = 1;
                    while (first < ncols && !shows[size_t(first)]) ++first;
                    line = "      <tr>";
                    line += "<td colspan=\"" + QString::number(first) + "\" style=\"" + kCell +
                            borders + " text-align: left;" + groupStyle + "\">" + HtmlText(text) +
                            "</td>";
                    int j = first;
                    while (j < ncols) {
                        if (shows[size_t(j)]) {
                            data::Field* f = fields[size_t(j)];
                            QString value = IsFloatField(*f) ? gridNumber(j)
                                                             : HtmlText(f->DisplayText());
                            line += "<td style=\"" + kCell + borders +
                                    AlignPart(columns[j]->Alignment) + groupStyle + "\">" + value +
                                    "</td>";
                            ++j;
                            continue;
                        }
                        int end = j;
                        while (end < ncols && !shows[size_t(end)]) ++end;
                        line += "<td colspan=\"" + QString::number(end - j) + "\" style=\"" +
                                kCell + borders + AlignPart(columns[end - 1]->Alignment) +
                                groupStyle + "\">&nbsp;</td>";
                        j = end;
                    }
                    line += "</tr>";
                } else {
                    QStringList parts{SeparatedValue(text, separator)};
                    for (int j = 1; j < ncols; ++j) {
                        data::Field* f = fields[size_t(j)];
                        parts << (columns[j]->HasTotal && f ? SeparatedValue(f->AsString(), separator)
                                                            : QString());
                    }
                    line = parts.join(separator + " ");
                }
            }
        }
        const bool write = mode != Mode::Fixed || key > 0;
        if (write) {
            if (last)
                out.Write(line);
            else
                out.Line(line);
        }
    });

    if (mode == Mode::Html) {
        out.Line("    </table>");
        out.Line(tableStart + "border: 0; border-spacing: 0;\">");
        out.Line("      <tr><td>&nbsp;</td><td style=\"text-align: center; width: 170px; font: "
                 "bold 6pt 'Arial'; color: rgb(255,255,255); background-color: "
                 "rgb(200,200,200);\">" +
                 kProduct + "v" + kVersion + "</td></tr>");
        out.Line("    </table>");
        if (list.InclusivFooter) HeaderSections(out, list, hfListFooter);
        out.Line("  </body>");
        if (db::IsInteractive) out.Line("</html>");
    }
    out.Flush();
}

}  // namespace qox::lists
