// Pure helpers: the birth date in a Romanian personal numeric code, the production and term
// dates in a lot code (year and day of the year), the first non-zero of three codes in an
// order chosen by a kind, relational operators, a mask of asterisks for a typed secret, and
// the search text typed above a column of a search form.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// Year, month and day from characters 2 to 7; the first character gives the century (1, 2:
// 1900; 3, 4: 1800; 5, 6: 2000; others leave the two-digit year). Zeros for a code shorter
// than 6 characters; a part that is not a number is 0.
void DecodeDataNasteriiCNP(const QString& cnp, quint16& an, quint16& luna, quint16& zi);
// The lot code (21st column of the serial-lot row) gives the production date (12th column) and,
// with the item object's validity in days, the term (14th column); errors are swallowed.
void DecodeDataLot(qint64 codObiect, data::DataSet& nirSer);
// The first non-zero of a, b, c in the order of the kind (1: a b c, 2: a c b, 3: b c a, 4: c b a);
// 0 for other kinds or when all are 0.
qint64 FirstNonZero(qint64 a, qint64 b, qint64 c, int tip);
bool EsteOperatorRelational(const QString& text);
QString MaskWithStars(const QString& text);

// A search form as GetTextCautareColoana reads it: the filter row's cells (cell k, from 1,
// holds the text typed above the data grid's column k - 1) and the data grid's field names.
struct GrilaCautare {
    bool areFiltru = false;
    QStringList celule;  // cell k at index k (index 0 unused)
    QStringList campuri; // field name of data-grid column i, empty when not bound
};
bool GetTextCautareColoana(const GrilaCautare& forma, const QString& camp, QString& text);

}  // namespace qox::tools
