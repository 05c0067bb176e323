// The rules of the rental tariffs: the billed days of a rental with its grace hours, the count a
// tariff kind bills, and the price of a tariff for that count (linear, or by intervals).
#pragma once

namespace qox::tools {

struct TarifInchiriere {
    double I[6] = {};  // lower bounds of the intervals
    double P[6] = {};  // their prices
    int liniar = 0;
    int tip = 0;       // 0 billed days, 3 the quantity, any other the units
};

// The billed days of a rental of `durata` days: its whole days, plus one when the fraction
// exceeds the grace hours. With grace constants (`bonusBroker` + `bonusPartener` at least 1) a
// rental shorter than a day counts as one and the grace is the broker's for brokers.
double ZileFacturate(double durata, int bonusBroker, int bonusPartener, bool broker);

// The count D a tariff kind bills: the billed days (kind 0), the quantity rounded up (kind 3),
// else the units: the whole secondary quantity, plus one for a fractional quantity, when the
// price is multiplied, otherwise the quantity rounded up.
double ContorTarif(int tip, double zile, double cant, double cantUM1, bool multiplica);

// The tariff's price for the count D. Linear: P2 beyond I2, else P1 falling by (P1 - P2) / 31
// a day, to one decimal. By intervals: the price of the interval D lies in (the list ends at a
// bound of 0 after the first; beyond I6, P6).
double PretTarif(const TarifInchiriere& tarif, double d);

}  // namespace qox::tools
