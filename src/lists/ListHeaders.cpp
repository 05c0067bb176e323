// The eight texts of a list (header, footers, export file name, mail subject, SMS, message),
// the print settings exchanged with the printer, the filter caption and the text search.
#include "framework/session/FieldFilter.h"
#include "lists/ListaForm.h"
#include "lists/PaintLines.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"


namespace qox::lists {

namespace {

// The texts of the items of one paint line for the first band, concatenated.
QString LineText(TPaintLine& line, TQormLista* list) {
    QString out;
    for (auto& group : line.Items)
        for (auto& item : group) {
            item->CalcText(list);
            out += item->Text;
        }
    return out;
}

QString FileNameText(QString text) {
    return text.replace('|', '_').replace('*', 'x').replace('/', '_').replace('\\', '_');
}

void CheckWord(int value) {
    if (value < 0 || value > 65535) throw qox::Error("Range check error");
}

// The kind of column the filter builder takes (0 text, 1 number, 2 date, 3 yes/no) from the
// number a filter line carries: the field type's ordinal, as the grid writes it.
int FilterKind(int ordinal) {
    const data::FieldType t = data::FieldTypeFromOrdinal(ordinal);
    if (t == data::FieldType::Boolean) return 3;
    if (data::IsDateTimeType(t)) return 2;
    if (data::IsNumericType(t)) return 1;
    return 0;
}

}  // namespace

void TQormLista::SetHeaderFooter(THFIndex index, const QStringList& value) {
    FHeaderFooter[index] = value;
    ParseMacros(index);
    TPaintLines& p = *HFParsed[index];
    p.ParseStrings(index, value);
    if (index < hfListFName) return;
    int band = p.ba;
    p.ba = 1;
    QString text;
    for (auto& line : p.Lines)
        for (auto& group : line->Items)
            for (auto& item : group) {
                item->CalcText(this);
                text += item->Text + "\r\n";
            }
    p.ba = band;
    if (index == hfListFName) text = FileNameText(text);
    if (!text.isEmpty()) NamesParsed[index] = text.split("\r\n");
}

void TQormLista::ParseMacros(THFIndex index) {
    // A faulty macro ends its text's parse; the list still runs with what was parsed.
    try {
        ParseHeaderFooterMacros(*this, index);
    } catch (const qox::Error& e) {
        ui::TraceMsg("Macro eronat in antet/subsol: " + e.message());
    }
}

void TQormLista::ParseHeaders() {
    for (int i = 0; i < HFCount; ++i) ParseMacros(THFIndex(i));
    for (int i = 0; i < HFCount; ++i) HFParsed[i]->ParseStrings(THFIndex(i), FHeaderFooter[i]);
    for (int i = hfListFName; i < HFCount; ++i) {
        TPaintLines& p = *HFParsed[i];
        int band = p.ba;
        p.ba = 1;
        QString text;
        for (auto& line : p.Lines) text += LineText(*line, this) + "\r\n";
        p.ba = band;
        if (i == hfListFName) text = FileNameText(text.remove("\r\n").trimmed());
        if (text.isEmpty()) continue;
        if (text.endsWith("\r\n")) text.chop(2);
        NamesParsed[i] = text.split("\r\n");
    }
}

void TQormLista::GetPrintSettings(TPrintSetupSettings& s) const {
    s.PrinterName = PrinterName;
    s.TextMode = TextMode;
    s.LeftMargin = LeftMargin;
    s.RightMargin = RightMargin;
    s.TopMargin = TopMargin;
    s.BottomMargin = BottomMargin;
    s.Landscape = Landscape;
    s.PaperSize = PaperSize;
    s.PaperTray = PaperTray;
    s.Condensed = Condensed;
    s.EightLines = EightLinesPrint;
    s.Modified = false;
}

void TQormLista::SetPrintSettings(const TPrintSetupSettings& s) {
    PrinterName = s.PrinterName;
    TextMode = s.TextMode;
    CheckWord(s.LeftMargin);
    LeftMargin = s.LeftMargin;
    CheckWord(s.RightMargin);
    RightMargin = s.RightMargin;
    CheckWord(s.TopMargin);
    TopMargin = s.TopMargin;
    CheckWord(s.BottomMargin);
    BottomMargin = s.BottomMargin;
    Landscape = s.Landscape;
    CheckWord(s.PaperSize);
    PaperSize = s.PaperSize;
    CheckWord(s.PaperTray);
    PaperTray = s.PaperTray;
    Condensed = s.Condensed;
    EightLinesPrint = s.EightLines;
    if (s.Modified && FGrid) FGrid->SetModified(true);
}

void TQormLista::SetModified(bool value) {
    FModified = value;
}

QString ComposeListFilter(const QString& text, QString& caption) {
    QString result;
    caption.clear();
    if (text.size() > 2 && text.startsWith("@@")) {
        result = text.mid(2, 500);
        caption = result;
        return result;
    }
    for (const QString& line : text.split('\r')) {
        int eq = line.indexOf('=');
        if (eq < 0) break;
        QString name = line.left(eq), value = line.mid(eq + 1, 500);
        QString en = QStringLiteral("and"), ro = QStringLiteral("si");
        if (value.startsWith('&')) {
            value.remove(0, 1);
        } else if (value.startsWith(';')) {
            value.remove(0, 1);
            en = QStringLiteral("or");
            ro = QStringLiteral("sau");
        }
        int hat = name.indexOf('^');
        if (hat < 0) break;
        bool ok = false;
        int op = name.left(hat).toInt(&ok);
        if (!ok) op = 0;
        QString field = name.mid(hat + 1, 255);
        QString lineCaption;
        QString condition = session::ComposeFieldFilter(field, field, value, FilterKind(op),
                                                        lineCaption);
        if (condition.isEmpty()) continue;
        if (!result.isEmpty()) {
            result += " " + en + " ";
            caption += " " + ro + " \r";
        }
        result += "(" + condition + ")";
        caption += lineCaption + "\r";
    }
    return result;
}

QString TQormLista::TraduFiltru(const QString& clauza) {
    QString result = ComposeListFilter(clauza, FilterCaption);
    if (FForm) FForm->Filtru = FilterCaption;
    return result;
}

bool TQormLista::DoFind(bool primu) {
    if (!FDataSet || !FDataSet->Active()) return false;
    if (LastSoughtString.isEmpty()) primu = true;
    QString sought = LastSoughtString;
    if (primu) {
        if (!ui::InputStringDlg("Cautare", "Ce caut?", sought) || sought.isEmpty()) return false;
    }
    sought = sought.toUpper();
    LastSoughtString = sought;
    data::DataSet& ds = *FDataSet;
    ds.DisableControls();
    data::Bookmark mark = ds.GetBookmark();
    auto matchingField = [&]() -> data::Field* {
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i).DisplayText().toUpper().contains(sought)) return &ds.Fields(i);
        return nullptr;
    };
    if (primu)
        ds.First();
    else if (matchingField())
        ds.Next();
    data::Field* found = nullptr;
    for (; !ds.Eof(); ds.Next())
        if ((found = matchingField())) break;
    if (found) {
        if (FGrid)
            for (int i = 0; i < FGrid->Columns().Count(); ++i)
                if (FGrid->Columns()[i]->FieldName.compare(found->FieldName(),
                                                          Qt::CaseInsensitive) == 0) {
                    FGrid->Col = i;
                    break;
                }
    } else {
        if (ds.BookmarkValid(mark)) ds.GotoBookmark(mark);
        ListMultiLangMsgDlg(QString("N-am gasit \"%1\"...").arg(sought), QString(),
                            ui::DialogKind::Information);
    }
    ds.EnableControls();
    return found != nullptr;
}

}  // namespace qox::lists
