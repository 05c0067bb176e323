// The query from which late-payment penalties are invoiced: the client invoices of a partner in
// a currency still unpaid after their due date plus grace days, with the days of penalty and
// the penalty at a date. The date is an SQL date expression written by the calling code; the
// settings (grace days, a cost centre without penalties, one delivery location, the due date
// from the first delivery) are typed constants, written into the text as numbers.
#pragma once

#include <QString>

namespace qox::session {
class TKConst;
}

namespace qox::tools {

QString GetSQLObligatiiRestante(qint64 codPart, int moneda, const QString& data, qint64 codLocatie,
                                session::TKConst* kconst = nullptr);

}  // namespace qox::tools
