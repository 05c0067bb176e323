// Billable taxes of a document line on the demo company: item 1 (object 1001, 1.25 kg) carries
// the excise 1 (per kg, 3.5 lei, billed by service object 99011) and the environmental tax 2
// (2 %, partners of kind 1 only, billed by 99021); the services are in kg (2 decimals) at 19 %.
#include "ToolsFixture.h"
#include "framework/tools/lines/DocArticole.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qox;
using data::FieldType;

namespace {

enum Linie { COD, OBIECT, TIPLINIE, CANT, PRET, PRET2, VALOARE, TVA, PROCTVA, PARITATE, UMSEC,
             DENUM, DENOBIECT, CODTVA, CODACCIZE, CODTAXA1, CODTAXA2, TAXA, CONTSERV,
             SIMBOLCONT, FARALISTARE, CANT2, GESTACT };

// A line as the tests compare it: item object, tax kind, quantity and price.
struct Rand {
    qint64 obiect;
    int taxa;
    double cant, pret;
    bool operator==(const Rand&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rand& x) {
    return o << "{" << x.obiect << " " << x.taxa << " " << x.cant << " " << x.pret << "}";
}
std::ostream& operator<<(std::ostream& o, const std::vector<Rand>& r) {
    for (const Rand& x : r) o << x << " ";
    return o;
}

class Taxe : public tools::test::ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        App().data::PgConnection::ExecuteDirect(R"(
            INSERT INTO nart (codarticol, den_articol, tiparticol, um, contserviciu) VALUES
                (9901, 'ACCIZA CIOCOLATA', '1', 2, 707), (9902, 'TAXA MEDIU', '1', 2, 707);
            INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
                (9901, 9901, 2023, 1, 1, 1), (9902, 9902, 2023, 1, 1, 1);
            UPDATE nart1 SET codaccize = 1, codtaxa1 = 2 WHERE codarticol = 1;
            SELECT qo_month_intervals('NART1', 'CODARTICOL');
            INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire) VALUES
                (99011, 9901, 'ACCIZA', 0), (99021, 9902, 'TAXA MEDIU 2%', 0);
            UPDATE ntaxe SET codservfact = 99011, laceaplic = 4 WHERE codtaxa = 1;
            UPDATE ntaxe SET codservfact = 99021, laceaplic = 2 WHERE codtaxa = 2;
            UPDATE ntaxe1 SET valoare = 3.5 WHERE codtaxa = 1;
            UPDATE ntaxe1 SET valoare = 2 WHERE codtaxa = 2;
            SELECT qo_fill_month_tables();
        )");
        linii.GetFieldDefs() = {
            {"CODLINIE", FieldType::LargeInt},    {"CODOBIECT", FieldType::LargeInt},
            {"TIPLINIE", FieldType::String, 1},   {"CANT", FieldType::Float},
            {"PRET", FieldType::Float},           {"PRET2", FieldType::Float},
            {"VALOARE", FieldType::Float},        {"TVA", FieldType::Float},
            {"PROCTVA", FieldType::Float},        {"PARITATE", FieldType::Float},
            {"UMSEC", FieldType::LargeInt},       {"DENUM", FieldType::String, 30},
            {"DENOBIECT", FieldType::String, 200}, {"CODTVA", FieldType::LargeInt},
            {"CODACCIZE", FieldType::LargeInt},   {"CODTAXA1", FieldType::LargeInt},
            {"CODTAXA2", FieldType::LargeInt},    {"Taxa", FieldType::Integer},
            {"CONTSERV", FieldType::LargeInt},    {"SIMBOLCONT", FieldType::String, 30},
            {"FARALISTARE", FieldType::Integer},  {"CANT2", FieldType::Float},
            {"GESTACT", FieldType::LargeInt}};
        linii.CreateDataSet();
        doc = NouDoc();
    }
    // A lines object wired to the line table; it reads the automatic-taxation constant.
    std::unique_ptr<tools::TDocArticole> NouDoc() {
        auto d = std::make_unique<tools::TDocArticole>(false);
        d->DocTable = &linii;
        d->fld_CodLinie = COD;
        d->fld_Obiect = OBIECT;
        d->fld_TipLinie = TIPLINIE;
        d->fld_Cant = CANT;
        d->fld_Pret = PRET;
        d->fld_Pret2 = PRET2;
        d->fld_ProcTVA = PROCTVA;
        d->fld_Paritate = PARITATE;
        d->fld_UMSec = UMSEC;
        d->fld_DenUM = DENUM;
        d->fld_DenObiect = DENOBIECT;
        d->fld_CodTVA = CODTVA;
        d->fld_CodAccize = CODACCIZE;
        d->fld_CodTaxa1 = CODTAXA1;
        d->fld_CodTaxa2 = CODTAXA2;
        d->fld_Taxa = TAXA;
        d->fld_ContServ = CONTSERV;
        d->fld_SimbolContServ = SIMBOLCONT;
        d->fld_FaraListare = FARALISTARE;
        d->FacturezTaxeAsociate = true;
        d->CodFiscalLkp = [this] { return codFiscal; };
        return d;
    }
    void TearDown() override {
        doc.reset();
        App().data::PgConnection::ExecuteDirect(R"(
            UPDATE ntaxe SET codservfact = NULL, laceaplic = 3;
            UPDATE ntaxe1 SET valoare = 0;
            UPDATE nart1 SET codaccize = NULL, codtaxa1 = NULL WHERE codarticol = 1;
            DELETE FROM nartimplicite WHERE codarticol IN (9901, 9902);
            DELETE FROM nartobj WHERE codobiect IN (99011, 99021);
            DELETE FROM nart1 WHERE codarticol IN (9901, 9902);
            DELETE FROM nart WHERE codarticol IN (9901, 9902);
            SELECT qo_month_intervals('NART1', 'CODARTICOL');
        )");
        ToolsUiFixture::TearDown();
    }
    // An item line of object 1001 with its tax codes; stays the current line.
    void Articol(qint64 cod, double cant, double pret, double paritate = 1, qint64 accize = 1,
                 qint64 taxa1 = 2) {
        linii.Append();
        linii.Fields(COD).SetAsLargeInt(cod);
        linii.Fields(OBIECT).SetAsLargeInt(1001);
        linii.Fields(TIPLINIE).SetAsString("=");
        linii.Fields(CANT).SetAsFloat(cant);
        linii.Fields(PRET).SetAsFloat(pret);
        linii.Fields(PARITATE).SetAsFloat(paritate);
        linii.Fields(PROCTVA).SetAsFloat(19);
        linii.Fields(CODACCIZE).SetAsLargeInt(accize);
        linii.Fields(CODTAXA1).SetAsLargeInt(taxa1);
        linii.Fields(CODTAXA2).SetAsLargeInt(0);
        linii.Fields(TAXA).SetAsInteger(0);
        linii.Post();
    }
    // The lines in order; the tax lines after an item line by item object (the server gives
    // the taxes in no particular order).
    std::vector<Rand> Randuri() {
        std::vector<Rand> r;
        const data::Bookmark b = linii.GetBookmark();
        for (linii.First(); !linii.Eof(); linii.Next())
            r.push_back({linii.Fields(OBIECT).AsLargeInt(), linii.Fields(TAXA).AsInteger(),
                         linii.Fields(CANT).AsFloat(), linii.Fields(PRET).AsFloat()});
        linii.GotoBookmark(b);
        for (auto it = r.begin(); it != r.end();) {
            auto sfarsit = std::find_if(it + 1, r.end(), [](const Rand& x) { return x.taxa == 0; });
            std::sort(it + 1, sfarsit, [](const Rand& a, const Rand& b) { return a.obiect < b.obiect; });
            it = sfarsit;
        }
        return r;
    }

    data::MemTable linii;
    std::unique_ptr<tools::TDocArticole> doc;
    QString codFiscal;
};

}  // namespace

