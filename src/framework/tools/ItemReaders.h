// One-line readers of item objects and prices: the article and class of an item object, the
// exchange rate of a currency at a bank on a date, the last purchase, recorded and highest
// prices, the operated reception stock, the lowest offer price and prices of price categories.
// Package functions answer 0 for NULL; no row is never an error; server errors reach the
// caller. Constants are read from the constants object given (the application's when none).
#pragma once

#include <QDate>
#include <QString>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// The rate at the bank on the date (text "dd.mm.yyyy"); codes beyond 32 bits fail first.
double GetCursMoneda(qint64 moneda, qint64 banca, const QString& data,
                     db::TQormSQLConnection* connection = nullptr);
double GetLastPretNotaPredare(qint64 codObiect);
// PretAchizSubunit 2 chooses the variants of the session's sub-unit.
double GetLastPretAchiz(qint64 codObiect, int exclSupl, session::TKConst* kconst = nullptr);
double GetLastPretAchizFirma(qint64 codObiect, int exclSupl);
double GetLastPretInreg(qint64 codObiect, int exclSupl, session::TKConst* kconst = nullptr);
double GetLastPretAchizVal(qint64 codObiect, qint64 moneda, int exclSupl,
                           session::TKConst* kconst = nullptr);
double GetLastPretAchizValNirStoc(qint64 codObiect);
double GetLastPretMaximal(qint64 codObiect);
double SumaLivrariDinNirIesRosu(qint64 codLinie, qint64 codDoc);
double SumaMaririLaNirIesRosu(qint64 codLinie, qint64 codDoc);
int GetClasaOfArt(qint64 codObiect);

int GetClasaObiect(qint64 codObiect, db::TQormSQLConnection* connection = nullptr);
// The article of an item object through the constants object's item-object cache; 0 when the
// object is not found.
qint64 GetCodArticolObiect(qint64 codObiect, session::TKConst* kconst = nullptr);
// The operated stock (gest 0 or less: every warehouse) of the session's sub-unit; only the
// user's dedicated warehouses when InfoStocGestDed is 1.
double GetStocObiectNir(qint64 codObiect, qint64 gest, session::TKConst* kconst = nullptr);
double GetPretMinimOferta(qint64 codObiect, qint64 moneda, qint64 subunitate, const QDate& data,
                          double cant);
// Both outputs 0 when the warehouse's category has no price.
void GetPretCatPretGestiune(qint64 codObiect, qint64 codGest, qint64 moneda, qint64 subunitate,
                            qint64& codCatPret, double& pret);
double GetPretFaraTVACatPret(qint64 codObiect, qint64 subunitate, qint64 codCatPret);

// The texts of the queries.
QString SqlStocObiectNir(qint64 codObiect, qint64 gest, qint64 subunitate, bool gestDedicate);
QString SqlPretMinimOferta(qint64 codObiect, qint64 moneda, qint64 subunitate, const QDate& data,
                           double cant);

}  // namespace qox::tools
