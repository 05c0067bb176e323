// Writes the records of an open data set as an HTML page, a PDF document or an XLSX workbook
// into the "Attachments" folder of the program folder and answers the file's full path. The
// three share the file naming, the column choice (IsDataColumn, HTML takes every column) and the
// colours; every cell text is written escaped for its format, so data never changes the markup.
// A PDF table wider than the page is drawn scaled to the page's width, and a word wider than
// its column is broken between characters: no column and no character is ever cut off.
#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace qox::data {
class DataSet;
}

namespace qox::server {

class TExportDataset {
public:
    data::DataSet* DataSet = nullptr;  // not owned; open
    int RowColor = 13029317;           // blue in the high byte, red in the low byte
    int TitleColumnColor = 12166233;
    QString TitluExport;
    QString FooterExport;  // HTML only
    int LeftMarginMM = 20;
    int TopMarginMM = 20;

    QString ExportDataSetAsHTML(const QString& NumeFisier, const QString& Invizibile);
    QString ExportDataSetAsPDF(const QString& NumeFisier, const QString& Invizibile);
    QString ExportDataSetAsXLS(const QString& NumeFisier, const QString& Invizibile);

    // The path a writer uses: Attachments/ + name (or a new GUID) without "-", "{", "}" + ext.
    static QString ExportPath(const QString& NumeFisier, const QString& extension);
};

// The lines of a cell text wrapped to `width`: at blanks where it can, between characters where
// a word alone is wider than the column.
QStringList WrapToWidth(const QFontMetrics& metrics, const QString& text, int width);

// HTML text with "&", "<", ">", '"' and "'" written as entities.
QString HtmlEscape(const QString& text);

}  // namespace qox::server
