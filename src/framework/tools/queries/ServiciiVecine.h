// Readers that the Parts of the document-line classes take from the item, partner, general
// nomenclature and accounting subsystems (units of measure, a partner's class and address, a
// month constant, the chart of accounts). Those subsystems come later in the build; until
// then these one-query readers stand in for them, with the behaviour the calling Parts rely
// on. Each answers 0 or an empty text when there is no row.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// Units of measure: NUM rows are units, NUM1 rows their principal (SECUNDARA 0) and secondary
// records.
QString GetDenUM(qint64 codUM);
// The unit (NUM) a unit record (NUM1) belongs to.
qint64 GetCodUMPrincipala(qint64 codUM1, db::TQormSQLConnection* connection = nullptr);
// The principal record of a unit, with its code and name; false when none.
bool GetInfoUMImplicita(qint64 codUM, qint64& codUM1, QString& denumire);
qint64 GetCodUM1Primar(qint64 codUM);
// Name and coefficient of a unit record (coefficient 1 when none).
void GetInfoUMSec(qint64 codUM1, QString& denumire, double& coeficient);
// True when the record exists and is principal; its name is written when it exists.
bool EsteUMPrincipala(qint64 codUM1, QString& denumire);
// The name of the unit a record belongs to; empty for 0.
QString GetDenUMDinUM1(qint64 codUM1);

// The chart of accounts of the work month.
QString GetSimbolContLuna(qint64 codCont);
qint64 GetCodContFromSimbol(const QString& simbol);

// A month constant's value as text (PKG_CATEGCONST.GETVALCONSTANTA).
QString GetValConstantaCategorie(const QString& simbol, int an, int luna,
                                 db::TQormSQLConnection* connection = nullptr);

// The identification code of a partner's class (empty for partner 0 or without class).
QString GetCodIdentClasaPartener(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
// The partner's natural-person code; `apartineCF` when the fiscal-code record belongs to it
// (or it is a natural person), `apartineSediu` when the address belongs to it.
int CheckPartenerSediu(qint64 codPart, qint64 codCodFiscal, qint64 codAgenda, bool& apartineCF,
                       bool& apartineSediu, db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::tools
