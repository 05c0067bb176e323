#include "framework/tools/CodeValidation.h"

#include "framework/tools/TextHelpers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <map>

namespace qox::tools {
namespace {

bool IsLetter(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Characters from..to (1-based, inclusive) of the body are numeric (IsNumericText).
bool NumericPart(const QString& body, int from, int to) {
    return IsNumericText(body.mid(from - 1, to - from + 1));
}

using Rule = bool (*)(const QString& body);

const std::map<QString, Rule>& VatRules() {
    static const std::map<QString, Rule> rules = {
        {"AT", [](const QString& b) { return b.size() == 9 && b[0] == QLatin1Char('U') && NumericPart(b, 2, 9); }},
        {"BE", [](const QString& b) { return b.size() == 10 && IsNumericText(b); }},
        {"BG", [](const QString& b) { return (b.size() == 9 || b.size() == 10) && IsNumericText(b); }},
        {"CY", [](const QString& b) { return b.size() == 9 && NumericPart(b, 1, 8) && IsLetter(b[8]); }},
        {"CZ", [](const QString& b) { return b.size() >= 8 && b.size() <= 10 && IsNumericText(b); }},
        {"DE", [](const QString& b) { return b.size() == 9 && IsNumericText(b); }},
        {"DK", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"EE", [](const QString& b) { return b.size() == 9 && IsNumericText(b); }},
        {"EL", [](const QString& b) { return b.size() == 9 && IsNumericText(b); }},
        {"ES", [](const QString& b) { return b.size() == 9 && NumericPart(b, 2, 8); }},
        {"FI", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"FR", [](const QString& b) {
             return b.size() == 11 && NumericPart(b, 3, 11) && b[0] != QLatin1Char('I') &&
                    b[0] != QLatin1Char('O') && b[1] != QLatin1Char('I') && b[1] != QLatin1Char('O');
         }},
        {"GB", [](const QString& b) { return b.size() >= 5 && b.size() <= 12; }},
        {"HR", [](const QString& b) { return b.size() == 11 && IsNumericText(b); }},
        {"HU", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"IE", [](const QString& b) {
             return (b.size() == 8 || b.size() == 9) && NumericPart(b, 1, 7) && IsLetter(b[7]);
         }},
        {"IT", [](const QString& b) { return b.size() == 11 && IsNumericText(b); }},
        {"LT", [](const QString& b) { return (b.size() == 9 || b.size() == 12) && IsNumericText(b); }},
        {"LU", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"LV", [](const QString& b) { return b.size() == 11 && IsNumericText(b); }},
        {"MT", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"NL", [](const QString& b) {
             return b.size() == 12 && NumericPart(b, 1, 9) && IsLetter(b[9]) && NumericPart(b, 11, 12);
         }},
        {"PL", [](const QString& b) { return b.size() == 10 && IsNumericText(b); }},
        {"PT", [](const QString& b) { return b.size() == 9 && IsNumericText(b); }},
        {"RO", [](const QString& b) { return b.size() >= 2 && b.size() <= 10 && IsNumericText(b); }},
        {"SE", [](const QString& b) { return b.size() == 12 && IsNumericText(b); }},
        {"SI", [](const QString& b) { return b.size() == 8 && IsNumericText(b); }},
        {"SK", [](const QString& b) { return b.size() == 10 && IsNumericText(b); }},
        {"XI", [](const QString& b) { return b.size() >= 5 && b.size() <= 12; }},
    };
    return rules;
}

const int CuiKey[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
const int CnpWeights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};

}  // namespace

bool ValidareCodTVAUE(const QString& code) {
    QString text = code;
    text.remove(QLatin1Char(' '));
    text = text.toUpper();
    const auto& rules = VatRules();
    const auto rule = rules.find(text.left(2));
    return rule != rules.end() && rule->second(text.mid(2));
}

bool ValidareCUI(const QString& code) {
    QString text = code.toUpper().trimmed();
    if (!text.isEmpty()) {
        const QString prefix = text.left(2).remove(QLatin1Char(' '));
        bool letters = !prefix.isEmpty();
        for (const QChar c : prefix) letters = letters && IsLetter(c);
        if (letters && prefix != QLatin1String("RO")) return ValidareCodTVAUE(text);
    }
    if (text.isEmpty() || text.size() > 12) return false;
    while (!text.isEmpty() && !IsDigit(text[0])) text.remove(0, 1);
    const int n = int(text.size());
    if (n == 0 || n > 10) return false;
    const QChar check = text[n - 1];
    const QString body = text.left(n - 1).rightJustified(9, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (body[i].unicode() - 48) * CuiKey[i];
    const int digit = (sum * 10) % 11 % 10;
    return QChar(char16_t(u'0' + digit)) == check;
}

int CifraControlCNP(const QString& code) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (code[i].unicode() - 48) * CnpWeights[i];
    const int rest = sum % 11;
    return rest == 10 ? 1 : rest;
}

bool ValidareCNP(QString& code, const QString& caption, bool silent, data::Field* field) {
    if (code.size() > 255) throw Error(QStringLiteral("Range check error"));
    const int n = int(code.size());
    int reason = 0;
    if (!(n == 13 || (n == 12 && ModTestare))) {
        reason = 2;
    } else if (code[0] < QLatin1Char('1') || code[0] > QLatin1Char('9')) {
        reason = 1;
    } else {
        for (const QChar c : code)
            if (!IsDigit(c)) reason = 2;
    }
    if (reason == 0) {
        const int luna = code.mid(3, 2).toInt();
        if (luna < 1 || luna > 12) reason = 5;
        if (reason == 0) {
            const int an = code.mid(1, 2).toInt();
            const int zi = code.mid(5, 2).toInt();
            int zile = 31;
            if (luna == 4 || luna == 6 || luna == 9 || luna == 11) zile = 30;
            if (luna == 2) zile = an % 4 == 0 ? 29 : 28;
            if (zi < 1 || zi > zile) reason = 6;
        }
    }
    if (reason == 0) {
        const int cifra = CifraControlCNP(code);
        if (ModTestare && n == 12) {
            code += QString::number(cifra);
            reason = 7;  // completed in test mode: refused with the generic message
        } else if (code[12].unicode() - 48 != cifra) {
            reason = 4;
        }
    }
    if (reason == 0) return true;
    if (!silent) {
        QString message;
        if (reason == 1)
            message = QStringLiteral("Primul caracter invalid");
        else if (reason == 2)
            message = QStringLiteral("CNP trebuie sa aiba %1 caractere").arg(QStringLiteral("13"));
        else
            message = QStringLiteral("Atentie ! CNP eronat.... ##");
        // The dialog points at the control that edits the field once windows can tell where it is.
        (void)field;
        ui::MultiLangMsgDlg(message, caption, ui::DialogKind::Warning, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
    }
    return false;
}

}  // namespace qox::tools
