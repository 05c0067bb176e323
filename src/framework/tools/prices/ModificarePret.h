// Price changes after receipts and transfers: older stock lots of items kept at sale price with
// price differences, still on stock at another price in the chosen warehouses, are issued at
// their old price and received back at the document's new price by one internal movement of
// kind 13; then the nomenclature prices may be set (SeteazaPreturiNomenclator).
//
// The forms empty TMP_MANEVRA, fill it with GenereazaModificarePret (the warehouses the user
// chooses) or with the warehouses of the document's reception notes, call
// PregatesteModificarePret, and finally reset the cached prices ("PRETM_FLG").
#pragma once

#include "framework/tools/prices/PreturiNomenclator.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// A batch of price changes: no dialog, the answers come from here.
struct TLotModificarePret {
    TLotPreturi preturi;           // the items already handled
    int documente = 0;             // documents generated
    bool seteazaPreturi = false;   // the stored answer: set the nomenclature prices
};

// One transfer line of the price change: an item, with the summed stock of its lots.
struct LinieModificarePret {
    qint64 codObiect = 0;
    int umSec = 0;
    double pretNou = 0;
    double cant = 0;
    double valoare = 0;   // cant * pretNou
    double procTVA = 0;
    qint64 codTVA = 0;
    double puMaximal = 0;
};

// One lot (a serial row of it for serial lots) issued at its old price and received back in its
// warehouse at the new one.
struct LotModificarePret {
    int linie = 0;        // index in DocModificarePret::linii
    int nota = 0;         // index in DocModificarePret::gestiuni (one reception note each)
    qint64 codNirStoc = 0;
    qint64 codIoArt = 0;
    qint64 gest = 0;
    double rest = 0, restUM1 = 0, restUM2 = 0;
    double pretVechi = 0, pretAchiz = 0, pretNou = 0;
    double adaosNou = 0;  // pretNou - pretAchiz
    double tvaNeex = 0;
    int tipSerie = 0, tipDocAchiz = 0, difPret = 0, mg = 0, areTVANeex = 0, puStandard = 0;
    qint64 codLocatie = 0, furn = 0;
    QDateTime dataAchiz;
    qint64 codNirSer = 0, codSerie = 0, codCertif = 0;
    int stare = 0;
    QDateTime dataProd;
    QString obs;
    QString tg;
};

// The price-change document (kind 13) as the internal-movement generator takes it.
struct DocModificarePret {
    QDateTime data;
    qint64 subunitate = 0;
    double total = 0;
    std::vector<LinieModificarePret> linii;
    std::vector<LotModificarePret> loturi;
    std::vector<qint64> gestiuni;
    // Set by the generator when it posts.
    qint64 codTransf = 0;
    QString serie, numar;
};

// Posts a price-change document; false when it failed. None is installed until the
// internal-movement generator is: the document then ends in the generation error.
using GeneratorModificarePret = std::function<bool(DocModificarePret&)>;
void SetGeneratorModificarePret(GeneratorModificarePret generator);

// Leaves in TMP_MANEVRA the dedicated warehouses, chosen by the user, that hold stock of the
// document's items; false stops the caller silently. `tipDoc` 12: a transfer, else a receipt.
bool GenereazaModificarePret(int tipDoc, qint64 codDoc);

// `nirStoc` and `nir` as for SeteazaPreturiNomenclator (the third field of `nir` its transfer
// code). `tip` is the menu command (not read).
void PregatesteModificarePret(qint64 codDoc, const QDateTime& dataDoc, data::DataSet& nirStoc,
                              data::DataSet& nir, int tip, TLotModificarePret* lot = nullptr);

}  // namespace qox::tools
