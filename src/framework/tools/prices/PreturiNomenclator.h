// The item price nomenclature (PRETM) after receipts or transfers brought items in at a new
// sale price: the implicit row of the valid sub-unit, or the row of the receiving warehouse's
// price category, takes the price with VAT (categories of type 1) or without (type 2), and the
// percentage categories follow the implicit price. AsiguraPretM first creates the rows needed.
#pragma once

#include <QStringList>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// The items already handled in one generation of price changes (a batch): each is handled once
// and no final message is shown.
struct TLotPreturi {
    QStringList obiecte;
};

// `nirStoc`: the stock-lot lines (DifPret, CodObiect, TVA, Pret, Paritate, RotLei, ProcTVA; the
// second field the line's reception note); `nir`: the reception notes (the eighth field the
// warehouse). Both are read through clones, without their filters. Each line commits its rows.
void SeteazaPreturiNomenclator(data::DataSet& nirStoc, data::DataSet& nir, TLotPreturi* lot = nullptr);
// The implicit price row of the item in the valid sub-unit (of the warehouse's category, else
// the sub-unit's) and the row of the warehouse's category.
void AsiguraPretM(qint64 codGest, qint64 codObiect);
// The price category (of type 1 or 2) of a warehouse or a sub-unit, 0 when none.
qint64 GetCatPretGestiune(qint64 codGest);
qint64 GetCatPretSubunitate(qint64 codSubunit);

}  // namespace qox::tools
