#include "framework/tools/extensions/CampuriExtensie.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/queries/PrimulRand.h"

#include <QRegularExpression>

namespace qox::tools {

const std::array<TabelaExtensie, 98> TabeleExtensie = {{
    {"COMANDC", "Extensie \"Comanda client\"", "COMANDA", "CodComanda", 1, 18, 18},
    {"COMANDC1", "Extensie \"Linii comanda client\"", "COMANDA1", "CodComanda1", 2, 18, 18},
    {"COMANDI", "Extensie \"Comanda interna\"", "COMANDA", "CodComanda", 1, 53, 53},
    {"COMANDI1", "Extensie \"Linii comanda interna\"", "COMANDA1", "CodComanda1", 2, 53, 53},
    {"COMANDF", "Extensie \"Comanda furnizor\"", "COMANDA", "CodComanda", 1, 8, 8},
    {"COMANDF1", "Extensie \"Linii comanda furnizor", "COMANDA1", "CodComanda1", 2, 8, 8},
    {"COMANDL", "Extensie \"Centralizare comenzi pentru livrare\"", "COMANDA", "CodComanda", 1, 103, 103},
    {"COMANDL1", "Extensie \"Linii Centralizare comenzi pentru livrare\"", "COMANDA1", "CodComanda1", 2, 103, 103},
    {"COMANDSA", "Extensie \"Comanda Service Auto\"", "COMANDA", "CodComanda", 1, 92, 92},
    {"COMANDSA1", "Extensie \"Linii comanda Service Auto\"", "COMANDA1", "CodComanda1", 2, 92, 92},
    {"CMDSUBEXT", "Extensie \"Comenzi subunitati\"", "COMANDA", "CodComanda", 1, 44, 44},
    {"CMDSUBEXT1", "Extensie \"Linii comenzi subunitati\"", "COMANDA1", "CodComanda1", 2, 44, 44},
    {"COMANDG", "Extensie \"Comanda de la gestiuni\"", "COMANDA", "CodComanda", 1, 43, 43},
    {"COMANDG1", "Extensie \"Linii comanda de la gestiuni\"", "COMANDA1", "CodComanda1", 2, 43, 43},
    {"OFERTAEXT", "Extensie \"Oferte client\"", "OFERTA", "CodOferta", 1, 50, 50},
    {"OFERTA1EXT", "Extensie \"Linii oferte client\"", "OFERTA1", "CodOferta1", 2, 50, 50},
    {"OFERTAFEXT", "Extensie \"Oferte furnizor\"", "OFERTA", "CodOferta", 1, 51, 51},
    {"OFERTAF1EXT", "Extensie \"Linii oferte furnizor\"", "OFERTA1", "CodOferta1", 2, 51, 51},
    {"CONTRACTF", "Extensie \"Contract furnizor\"", "CONTRACT", "CodCONTRACT", 1, 10, 10},
    {"CONTRACTF1", "Extensie \"Linii contract furnizor\"", "CONTRACT1", "CodCONTRACT1", 2, 10, 10},
    {"CONTRACTEXT", "Extensie \"Contract client\"", "CONTRACT", "CodCONTRACT", 1, 27, 27},
    {"CONTRACTC1", "Extensie \"Linii contract client\"", "CONTRACT1", "CodCONTRACT1", 2, 27, 27},
    {"TARGETEXT", "Extensie \"Target agenti\"", "TARGETAG", "CodTARGETAG", 1, 17, 17},
    {"TARGET1EXT", "Extensie \"Linii target agenti\"", "TARGETAG1", "CodTARGETAG1", 2, 17, 17},
    {"INTRARIF", "Extensie \"Intrari de la furnizor\"", "INTRARI", "CodIntr", 1, 1, 1},
    {"INTRARIF1", "Extensie \"Linii intrari de la furnizor", "INTRARI1", "CodIntr1", 2, 1, 1},
    {"INTRARIFA", "Extensie \"Factura la aviz furnizor\"", "INTRARI", "CodIntr", 1, 9, 9},
    {"INTRARIFA1", "Extensie \"Linii factura la aviz furnizor", "INTRARI1", "CodIntr1", 2, 9, 9},
    {"INTRARIAE", "Extensie \"Aviz furnizor\"", "INTRARI", "CodIntr", 1, 2, 2},
    {"INTRARIAE1", "Extensie \"Linii aviz furnizor", "INTRARI1", "CodIntr1", 2, 2, 2},
    {"INTRARICF", "Extensie \"Intrari pe chitante/bonuri fiscale\"", "INTRARI", "CodIntr", 1, 3, 3},
    {"INTRARICF1", "Extensie \"Linii intrari pe chitante/bonuri fiscale\"", "INTRARI1", "CodIntr1", 2, 3, 3},
    {"INVOICEEXT", "Extensie \"Intrari din import\"", "INTRARI", "CodIntr", 1, 5, 5},
    {"INVOICE1EXT", "Extensie \"Linii intrari din import", "INTRARI1", "CodIntr1", 2, 5, 5},
    {"INTRAST", "Extensie \"Facturi in asteptare\"", "INTRARI", "CodIntr", 1, 101, 9},
    {"INTR1AST", "Extensie \"Linii facturi in asteptare", "INTRARI1", "CodIntr1", 2, 101, 9},
    {"INTRFAST", "Extensie \"Avize la facturi in asteptare\"", "INTRARI", "CodIntr", 1, 102, 2},
    {"INTR1FAST", "Extensie \"Linii avize la facturi in asteptare", "INTRARI1", "CodIntr1", 2, 102, 2},
    {"INTRPF", "Extensie \"Intrari de la persoane fizice\"", "INTRARI", "CodIntr", 1, 4, 4},
    {"INTR1PF", "Extensie \"Linii intrari de la persoane fizice", "INTRARI1", "CodIntr1", 2, 4, 4},
    {"INTRSUB", "Extensie \"Intrari de la subunitati\"", "INTRARI", "CodIntr", 1, 6, 6},
    {"INTR1SUB", "Extensie \"Linii intrari de la subunitati", "INTRARI1", "CodIntr1", 2, 6, 6},
    {"CERTIFC", "Extensie \"Certificat calitate\"", "CERTIF", "CodCertif", 1, 503, 503},
    {"BCAREXT", "Extensie \"Bon de cantarire si analiza\"", "BCAR", "CodBCAR", 1, 67, 67},
    {"IESIRIEXT", "Extensie \"Factura iesire\"", "IESIRI", "CodIes", 1, 19, 19},
    {"IESIRI1EXT", "Extensie \"Linii factura iesire\"", "IESIRI1", "CodIes1", 2, 19, 19},
    {"PACHETEEXT", "Extensie \"Colete\"", "PACHETE", "CodPachete", 1, 77, 77},
    {"TREZOREXT", "Extensie \"Trezorerie\"", "TREZOR", "CodTrezor", 1, 104, 104},
    {"TREZOR1EXT", "Extensie \"Linii trezorerie\"", "TREZOR1", "CodTrezor1", 2, 104, 104},
    {"MONETAREXT", "Extensie \"Monetare\"", "IESIRI", "CodIes", 1, 16, 16},
    {"MONETAR1EXT", "Extensie \"Linii monetare\"", "IESIRI1", "CodIes1", 2, 16, 16},
    {"NSERTAREXT", "Extensie \"Sertar CEC-uri\"", "NSERTAR", "CodSertar", 1, 69, 69},
    {"BANKCONTEXT", "Extensie \"Nomenclator Casa/Banca\"", "NBANKCONT", "CODBANKCONT", 1, 519, 519},
    {"PROIECTEXT", "Extensie \"Proiecte - produse compexe\"", "PROIECT", "CodProiect", 1, 507, 507},
    {"RAPORTPDET", "Extensie \"Raport de producte\"", "RAPORTP", "CodRAportP", 1, 63, 63},
    {"INTRARIP", "Extensie \"Intrari din productie\"", "INTRARI", "CodIntr", 1, 7, 7},
    {"INTRARIP1", "Extensie \"Linii intrari din productie", "INTRARI1", "CodIntr1", 2, 7, 7},
    {"BONCONSEXT", "Extensie \"Bonuri de consum\"", "IESIRI", "CodIes", 1, 24, 24},
    {"BONCONS1EXT", "Extensie \"Linii bonuri de consum\"", "IESIRI1", "CodIes1", 2, 24, 24},
    {"IESSUB", "Extensie \"Iesiri catre subunitati\"", "IESIRI", "CodIes", 1, 23, 23},
    {"IES1SUB", "Extensie \"Linii iesiri catre subunitati\"", "IESIRI1", "CodIes1", 2, 23, 23},
    {"IESBF", "Extensie \"Iesiri pe chitanta/bonfiscal\"", "IESIRI", "CodIes", 1, 21, 21},
    {"IES1BF", "Extensie \"Linii iesiri pe chitanta/bonfiscal\"", "IESIRI1", "CodIes1", 2, 21, 21},
    {"DIMINEXT", "Extensie \"Diminuari de stoc\"", "IESIRI", "CodIes", 1, 14, 14},
    {"DIMIN1EXT", "Extensie \"Linii diminuari de stoc\"", "IESIRI1", "CodIes1", 2, 14, 14},
    {"TRANSFEXT", "Extensie \"Transfer intre gestiuni\"", "TRANSF", "CodTransf", 1, 12, 12},
    {"TRANSF1EXT", "Extensie \"Linii transfer intre gestiuni\"", "TRANSF1", "CodTransf1", 2, 12, 12},
    {"MARIRIEXT", "Extensie \"Mariri de stoc\"", "IESIRI", "CodIes", 1, 15, 15},
    {"MARIRI1EXT", "Extensie \"Linii mariri de stoc\"", "IESIRI1", "CodIes1", 2, 15, 15},
    {"NARTOBJEXT", "Extensie \"Nomenclator articole\"", "NARTOBJ", "CodObiect", 2, 501, 501},
    {"NPARTDET", "Extensie \"Nomenclator partener-linii\"", "NPART", "CodPart", 3, 500, 500},
    {"NPARTEXT", "Extensie \"Nomenclator partener\"", "NPART", "CodPart", 1, 500, 500},
    {"NAGENDAEXT", "Extensie \"Nomenclator sedii parteneri\"", "NAGENDA", "CodAgenda", 2, 520, 520},
    {"UTILAJEEXT", "Extensie \"Utilaje\"", "UTILAJE", "CodUTILAJ", 1, 508, 508},
    {"CENTREEXT", "Extensie \"Centre de cost\"", "CENTRECOST", "CodCentru", 1, 517, 517},
    {"NGESTEXT", "Extensie \"Nomenclator gestiuni\"", "NGEST", "CodGest", 1, 506, 506},
    {"NPERSEXT", "Extensie \"Nomenclator personal\"", "NPERS", "CodPers", 1, 502, 502},
    {"NCONTEXT", "Extensie \"Plan de conturi\"", "NCONT", "CodCont", 1, 521, 521},
    {"NCONTSEXT", "Extensie \"Plan de conturi secundar\"", "NCONTS", "CodConts", 1, 525, 525},
    {"SETTASKEXT", "Extensie \"Taskuri\"", "SETTASK", "CodTask", 1, 54, 54},
    {"NCEXT", "Extensie \"Nota contabila\"", "NC", "CodNC", 1, 35, 35},
    {"NC1EXT", "Extensie \"Linii nota contabila\"", "NC1", "CodNC1", 2, 35, 35},
    {"FAZEXT", "Extensie \"FAZ\"", "FAZ", "CodFAZ", 1, 89, 89},
    {"NPARCAUTEXT", "Extensie \"Parc auto\"", "NPARCAUT", "CODNPARCAUT", 1, 505, 505},
    {"COMANDRAC", "Extensie \"Rezervari Auto\"", "COMANDA", "CodComanda", 1, 94, 94},
    {"COMANDRAC1", "Extensie \"Linii rezervari Auto\"", "COMANDA1", "CodComanda1", 2, 94, 94},
    {"OPORTUNITATIEXT", "Extensie \"Oportunitati\"", "OPORTUNITATI", "CODOPORTUNITATE", 1, 82, 82},
    {"PLATIEXT", "Extensie \"Ordonantari\"", "PLATI", "CODPLATA", 1, 105, 105},
    {"MIFIX1EXT", "Extensie \"Mijloace fixe\"", "MIFIX", "CODMIFIX1", 2, 36, 36},
    {"CHELT1EXT", "Extensie \"Cheltuieli in avans\"", "CHELTAVANS1", "CODCHELTAVANS1", 2, 52, 52},
    {"VENIT1EXT", "Extensie \"Venituri in avans\"", "CHELTAVANS1", "CODCHELTAVANS1", 2, 106, 106},
    {"RECLAMATIIEXT", "Extensie \"Reclamatii\"", "RECLAMATII", "CodReclamatie", 1, 97, 97},
    {"NCLASEAEXT", "Extensie \"Clase de incadrare articole\"", "NCLASEA", "CodClaseA", 1, 526, 526},
    {"PRODCOMPEXT", "Extensie \"Articole compuse\"", "PRODCOMP", "CodProdcomp", 1, 504, 504},
    {"NBANKEXT", "Extensie \"Banci la nivel nationa\"", "NBANK", "CodBank", 1, 528, 528},
    {"LOCMUNCAEXT", "Extensie \"Locuri de munca\"", "LOCMUNCA", "CodLoc", 1, 524, 524},
    {"LPRODEXT", "Extensie \"Stabilire necesar de produs\"", "LANSPROD", "CODLANSPROD", 1, 110, 110},
    {"LPROD1EXT", "Extensie \"Detalii stabilire necesar de produs\"", "LANSPROD1", "CODLANSPROD1", 2, 110, 110},
}};

namespace {

struct Lookup {
    int nomLink;
    const char* tabela;
    const char* cheie;
};

constexpr Lookup kLookups[] = {
    {1, "NARTOBJ", "CODOBIECT"},   {2, "VNPART", "CODPART"},       {3, "NPERS", "CODPERS"},
    {4, "CONTRACT", "CODCONTRACT"}, {5, "NAGENDA", "CODAGENDA"},   {6, "NPARCAUT", "CODNPARCAUT"},
    {7, "NGEST", "CODGEST"},       {8, "NLOCALIT", "CODLOCALIT"},  {9, "NJUDET", "CODJUDET"},
    {10, "NTARI", "CODTARA"},      {11, "NMONEDE", "CODMONEDA"},   {12, "V_UTILAJE", "CODUTILAJ"},
    {13, "NPERS", "CODPERS"},      {14, "NAGENDA", "CODAGENDA"},   {15, "NSUBUNIT", "CODSUBUNIT"},
    {21, "CENTRECOST", "CODCENTRU"},
};

// A name as it may stand in a catalogue query: a table or column name, nothing else.
QString Nume(const QString& text) {
    QString n = text;
    n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_$]")));
    return n;
}

}  // namespace

