// What the writers of a list result share: the walk over the result's records with the row
// class and group item of each, the captions of the title lines, the number texts, and the
// writers themselves (HTML and text, spreadsheet, CSV, comparison file). Every writer reads the
// grid's live columns, bound by field name to the list's result data set, and writes what the
// grid shows; values are escaped or quoted for their format, so no value shifts a column.
#pragma once

#include "lists/ListTypes.h"

#include <QString>
#include <QStringList>

namespace qox::data {
class DataSet;
class Field;
}  // namespace qox::data

namespace qox::lists {

class TQormLista;
class TQormLGrid;
class TQormLGroupItem;
class TQormListColumn;

// One record of the result as the writers see it.
struct ExportRow {
    qint64 nrcrt = 0;
    qint64 prev = 0;   // of the previous record, 0 for the first
    qint64 next = 0;   // of the next record, 0 for the last
    int counter = 0;   // 1 for the first record
    int level = 0;     // grouping level of a group row (-1 the grand total)
    TQormLGroupItem* group = nullptr;  // the group item of a group row, or null
    bool hasColor = false;
    TColor color = 0;
};

// The NRCRT of the current record (0 without the field).
qint64 CurrentNrCrt(data::DataSet& ds);
qint64 NrCrtOf(const data::Field* nrcrt);
// The row colour of the current record, from its field Color (null: none) when set.
bool RowColor(const data::Field* color, TColor& value);
// The caption of a column in a title line: the title's caption, or in line 0 the column's
// display name when all its titles are empty.
QString ColumnCaption(const TQormListColumn& column, int titleLine);
// A float or FMTBcd field (the writers' number columns).
bool IsFloatField(const data::Field& field);
// "#,##0." followed by `decimals` zeros, in the process's number formats.
QString FormatGridNumber(double value, int decimals);
// "rgb(r,g,b)".
QString Rgb(TColor color);
// The text with &, <, >, " and ' as entities.
QString HtmlText(const QString& text);
// A value of a separated text: quoted (with inner quotes doubled) when it holds the separator,
// a quote or a line break.
QString SeparatedValue(const QString& value, const QString& separator);

// Walks every record of the list's result from the first, with the facts of ExportRow; the
// data set's current record is the row's while `visit` runs.
template <class Visit>
void ForEachExportRow(data::DataSet& ds, TQormLGrid& grid, Visit visit);

// The writers (DoExport chooses them by extension).
void ExportHtmlOrText(TQormLista& list, const QString& path, const QString& extension,
                      const QString& separator);
void ExportSpreadsheet(TQormLista& list, const QString& path, const QString& extension);
void ExportCsv(TQormLista& list, const QString& path, const QString& separator);
void ExportComparisonFile(TQormLista& list, const QString& path);

}  // namespace qox::lists

#include "lists/ListExportWalk.h"
