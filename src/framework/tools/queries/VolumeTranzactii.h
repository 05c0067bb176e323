// Figures of a partner that forms and posting tools need: the total volume of transactions with
// a customer or a supplier, the query of the differences between the statutory and the IFRS
// rate of open foreign-currency records, the rate of provision registers and the loyalty points
// of a sale.
#pragma once

#include <QDate>
#include <QString>

namespace qox::tools {

// The opening volume of the initial month, the settled volume, the open obligations of the
// partner's kind (410 customers, 310 suppliers) and, for a customer, its retail receipts.
double GetVolumTranzC(qint64 codPart);
double GetVolumTranzF(qint64 codPart);
// Columns CODGENERAL, DIF_CURS (IFRS rate minus statutory rate, 0 without an IFRS rate),
// CURS_IFRS of the open records in the currency in the month (every partner for 0), by the
// latest rate register up to the month.
void GetSQLCursIFRS(QString& sql, qint64 codPart, int moneda, int an, int luna);
double GetCursRegProvizion(qint64 codRecord, int an, int luna);
void GetPuncteSiValoare(const QDate& data, double suma, double& puncte, double& valoare);

}  // namespace qox::tools