bool AreCampuriExtensie(const QString& tabela, db::TQormSQLConnection* connection) {
    Prima p("SELECT COUNT(*) AS NR FROM CFGTABLES CFG, CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = "
            "CFG1.CODCFGTABLE AND UPPER(CFG.NUMETABELA) = '" + Nume(tabela).toUpper() + "'",
            connection);
    return p.F(0).AsInteger() > 0;
}

void GetCampuriExtensie(const QString& tabela, int primaColoana, QStringList& campuri, QStringList* tipuri,
                        QStringList& afisari, bool cuTemporare, db::TQormSQLConnection* connection) {
    db::TQormSQLConnection* c = GetConnectionOrDefault(connection);
    const QString nume = Nume(tabela);
    campuri.clear();
    db::TQormDBSQLTable catalog(c);
    if (tipuri) {
        catalog.SetSQL("SELECT C1.* FROM CFGTABLES C, CFGTABLES1 C1 WHERE upper(C.NUMETABELA) = '" + nume +
                       "' AND C1.CODCFGTABLE = C.CODCFGTABLE AND (NomLink IS NULL OR NomLink <= " +
                       QString::number(NomLinkMaxim) + " )" +
                       (cuTemporare ? QString() : QStringLiteral(" AND COALESCE(C1.TMP, 0) = 0")));
        catalog.Open();
        tipuri->clear();
    }
    db::TQormDBSQLTable coloane(c);
    coloane.SetSQL("SELECT * FROM " + nume + " WHERE 1 = 0");
    coloane.Open();
    for (int i = primaColoana; i < coloane.FieldCount(); ++i) {
        const QString camp = coloane.Fields(i).FieldName();
        if (!tipuri) {
            campuri << camp;
            continue;
        }
        bool gasit = false;
        for (catalog.First(); !catalog.Eof(); catalog.Next())
            if (catalog.FieldByName(QStringLiteral("NUMECAMP")).AsString().compare(camp, Qt::CaseInsensitive) == 0) {
                gasit = true;
                break;
            }
        if (!gasit) continue;
        campuri << camp;
        const QString afisare = catalog.FieldByName(QStringLiteral("LOOKUPDISPLAY")).AsString();
        if (afisare.isEmpty()) {
            *tipuri << QStringLiteral("0");
            afisari << QStringLiteral(" ");
        } else {
            *tipuri << QString::number(catalog.FieldByName(QStringLiteral("NOMLINK")).AsInteger());
            afisari << afisare;
        }
    }
}

