// The CSV writer (data rows only, numbers with "." as decimal separator) and the comparison
// file (the grid's fields, the row numbers and the document keys of every record, as a
// storage file that the comparison of two results reads).
#include "lists/ListEnvironment.h"
#include "lists/ListExport.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/DataStorage.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace qox::lists {

namespace {

// An exact decimal rounded to the column's decimals as the session rounds (1e-10 away from
// zero, then half away from zero), written in its shortest form with "." as decimal separator.
// The rounding is done on the exact value, so no binary error reaches the text.
QString CsvNumber(const data::Field& f, int decimals) {
    data::Bcd v = f.AsBcd();
    if (v.IsZero()) return QStringLiteral("0");
    // A value with no more decimals than the column's is its own rounding.
    if (v.Scale() <= qMax(0, decimals)) return v.ToPlainString(QChar('.'));
    const data::Bcd nudge = data::Bcd::FromMantissa(v.IsNegative() ? -1 : 1, 10);
    v = (v + nudge).Rounded(qMax(0, decimals));
    if (v.IsZero()) return QStringLiteral("0");
    return v.ToPlainString(QChar('.'));
}

}  // namespace

void ExportCsv(TQormLista& list, const QString& path, const QString& separator) {
    TQormLGrid& grid = *list.FGrid;
    data::DataSet& ds = *list.FDataSet;
    const TQormListColumns& columns = grid.Columns();
    std::vector<data::Field*> fields;
    for (const auto& c : columns) fields.push_back(grid.FieldOf(*c));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw qox::Error("Nu pot crea fisierul " + path + ": " + file.errorString());
    ui::StartProgres("Salvare lista in format CSV", false);
    struct Stop {
        ~Stop() { ui::StopProgres(); }
    } stop;
    ui::InitProgres("Parcurg lista ...", 0, ds.RecordCount(), " ");
    QByteArray buffer;
    auto flush = [&](bool force) {
        if (!force && buffer.size() < (1 << 16)) return;
        if (file.write(buffer) != buffer.size())
            throw qox::Error("Nu pot scrie fisierul " + path + ": " + file.errorString());
        buffer.clear();
    };
    if (list.InclusivHeader)
        for (int t = 0; t < grid.NewFixedRows(); ++t) {
            QString line;
            for (const auto& c : columns)
                line += SeparatedValue(ColumnCaption(*c, t), separator) + separator;
            buffer += (line + "\r\n").toUtf8();
        }
    QString line;
    const data::Field* nrcrt = ds.FindField("NrCrt");
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ui::StepProgres(" ");
        if (!IsDataRow(NrCrtOf(nrcrt))) continue;
        line.clear();
        for (int j = 0; j < columns.Count(); ++j) {
            data::Field* f = fields[size_t(j)];
            if (!f) continue;
            QString v = f->DataType() == data::FieldType::FMTBcd && !f->IsNull()
                            ? CsvNumber(*f, columns[j]->Decimals())
                            : f->AsString();
            line += SeparatedValue(v, separator) + separator;
        }
        if (line.endsWith(separator)) line.chop(separator.size());
        buffer += (line + "\r\n").toUtf8();
        flush(false);
    }
    flush(true);
}

void ExportComparisonFile(TQormLista& list, const QString& pathIn) {
    TQormLGrid& grid = *list.FGrid;
    data::DataSet& ds = *list.FDataSet;
    data::MemTable table;
    QStringList names;
    auto addDef = [&](const data::Field& f) {
        if (names.contains(f.FieldName(), Qt::CaseInsensitive)) return;
        data::FieldDef d = f.Def();
        d.kind = data::FieldKind::Data;
        table.GetFieldDefs().push_back(d);
        names << f.FieldName();
    };
    for (const auto& c : grid.Columns())
        if (data::Field* f = grid.FieldOf(*c)) addDef(*f);
    for (const QString& extra : {QStringLiteral("NRCRT"), list.Nav_CodDoc_Name, list.Nav_TipDoc_Name})
        if (data::Field* f = ds.FindField(extra)) addDef(*f);
    table.CreateDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        table.Append();
        for (const QString& n : names) table.FieldByName(n).SetAsString(ds.FieldByName(n).AsString());
        table.Post();
    }
    QString path = pathIn;
    QFileInfo info(path);
    if (("." + info.suffix()).toUpper() != ".FDS")
        path = info.path() + "/" + info.completeBaseName() + ".FDS";
    table.SaveToFile(path);
}

}  // namespace qox::lists
