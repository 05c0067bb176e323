#include "framework/tools/prices/TarifeInchiriere.h"

#include <cmath>

namespace qox::tools {

double ZileFacturate(double durata, int bonusBroker, int bonusPartener, bool broker) {
    double ore = 0;
    if (bonusBroker + bonusPartener >= 1) {
        if (durata < 1) durata = 1;
        ore = broker ? bonusBroker : bonusPartener;
    }
    const double zile = std::trunc(durata);
    return durata - zile > ore / 24 ? zile + 1 : zile;
}

double ContorTarif(int tip, double zile, double cant, double cantUM1, bool multiplica) {
    if (tip == 0) return zile;
    if (tip != 3 && multiplica) return std::trunc(cantUM1) + (cant != std::trunc(cant) ? 1 : 0);
    return std::ceil(cant);
}

double PretTarif(const TarifInchiriere& t, double d) {
    if (t.liniar != 0) {
        if (d > t.I[1]) return t.P[1];
        const double p1 = std::trunc(t.P[0]), p2 = std::trunc(t.P[1]);
        return std::round((p1 - (p1 - p2) / 31 * (d - 1)) * 10) / 10;
    }
    for (int i = 0; i < 6; ++i) {
        if (i > 0 && t.I[i] == 0) return t.P[i - 1];
        if (t.I[i] == d) return t.P[i];
        // A count below the first bound takes the first price.
        if (t.I[i] > d) return t.P[i > 0 ? i - 1 : 0];
    }
    return t.P[5];
}

}  // namespace qox::tools