TEST_F(Taxe, TaxLinesFollowTheItemLine) {
    // 10 pieces at 50: excise 10 x 1.25 kg at 3.5; 2 % of 500 as 0.02 at 500.
    Articol(1, 10, 50);
    doc->CheckTaxeFacturabile(false);
    ASSERT_EQ(linii.RecordCount(), 3) << Randuri();
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{1001, 0, 10, 50}, {99011, 4, 12.5, 3.5},
                                            {99021, 2, 0.02, 500}}))
        << Randuri();
    ASSERT_TRUE(linii.Locate("CODOBIECT", 99011));
    EXPECT_EQ(linii.Fields(TIPLINIE).AsString(), "S");
    EXPECT_EQ(linii.Fields(DENOBIECT).AsString(), "ACCIZA");
    EXPECT_EQ(linii.Fields(CONTSERV).AsLargeInt(), 707);
    EXPECT_EQ(linii.Fields(SIMBOLCONT).AsString(), "(707)");
    EXPECT_EQ(linii.Fields(FARALISTARE).AsInteger(), 1);
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 20);
    EXPECT_EQ(linii.Fields(DENUM).AsString(), "kg");
    EXPECT_DOUBLE_EQ(linii.Fields(PARITATE).AsFloat(), 1);
    EXPECT_DOUBLE_EQ(linii.Fields(PROCTVA).AsFloat(), 19);
    EXPECT_DOUBLE_EQ(linii.Fields(PRET2).AsFloat(), 3.5);
    EXPECT_EQ(linii.Fields(CODTVA).AsLargeInt(), 1);
    EXPECT_EQ(linii.Fields(CODACCIZE).AsLargeInt(), 0) << "the service carries no excise";
    EXPECT_FALSE(doc->inCheckTaxeFacturabile);
    // The line written for the server, in the principal unit.
    EXPECT_EQ(Value(App(), "SELECT codobiect || ' ' || pret::float8 || ' ' || cant::float8 || ' ' || "
                           "codlinie FROM tmp_obiecte_facturate"),
              "1001 50 10 1");

    // A tax line never gets tax lines of its own.
    doc->CheckTaxeFacturabile(false);
    EXPECT_EQ(linii.RecordCount(), 3);
}

