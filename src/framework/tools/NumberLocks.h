// Receipt numbers of the cash registers and values settled on payment obligations, locked per
// user while a receipt, a treasury document or a compensation is edited, and the small server
// calls of the retail sale screens. A number locked by one session is never handed out to
// another (PKG_EMULARE.GETNEXTNRBON); every error reaches the caller.
#pragma once

#include <QDate>
#include <QString>

namespace qox::tools {

// The next free receipt number of a register on a day (date text "dd.mm.yyyy").
int GetNextNrBon(qint64 codCasa, const QString& data);
// The day's date as GetNextNrBon takes it: the process short date format.
QString DataNrBon(const QDate& date);
void LockNrBon(qint64 codCasa, qint64 nrBon);
void UnlockNrBon();
// The register's kind; 0 when the server knows none.
int GetTipCasaMarcat(qint64 codCasa);
// Prepare the stock rows of scanned goods on the server (TMP_STOCCODBARE).
void GetFromStocByCodBare(const QString& codBare, qint64 coloanaCodBare);
void GetFromStocByCodBareExt(const QString& codBare, qint64 coloanaCodBare);
void GetFromStocByCodObiect(qint64 codObiect);

void LockValStinsaObligPif(qint64 codStingatorPif, qint64 codStinsPif, double valoare);
void UnlockValStinsaObligPif(qint64 codStingatorPif, qint64 codStinsPif);
void ReleaseAllObligPifLock();

}  // namespace qox::tools