void BuildColoaneExtensii(QString& expresie, const QString& alias, QString afisare, int nomLink) {
    expresie.clear();
    if (nomLink == 5 || nomLink == 14)
        afisare = afisare.toUpper().replace(QLatin1String("DENSEDIU"), QLatin1String("OBS"));
    else if (nomLink == 1)
        afisare = afisare.toUpper().replace(QLatin1String("DENOBIECT"), QLatin1String("DENUMIRE"));
    QStringList elemente;
    SplitToStrings(afisare, QLatin1Char(';'), elemente);
    for (QString& e : elemente) {
        if (nomLink == 5 && e.compare(QLatin1String("ADRESA"), Qt::CaseInsensitive) == 0)
            e = "GETADRESA(" + alias + ".SECTOR," + alias + ".STRADA," + alias + ".NR1," + alias + ".NR2," + alias +
                ".BLOC," + alias + ".SCARA," + alias + ".ETAJ," + alias + ".APART," + alias + ".CODPOSTAL)";
        else
            e = alias + "." + e;
    }
    if (elemente.size() == 1)
        expresie = elemente[0];
    else if (elemente.size() > 1)
        expresie = "(" + elemente.join(QLatin1String("||';'||")) + " ) " + db::SqlVarchar();
}

void BuildJoinExtensii(const QStringList& campuri, const QStringList& tipuri, QString& joinuri) {
    for (int i = 0; i < tipuri.size(); ++i) {
        const int tip = tipuri[i].trimmed().toInt();
        for (const Lookup& l : kLookups) {
            if (l.nomLink != tip) continue;
            const QString x = "X" + QString::number(i);
            joinuri += QStringLiteral(" LEFT OUTER JOIN ") + l.tabela + " " + x + " ON " + x + "." + l.cheie +
                       " = X." + campuri.value(i) + "\r";
        }
    }
}