TEST_F(Taxe, ABoxOfTwelveIsTaxedInPieces) {
    // 2 boxes of 12 at 120 a box: 24 pieces at 10.
    Articol(1, 2, 120, 12);
    doc->CheckTaxeFacturabile(false);
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{1001, 0, 2, 120}, {99011, 4, 30, 3.5},
                                            {99021, 2, 0.02, 240}}))
        << Randuri();
    EXPECT_EQ(Value(App(), "SELECT pret::float8 || ' ' || cant::float8 FROM tmp_obiecte_facturate"),
              "10 24");

    // 3 boxes at 100: 36 pieces at 8.3333 (four decimals at most).
    linii.EmptyDataSet();
    Articol(7, 3, 100, 12);
    StartTrace();
    doc->CheckTaxeFacturabile(false);
    StopTrace();
    EXPECT_TRUE(TraceLines().join("\n").contains(
        "INSERT INTO TMP_OBIECTE_FACTURATE(CODOBIECT, PRET, CANT, CODLINIE) VALUES (1001, "
        "8.3333, 36, 7)"))
        << TraceLines().join("\n").toStdString();
    EXPECT_EQ(Value(App(), "SELECT pret::float8 FROM tmp_obiecte_facturate"), "8.3333");
    EXPECT_TRUE(linii.Locate("CODOBIECT", 99021));
    EXPECT_DOUBLE_EQ(linii.Fields(PRET).AsFloat(), 300) << "the line's value in the principal unit";
}

