#include "framework/tools/TextHelpers.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

void CheckShortText(const QString& text) {
    if (text.size() > 255) throw Error(QStringLiteral("Range check error"));
}

}  // namespace

QString PadIntStr(qint64 value, int length, QChar pad) {
    QString text = QString::number(value);
    if (text.size() < length) text.prepend(QString(length - text.size(), pad));
    return text;
}

bool IsNumericText(const QString& text) {
    if (text.isEmpty()) return false;
    if (text.indexOf(QLatin1Char('-')) > 0 || text.indexOf(QLatin1Char('+')) > 0) return false;
    CheckShortText(text);
    const QChar decimal = rtl::CurrentFormatSettings().DecimalSeparator;
    for (const QChar c : text) {
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                        c == QLatin1Char('-') || c == decimal;
        if (!ok) return false;
    }
    return true;
}

bool IsAlphaText(const QString& text) {
    CheckShortText(text);
    QString letters = text.toUpper();
    letters.remove(QLatin1Char(' '));
    if (letters.isEmpty()) return false;
    for (const QChar c : letters)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return false;
    return true;
}

bool IsIntegerText(const QString& text) {
    qint64 value = 0;
    return rtl::TryStrToInt64(text, value);
}

bool IsFloatText(const QString& text) {
    double value = 0;
    return rtl::TryStrToFloat(text, value);
}

void SplitToStrings(const QString& text, QChar separator, QStringList& list) {
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        list << text.mid(start, at - start);
        start = at + 1;
    }
    if (start < text.size()) list << text.mid(start);
}

QString GetUltimulSegment(const QString& text) {
    QStringList pieces;
    SplitToStrings(text, QLatin1Char('.'), pieces);
    return pieces.isEmpty() ? text : pieces.last();
}

void GetAnLunaPrecedenta(int an, int luna, int& anPrecedent, int& lunaPrecedenta) {
    if (luna == 1) {
        anPrecedent = an - 1;
        lunaPrecedenta = 12;
    } else {
        anPrecedent = an;
        lunaPrecedenta = luna - 1;
    }
}

// Months past 12 are not checked: only December turns the year.
void GetAnLunaUrmatoare(int an, int luna, int& anUrmator, int& lunaUrmatoare) {
    if (luna == 12) {
        anUrmator = an + 1;
        lunaUrmatoare = 1;
    } else {
        anUrmator = an;
        lunaUrmatoare = luna + 1;
    }
}

void DeleteAllRecords(data::DataSet& dataSet) {
    dataSet.First();
    while (!dataSet.Eof()) dataSet.Delete();
}

void AnuleazaCantitati(data::DataSet& dataSet) {
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        dataSet.Edit();
        dataSet.FieldByName(QStringLiteral("Cant")).SetAsFloat(0);
    }
    dataSet.CheckBrowseMode();
}

void ReactivareStingeri(data::DataSet& dataSet, data::DataSet& memTable, const QString& keyFields) {
    if (dataSet.IsEmpty()) return;
    ui::StartProgres(QStringLiteral("Reactivare stingeri"), false);
    try {
        ui::InitProgres(QString(), 0, dataSet.RecordCount(), QString());
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            if (memTable.Locate(keyFields, QVariant(dataSet.Fields(0).AsLargeInt()))) {
                dataSet.Edit();
                dataSet.FieldByName(QStringLiteral("Cant"))
                    .SetAsFloat(memTable.FieldByName(QStringLiteral("Cant")).AsFloat() *
                                memTable.FieldByName(QStringLiteral("Paritate")).AsFloat());
            }
            ui::StepProgres(QString());
        }
        dataSet.CheckBrowseMode();
    } catch (...) {
        ui::StopProgres();
        throw;
    }
    ui::StopProgres();
}

double GetProcentAdaos(data::DataSet& dataSet) {
    if (!dataSet.Active() || dataSet.Fields(49).AsInteger() != 1) return 0;
    const double pret = dataSet.Fields(10).AsFloat();
    const double b = dataSet.Fields(54).AsFloat();
    const double q = dataSet.Fields(6).AsFloat();
    const double x = dataSet.Fields(17).AsFloat();
    const double tva = dataSet.Fields(55).AsFloat() / 100;
    const int mod = dataSet.Fields(51).AsInteger();
    const double cost = b + (q == 0 ? 0 : x / q);
    double faraTva = pret;
    if (mod == 1)
        faraTva = pret / (1 + tva);
    else if (mod == 2)
        faraTva = pret - (pret - cost) / (1 + tva);
    if (cost == 0) return 100;
    return (faraTva - cost) * 100 / cost;
}

QString GetTextAdaos(data::DataSet& dataSet) {
    return QStringLiteral("Adaos ") + rtl::FormatFloat(QStringLiteral("#,##0.00"),
                                                       GetProcentAdaos(dataSet)) +
           QStringLiteral(" %");
}

}  // namespace qox::tools