QString GetValoareLookupExtensie(const QString& tabela, const QString& camp, const QString& valoare) {
    static const Lookup kTabele[] = {{1, "NARTOBJ", "CodObiect"}, {2, "NPART", "CodPart"}, {3, "NPERS", "CodPers"},
                                     {4, "CONTRACT", "CodContract"}, {5, "NAGENDA", "CodAgenda"}};
    Prima p("SELECT CFG1.NOMLINK, CFG1.LOOKUPDISPLAY FROM CFGTABLES CFG, CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = "
            "CFG1.CODCFGTABLE AND UPPER(CFG.NUMETABELA) = '" + Nume(tabela).toUpper() +
            "' AND Upper(CFG1.NUMECAMP) = '" + Nume(camp).toUpper() + "'");
    if (!p.Gasit()) return valoare;
    const int tip = p.F(0).AsInteger();
    if (tip < 1 || tip > 5) return valoare;
    // The value is a code: anything else is shown as it is.
    bool numar = false;
    valoare.trimmed().toLongLong(&numar);
    if (!numar) return valoare;
    const Lookup& l = kTabele[tip - 1];
    try {
        Prima d("select " + p.F(1).AsString() + " from " + l.tabela + " where " + l.cheie + " = " + valoare.trimmed());
        return d.Gasit() ? d.F(0).AsString() : valoare;
    } catch (const std::exception&) {
        return valoare;
    }
}

int CountCsvItems(const QString& text) {
    QString t = text;
    if (t.startsWith(QLatin1Char(','))) t.remove(0, 1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    if (t.isEmpty()) return 0;
    return int(t.split(QLatin1Char(',')).size());
}

QString NullList(int count) {
    return count > 0 ? QStringLiteral(", null").repeated(count) : QString();
}

}  // namespace qox::tools
