// Whether other documents already depend on a document, a line, an obligation or a lot before
// a user changes or deletes it: one wrapper per server function (a linked document exists, a
// line is settled, counts of deliveries, the stock effect of deleting a storno, settled amounts)
// and a few queries of the tools. The windows refuse the change with their own message.
// Every error reaches the caller.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// A linked document exists (all but the last compare the absolute value).
bool AmFacturaLaAvizIntrare(qint64 codIntr, db::TQormSQLConnection* connection = nullptr);
bool AmAvizLaFacturaAsteptare(qint64 codIntr);
bool AmFacturaFurnizorLaComanda(qint64 codComanda);
bool AmTransferLaComandaGest(qint64 codComanda, db::TQormSQLConnection* connection = nullptr);
bool AmFacturaSoferLaComanda(qint64 codComanda);
bool AmFacturaClientLaComanda(qint64 codComanda, db::TQormSQLConnection* connection = nullptr);
bool AmFacturaLaAvizIesire(qint64 codIes, db::TQormSQLConnection* connection = nullptr);

// A line is settled; the order-line checks answer false for a negative code without a call.
bool LinieAvizIntrareStinsa(qint64 codLinie);
bool LinieFactAsteptStinsa(qint64 codLinie);
bool LinieAvizIntrareStinsaExt(qint64 codLinie);
bool LinieAvizIesireStinsa(qint64 codLinie);
bool LinieAvizIesireStinsaExt(qint64 codLinie);
bool LinieComandaFurnizorStinsa(qint64 codLinie);
bool LinieComandaClientStinsa(qint64 codLinie);
bool LinieComandaSubStinsa(qint64 codLinie);
bool LinieComandaGestStinsa(qint64 codLinie);
bool LinieComandaInternaStinsa(qint64 codLinie);

// Counts and stock effects, as the server answers them.
int NrLivrariDinNir(qint64 codNirStoc);
int NrRezervariDinNir(qint64 codNirStoc);
int NrLivrariDinNirSer(qint64 codNirSer);
int NrLivrariDinNirTransf(qint64 codNirStoc, db::TQormSQLConnection* connection = nullptr);
int NrLivrariDinDocument(qint64 codDoc, qint64 tipDoc, db::TQormSQLConnection* connection = nullptr);
int NrLivrariDinIesiriInRosu(qint64 codDoc, qint64 tipDoc,
                             db::TQormSQLConnection* connection = nullptr);
int StocNegLaStergereLivrRosu(qint64 codDoc, qint64 tipDoc);
int StocNegLaStergereLivr1Rosu(qint64 codLivr1, qint64 tipDoc);
int StocNegLaStergTransfRosu(qint64 codTransf, db::TQormSQLConnection* connection = nullptr);
int StocNegLivr1TransfRosu(qint64 codLivr1);
int ObligatieStinsa(qint64 codObligPif, db::TQormSQLConnection* connection = nullptr);

double TotalStinsObligatie(qint64 codObligPif);
double TotalTvaStinsObligatie(qint64 codObligPif);
// The callers pass the asset kind "MF".
bool ExistaMiFixPeNirStoc(qint64 codNirStoc, const QString& tip);
bool ExistaLivrariLaComanda(qint64 codComanda);
bool ExistaIesiriLaComandaInterna(qint64 codCmdInt1);
bool ExistaEmulareLaLinieComanda(qint64 codComanda1);
// True (and the message shown) when the delivery line is linked to a value delivery.
bool VerificaIesValLink(qint64 codLivr1, const QString& mesaj);
bool ExistaLivrariValoriceLegate(qint64 codIes, qint64 tipLivr);
// Shows the inventory numbers of fixed assets with negative remainders, when there are some.
void VerificaResturiNegativeMiFix();

}  // namespace qox::tools
