// A small list result built in memory for the tests of the writers and of the window's model:
// one grouping level by GRUPA with a header and a total, three detail rows (one a hidden zero,
// one holding markup, one holding a comma) and the grand total; three grid columns of widths
// 80, 100 and 60, one title line, no zebra rows. Also the readers of the written files.
#pragma once

#include "lists/ListaForm.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"

#include <QFile>
#include <zip.h>

namespace qox::lists::test {

inline QString ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing ") + path + ">";
    return QString::fromUtf8(f.readAll());
}

// One entry of a spreadsheet package; empty when the package or the entry is missing.
inline QString ZipEntry(const QString& path, const char* entry) {
    int error = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    zip_stat_t st;
    QByteArray bytes;
    if (zip_stat(z, entry, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, entry, 0);
        bytes.resize(qsizetype(st.size));
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return QString::fromUtf8(bytes);
}

inline void FillResultList(TQormLista& list) {
    using data::FieldType;
    list.CreateListaForm(false);
    list.FDataSet = std::make_unique<data::MemTable>();
    data::MemTable& ds = *list.FDataSet;
    ds.GetFieldDefs() = {{"NRCRT", FieldType::FMTBcd, 0, 18}, {"GRUPA", FieldType::String, 20},
                         {"DEN", FieldType::String, 20},      {"VAL", FieldType::FMTBcd, 3, 15},
                         {"NRG_1", FieldType::FMTBcd, 0, 18}, {"GLOBALID", FieldType::FMTBcd, 0, 18}};
    ds.CreateDataSet();
    const QVariant none;
    ds.AppendRecord({-200, "CLIENTI", none, none, 1, 1});
    ds.AppendRecord({1, "CLIENTI", "ALFA", 1250.5, 1, 2});
    ds.AppendRecord({2, "CLIENTI", "A&B <x>", 10.125, 1, 3});
    ds.AppendRecord({3, "CLIENTI", "BETA, SRL", 0, 1, 4});
    ds.AppendRecord({999999999, "CLIENTI", none, 1260.625, 1, 5});
    ds.AppendRecord({1000000000, none, none, 1260.625, none, 6});
    TQormLGrid& g = *list.FGrid;
    g.SetDataSet(&ds);
    g.Zebra = false;
    auto add = [&](const char* field, const char* display, const char* caption, int width) {
        TQormListColumn* c = g.VisibleCols().Add();
        c->FieldName = field;
        c->DisplayName = display;
        c->GetTitle(0).Caption = caption;
        c->Width = width;
        return c;
    };
    add("GRUPA", "Grupa", "Grupa", 80);
    add("DEN", "Partener", "", 100);
    TQormListColumn* val = add("VAL", "Valoare", "Valoare", 60);
    val->NumericField = true;
    val->HasTotal = true;
    val->SetDecimals(2);
    val->SetThousandSeparator(true);
    val->Alignment = TAlignment::taRightJustify;
    TQormLGroupItem* grp = g.Groups().Add();
    grp->FieldName = "GRUPA";
    grp->Grup = grp->HasHeader = grp->HasFooter = true;
    grp->Header = "Grupa <&_Grupa>";
    grp->Footer = "Total <&_Grupa>";
    g.GroupCount = 1;
    g.SetNewFixedRows(1);
    g.InitColumns3(true);
}

}  // namespace qox::lists::test
