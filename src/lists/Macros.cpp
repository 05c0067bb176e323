#include "lists/Macros.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/VariabileSesiune.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"

namespace qox::lists {

namespace {

// The company value of a two-letter code; false when the code is none of the 44.
bool CompanyValue(const db::TVariabileSesiune& vs, const QString& code, QString& value) {
    struct Code {
        const char* code;
        const QString db::TVariabileSesiune::*member;  // null: the fixed text
        const char* fixed;
    };
    using V = db::TVariabileSesiune;
    static const Code codes[] = {
        {"nu", &V::SysNumeFirma, nullptr},
        {"cf", &V::SysCodFiscal, nullptr},
        {"nr", &V::SysNrRegCom, nullptr},
        {"ad", &V::SysAdresa, nullptr},
        {"op", &V::g_sUser, nullptr},
        {"jd", &V::SysJudet, nullptr},
        {"ct", &V::SysContBanca, nullptr},
        {"bn", &V::SysBanca, nullptr},
        {"lu", nullptr, "??"},
        {"an", nullptr, "????"},
        {"dl", nullptr, "??"},
        {"lc", &V::SysOras, nullptr},
        {"am", &V::SysAdmin, nullptr},
        {"em", &V::SysAdresaEmail, nullptr},
        {"cs", &V::SysCapitalSocial, nullptr},
        {"c2", &V::SysContBanca2, nullptr},
        {"b2", &V::SysBanca2, nullptr},
        {"d2", &V::SysDenBanca2, nullptr},
        {"c3", &V::SysContBanca3, nullptr},
        {"b3", &V::SysBanca3, nullptr},
        {"d3", &V::SysDenBanca3, nullptr},
        {"c4", &V::SysContBancaTrez, nullptr},
        {"b4", &V::SysBancaTrez, nullptr},
        {"d4", &V::SysDenBancaTrez, nullptr},
    };
    for (const Code& c : codes)
        if (code == QLatin1String(c.code)) {
            value = c.member ? vs.*(c.member) : QString::fromLatin1(c.fixed);
            return true;
        }
    static const char* empty[] = {"sd", "sc", "sr", "sl", "sa", "sj", "sb", "sk", "t1", "t2",
                                  "fx", "bd", "bs", "un", "up", "uc", "st", "sm", "ss", "wb"};
    for (const char* c : empty)
        if (code == QLatin1String(c)) {
            value.clear();
            return true;
        }
    return false;
}

// Rewrites the brackets of a nested macro from `start` (its own "<"); the index of the ">"
// that closes it, or -1 when none does.
int CloseNested(QString& buf, int start) {
    int depth = 0;
    for (int i = start; i < buf.size(); ++i) {
        if (buf[i] == '<') {
            if (depth >= 1) buf[i] = '[';
            ++depth;
        } else if (buf[i] == '>') {
            if (depth > 1) buf[i] = ']';
            if (--depth == 0) return i;
        }
    }
    return -1;
}

int WholeNumber(const QString& value) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok) throw qox::Error("'" + value + "' is not a valid integer value");
    return n;
}

TColor NamedColor(const QString& value) {
    if (value.isEmpty()) throw qox::Error("'' is not a valid integer value");
    return ColorFromName(value);
}

}  // namespace

int ParseMacroLine(const QString& line, const db::TVariabileSesiune& vs, TMacroResult& result,
                   TPaintInfo& current) {
    QString buf = line;
    int runStart = 0, scan = 0, flag = 0;
    auto endRun = [&](int p) {
        const QString text = buf.mid(runStart, p - runStart);
        if (text.isEmpty() && !buf.isEmpty()) {
            const bool pointedInto = !result.HFParms.empty() &&
                                     result.HFParms.back().RunIndex() >= int(result.HFInfo.size());
            if (!pointedInto) {
                runStart = p;
                return;
            }
        }
        result.HFInfo.push_back({text, current});
        runStart = p;
    };
    for (;;) {
        const int lt = int(buf.indexOf('<', scan));
        if (lt < 0) break;
        if (lt + 1 < buf.size() && buf[lt + 1] == '<') {
            buf.remove(lt, 1);  // "<<" is one literal "<"
            scan = lt + 1;
            continue;
        }
        int gt = int(buf.indexOf('>', lt + 1));
        if (gt < 0) break;
        if (buf.indexOf('<', lt + 1) >= 0 && buf.indexOf('<', lt + 1) < gt) {
            QString rewritten = buf;
            gt = CloseNested(rewritten, lt);
            if (gt < 0) break;
            buf = rewritten;
        }
        const QString body = buf.mid(lt + 1, gt - lt - 1);
        QString replacement;
        QString company;
        if (body.startsWith("&_") && CompanyValue(vs, body.mid(2, 2), company)) {
            replacement = company;
        } else if (body.startsWith('&')) {
            const quint32 position = quint32(lt - runStart + 1);
            result.HFParms.push_back(
                {body.mid(1), quint32(result.HFInfo.size()) | (position << 16)});
        } else {
            const QString code = body.left(2), value = body.mid(3);
            const bool newRun = code == "al" || code == "nf" || code == "mf" || code == "sf" ||
                                code == "cf" || code == "ch";
            if (newRun) endRun(lt);
            if (code == "al") {
                const QChar c = value.isEmpty() ? QChar() : value[0];
                current.Alignment = c == 's' ? 0 : c == 'd' ? 2 : 1;
            } else if (code == "nf") {
                current.Font.Name = value;
            } else if (code == "mf") {
                current.Font.Size = WholeNumber(value);
            } else if (code == "sf") {
                int style = 0;
                if (value.contains('b')) style |= fsBold;
                if (value.contains('i')) style |= fsItalic;
                if (value.contains('u')) style |= fsUnderline;
                if (value.contains('s')) style |= fsStrikeOut;
                current.Font.Style = style;
            } else if (code == "cf") {
                current.Font.Color = NamedColor(value);
            } else if (code == "ch") {
                current.Color = NamedColor(value);
            } else if (code == "im") {
                result.HFImages.push_back({value, current.LineNo});
            }
            static const QStringList flagging = {"pa", "pt", "00", "dx", "dy", "ta"};
            flag = flagging.contains(code) ? 1 : 0;
        }
        buf.replace(lt, gt - lt + 1, replacement);
        scan = lt + int(replacement.size());
    }
    endRun(int(buf.size()));
    return flag;
}

void ParseMacroText(QStringList& text, const db::TVariabileSesiune& vs, TMacroResult& result) {
    result.HFParms.clear();
    result.HFImages.clear();
    result.HFInfo.clear();
    result.LineFlags.assign(size_t(text.size()), 0);
    TPaintInfo current;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].size() > MacroLineLimit) text[i].truncate(MacroLineLimit);
        result.LineFlags[size_t(i)] = ParseMacroLine(text[i], vs, result, current) << 16;
        ++current.LineNo;
    }
}

void ParseHeaderFooterMacros(TQormLista& list, THFIndex index) {
    static const db::TVariabileSesiune none;
    const db::TQormSQLConnection* c = list.Connection();
    ParseMacroText(list.GetHeaderFooter(index), c ? c->VS : none, list.HFMacros[index]);
}

}  // namespace qox::lists
