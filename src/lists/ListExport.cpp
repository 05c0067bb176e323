// Export of a list result: DoExport chooses the writer by the extension, SaveListaWebServer
// places an export in a folder for the server; and the helpers the writers share.
#include "lists/ListExport.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/UserInterface.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace qox::lists {

qint64 NrCrtOf(const data::Field* f) {
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

qint64 CurrentNrCrt(data::DataSet& ds) {
    return NrCrtOf(ds.FindField("NrCrt"));
}

bool RowColor(const data::Field* f, TColor& color) {
    if (!f || f->IsNull()) return false;
    QString t = f->AsString();
    if (t.isEmpty() || t == "9999999999999999999") return false;
    bool ok = false;
    qint64 v = t.toLongLong(&ok);
    if (!ok) v = qint64(f->AsFloat());
    color = TColor(v);
    return true;
}

QString ColumnCaption(const TQormListColumn& column, int titleLine) {
    if (titleLine == 0) {
        bool allEmpty = true;
        for (int t = 0; t < MaxTitleRows; ++t)
            allEmpty = allEmpty && column.GetTitle(t).Caption.isEmpty();
        if (allEmpty) return column.DisplayName;
    }
    return column.GetTitle(titleLine).Caption;
}

bool IsFloatField(const data::Field& field) {
    return field.DataType() == data::FieldType::Float ||
           field.DataType() == data::FieldType::FMTBcd;
}

QString FormatGridNumber(double value, int decimals) {
    return rtl::FormatFloat("#,##0." + QString(qMax(0, decimals), '0'), value);
}

QString Rgb(TColor color) {
    return "rgb(" + QString::number(RedOf(color)) + "," + QString::number(GreenOf(color)) + "," +
           QString::number(BlueOf(color)) + ")";
}

QString HtmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString SeparatedValue(const QString& value, const QString& separator) {
    if (!value.contains(separator) && !value.contains('"') && !value.contains('\r') &&
        !value.contains('\n'))
        return value;
    return "\"" + QString(value).replace("\"", "\"\"") + "\"";
}

void TQormLista::DoExport(const QString& numeExport, const QString& extensie,
                          const QString& separator) {
    // Pending window messages run only in the desktop: in the server they could start another
    // job inside this one.
    if (db::IsInteractive && QCoreApplication::instance()) QCoreApplication::processEvents();
    if (!FDataSet || !FGrid) throw qox::Error("Lista nu are rezultat de exportat");
    FDataSet->DisableControls();
    SeExporta = true;
    InclusivHeader = InclusivFooter = ConstInteger("ExportHeaderFooter") == 1;
    struct Finally {
        TQormLista& l;
        ~Finally() {
            l.SeExporta = false;
            if (l.FDataSet) l.FDataSet->EnableControls();
        }
    } finally{*this};
    if (extensie == ".FDS")
        ExportComparisonFile(*this, numeExport);
    else if (extensie == ".XLS" || extensie == ".XLSX")
        ExportSpreadsheet(*this, numeExport, extensie);
    else if (extensie == ".PDF")
        ListEnvironment().Printer->ExportPdf(*this, numeExport);
    else if (extensie == ".CSV")
        ExportCsv(*this, numeExport, separator);
    else
        ExportHtmlOrText(*this, numeExport, extensie, separator);
}

QString TQormLista::SaveListaWebServer(const QString& aName, const QString& aPath) {
    QString folder = aPath;
    if (folder == "?") {
        folder = ConstString("CaleListeComune");
        while (folder.endsWith('/') || folder.endsWith('\\')) folder.chop(1);
    }
    if (folder == "?") folder.clear();
    while (folder.endsWith('/') || folder.endsWith('\\')) folder.chop(1);
    QString separator = ConstString("SeparatorExportListe");
    if (separator.isEmpty()) separator = ",";
    InclusivHeader = InclusivFooter = ConstInteger("ExportHeaderFooter") == 1;
    const QString sep = folder.contains('\\') ? QStringLiteral("\\") : QStringLiteral("/");
    const QString path = folder + sep + aName;
    if (aName != "?") {
        QString target = path;
        if (target.startsWith('\\') && !target.startsWith("\\\\")) target = "\\" + target;
        const QString suffix = QFileInfo(path).suffix();
        DoExport(target, suffix.isEmpty() ? QString() : "." + suffix.toUpper(), separator);
    }
    return path;
}

db::TQormDBSQLTable* TQormLista::ImageTbl() {
    if (CodObiect == 0) return nullptr;
    if (FImageTbl) return FImageTbl.get();
    // The application's connection; a process without one (the server) uses the list's.
    db::TQormSQLConnection* c = db::AppConnection.load();
    if (!c) c = Connection();
    if (!c) return nullptr;
    try {
        auto q = std::make_unique<db::TQormDBSQLTable>(c);
        q->SetSQL("select d.filename, d.doc \rfrom <OWNER>.documente d\r     inner join "
                  "<OWNER>.nartobj o on o.codarticol = d.coddoc\rWhere o.codobiect = " +
                  QString::number(CodObiect) + " and d.tipdoc = 501 and d.TIPDOCUMENT = 1");
        q->Open();
        FImageTbl = std::move(q);
    } catch (const std::exception&) {
        // The document is printed without the picture.
    }
    return FImageTbl.get();
}

}  // namespace qox::lists
