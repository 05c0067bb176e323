// Small readers that each answer one fixed question about a nomenclature or a document with one
// query on the application connection: a blocked supplier, the statistical class of an item, a
// weighed unit, the decimals of a unit, retail partners' fiscal code and address, locality
// symbols, weekday names, the last value of a sequence, deliveries from a receipt, a partner's
// credit limit in the work month and the code of a locality by name. No row answers 0, false
// or an empty text; server errors reach the caller.
#pragma once

#include <QDate>
#include <QString>

namespace qox::db {
class TQormDBSQLTable;
class TQormSQLConnection;
}  // namespace qox::db

namespace qox::tools {

bool EsteFurnizorBlocat(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
int GetClasaWArticol(qint64 codObiect);
bool EsteUMCantaribila(int codObiect);
QString GetZecimaleUM(int codUm1);
bool ExistaDiscountPart(int codPart);
int GetCodFiscalPrincipalRetail(qint64 codPartRetail);
// The address code when the retail partner has exactly one.
int GetSediuUnicPartRetail(qint64 codPartRetail);
QString GetSimbolTaraLocalitate(int codLocalit);
QString GetSimbolJudetLocalitate(int codLocalit);
QString GetDenumireZi(const QDate& data);
// Sequence name: a name fixed in the calling code.
QString GetUltimaValoareSecventa(const QString& sequence);
bool ExistaLivrariDinReceptie(int codNir);
// The field of the first row of the table under a condition written by the calling code; empty
// when the table does not exist, the field is missing or no row matches.
QString GetCampDinTabela(const QString& table, const QString& field, const QString& condition);
int GetCodLocalitate(const QString& localitate, const QString& judet, const QString& extra,
                     const QString& tara);
// The address's credit limit of the work month, else the partner's; the caller's queries hold
// the two month records afterwards.
double GetCreditClientLuna(qint64 codPart, qint64 codAgenda, db::TQormDBSQLTable& agenda,
                           db::TQormDBSQLTable& partener);

}  // namespace qox::tools
