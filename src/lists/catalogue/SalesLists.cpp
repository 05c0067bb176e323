// The sales lists: 196, the sales report in values by year and month (no dialog).
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

const TListColumn kList196[] = {
    {"MEASURE", "Measure", ftString, 200},
    {"EXPLICATIE", "Explicatie", ftString, 200},
    {"VALORI", "Valori", ftBCD, 0},
    {"ANLUNA", "AnLuna", ftString, 200},
    {"NIVEL", "Ordine", ftString, 200},
};

}  // namespace

void AddSalesLists(TDefinitionTable& table) {
    table.Add({196}, {.Name = "DefineList196", .Columns = kList196});
}

}  // namespace qox::lists::catalogue
