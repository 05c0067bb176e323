// Whether a code or a name that the user typed for a partner or an item is still free, asked of
// the nomenclature packages before the record is saved, and whether a fiscal code applied VAT on
// collection at a date. A blank code (a PLU of 0) is free without asking; a taken code is no
// error: the answer is false and the data module shows its own message.
#pragma once

#include <QDate>
#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

bool CodExternUnicPartener(qint64 codPart, const QString& cod);
bool CodInternUnicPartener(qint64 codPart, const QString& cod);
// After a call `mesaj` holds the package's text; without one it keeps what it held.
bool CodFiscalUnic(qint64 codPart, const QString& cod, QString& mesaj);
bool CodExternUnicArticol(qint64 codArticol, const QString& cod, qint64 codTert);
bool CodInternUnicArticol(qint64 codArticol, const QString& cod);
bool DenumireUnicaArticol(qint64 codArticol, const QString& denumire);
bool CodExternUnicAmbalaj(qint64 cod1, qint64 cod2, qint64 cod3, const QString& cod);
bool CodPluUnic(qint64 codArticol, qint64 plu);

int GetTvaLaIncasareCodFiscal(const QString& codFiscal, const QDate& data,
                              db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::tools
