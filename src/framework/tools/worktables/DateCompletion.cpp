#include "framework/tools/worktables/DateCompletion.h"

#include "framework/session/ConstGlobals.h"
#include "platform/rtl/FormatSettings.h"

namespace qox::tools {

void CompleteazaDataLunaLucru(QString& text, int an, int luna) {
    const QChar sep = rtl::CurrentFormatSettings().DateSeparator;
    QString t = text.trimmed();
    QString timp;
    if (t.size() > 10) {
        timp = t.mid(10, 6);
        t = t.left(10);
    }
    bool cifre = false;
    for (QChar c : t)
        if (c.isDigit()) cifre = true;
    if (!cifre) {
        text.clear();
        return;
    }
    if (t.startsWith(sep)) {
        text = t + timp;
        return;
    }
    const int first = t.indexOf(sep);
    const QString zi = (first < 0 ? t : t.left(first)).trimmed();
    QString lunaText, anText;
    if (first >= 0) {
        const int second = t.indexOf(sep, first + 1);
        lunaText = (second < 0 ? t.mid(first + 1) : t.mid(first + 1, second - first - 1)).trimmed();
        if (second >= 0) anText = t.mid(second + 1);
    }
    if (lunaText.isEmpty()) lunaText = QString::number(luna);
    if (lunaText.size() == 1) lunaText.prepend(QLatin1Char('0'));
    const QString anTrim = anText.trimmed();
    if (anTrim.isEmpty() || anTrim.contains(QLatin1Char(' '))) anText = QString::number(an);
    else anText = anTrim;
    text = zi + sep + lunaText + sep + anText + timp;
}

void SetDataLunaLucru(DateEditLink& edit) {
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    QString text = edit.Text();
    CompleteazaDataLunaLucru(text, lucru.An, lucru.Luna);
    bool zero = false;
    if (text.size() > 1 && text.at(1) == rtl::CurrentFormatSettings().DateSeparator) {
        text.insert(1, QLatin1Char('0'));
        zero = true;
    }
    if (text != edit.Text()) edit.SetText(text);
    if (zero) edit.Select(1, 1);
}

}  // namespace qox::tools
