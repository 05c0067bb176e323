// The sale price of one item object for one document line, by price category. A category is a
// nominal price (with or without VAT) or a percentage of a base price the document supplies
// through events (registration, acquisition, maximal, stock-marked-up or last acquisition
// price). Which category applies to a partner or a receiving sub-unit is the server's answer;
// the user may pick one from a list. Prices are in lei or in the document's currency, for the
// principal unit or a packaging unit, rounded by the item's rounding kind. A price of 0 means the
// category gave none and the document falls back to its own sources.
#pragma once

#include <QString>
#include <functional>

namespace qox::data {
class MemTable;
}

namespace qox::tools {

class TPretVanzare {
public:
    using Eveniment = std::function<void(TPretVanzare&)>;

    qint64 CodPart = 0;
    qint64 CodSubunit = 0;
    qint64 CodObiect = 0;
    qint64 CatPret = 0;
    double PretAchiz = 0;
    double PretInreg = 0;
    double PretMaximal = 0;
    double ProcTVA = 0;   // a fraction: 0.19 for 19 %
    double Paritate = 1;  // principal units in the line's unit
    double PretAchizProcStoc = 0;
    double PretInregProcStoc = 0;
    qint64 Moneda = 0;  // 0: lei
    Eveniment OnGetPretAchiz, OnGetPretInreg, OnGetPretAchizProcStoc, OnGetPretInregProcStoc,
        OnGetPretMaximal;

    qint64 UMSec() const { return umSec_; }
    // Only a change of unit reads whether it is principal and the names.
    void SetUMSec(qint64 value);

    // The category of CodObiect for CodPart (PKG_PRETURI.GETCATPRETVANZARE); the flag tells that
    // the user should pick one. CatPret is not written.
    int GetCatPretVanzare(bool& needManualSelection);
    int GetCatPretVanzareSubunit(bool& needManualSelection);
    // The item's categories: CODCATPRET, DEN_CATPRET, LEI, VALUTA, TIP, IMPLICIT, CODPRETM,
    // SIMBOL, MONEDA, in the price list's order.
    void GetListaCatPreturi(data::MemTable& dataSet);
    // The price record of CatPret, and its packaging-unit record of UMSec.
    void Get_Record_Pret_Articol(data::MemTable& dataSet);
    void Get_Record_Pret_Articol_UMSec(data::MemTable& dataSet);
    // The sale price per unit of the line for a document kind (16 and 21 have prices with VAT).
    double GetPretVanzare(int tipDoc);
    // The category the user picks (0 when none or cancelled); CatPret is not written.
    int SelecteazaCatPret(const QString& denArticol);

    // The sub-unit of the price list: the session's, 1 read as 2.
    static qint64 SubunitatePret();
    // The PostgreSQL texts.
    static QString SqlListaCatPreturi(qint64 codObiect, qint64 subunitate);
    static QString SqlRecordPret(qint64 codObiect, qint64 catPret, qint64 subunitate);
    static QString SqlRecordPretUMSec(qint64 codObiect, qint64 catPret, qint64 umSec,
                                      qint64 subunitate);

private:
    double Calcul(data::MemTable& record, double q, const QString& column, int tipDoc);

    qint64 umSec_ = 0;
    bool esteUMPrincipala_ = true;
    QString denUMSec_, denUMPrincipala_;
    double lastPretAchiz_ = 0;
};

}  // namespace qox::tools