TEST_F(Taxe, LinesThatAreNotTaxed) {
    Articol(1, 10, 50, 1, 0, 0);
    doc->CheckTaxeFacturabile(false);
    EXPECT_EQ(linii.RecordCount(), 1) << "no excise and no tax codes";

    linii.EmptyDataSet();
    Articol(1, 10, 50);
    doc->FacturezTaxeAsociate = false;
    doc->CheckTaxeFacturabile(false);
    doc->CheckTaxeFacturabile(true);
    EXPECT_EQ(linii.RecordCount(), 1) << "associated taxes not billed";

    SetConst("AutoTaxare", "2");
    doc = NouDoc();
    EXPECT_FALSE(doc->AutoTaxare());
    doc->CheckTaxeFacturabile(false);
    EXPECT_EQ(linii.RecordCount(), 1) << "no automatic taxation";
    doc->CheckTaxeFacturabile(true);
    EXPECT_EQ(linii.RecordCount(), 1) << "an update adds no lines";
    EXPECT_FALSE(doc->inCheckTaxeFacturabile);
}

TEST_F(Taxe, PartnerKindsByFiscalCode) {
    // The environmental tax is for partners of kind 1 (companies) only.
    struct Case {
        const char* codFiscal;
        std::vector<qint64> taxe;
    };
    const Case cases[] = {{"RO123456", {99011, 99021}}, {"123456", {99011, 99021}},
                          {"ro99", {99011, 99021}},     {"BG123", {99011}},
                          {"?", {99011, 99021}},        {"", {99011, 99021}}};
    for (const Case& c : cases) {
        linii.EmptyDataSet();
        codFiscal = c.codFiscal;
        Articol(1, 10, 50);
        doc->CheckTaxeFacturabile(false);
        std::vector<qint64> taxe;
        for (const Rand& r : Randuri())
            if (r.taxa != 0) taxe.push_back(r.obiect);
        EXPECT_EQ(taxe, c.taxe) << c.codFiscal;
    }
}

TEST_F(Taxe, ChangedQuantityUpdatesTheFollowingTaxLines) {
    Articol(1, 10, 50);
    doc->CheckTaxeFacturabile(false);
    Articol(2, 4, 50);
    doc->CheckTaxeFacturabile(false);
    ASSERT_EQ(linii.RecordCount(), 6);
    linii.First();
    linii.Edit();
    linii.Fields(CANT).SetAsFloat(20);
    linii.Post();
    doc->CheckTaxeFacturabile(true);
    EXPECT_EQ(linii.Fields(COD).AsLargeInt(), 1) << "the item line stays current";
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{1001, 0, 20, 50},
                                            {99011, 4, 25, 3.5},
                                            {99021, 2, 0.02, 1000},
                                            {1001, 0, 4, 50},
                                            {99011, 4, 5, 3.5},
                                            {99021, 2, 0.02, 200}}))
        << Randuri();
    // On a tax line, and on the last line, nothing changes.
    linii.Next();
    ASSERT_EQ(linii.Fields(TAXA).AsInteger() > 0, true);
    doc->CheckTaxeFacturabile(true);
    linii.Last();
    doc->CheckTaxeFacturabile(true);
    EXPECT_EQ(linii.RecordCount(), 6);
    EXPECT_EQ(Randuri()[1], (Rand{99011, 4, 25, 3.5}));
}

