// The partner nomenclature lists: 8 "Parteneri" (which partners: the dialog TfrmListNPart,
// whose OK stores the chosen partners with PKG_LIST_BASE_NOMPART.SetParams), 65 "Sedii
// parteneri" and 66 "Persoane de legatura" (no dialog).
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

const TListColumn kList8[] = {
    {"DENUMIRE", "Denumire", ftString, 100},
    {"CODFISCAL", "Cod fiscal", ftString, 100},
    {"CUIVALID", "Cod fiscal - valid", ftString, 2},
    {"POPRIREANAF", "Poprire - ANAF", ftString, 2},
    {"TVALAINC", "TVA la incasare", ftString, 2},
    {"REGCOM", "Registrul comertului", ftString, 50},
    {"LOCALITATE", "Localitate", ftString, 50},
    {"JUDET", "Judet", ftString, 100},
    {"ADRESA", "Adresa", ftString, 200},
    {"TELEFON", "Telefon", ftString, 40},
    {"EMAIL", "eMail", ftString, 350},
    {"CREDITF", "Credit furnizor", ftBCD, 0},
    {"CREDITC", "Credit client", ftBCD, 0},
    {"SIMBOLBANCA", "Simbol banca", ftString, 100},
    {"CONTBANCA", "Cont banca", ftString, 100},
    {"DISCOUNT", "Discount", ftBCD, 0},
    {"PERSFIZICA", "Pers. fizica", ftString, 2},
    {"CATEGPRET", "Categorie pret", ftString, 100},
    {"CLASAPART", "Clasa partener", ftString, 100},
    {"VOLUMTRANZC", "Volum total tranzactii (client)", ftBCD, 0},
    {"VOLUMTRANZF", "Volum total tranzactii (furnizor)", ftBCD, 0},
    {"TIPCONT", "Tip contabil", ftString, 100},
    {"SOLDREAL", "Sold real", ftBCD, 0},
    {"SCADENTAC", "Scadenta cumparare", ftBCD, 0},
    {"SCADENTAV", "Scadenta vanzare", ftBCD, 0},
    {"NIVEL_1", "Nivel_1", ftString, 100},
    {"NIVEL_2", "Nivel_2", ftString, 100},
    {"NIVEL_3", "Nivel_3", ftString, 100},
    {"NIVEL_4", "Nivel_4", ftString, 100},
    {"NIVEL_5", "Nivel_5", ftString, 100},
    {"NIVEL_6", "Nivel_6", ftString, 100},
    {"NIVEL_7", "Nivel_7", ftString, 100},
    {"NIVEL_8", "Nivel_8", ftString, 100},
    {"DISTANTA", "Distanta", ftBCD, 0},
    {"INSTP", "Institutie publica", ftString, 2},
    {"NAV_CodDoc", "NAV_CodDoc", ftBCD, 0, kHidden},
    {"NAV_TipDoc", "NAV_TipDoc", ftBCD, 0, kHidden},
};

const TListColumn kList65[] = {
    {"DEN_PART", "Partener", ftString, 150},
    {"REGCOM", "Reg. com.", ftString, 20},
    {"CODFISCAL", "Cod fisc.", ftString, 100},
    {"SEDIU", "Sediu", ftString, 100},
    {"TELEFON", "Telefon", ftString, 40},
    {"FAX", "Fax", ftString, 20},
    {"EMAIL", "e-Mail", ftString, 350},
    {"ADRESA", "Adresa", ftString, 200},
    {"KM", "Km", ftBCD, 0},
    {"AGENT", "Agent", ftString, 150},
    {"SEDIUSOCIAL", "Sediu social", ftString, 2},
    {"DEN_LOCALIT", "Localitatea", ftString, 150},
    {"DEN_JUDET", "Judet", ftString, 150},
    {"DEN_TARA", "Tara", ftString, 150},
    {"DEN_ZONA", "Zona", ftString, 150},
    {"TRASEU", "Traseu", ftString, 100},
    {"POZTRASEU", "Pozitie in traseu", ftBCD, 0},
    {"TIPSEDIU", "Tip sediu", ftString, 100},
};

const TListColumn kList66[] = {
    {"DEN_PART", "Partener", ftString, 150},
    {"ADRESAP", "Adresa part.", ftString, 200},
    {"NUME", "Nume", ftString, 150},
    {"PRENUME", "Prenume", ftString, 150},
    {"TELEFON", "Telefon", ftString, 40},
    {"EMAIL", "e-Mail", ftString, 200},
    {"FUNCTIE", "Functie", ftString, 100},
    {"DATANASTERE", "Data nasterii", ftTimeStamp, 150},
    {"ID", "Id", ftBCD, 0},
    {"RZONA", "Rzona", ftString, 2},
};

}  // namespace

void AddPartnerLists(TDefinitionTable& table) {
    table.Add({8}, {.Name = "DefineList8", .Dialog = "TfrmListNPart", .Columns = kList8});
    table.Add({65}, {.Name = "DefineList65", .Columns = kList65});
    table.Add({66}, {.Name = "DefineList66", .Columns = kList66});
}

}  // namespace qox::lists::catalogue
