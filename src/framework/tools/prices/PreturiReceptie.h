// Reception prices: the user's choice of the item's price category for a
// reception, the server's reception price and price by category, the mark-up against the
// maximum mark-up; and the prices a reception line takes from the delivery line it
// comes from, the fixed asset moved out of a fixed-asset account, and the guards that refuse a
// negative received quantity once its lots were delivered from.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// Tip stays -1 when nothing was picked (also for an item without categories, answering true).
bool SelectCatPretReceptie(const QString& titlu, qint64 codObiect, qint64 codGest, int& tip,
                           double& lei, bool toateTipurile);
// The list text of SelectCatPretReceptie on PostgreSQL; implicitGest marks category gc.
QString SqlCatPreturiReceptie(qint64 codObiect, qint64 gc, bool implicitGest);

double GetPretReceptie(qint64 codObiect, qint64 codGest, double pretAchiz, double proc,
                       double cant, bool b1, bool b2, int optiune, double d1, double d2);
double CalculeazaPretReceptie(qint64 codObiect, int tip, double valoare, double pretAchiz,
                              double proc, double cant, bool b1, bool b2, int optiune, double d1,
                              double d2);
bool GetIncadrareAdaosMaxim(const QString& dataDoc, double pret, double& cotaAdaos);

// 6.111
void CalcPretInregDinLivrare(double pretDocument, int tipModifPret, data::DataSet& nirStoc,
                             data::DataSet& livr1);
void CalcPretInregMifix(data::DataSet& nirStoc, data::DataSet& livr1);
double GetAmortizareMifixLuna(qint64 codNirStoc, qint64 codNirSer);
// True when the typed value is accepted; otherwise the message was shown and the line's edit
// cancelled.
bool VerificaCantNegativaIntrari(const QString& text, data::DataSet& linii, data::DataSet& nirStoc);
bool VerificaCantNegativaDVI(const QString& text, data::DataSet& linii, data::DataSet& nirStoc);
QString GetIndexNameCI(data::DataSet& table, const QString& name);

}  // namespace qox::tools
