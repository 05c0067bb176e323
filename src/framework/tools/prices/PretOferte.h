// The price of a document line from the rental tariffs of rent-a-car orders, then from the
// partner's valid offers, then from its contracts (its framework contract and its own), with
// the discount and markup percents; several offer or contract prices are offered in a list, or
// one is taken by quantity without asking.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace qox::db {
class TQormSQLConnection;
class TQormDBSQLTable;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

struct RecOferta {
    double Pret = 0;  // already multiplied by the conversion factor
    double AdDim = 0;
    double ProcDisc = 0;
    QString Obs;
    qint32 CodLinie = 0;  // the offer line, or the contract line negated
    qint32 ZileC = 0;
    qint32 ZileL = 0;
    qint32 Agent = 0;
    double CantMin = 0;
};

// The control that asked: its Tag is read (18 widens the contract states) and receives the
// picked line. None means no dialog.
struct TControlPret {
    int Tag = 0;
};

double GetPretDinOferteContracte(double Cant, qint64 CodObiect, qint64 Partener, qint64 CodSediu,
                                 qint64 Moneda, QDateTime DataDoc, TControlPret* Control, int TipDoc,
                                 double& ProcDisc, double& AdDim, QString& Obs, double Curs,
                                 qint64 CodGest, qint64 CodSubunitate, double& Durata, bool Multiplica,
                                 QDateTime DataTarif, double& CantUM1, double& PretUnitar,
                                 double& Garantie, RecOferta* Oferta = nullptr,
                                 db::TQormSQLConnection* connection = nullptr,
                                 const std::function<void(db::TQormDBSQLTable&)>& OnRestContract = {},
                                 session::TKConst* kconst = nullptr);

// The forms' entry: no rental duration, no warehouse or sub-unit, no multiplication.
double GetPretInchiriere(double Cant, qint64 CodObiect, qint64 Partener, qint64 CodSediu, qint64 Moneda,
                         QDateTime DataDoc, TControlPret* Control, int TipDoc, double& ProcDisc,
                         double& AdDim, QString& Obs, double Curs, QDateTime DataTarif, double& CantUM1,
                         double& PretUnitar, double& Garantie, RecOferta* Oferta = nullptr);

}  // namespace qox::tools