TEST_F(Taxe, AmountPerPieceByDocumentKind) {
    // The excise as 5 lei a piece; the header's rate divides it; retail documents carry VAT.
    App().ExecSQL("UPDATE ntaxe SET laceaplic = 3 WHERE codtaxa = 1");
    App().ExecSQL("UPDATE ntaxe1 SET valoare = 5 WHERE codtaxa = 1");
    data::MemTable antet;
    antet.GetFieldDefs() = {{"CURS", FieldType::Float}, {"PretCuAmanunt", FieldType::Integer}};
    antet.CreateDataSet();
    antet.AppendRecord({0.0, 0});
    doc->MasterTable = &antet;
    doc->fld_Curs = 0;
    struct Case {
        int tipDoc;
        double curs;
        int cuAmanunt;
        double pret, pret2;
    };
    const Case cases[] = {
        {19, 0, 0, 5, 5},         {19, 5, 0, 1, 1},  // a rate of 0 counts as 1
        {-16, 0, 0, 5.95, 5.95},  {18, 0, 1, 5.95, 5.95},
        {18, 0, 0, 5, 5},         {19, 0, 1, 5, 5},  // retail prices only for kind 18
        {-16, 4, 0, 1.49, 1.49},  // 1.25 with 19 %
    };
    for (const Case& c : cases) {
        antet.Edit();
        antet.Fields(0).SetAsFloat(c.curs);
        antet.Fields(1).SetAsInteger(c.cuAmanunt);
        antet.Post();
        doc->SetTipDoc(c.tipDoc);
        linii.EmptyDataSet();
        Articol(1, 10, 50);
        doc->CheckTaxeFacturabile(false);
        ASSERT_EQ(linii.RecordCount(), 3) << c.tipDoc;
        ASSERT_TRUE(linii.Locate("CODOBIECT", 99011));
        EXPECT_DOUBLE_EQ(linii.Fields(CANT).AsFloat(), 10) << c.tipDoc;
        EXPECT_DOUBLE_EQ(linii.Fields(PRET).AsFloat(), c.pret) << c.tipDoc << " " << c.curs;
        EXPECT_DOUBLE_EQ(linii.Fields(PRET2).AsFloat(), c.pret2) << c.tipDoc << " " << c.curs;
        EXPECT_FALSE(doc->InParitateChanged());
    }
    // An update takes the amount without the rate.
    antet.Edit();
    antet.Fields(0).SetAsFloat(5);
    antet.Post();
    doc->SetTipDoc(19);
    linii.EmptyDataSet();
    Articol(1, 10, 50);
    doc->CheckTaxeFacturabile(false);
    linii.First();
    doc->CheckTaxeFacturabile(true);
    ASSERT_TRUE(linii.Locate("CODOBIECT", 99011));
    EXPECT_DOUBLE_EQ(linii.Fields(PRET).AsFloat(), 5);
}

TEST_F(Taxe, SupplierOrderLinesTakeTheSecondQuantityAndTheServicesWarehouse) {
    // The excise service is kept in warehouse 5 of this sub-unit; the tax service has none.
    App().ExecSQL("INSERT INTO nartimplicite (codarticol, codsubunit, gestimplicita) VALUES "
                  "(9901, 2, 5)");
    doc->fld_Cant2 = CANT2;
    doc->fld_GestAct = GESTACT;
    struct Case {
        int tipDoc;
        bool cant2;
    };
    for (const Case& c : {Case{8, true}, Case{18, true}, Case{19, false}}) {
        doc->SetTipDoc(c.tipDoc);
        linii.EmptyDataSet();
        Articol(1, 10, 50);
        doc->CheckTaxeFacturabile(false);
        ASSERT_TRUE(linii.Locate("CODOBIECT", 99011)) << c.tipDoc;
        EXPECT_FALSE(linii.IsEditing());
        EXPECT_EQ(linii.Fields(GESTACT).AsLargeInt(), 5) << c.tipDoc;
        if (c.cant2)
            EXPECT_DOUBLE_EQ(linii.Fields(CANT2).AsFloat(), 12.5) << c.tipDoc;
        else
            EXPECT_TRUE(linii.Fields(CANT2).IsNull()) << c.tipDoc;
        ASSERT_TRUE(linii.Locate("CODOBIECT", 99021));
        EXPECT_EQ(linii.Fields(GESTACT).AsLargeInt(), 0) << c.tipDoc;
        if (c.cant2) EXPECT_DOUBLE_EQ(linii.Fields(CANT2).AsFloat(), 0.02) << c.tipDoc;
    }
    // An update writes the second quantity again.
    doc->SetTipDoc(8);
    linii.First();
    linii.Edit();
    linii.Fields(CANT).SetAsFloat(4);
    linii.Post();
    doc->CheckTaxeFacturabile(true);
    ASSERT_TRUE(linii.Locate("CODOBIECT", 99011));
    EXPECT_DOUBLE_EQ(linii.Fields(CANT).AsFloat(), 5);
    EXPECT_DOUBLE_EQ(linii.Fields(CANT2).AsFloat(), 5);
}
