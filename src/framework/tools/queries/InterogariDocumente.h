// One-query helpers about business documents: the customer orders a sales document was made
// from, the mass and volume of a sales document or an order, stock lines locked by another
// user, the delivery package of a document, order lines launched into production, work teams
// of a warehouse and list names of the session's set of lists.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

// Opens the caller's (fresh) query on the orders of the document; true when there is one.
bool GetComenziDinIesire(int tipDoc, qint64 codIes, db::TQormDBSQLTable& query);
void GetMasaVolumIesire(qint64 codIes, double& masa, double& volum);
void GetMasaVolumComanda(qint64 codComanda, double& masa, double& volum);
// Another user locks one of the table's stock lines (CODNIRSTOC; 0 does not count).
bool ExistaStocBlocat(data::DataSet& tabela);
// The number and series of the document's delivery package of that delivery kind; the outputs
// are left as they are when there is none.
bool GetPachetDocument(int tipDoc, qint64 codDoc, QString& nrDoc, QString& serie, int tipLivrare);
bool ExistaLansareLinieComanda(qint64 codCmd1);
bool FormatieInGestiune(qint64 codFormatie, qint64 codGest);
bool ExistaListaInSet(const QString& nume);

}  // namespace qox::tools
