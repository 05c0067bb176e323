// The stock at a moment and the stock by value, as the delivery classes read them. The stock
// of subsystem 56 (TStocMoment) and the value stock of subsystem 57 (TStocValObj) come later in
// the build; until then these objects compose the same queries over the lots of the stand-in
// schema: one row per lot and serial lot with the columns the delivery reads by name, and one
// row per warehouse, accounting type and VAT rate of the stock kept by value.
#pragma once

#include <QString>

namespace qox::tools {

class TStocMoment {
public:
    // Quantities are divided and prices multiplied by the parity.
    explicit TStocMoment(double paritate = 1);
    bool AllowRestZero = false;       // lots with nothing left are listed too
    bool LivrareDinComenzi = false;   // the other users' locks count without their reserved part
    bool DinPreluareAutomata = false; // only the warehouses and types of the take-over's tables
    int TipDoc = 0;
    // The lots of the items listed in TMP_MANEVRA; the other users' locks are subtracted from
    // the quantity left (STOC). `userid` is the current user.
    QString MakeViewStocMoment(qint64 userid) const;

private:
    double paritate_;
};

class TStocValObj {
public:
    qint64 aGest = 0, aCodIoart = 0;
    double aProcTVA = 0;      // a fraction
    QString aDataLimita;      // dd.mm.yyyy
    bool Filtered = false;    // only the warehouse, type and rate given
    bool DoarDataLimita = false;
    int AnTemp = 0, LunaTemp = 0, AnPrec = 0, LunaPrec = 0;
    // Gest, CodIoArt, TVA, Sold, Adaos, SoldIntr, AdaosIntr.
    QString MakeViewStocVal() const;
};

}  // namespace qox::tools
