// The supply requirement lists: 48, the current stock of each item against the sub-unit's
// minimum, optimum and maximum stock (no dialog).
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

const TListColumn kList48[] = {
    {"Art", "Denumire articol", ftString, 200},
    {"UM", "UM", ftString, 50},
    {"Stoc", "Stoc curent", ftBCD, 0},
    {"StocMIN", "Stoc minim pe sub.", ftBCD, 0},
    {"StocMED", "Stoc optim pe sub.", ftBCD, 0},
    {"StocMAX", "Stoc maxim pe sub.", ftBCD, 0},
    {"Rezervari", "Stoc promis", ftBCD, 0},
    {"Comenzi", "Stoc comandat", ftBCD, 0},
    {"Dif", "Diferente", ftBCD, 0},
    {"Prod", "Producator", ftString, 150},
    {"CodExtern", "Cod extern", ftString, 100},
    {"CodIntern", "Cod intern", ftString, 100},
};

}  // namespace

void AddSupplyLists(TDefinitionTable& table) {
    table.Add({48}, {.Name = "DefineList48", .Columns = kList48});
}

}  // namespace qox::lists::catalogue
