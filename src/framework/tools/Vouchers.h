// Gift and return vouchers over the voucher server (HTTP and JSON), and the payment kinds of the
// point of sale that stand for cards and vouchers. Errors of the exchange are
// shown to the user and end the operation with its negative result; nothing propagates.
#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

namespace qox::data {
class DataSet;
class MemTable;
}  // namespace qox::data
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// The information table of gift vouchers: BarCode, Status, DataStart, DataStop, DataUtil
// (texts) and Valoare (floating point), one row per voucher of the answer.
std::unique_ptr<data::MemTable> TabelaInfoVoucherCadou();

// Sends `request` to InfoVoucherCadou; on "ok" `info` is replaced by a new information table.
bool ConsultaVoucherCadou(const QJsonObject& request, std::unique_ptr<data::MemTable>& info,
                          session::TKConst* kconst = nullptr);
// The status of one voucher, or "Eroare RestServer" when the server did not answer "ok".
QString GetStatusVoucherCadou(const QString& barCode, session::TKConst* kconst = nullptr);
bool ActualizeazaVoucherCadou(const QJsonObject& request, QString& eroare,
                              session::TKConst* kconst = nullptr);

// Takes a scanned return voucher onto the document's used vouchers (TipDoc, CodDoc, CodReturo,
// VoucherBarCode, Valoare, StartedAt): asks the server, refuses used or repeated vouchers and
// those over the receipt's limit (0: none); with `manual` an unknown voucher's amount may be
// typed (CodReturo -1; such vouchers are told apart by their barcode).
void ConsultaVoucherReturo(data::DataSet& folosite, const QString& barCode, double limitaBon,
                           double valoareLuata, int tipDoc, qint64 codDoc, bool manual,
                           bool& luat, double& valoare, session::TKConst* kconst = nullptr);
// Tells the server which return vouchers a saved document used.
void SendUsedVoucherReturo(data::DataSet& folosite, session::TKConst* kconst = nullptr);

bool EsteArtVoucherCadou(qint64 codArticol, session::TKConst* kconst = nullptr);
// Voucher kind 1: return voucher, 2: gift voucher.
bool EsteTipPlataVoucher(int tipVoucher, int tipPlata, int tipDoc,
                         session::TKConst* kconst = nullptr);
int GetTipPlataDupaTipDoc(int tipDoc);

}  // namespace qox::tools
