// One-query facts about items, item objects, their attributes, units of measure, the units a
// partner buys in, locations and the packaging of the weighing screens. Keys are written into
// the statements as numbers; a query without rows gives 0, false or an empty text, and out
// values start at 0.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

qint64 GetCodUM1Principala(qint64 codUM, db::TQormSQLConnection* connection = nullptr);
// The secondary record of a unit named `denumire` (upper case); 0 without a call for unit 0 or
// an empty name.
qint64 GetUMSecDupaDen(qint64 codUM, const QString& denumire);
// The partner's unit for the item and its related unit (the partner's own row, else the row of
// its class); a related unit of 0 takes the unit. Nothing is read for item or partner 0.
void GetUMSecClient(qint64 codObiect, qint64 codPart, qint64& umSec, qint64& umCorelat);
void GetUMSecClasaClient(qint64 codObiect, qint64 clasa, qint64& umSec, qint64& umCorelat);
void GetTipUMCoef(qint64 codUM, int& tip, double& coeficient);
// The item's unit relation kind, and its three dimensions.
int GetRelatieUMArticol(qint64 codObiect, double& d1, double& d2, double& d3);

// The series kind of the item of an object (through the constants object's cache first).
int GetTipSerie(qint64 codObiect);
bool ArticolAreAtributeActive(qint64 codArticol);
bool ArticolAreMaiMulteObiecte(qint64 codArticol);
bool ObiectFaraValoriAtribute(qint64 codObiect);
// The object of the same item that carries no attributes.
qint64 GetObiectGenericArticol(qint64 codObiect);
// The price group of the object's attribute values with the highest order in the constant
// OrdineGrupePret ("A=1;B=3"); empty when no group has a positive order.
QString GetGrupaPretPrioritara(qint64 codObiect);
bool ObiectNefacturabil(qint64 codObiect);
// The location's warehouse is this warehouse.
bool LocatieInGestiune(qint64 codLocatie, qint64 codGest);

// Packaging item n of the weighing screen (constants CantarArtAmb n, CantarMasaAmb n), with its
// name, mass and returnable flag; and transport packaging n.
void GetAmbalajCantar(int n, qint64& codObiect, QString& denumire, double& masa, int& returnabil);
void GetTransportCantar(int n, qint64& codObiect, QString& denumire, double& masa);

}  // namespace qox::tools
