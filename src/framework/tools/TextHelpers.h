// Small text, number, month and data-set helpers used all over the program. The text tests look
// only at characters up to code 255 and read the decimal separator of the process format
// settings; the month helpers check nothing; the data-set loops work on the caller's data set
// (a small work table of a document), record by record.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

#include "framework/session/ConstGlobals.h"

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// The process-wide test mode (marker file "Testare.dat", recorded test runs): the session's.
using session::ModTestare;

// The value in decimal, padded in front with `pad` up to `length` characters.
QString PadIntStr(qint64 value, int length, QChar pad);
// Digits, signs and the decimal separator, a sign only first of its kind at the front; texts
// over 255 characters fail with "Range check error".
bool IsNumericText(const QString& text);
// Without blanks and upper-cased: not empty and only "A" to "Z" (over 255: range error).
bool IsAlphaText(const QString& text);
bool IsIntegerText(const QString& text);
bool IsFloatText(const QString& text);
// Appends every piece that ends at a separator (empty ones too), then a non-empty rest.
void SplitToStrings(const QString& text, QChar separator, QStringList& list);
// The text after the last "." (the piece before a final "."; the text itself without one).
QString GetUltimulSegment(const QString& text);
void GetAnLunaPrecedenta(int an, int luna, int& anPrecedent, int& lunaPrecedenta);
void GetAnLunaUrmatoare(int an, int luna, int& anUrmator, int& lunaUrmatoare);

void DeleteAllRecords(data::DataSet& dataSet);
// Sets Cant of every record to 0.
void AnuleazaCantitati(data::DataSet& dataSet);
// Gives each record back Cant * Paritate of the memory-table row whose key fields hold the
// record's first field; with the progress window "Reactivare stingeri".
void ReactivareStingeri(data::DataSet& dataSet, data::DataSet& memTable, const QString& keyFields);

// The markup of a reception stock line (fields of TMP_NIRSTOC read by position).
double GetProcentAdaos(data::DataSet& dataSet);
QString GetTextAdaos(data::DataSet& dataSet);

}  // namespace qox::tools
