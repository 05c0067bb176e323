// Yes-or-no checks that document forms ask before accepting a line: the item in a valid
// contract of the partner, overlapping intervals, reservations of an order line, and a generic
// item object (without the attribute values the other objects of its item have).
#pragma once

#include <QDate>

namespace qox::tools {

bool ArticolInContract(int tipDoc, qint64 codObiect, qint64 codPart, const QDate& data);
// The closed intervals [a, b] and [c, d] (ends in any order) overlap; touching counts.
bool IntervaleSeSuprapun(int a, int b, int c, int d);
bool ExistaRezervariLinie(qint64 codComanda1);
bool ObiectFaraAtribute(qint64 codObiect);

}  // namespace qox::tools
