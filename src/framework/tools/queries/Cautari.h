// One-query readers and checks of partners, warehouses and items that document forms call while
// a line or a header is edited, and the one-call wrappers that record changes for the retail
// posts and alternative codes. A reader without a row answers 0, an empty text or false; the
// package wrappers commit nothing.
#pragma once

#include <QDate>
#include <QString>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// An exception of the attribute value for the item; false without a query unless the constant
// GenObInterdAtrib is 1.
bool ExistaExceptieValAtr(qint64 codArticol, qint64 codValAtr);
// NRANALITICE above 0, and BLOCAT equal to 1, of the row of `tabela` whose `cheie` is `valoare`
// (table and column must be plain identifiers).
bool AreAnalitice(const QString& tabela, const QString& cheie, qint64 valoare);
bool EsteBlocat(const QString& tabela, const QString& cheie, qint64 valoare);
// A blocked partner (BLOCAT 1) is shown with its reason; true then.
bool VerificaPartenerBlocat(qint64 codPart);
double GetProcCursTransf(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
QString GetDenClasaArticol(qint64 codObiect);
bool GetTipAnalizaPret(qint64 codPart);
int GetSplitTVA(qint64 codPart);
// The sales agent who is the session's user, 0 when none.
qint64 GetAgentUserCurent();
// The warehouse belongs to the session's sub-unit.
bool EsteGestiuneInSubunitate(qint64 codGest);
// The payment mode of the partner's latest CRM record valid at the date; 0 without a query for
// a partner code below 1.
int GetUltimulModPlata(qint64 codPart, const QDate& data,
                       db::TQormSQLConnection* connection = nullptr);
// An accepted customer offer valid at the date holds the item.
bool ExistaOfertaArticol(const QDate& data, qint64 codObiect);
// The session's sub-unit (1 read as 2) applies VAT on collection in the work month: its month
// record's TVALAINCASARE 2 yes, another positive value no, none or 0 the constant IsTVAIncasare.
bool IsTVALaIncasare();
// Warns when the item (the data set's CodObiect when it has one) has stock received more than
// `zile` days before `data`.
void VerificaVechimeAchizitie(const QDate& data, int zile, data::DataSet* dataSet, qint64 codObiect);
void MemoModifPretRetail(qint64 codObiect, qint64 subunitate);
void MemoModifPromoRetail(qint64 codPromo, qint64 cod2);
void UpdateCodAlt(qint64 codObiect, const QString& cod);

}  // namespace qox::tools
