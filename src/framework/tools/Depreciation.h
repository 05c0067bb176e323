// The depreciation of one fixed asset (or inventory object) for one month, by its method:
// 1 straight line on what is left, 2 accelerated (half of the value in the first year for a
// fixed asset), 3 degressive with a coefficient (half at the start and the rest at the end for
// other kinds), 4 degressive by the table DEGRESIVA of the asset's duration. Pure except for
// method 4, which reads that table on the application connection.
#pragma once

#include <QString>

namespace qox::tools {

// The month's depreciation rounded to 3 decimals. Cota is a fraction (percent / 100); Tip "MF"
// marks a fixed asset. Months left are rounded to an integer (halves to even), 0 counting as 1.
double CalculAmortizareLuna(int an, int luna, double cumulat, double luniRamase, double valoare,
                            double multiplicator, double cota, int anStart, int lunaStart,
                            int metoda, int durataAni, const QString& tip);

}  // namespace qox::tools
