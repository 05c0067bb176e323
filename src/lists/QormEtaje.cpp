#include "lists/QormEtaje.h"

#include "framework/tools/WorkTables.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "lists/TextMeasurer.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QImage>

namespace qox::lists {

namespace {

// A picture term: the text inside its quotes and "<IM=...>", split into the picture text and
// the height (-1 without a comma). A height that is not a number raises.
struct PictureTerm {
    QString picture;
    int height = -1;
    QString column;  // the column of "<&_column>", empty when none
    bool valid = false;  // the picture text holds "<" and, two characters on, ">"
};

PictureTerm ParsePicture(const QString& term) {
    PictureTerm p;
    QString inner = term.mid(5, term.size() - 7);
    int comma = inner.indexOf(',');
    p.picture = comma < 0 ? inner : inner.left(comma);
    if (comma >= 0) {
        bool ok = false;
        p.height = inner.mid(comma + 1).trimmed().toInt(&ok);
        if (!ok) throw qox::Error("'" + inner.mid(comma + 1) + "' is not a valid integer value");
    }
    int lt = p.picture.indexOf('<');
    int gt = lt < 0 ? -1 : p.picture.indexOf('>', lt + 2);
    if (lt >= 0 && gt >= 0) {
        p.valid = true;
        QString content = p.picture.mid(lt + 1, gt - lt - 1);
        if (content.startsWith("&_")) {
            QString name = content.mid(2);
            int c = name.indexOf(',');
            p.column = c < 0 ? name : name.left(c);
        }
        p.picture = content;
    }
    return p;
}

// Every n-th separator (";", "|" or a carriage return) becomes a line break, the others ";".
QString RegroupSeries(const QString& text, int n) {
    if (n < 1) return text;
    QString out;
    int count = 0;
    for (QChar ch : text) {
        if (ch == ';' || ch == '|' || ch == '\r') {
            ++count;
            if (count == n) {
                out += '\r';
                count = 0;
            } else {
                out += ';';
            }
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

TQoEtaj::TQoEtaj(TQormLista* lista, const QString& numeCamp, const QString& expresie)
    : FLista(lista), NumeCamp(numeCamp) {
    QString e = expresie;
    int p = e.indexOf(QChar(0xAE));
    int markLength = 1;
    if (p < 0) {
        p = e.indexOf("<WordWrap>");
        markLength = 10;
    }
    WordWrap = p == 0;
    if (WordWrap) e = e.mid(markLength);
    Expresie = e;
    for (const QString& t : Infix2Prefix(e)) Stiva.push_back({t, nullptr});
    Field = EField(NumeCamp);
}

QStringList TQoEtaj::Infix2Prefix(const QString& expr) {
    QString e = expr.trimmed();
    QStringList terms;
    int i = 0;
    while (i < e.size()) {
        if (e[i] == '+') {
            ++i;
            continue;
        }
        int next = e.indexOf('+', i);
        QString token = (next < 0 ? e.mid(i) : e.mid(i, next - i));
        if (token.trimmed().isEmpty()) throw qox::Error("Formula eronata: " + expr);
        terms << token.trimmed();
        i = next < 0 ? int(e.size()) : next;
    }
    return terms;
}

data::Field* TQoEtaj::EField(const QString& s) const {
    data::DataSet* ds = FLista ? FLista->ResultDataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(s) : nullptr;
}

void TQoEtaj::InitFields() {
    Field = EField(NumeCamp);
    for (Term& t : Stiva) {
        t.Field = nullptr;
        if (!t.Text.startsWith('"')) {
            t.Field = EField(t.Text);
        } else if (t.Text.startsWith("\"<IM=")) {
            PictureTerm p = ParsePicture(t.Text);
            if (!p.column.isEmpty()) t.Field = EField(p.column);
        }
    }
}

bool TQoEtaj::Exists(const QString& s) const {
    for (const Term& t : Stiva)
        if (t.Text.compare(s, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TQoEtaj::trim(const QString& a, QChar c, bool numaEnd) {
    int b = 0, e = int(a.size());
    while (e > 0 && a[e - 1] == c) --e;
    if (!numaEnd)
        while (b < e && a[b] == c) ++b;
    return a.mid(b, e - b);
}

int TQoEtaj::GetBMPHeight(int aH, data::Field* fld) {
    QImage image;
    try {
        if (fld->DataType() == data::FieldType::Blob) {
            if (fld->IsNull() || !image.loadFromData(fld->AsBytes())) aH = 1;
        } else {
            QString file = fld->AsString();
            if (!QFile::exists(file) || !image.load(file)) aH = 1;
        }
    } catch (const std::exception&) {
        aH = 1;
    }
    if (aH < 1) aH = image.height();
    int width = 0;
    TQormListColumn* c =
        FLista && FLista->FGrid ? FLista->FGrid->VisibleColumnByField(NumeCamp, width) : nullptr;
    if (!c) return 1;
    int h = qMax(1, FLista->Bloc ? FLista->Bloc->Measurer().TextHeight(c->Font)
                                 : CurrentTextMeasurer().TextHeight(c->Font));
    return aH / h;
}

void TQoEtaj::CalculeazaCamp(const QString& fldName) {
    if (!Field) return;
    QString t;
    int pictureLines = 0;
    for (const Term& term : Stiva) {
        if (term.Text.contains("<IM=")) {
            QString piece = term.Text;
            try {
                PictureTerm p = ParsePicture(term.Text);
                if (!p.valid) {
                    piece = p.picture;
                } else if (!p.column.isEmpty() && term.Field) {
                    pictureLines += GetBMPHeight(p.height, term.Field);
                    if (term.Field->DataType() != data::FieldType::Blob)
                        piece.replace("<&_" + term.Field->FieldName() + ">",
                                      term.Field->AsString());
                }
            } catch (const std::exception&) {
                piece = term.Text;
            }
            t += piece;
        } else if (term.Field) {
            data::Field& f = *term.Field;
            QString name = f.FieldName().toUpper();
            QString text;
            if (FLista && FLista->IDSerCuRanduri &&
                (name == "SERII" || name == "SERNOCANT" || name == "SER"))
                text = RegroupSeries(f.AsString(), FLista->K_FSerRand);
            else if (FLista && FLista->IDSerCuRanduri && name == "SERIEDATA")
                text = RegroupSeries(f.AsString(), FLista->K_FExpSerRand);
            else if (data::IsNumericType(f.DataType()))
                text = f.IsNull() || f.AsFloat() == 0 ? QString() : f.AsString();
            else
                text = f.AsString();
            t += text.replace('"', QChar(0xA9));
        } else {
            t += term.Text;
        }
    }
    t.remove('"');
    t.replace('|', '\r');
    t.replace("\r\r", "\r");
    t.remove('\n');
    t = trim(t, '\r', false);
    t = trim(t, ' ', true);
    for (int i = int(t.size()) - 1; i >= 0; --i) {
        if (t[i] == ' ') break;
        if (t[i] == '?') {
            t.truncate(i);
            break;
        }
    }
    t.remove('?');
    int width = 0;
    TQormListColumn* c =
        WordWrap && FLista && FLista->FGrid ? FLista->FGrid->VisibleColumnByField(fldName, width)
                                            : nullptr;
    if (c) {
        TextMeasurer& m = FLista->Bloc ? FLista->Bloc->Measurer() : CurrentTextMeasurer();
        t = WrapText(m, c->Font, t, width - 20);
    }
    t = trim(t, '\r', true);
    Randuri = pictureLines + 1 + int(t.count('\r'));
    RanduriFaraImg = Randuri - pictureLines;
    tools::EnsureEditState(Field->GetDataSet());
    Field->SetAsString(t.replace(QChar(0xA9), '"'));
}

TQoBloc::TQoBloc(TQormLista* lista) : FLista(lista) {}

TextMeasurer& TQoBloc::Measurer() const {
    return FLista && FLista->FGrid && FLista->FGrid->Measurer ? *FLista->FGrid->Measurer
                                                              : CurrentTextMeasurer();
}

void TQoBloc::Add(std::unique_ptr<TQoEtaj> etaj) {
    QString name = etaj->NumeCamp;
    Etaje.emplace_back(name, std::move(etaj));
}

void TQoBloc::InitFields() {
    for (auto& [name, e] : Etaje) e->InitFields();
}

bool TQoBloc::FieldExists(const QString& s) const {
    for (const auto& [name, e] : Etaje)
        if (e->Exists(s)) return true;
    return false;
}

void TQoBloc::CalculeazaEtaje() {
    Randuri = 0;
    data::DataSet* ds = FLista ? FLista->ResultDataSet() : nullptr;
    if (ds && ds->Active()) {
        for (auto& [name, e] : Etaje) {
            tools::EnsureEditState(*ds);
            e->CalculeazaCamp(name);
            Randuri = qMax(Randuri, e->Randuri);
            RanduriFaraImg = qMax(RanduriFaraImg, e->RanduriFaraImg);
        }
        tools::EnsureEditState(*ds);
        if (data::Field* f = ds->FindField("RowHeight")) f->SetAsInteger(Randuri);
        ds->Post();
    }
    MaxRanduri = qMax(MaxRanduri, Randuri);
    MaxRanduriFaraImg = qMax(MaxRanduriFaraImg, RanduriFaraImg);
}

}  // namespace qox::lists
