#include "server/ExportDataset.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/ServerHelpers.h"

#include <xlsxwriter.h>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QUuid>

namespace qox::server {

namespace {

struct Column {
    int index;
    QString caption;
};

std::vector<Column> exportedColumns(const data::DataSet& set, const QString& hidden) {
    std::vector<Column> columns;
    for (int i = 0; i < set.FieldCount(); ++i) {
        const QString name = set.Fields(i).FieldName();
        if (IsDataColumn(name, hidden)) columns.push_back({i, UpperFirst(name)});
    }
    return columns;
}

QColor toColor(int color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

lxw_color_t toLxw(int color) {
    if (color < 0) return 0xFFFFFF;
    return lxw_color_t(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

}  // namespace

QStringList WrapToWidth(const QFontMetrics& metrics, const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph :
         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        const qsizetype before = lines.size();
        QString line;
        auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            // A word wider than the column goes on in pieces, each as long as fits (one
            // character at least).
            QString rest = word;
            while (!fits(rest)) {
                qsizetype n = 1;
                while (n < rest.size() && fits(rest.left(n + 1))) ++n;
                if (n < rest.size() && rest[n].isLowSurrogate()) --n;
                n = std::max<qsizetype>(n, rest[0].isHighSurrogate() ? 2 : 1);
                lines << rest.left(n);
                rest = rest.mid(n);
                if (rest.isEmpty()) break;
            }
            line = rest;
        }
        if (!line.isEmpty() || lines.size() == before) lines << line;
    }
    return lines;
}

QString HtmlEscape(const QString& text) {
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

QString TExportDataset::ExportPath(const QString& NumeFisier, const QString& extension) {
    const QString name = NumeFisier.isEmpty() ? QUuid::createUuid().toString() : NumeFisier;
    return rtl::GetExeSubDir(QStringLiteral("Attachments")) + StripGuidChars(name) + extension;
}

QString TExportDataset::ExportDataSetAsHTML(const QString& NumeFisier, const QString&) {
    SetServerFormats();
    data::DataSet& set = *DataSet;
    auto cellStyle = [](int color, int row, bool striped) {
        return QStringLiteral(
                   " style=\"text-align: center; width: 140px; font: bold 8pt 'Arial'; "
                   "background-color: ") +
               ColorToRGBText(color, row, striped, true) + QStringLiteral("; color: rgb(0,0,0);\"");
    };
    QString html = QStringLiteral("<table border=\"0\">\n");
    if (!TitluExport.isEmpty())
        html +=
            QStringLiteral("<caption>") + HtmlEscape(TitluExport) + QStringLiteral("</caption>\n");
    html += QStringLiteral("<tr>");
    for (int i = 0; i < set.FieldCount(); ++i)
        html += QStringLiteral("<th") + cellStyle(TitleColumnColor, -1, false) + QLatin1Char('>') +
                HtmlEscape(set.Fields(i).FieldName()) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    int row = 0;
    for (set.First(); !set.Eof(); set.Next()) {
        ++row;
        html += QStringLiteral("<tr>");
        for (int i = 0; i < set.FieldCount(); ++i)
            html += QStringLiteral("<td") + cellStyle(RowColor, row, true) + QLatin1Char('>') +
                    HtmlEscape(set.Fields(i).AsString()) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    if (!FooterExport.isEmpty())
        html += QStringLiteral("<p>") + HtmlEscape(FooterExport) + QStringLiteral("</p>\n");
    const QString path = ExportPath(NumeFisier, QStringLiteral(".HTML"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(html.toUtf8());  // failures: the caller checks the file
    return path;
}

QString TExportDataset::ExportDataSetAsPDF(const QString& NumeFisier, const QString& Invizibile) {
    SetServerFormats();
    data::DataSet& set = *DataSet;
    const std::vector<Column> columns = exportedColumns(set, Invizibile);
    const QString path = ExportPath(NumeFisier, QStringLiteral(".PDF"));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    const int R = writer.resolution();
    auto mm = [R](int m) { return int(std::lround(m * R * 10.0 / 254.0)); };
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("Nu pot scrie %1").arg(path));
    QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold, true);
    QFont headerFont(QStringLiteral("Arial"), 8, QFont::Bold);
    QFont dataFont(QStringLiteral("Arial"), 8);
    const int Lx = mm(LeftMarginMM), Ty = mm(TopMarginMM);
    QFontMetrics header(headerFont, &writer);
    // A header cell is as wide as its field name with "AA" on both sides.
    auto headerWidth = [&](const Column& c) {
        return header.horizontalAdvance(QStringLiteral("AA") + set.Fields(c.index).FieldName() +
                                        QStringLiteral("AA"));
    };
    int W = 0, H = 0;
    std::vector<QRect> cells;
    for (const Column& c : columns) {
        W += headerWidth(c);
        H = std::max(H, header.boundingRect(set.Fields(c.index).FieldName()).height());
    }
    // The isotropic mapping: the page as it is when the table fits, otherwise a logical page
    // wide enough for the table and both margins, shrunk onto the real one.
    const double scale = Lx + W + Lx > writer.width() ? double(writer.width()) / (Lx + W + Lx) : 1.0;
    const int canvasWidth = int(writer.width() / scale), canvasHeight = int(writer.height() / scale);
    auto mapPage = [&] {
        painter.resetTransform();
        painter.scale(scale, scale);
    };
    mapPage();
    int y = Ty;
    const QColor darker = toColor(DarkenColor(RowColor, 20));
    auto drawTitle = [&](int top) {
        painter.setFont(titleFont);
        QFontMetrics metrics(titleFont, &writer);
        const int tw = metrics.horizontalAdvance(TitluExport), th = metrics.height();
        const int x = Lx + W < canvasWidth ? Lx + (W - tw) / 2 : (canvasWidth - tw) / 2;
        const int titleY = top + mm(10);
        painter.drawText(QRect(x, titleY, tw + 10, th + 10), Qt::AlignCenter, TitluExport);
        return titleY + th + 10;
    };
    auto drawHeader = [&](int top) {
        painter.setFont(headerFont);
        painter.setPen(QPen(Qt::black, 1));
        int x = Lx;
        cells.clear();
        for (const Column& c : columns) {
            const int w = headerWidth(c);
            const QRect rect(x, top, w, H);
            cells.push_back(rect);
            painter.fillRect(rect, toColor(TitleColumnColor));
            painter.drawRect(rect);
            painter.drawText(rect.adjusted(0, 0, -1, -1), Qt::AlignCenter | Qt::TextSingleLine,
                             c.caption);
            x += w - 1;
        }
        return top + H - 1;
    };
    y = drawTitle(y);
    const int headerTop = y;
    y = drawHeader(headerTop);
    const QFontMetrics data(dataFont, &writer);
    const int lineHeight = data.height();
    int record = 0;
    for (set.First(); !set.Eof(); set.Next()) {
        ++record;
        painter.setFont(dataFont);
        int h = 0;
        std::vector<QStringList> texts;
        for (size_t i = 0; i < columns.size(); ++i) {
            texts.push_back(WrapToWidth(data, set.Fields(columns[i].index).AsString(),
                                        cells[i].width() - 1));
            h = std::max(h, int(texts.back().size()) * lineHeight);
        }
        if (canvasHeight < y + h) {
            writer.newPage();
            mapPage();
            drawTitle(Ty);
            y = drawHeader(headerTop);
            painter.setFont(dataFont);
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            const QRect rect(cells[i].x(), y, cells[i].width(), h);
            painter.fillRect(rect, record % 2 == 1 ? toColor(RowColor) : darker);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(rect);
            QRect text = rect.adjusted(0, 0, -1, -1);
            const int measured = int(texts[i].size()) * lineHeight;
            if (measured < text.height())
                text.adjust(0, (text.height() - measured) / 2, 0, -(text.height() - measured) / 2);
            for (int line = 0; line < texts[i].size(); ++line)
                painter.drawText(QRect(text.x(), text.y() + line * lineHeight, text.width(), lineHeight),
                                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                                 texts[i][line]);
        }
        y += h - 1;
    }
    painter.end();
    return path;
}

QString TExportDataset::ExportDataSetAsXLS(const QString& NumeFisier, const QString& Invizibile) {
    SetServerFormats();
    data::DataSet& set = *DataSet;
    const std::vector<Column> columns = exportedColumns(set, Invizibile);
    const QString path = ExportPath(NumeFisier, QStringLiteral(".XLSX"));
    const QByteArray pathBytes = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(pathBytes.constData());
    if (!workbook) throw Error(QStringLiteral("Nu pot scrie %1").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    auto makeFormat = [&](double size, bool bold, bool italic, int fill, bool borders) {
        lxw_format* f = workbook_add_format(workbook);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, size);
        format_set_font_color(f, 0x000000);
        if (bold) format_set_bold(f);
        if (italic) format_set_italic(f);
        format_set_num_format(f, "#,##0.0000");
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(f);
        format_set_bg_color(f, toLxw(fill));
        if (borders) format_set_border(f, LXW_BORDER_THIN);
        return f;
    };
    lxw_format* title = makeFormat(10, true, false, -1, false);
    lxw_format* headerFormat = makeFormat(8, true, false, TitleColumnColor, false);
    lxw_format* rowFormat = makeFormat(8, false, false, RowColor, true);
    lxw_format* darkerFormat = makeFormat(8, false, false, DarkenColor(RowColor, 20), true);
    const lxw_col_t last = lxw_col_t(std::max<size_t>(columns.size(), 1) - 1);
    auto merged = [&](lxw_row_t row, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        if (last > 0)
            worksheet_merge_range(sheet, row, 0, row, last, utf8.constData(), title);
        else
            worksheet_write_string(sheet, row, 0, utf8.constData(), title);
    };
    merged(0, {});
    merged(1, {});
    merged(2, TitluExport);
    merged(3, {});
    const QFont headerFont(QStringLiteral("Arial"), 8, QFont::Bold);
    const QFontMetrics metrics(headerFont);
    for (size_t i = 0; i < columns.size(); ++i) {
        worksheet_write_string(sheet, 4, lxw_col_t(i), columns[i].caption.toUtf8().constData(),
                               headerFormat);
        const int pixels = std::max(64, metrics.horizontalAdvance(columns[i].caption) + 30);
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), std::max(1.0, (pixels - 5) / 7.0),
                             nullptr);
    }
    lxw_row_t row = 5;
    for (set.First(); !set.Eof(); set.Next(), ++row) {
        for (size_t i = 0; i < columns.size(); ++i)
            worksheet_write_string(sheet, row, lxw_col_t(i),
                                   set.Fields(columns[i].index).AsString().toUtf8().constData(),
                                   row % 2 == 1 ? darkerFormat : rowFormat);
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw Error(QStringLiteral("Nu pot scrie %1: %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(error))));
    return path;
}

}  // namespace qox::server
