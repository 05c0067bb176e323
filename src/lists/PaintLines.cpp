#include "lists/PaintLines.h"

#include "framework/db/QormSQLConnection.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/DateTimeFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qox::lists {

namespace {

const char* KindName(TPaintItemKind k) {
    switch (k) {
        case TPaintItemKind::pikText:
            return "pikText";
        case TPaintItemKind::pikParam:
            return "pikParam";
        case TPaintItemKind::pikField:
            return "pikField";
        case TPaintItemKind::pikImage:
            return "pikImage";
        default:
            return "pikQR";
    }
}

// Line `rowNr` (from 1) of a multi-line text, or the whole text when rowNr is below 1.
QString RowOf(const QString& text, int rowNr) {
    if (rowNr < 1) return text;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    return rowNr <= lines.size() ? lines[rowNr - 1] : QString();
}

// The value of a company, sub-unit or run code at parse time; false when the code is none.
bool CodeValue(TQormLista* l, const QString& code, QString& value) {
    static const db::TVariabileSesiune empty;
    const db::TQormSQLConnection* c = l ? l->Connection() : nullptr;
    const db::TVariabileSesiune& vs = c ? c->VS : empty;
    auto own = [&](QString TQormLista::*member) { return l ? l->*member : QString(); };
    struct Code {
        const char* code;
        std::function<QString()> value;
    };
    const Code codes[] = {
        {"nu", [&] { return vs.SysNumeFirma; }},
        {"cf", [&] { return vs.SysCodFiscal; }},
        {"nr", [&] { return vs.SysNrRegCom; }},
        {"ad", [&] { return vs.SysAdresa; }},
        {"op", [&] { return vs.g_sUser; }},
        {"jd", [&] { return vs.SysJudet; }},
        {"ct", [&] { return vs.SysContBanca; }},
        {"bn", [&] { return vs.SysBanca; }},
        {"lu", [&] { return l ? QString::number(l->LunaCreare) : QString(); }},
        {"an", [&] { return l ? QString::number(l->AnCreare) : QString(); }},
        {"dl", [&] { return NumeLuni(l ? l->LunaCreare : 0); }},
        {"lc", [&] { return vs.SysOras; }},
        {"am", [&] { return vs.SysAdmin; }},
        {"em", [&] { return vs.SysAdresaEmail; }},
        {"cs", [&] { return vs.SysCapitalSocial; }},
        {"sd", [&] { return own(&TQormLista::DenSubunit); }},
        {"sc", [&] { return own(&TQormLista::CIFSubunit); }},
        {"sr", [&] { return own(&TQormLista::RegComSubunit); }},
        {"sl", [&] { return own(&TQormLista::LocalitSubunit); }},
        {"sa", [&] { return own(&TQormLista::AdresaSubunit); }},
        {"c4", [&] { return vs.SysContBancaTrez; }},
        {"d4", [&] { return vs.SysDenBancaTrez; }},
        {"sj", [&] { return own(&TQormLista::JudetSubunit); }},
        {"sb", [&] { return own(&TQormLista::BancaSubSimb); }},
        {"sk", [&] { return own(&TQormLista::ContSubunit); }},
        {"t1", [&] { return vs.SysTelefon1; }},
        {"t2", [&] { return vs.SysTelefon2; }},
        {"fx", [&] { return vs.SysFax; }},
        {"bd", [&] { return vs.SysDenBanca; }},
        {"bs", [&] { return own(&TQormLista::BancaSubDen); }},
        {"un", [&] { return own(&TQormLista::l_UserNume); }},
        {"up", [&] { return own(&TQormLista::l_UserPrenume); }},
        {"uc", [&] { return own(&TQormLista::l_UserCNP); }},
        {"st", [&] { return own(&TQormLista::TelefonSubunit); }},
        {"sm", [&] { return own(&TQormLista::EmailSubunit); }},
        {"ss", [&] { return own(&TQormLista::CapitalSocialSubunit); }},
        {"c2", [&] { return vs.SysContBanca2; }},
        {"b2", [&] { return vs.SysBanca2; }},
        {"d2", [&] { return vs.SysDenBanca2; }},
        {"c3", [&] { return vs.SysContBanca3; }},
        {"b3", [&] { return vs.SysBanca3; }},
        {"d3", [&] { return vs.SysDenBanca3; }},
        {"b4", [&] { return vs.SysBancaTrez; }},
        {"wb", [&] { return vs.SysAdresaWeb; }},
    };
    for (const auto& c : codes)
        if (code == QLatin1String(c.code)) {
            value = c.value();
            return true;
        }
    return false;
}

// "&b" or "&r" (either case), a number of at least 1 and the given separator; the number.
int MarkedNumber(const QString& tag, QChar separator, QChar& mark) {
    static const QRegularExpression re(QStringLiteral("^&([bBrR])(\\d+)(.)"));
    auto m = re.match(tag);
    if (!m.hasMatch() || m.captured(3) != QString(separator)) return 0;
    mark = m.captured(1).at(0).toLower();
    return m.captured(2).toInt();
}

int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

QString ColorToString(TColor color) {
    static const std::pair<TColor, const char*> names[] = {
        {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"},
        {0x008080, "clOlive"}, {0x800000, "clNavy"},   {0x800080, "clPurple"},
        {0x808000, "clTeal"},  {0x808080, "clGray"},   {0xC0C0C0, "clSilver"},
        {0x0000FF, "clRed"},   {0x00FF00, "clLime"},   {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},
        {0xFFFFFF, "clWhite"},
    };
    for (const auto& [c, n] : names)
        if (c == color) return QString::fromLatin1(n);
    return "$" + QString::number(quint32(color), 16).toUpper().rightJustified(8, '0');
}

TPaintItem::TPaintItem(TPaintLine* line) : Line(line) {}

void TPaintItem::OrphanFrom(const TPaintItem& i) {
    Font = i.Font;
    Color = i.Color;
    tab = i.tab;
    Kind = i.Kind;
    Data = i.Data;
    Text = i.Text;
    SpaceW = i.SpaceW;
    height = i.height;
    descent = i.descent;
    width = i.width;
    BreakWord = i.BreakWord;
    BreakMM = i.BreakMM;
    RowNr = i.RowNr;
}

void TPaintItem::CalcText(TQormLista* list) {
    const TPaintLines* lines = Line ? Line->Lines : nullptr;
    int ba = lines ? lines->ba : 1;
    switch (Kind) {
        case TPaintItemKind::pikText:
            Text = ba == 1 ? Data : QString();
            return;
        case TPaintItemKind::pikParam: {
            QString name = Data.trimmed();
            auto counter = [&](int v, bool slash) {
                return QString::number(v) + (slash && ba > 1 ? "/" : "");
            };
            if (name == "da")
                Text = rtl::DateToStr(QDate::currentDate());
            else if (name == "or")
                Text = rtl::TimeToStr(QTime::currentTime());
            else if (name == "pa")
                Text = counter(lines ? lines->pa : 0, true);
            else if (name == "ba")
                Text = counter(ba, true);
            else if (name == "tp")
                Text = counter(lines ? lines->tp : 0, false);
            else if (name == "tb")
                Text = counter(lines ? lines->tb : 0, false);
            else if (name == "cp")
                Text = counter(lines ? lines->cp : 0, false);
            else if (name == "tc")
                Text = counter(lines ? lines->tc : 0, false);
            else if (name == "lv")
                Text = list ? QString::number(list->FVer) : QString();
            else if (name == "ln")
                Text = list ? list->FDisplayName : QString();
            else if (ba == 1)
                Text = RowOf(list ? list->ParamValue(name) : QString(), RowNr);
            else
                Text.clear();
            return;
        }
        case TPaintItemKind::pikField: {
            Text.clear();
            if (ba != 1 || !list || !list->FGrid) return;
            TQormListColumn* c = list->FGrid->ColumnByDisplayName(Data.trimmed());
            data::DataSet* ds = list->ResultDataSet();
            data::Field* f = c && ds && ds->Active() ? ds->FindField(c->FieldName) : nullptr;
            if (f) Text = RowOf(f->DisplayText().replace('|', "\r\n"), RowNr);
            return;
        }
        case TPaintItemKind::pikImage:
            Text = QStringLiteral("[IMG]");
            return;
        case TPaintItemKind::pikQR:
            Text = QStringLiteral("[QR]");
            return;
    }
}

void TPaintItem::Dump(QStringList& sl) const {
    QString style;
    if (Font.Style & fsBold) style += 'b';
    if (Font.Style & fsItalic) style += 'i';
    if (Font.Style & fsUnderline) style += 'u';
    sl << "  \"" + Data + "\": " + KindName(Kind) + " h=" + ColorToString(Color) +
              " fn=" + Font.Name + " fc=" + ColorToString(Font.Color) + " fs=" + style +
              (Line ? " Line<>nil" : " Line=nil") +
              (Line && Line->Lines ? " Lines<>nil" : " Lines=nil");
}

TPaintLine::TPaintLine(TPaintLines* lines)
    : Lines(lines), IsJustify(lines ? lines->CurIsJustify : false) {}

void TPaintLine::Clear() {
    for (auto& group : Items) group.clear();
}

std::unique_ptr<TPaintItem> TPaintLine::NewItem() {
    auto item = std::make_unique<TPaintItem>(this);
    item->Color = Lines->CurColor;
    item->Font = Lines->CurFont;
    if (Lines->curtab != 0) {
        item->tab = Lines->curtab;
        Lines->curtab = 0;
    }
    return item;
}

QString TPaintLine::ParseString(const QString& input, TQormLista* list) {
    if (input.isEmpty()) return {};
    QString s = input;
    int lt = s.indexOf('<', 1), gt = s.indexOf('>');
    if (lt >= 1 && (gt < 0 || lt < gt)) {
        int counter = 0;
        for (QChar& ch : s) {
            if (ch == '<') {
                if (counter > 0) ch = '[';
                ++counter;
            } else if (ch == '>') {
                if (counter > 1) ch = ']';
                --counter;
            }
        }
    }
    TPaintLines& L = *Lines;
    auto item = NewItem();
    Pos = L.CurPos;
    auto& group = Items[L.CurAlignment];
    QString rest;

    if (!s.startsWith('<') || s.size() < 3) {
        int end = -1;
        for (int i = 1; i + 1 < s.size(); ++i)
            if (s[i] == '<') {
                end = i;
                break;
            }
        QString run = end < 0 ? s : s.left(end);
        rest = end < 0 ? QString() : s.mid(end);
        item->Kind = TPaintItemKind::pikText;
        item->Data = run;
        if (L.CurIsJustify) {
            QStringList words = run.split(' ');
            for (int i = 0; i + 1 < words.size(); ++i) {
                if (words[i].isEmpty()) continue;
                auto word = NewItem();
                word->Data = words[i];
                word->Text = words[i];
                group.push_back(std::move(word));
            }
            item->Data = words.last();
        }
        item->Text = item->Data;
        group.push_back(std::move(item));
        return rest;
    }

    int close = s.indexOf('>', 1);
    QString tag = close < 0 ? s.mid(1) : s.mid(1, close - 1);
    rest = close < 0 ? QString() : s.mid(close + 1);
    if (tag.isEmpty() || tag == "&") return rest;

    QChar mark;
    int n = 0;
    if (tag.startsWith("&_") || (n = MarkedNumber(tag, '_', mark)) >= 1) {
        if (n >= 1) {
            if (mark == 'b') {
                item->BreakWord = true;
                item->BreakMM = n;
            } else {
                item->RowNr = n;
            }
        }
        QString code = n >= 1 ? tag.mid(tag.indexOf('_') + 1) : tag.mid(2);
        QString value;
        if (tag.compare("&_TABLE", Qt::CaseInsensitive) == 0) {
            item->Kind = TPaintItemKind::pikText;
            item->Data = QStringLiteral("<&_TABLE>");
        } else if (CodeValue(list, code, value)) {
            item->Kind = TPaintItemKind::pikText;
            item->Data = value;
        } else {
            item->Kind = TPaintItemKind::pikParam;
            item->Data = code;
        }
        item->Text = item->Data;
        group.push_back(std::move(item));
        return rest;
    }
    if (tag.startsWith('&')) {
        QString lower = tag.toLower();
        n = MarkedNumber(lower, '#', mark);
        if (n >= 1) {
            if (mark == 'b') {
                item->BreakWord = true;
                item->BreakMM = n;
            } else {
                item->RowNr = n;
            }
            item->Data = lower.mid(lower.indexOf('#') + 1);
        } else {
            item->Data = lower.mid(1);
        }
        item->Kind = TPaintItemKind::pikField;
        item->Text = item->Data;
        group.push_back(std::move(item));
        return rest;
    }

    QString key = tag.left(2), value = tag.mid(3);
    if (key == "al") {
        QChar c = tag.size() >= 4 ? tag[3] : QChar('s');
        if (c == 'c' || c == 'd') {
            L.CurAlignment = c == 'c' ? pgCenter : pgRight;
            L.CurIsJustify = false;
        } else if (c == 'j' || c == 's') {
            L.CurAlignment = pgLeft;
            L.CurIsJustify = c == 'j';
        }
    } else if (key == "nf") {
        L.CurFont.Name = value;
    } else if (key == "mf") {
        L.CurFont.Size = NumberOr(value, 8);
    } else if (key == "sf") {
        int style = 0;
        if (value.contains('b')) style |= fsBold;
        if (value.contains('i')) style |= fsItalic;
        if (value.contains('u')) style |= fsUnderline;
        if (value.contains('s')) style |= fsStrikeOut;
        L.CurFont.Style = style;
    } else if (key == "cf") {
        L.CurFont.Color = value.isEmpty() ? clWhite : ColorFromName(value);
    } else if (key == "ch") {
        L.CurColor = value.isEmpty() ? clWhite : ColorFromName(value);
    } else if (key == "pa") {
        L.CurPos = QPoint(0, 0);
        BreakRequested = true;
    } else if (key == "im" || key == "qr") {
        item->Kind = key == "im" ? TPaintItemKind::pikImage : TPaintItemKind::pikQR;
        item->Data = value;
        item->Text = value;
        L.Images.push_back(std::move(item));
    } else if (key == "pt") {
        QStringList xy = value.split(',');
        L.CurPos = QPoint(NumberOr(xy.value(0), 0), NumberOr(xy.value(1), 0));
        L.HasFixedPos = true;
        BreakRequested = true;
    } else if (key == "00") {
        QStringList d = value.split(',');
        L.xoff += NumberOr(d.value(0), 0);
        L.yoff += NumberOr(d.value(1), 0);
    } else if (key == "dx") {
        L.xoff -= NumberOr(value, 0);
    } else if (key == "dy") {
        L.yoff -= NumberOr(value, 0);
    } else if (key == "ta") {
        L.curtab = NumberOr(value, 0);
    } else {
        return rest;  // unknown style tags change nothing
    }
    IsJustify = L.CurIsJustify;
    return rest;
}

void TPaintLine::Dump(QStringList& sl) const {
    sl << QString("LineStart %1.%2").arg(Pos.x()).arg(Pos.y());
    const char* names[] = {"Left:", "Right:", "Center:"};
    for (int g = 0; g < 3; ++g) {
        sl << QString::fromLatin1(names[g]);
        for (const auto& i : Items[g]) i->Dump(sl);
    }
    sl << QStringLiteral("LineEnd ");
}

void TPaintLines::Clear() {
    Lines.clear();
    Images.clear();
    HasFixedPos = false;
    xoff = yoff = 0;
}

void TPaintLines::SetDefaultFormat() {
    CurColor = clWhite;
    CurFont = TListFont();
    CurAlignment = pgLeft;
    CurIsJustify = false;
    CurPos = QPoint(0, 0);
    curtab = 0;
}

void TPaintLines::ParseStrings(THFIndex x, const QStringList& slc) {
    QString text = slc.join("\r\n");
    if (x == hfListFName || x == hfListSubject || x == hfListSMS)
        text = text.remove("\r\n").trimmed();
    Clear();
    SetDefaultFormat();
    if (slc.isEmpty()) return;

    int qr = text.indexOf("<qr=");
    if (qr >= 0) {
        int end = text.indexOf('>', qr + 4);
        QString q = end < 0 ? text.mid(qr + 4) : text.mid(qr + 4, end - qr - 4);
        if (q.contains("\r\n")) text.replace(q, QString(q).remove("\r\n"));
    }

    QStringList lines = text.split("\r\n");
    // Included texts may include others; a text that includes itself stops after a bound.
    for (int guard = 0; guard < 1000; ++guard) {
        int i = 0;
        while (i < lines.size() && !lines[i].startsWith("#include")) ++i;
        if (i == lines.size()) break;
        QString name = lines[i].mid(8).trimmed().toUpper();
        QString value = SourceLista ? SourceLista->ParamValue(name) : QString();
        static const QRegularExpression breaks(QStringLiteral("\r\n?"));
        QStringList included = value.split(breaks);
        if (!included.isEmpty() && included.last().isEmpty()) included.removeLast();
        lines.removeAt(i);
        for (int k = 0; k < included.size(); ++k) lines.insert(i + k, included[k]);
    }

    for (const QString& source : lines) {
        auto line = std::make_unique<TPaintLine>(this);
        CurPos = QPoint(0, 0);
        QString rest = source;
        for (;;) {
            if (rest.isEmpty()) {
                line->ParseString(" ", SourceLista);
                Lines.push_back(std::move(line));
                line = std::make_unique<TPaintLine>(this);
            }
            while (!rest.isEmpty() && !line->BreakRequested)
                rest = line->ParseString(rest, SourceLista);
            if (!line->BreakRequested) break;
            Lines.push_back(std::move(line));
            line = std::make_unique<TPaintLine>(this);
        }
        Lines.push_back(std::move(line));
    }
}

void TPaintLines::Dump(QStringList& sl) const {
    for (const auto& l : Lines) l->Dump(sl);
    sl << QStringLiteral("Images");
    for (const auto& i : Images) i->Dump(sl);
}

}  // namespace qox::lists
