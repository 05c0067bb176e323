// Vouchers of the deposit-return scheme of a sale (table RETURO): the document's voucher state,
// a new voucher code, and the voucher recorded apart from the document's transaction.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// -1 no voucher, 1 its voucher is used, 0 it has one not yet used.
int GetReturoDoc(qint64 codDoc, qint64 tipDoc, db::TQormSQLConnection* connection = nullptr);
QString NewReturoVoucherCode();
// The new code, or empty when the document's voucher is used (nothing written).
QString GenerareVoucherReturo(qint64 codDoc, qint64 tipDoc, int refund,
                              db::TQormSQLConnection* connection = nullptr);
// The block GenerareVoucherReturo runs.
QString TextVoucherReturo(qint64 codDoc, qint64 tipDoc, int refund, const QString& cod,
                          const QString& sesiune);

}  // namespace qox::tools
