// The item nomenclature lists: 114 "Articole" (the dialog TfrmListNArt in selection kind 5,
// whose OK stores the choices with PKG_LIST_BASE_NART.SetParams).
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

const TListColumn kList114[] = {
    {"DenArt", "Articol", ftString, 200},
    {"TipSer", "Tip Serie", ftString, 25},
    {"DenUM", "UM", ftString, 50},
    {"DenClasaA", "Clasa articole", ftString, 150},
    {"SimbolClasaA", "Simbol clasa articole", ftString, 50},
    {"Masa", "Masa", ftBCD, 0},
    {"Volum", "Volum", ftBCD, 0},
    {"StocMinim", "Stoc minim pe sub.", ftBCD, 0},
    {"StocMediu", "Stoc mediu pe sub.", ftBCD, 0},
    {"StocMaxim", "Stoc maxim pe sub.", ftBCD, 0},
    {"TipArticol", "Tip articol", ftString, 50},
    {"TipContabil", "Tip contabil", ftString, 100},
    {"ContImplicit", "Cont implicit", ftString, 100},
    {"CodIntern", "Cod Intern ", ftString, 100},
    {"CodExtern", "Cod extern", ftString, 100},
    {"Producator", "Producator", ftString, 100},
    {"GestImpl", "Gestiunea implicita", ftString, 100},
    {"Promotie", "Articol promotional", ftString, 200},
    {"UMAmb", "UM Ambalare", ftString, 50},
    {"ParAmb", "Paritate Ambalaj", ftBCD, 0},
    {"CNAS", "CNAS", ftString, 20},
    {"ARETG", "Are TG", ftString, 2},
    {"TipPretMax", "Tip pret max", ftString, 30},
    {"Accize", "Accize", ftString, 50},
    {"TaxeSupl1", "Taxe suplimentare 1", ftString, 50},
    {"TaxeSupl2", "Taxe suplimentare 2", ftString, 50},
    {"NRCOLETE", "Nr.colete/articol", ftBCD, 0},
};

}  // namespace

void AddItemLists(TDefinitionTable& table) {
    table.Add({114}, {.Name = "DefineList114",
                      .Dialog = "TfrmListNArt",
                      .ModesAfterConnection = {{"SetTipSelNArt", 5}},
                      .Columns = kList114});
}

}  // namespace qox::lists::catalogue
