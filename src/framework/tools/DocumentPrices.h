// Commercial helpers of the sales, purchase, order and point-of-sale forms: the text of the
// promotions running for an item, the choice of a price source, acquisition prices from the
// latest receptions, the markup that yields a margin, and four checks made while lines are
// edited or a document is saved (order prices kept by a receipt, whole packages, a line
// followed by tax lines, the advance-invoice rate of a line). The checks tell the user through
// the message dialog and answer with their result; queries' errors reach the caller.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// " la <quantity> <unit>- Pret <price>;" or "... Disc <percent>%;" per running promotion.
QString GetTextPromotiiArticol(qint64 codObiect, const QString& um);
// The chosen source (0 to 8) among the first three, or all nine when extended; negative when
// cancelled. The last source is offered.
int SelecteazaSursaPret(bool extins);
extern const char* const SurselePretului[9];
void GetPreturiAchizObiect(qint64 codObiect, double& maxim, double& minim, double& mediu,
                           session::TKConst* kconst = nullptr);
// The markup (rounded to 2 decimals) that gives the margin on the value; 0 for a margin of 100.
double CalculAdaosDinMarja(double valoare, double marja);
// False (and an error shown) when a received price differs from its order line's by more than
// 0.1; lines by position: the 12th column times the 64th, divided by the receipt's rate.
bool VerificaPretComandaLaReceptie(int tipReceptie, int subTip, double curs, data::DataSet& linii,
                                   data::DataSet& legaturi);
// False (with a warning per unit) when the quantity does not fill whole packages.
bool VerificaMultipluAmbalaj(qint64 codObiect, qint64 umLinie, double cant, double paritateLinie);
// True (and a warning) when the line after the current one is a tax line; the table stays put.
bool ArticolUrmatDeTaxe(data::DataSet& linii);
bool EditabilCursFacturaAvans(double numar, session::TKConst* kconst = nullptr);

}  // namespace qox::tools
