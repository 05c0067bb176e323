// The unit price of an item on the latest operated receipt or delivery up to a date (text
// "dd.mm.yyyy"), for a partner (0 or below: any) and a currency, leaving out the document being
// edited; -1 when there is none. Documents of the session's sub-unit count, or, for sub-unit 0
// or 1, those of the user's dedicated sub-units.
#pragma once

#include <QString>

namespace qox::tools {

double GetLastPUIntrare(qint64 codObiect, qint64 codPart, qint64 codIntrExclus, qint64 moneda,
                        const QString& data);
double GetLastPUIesire(qint64 codObiect, qint64 codPart, qint64 codIesExclus, qint64 moneda,
                       const QString& data);
// In any currency; the document's date and the currency's symbol are written only when found.
double GetLastPUIesireInfo(qint64 codObiect, qint64 codPart, qint64 codIesExclus,
                           const QString& data, QString& dataDoc, QString& simbolMoneda);

}  // namespace qox::tools
