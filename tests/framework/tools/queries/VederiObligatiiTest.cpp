// The views of an obligation: its document's form or lines, and the settlements of a document,
// through windows the tests install.
#include "Vederi.h"
#include "framework/tools/queries/VederiObligatii.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

using namespace qox;

namespace {

class VederiObligatii : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // An output with a stock line, a service line (its article's service account 707), a
        // line of kind "V", a special line "G"; a reception; an output with only a special
        // line; a treasury line.
        tools::test::Sql(App(),
            "INSERT INTO nart (codarticol, den_articol, contserviciu) VALUES (2610, 'TRANSPORT', 707) "
            "ON CONFLICT DO NOTHING; "
            "INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (2610, 2610, 'TRANSPORT MARFA') "
            "ON CONFLICT DO NOTHING; "
            "DELETE FROM obligpif WHERE codobligpif BETWEEN 2610 AND 2619; "
            "DELETE FROM general WHERE codgeneral BETWEEN 2610 AND 2619; "
            "DELETE FROM iesiri1 WHERE codies BETWEEN 2610 AND 2619; "
            "DELETE FROM iesiri WHERE codies BETWEEN 2610 AND 2619; "
            "DELETE FROM intrari1 WHERE codintr BETWEEN 2610 AND 2619; "
            "DELETE FROM intrari WHERE codintr BETWEEN 2610 AND 2619; "
            "INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tvadoc) VALUES "
            "(2610, 19, 'FCT', '2610', '2024-03-05', 119, 19), (2613, 20, 'AVZ', '2613', '2024-03-05', 0, 0); "
            "INSERT INTO iesiri1 (codies1, codies, indexlocal, codobiect, tiplinie, umsec, cant, pu, tva, "
            "gestact, procdisc, codintern, codextern, obs) VALUES "
            "(26101, 2610, 2, 2610, 'S', 21, 2, 10, 3.8, 1, 5, 'T1', 'TX', 'linia 2'), "
            "(26102, 2610, 1, 1001, '=', 10, 3, 10.5, 5.99, NULL, 0, 'C1', NULL, NULL), "
            "(26103, 2610, 3, 1001, 'G', 10, 1, 1, 0, NULL, 0, NULL, NULL, NULL), "
            "(26104, 2610, 4, 1004, 'V', NULL, 1, 2, 0.38, 2, 0, NULL, NULL, NULL), "
            "(26131, 2613, 1, 1001, 'G', 10, 1, 1, 0, NULL, 0, NULL, NULL, NULL); "
            "INSERT INTO intrari (codintr, tipdoc, an, luna, prefixdoc, nrdoc, datadoc, valdoc, tvadoc) "
            "VALUES (2610, 4, 2024, 3, 'NIR', '77', '2024-03-06', 54.5, 4.5); "
            "INSERT INTO intrari1 (codintr1, codintr, indexlocal, codobiect, tiplinie, umsec, cant, pu, "
            "tva, gestact, procdisc) VALUES (26111, 2610, 1, 1003, '=', 20, 5, 10, 4.5, 5, 7); "
            "INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (2610, 19, 2610), (2611, 4, 2610), "
            "(2612, 30, 2610), (2613, 20, 2613); "
            "INSERT INTO obligpif (codobligpif, codpart, codgeneral, semnificatie) SELECT codgeneral, "
            "204, codgeneral, 410 FROM general WHERE codgeneral BETWEEN 2610 AND 2613");
        auto& f = tools::FerestreObligatie();
        f.ShowDocument = [this](qint64 cod, int tip) { documente_.push_back({cod, tip}); };
        f.InfoFact = [this](data::DataSet& linii) { Citeste(linii); };
    }
    void TearDown() override {
        tools::FerestreObligatie() = {};
        ToolsFixture::TearDown();
    }

    struct Linie {
        int nr;
        QString denumire;
        double cant;
        QString um;
        double pu, valoare, tva;
        QString gest;
        double procdisc;
        QString simbol;
        friend bool operator==(const Linie&, const Linie&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Linie& l) {
            return os << l.nr << ' ' << l.denumire.toStdString() << ' ' << l.cant << ' '
                      << l.um.toStdString() << ' ' << l.valoare << ' ' << l.gest.toStdString();
        }
    };
    // What the information window is given: its columns, lines, totals and display formats.
    void Citeste(data::DataSet& q) {
        ++ferestreInfo_;
        coloane_.clear();
        for (int i = 0; i < q.FieldCount(); ++i) coloane_ << q.Fields(i).FieldName().toUpper();
        formatTVA_ = q.FieldByName("TVA").DisplayFormat();
        formatValoare_ = q.FieldByName("VALOARE").DisplayFormat();
        linii_.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            auto s = [&](const char* c) { return q.FieldByName(c).AsString(); };
            auto d = [&](const char* c) { return q.FieldByName(c).AsFloat(); };
            linii_.push_back({q.FieldByName("NR").AsInteger(), s("DENUMIRE"), d("CANT"), s("DEN_UM1"),
                              d("PU"), d("VALOARE"), d("TVA"), s("DEN_GEST"), d("PROCDISC"), s("SIMBOL")});
            totaluri_ = {d("TOTVAL"), d("VALDOC"), d("TVADOC")};
            if (q.FieldByName("NR").AsInteger() == 2)
                extra_ = s("CODINTERN") + "|" + s("CODEXTERN") + "|" + s("OBS");
        }
    }

    std::vector<std::pair<qint64, int>> documente_;
    int ferestreInfo_ = 0;
    QStringList coloane_;
    QString formatTVA_, formatValoare_, extra_;
    std::vector<Linie> linii_;
    std::vector<double> totaluri_;
};

TEST_F(VederiObligatii, DocumentulSauLiniileSale) {
    tools::ShowDocObligatie(2610, false);
    tools::ShowDocObligatie(2611, false);
    EXPECT_EQ(documente_, (std::vector<std::pair<qint64, int>>{{2610, 19}, {2610, 4}}));
    EXPECT_EQ(ferestreInfo_, 0);

    // The output's lines "=", "S" and "V" in their order, with the document's totals.
    tools::ShowDocObligatie(2610, true);
    ASSERT_EQ(ferestreInfo_, 1);
    EXPECT_EQ(coloane_, QStringList({"NR", "DENUMIRE", "CANT", "DEN_UM1", "PU", "VALOARE", "TVA",
                                     "TOTVAL", "VALDOC", "TVADOC", "DEN_GEST", "PROCDISC",
                                     "CODINTERN", "CODEXTERN", "OBS", "SIMBOL"}));
    EXPECT_EQ(formatTVA_, "#,##0.##");
    EXPECT_EQ(formatValoare_, "#,##0.##");
    EXPECT_EQ(linii_, (std::vector<Linie>{
                          {1, "CIOCOLATA NEAGRA 100G", 3, "buc", 10.5, 31.5, 5.99, "", 0, ""},
                          {2, "TRANSPORT MARFA", 2, "sac", 10, 20, 3.8, "DEPOZIT CENTRAL", 5, "707"},
                          {4, "FAINA 1KG", 1, "", 2, 2, 0.38, "MAGAZIN CLUJ", 0, ""}}));
    EXPECT_EQ(totaluri_, (std::vector<double>{100, 119, 19}));
    EXPECT_EQ(extra_, "T1|TX|linia 2");

    // The reception's lines: no discount of its own.
    tools::ShowDocObligatie(2611, true);
    ASSERT_EQ(ferestreInfo_, 2);
    EXPECT_EQ(linii_, (std::vector<Linie>{{1, "ZAHAR 1KG", 5, "kg", 10, 50, 4.5, "DEPOZIT IASI", 0, ""}}));
    EXPECT_EQ(totaluri_, (std::vector<double>{50, 54.5, 4.5}));
    EXPECT_EQ(documente_.size(), 2u);
}

TEST_F(VederiObligatii, NimicFaraDocumentSauFaraLinii) {
    // A treasury obligation, an unknown one, an output with only a special line.
    for (bool doarLinii : {false, true}) {
        tools::ShowDocObligatie(2612, doarLinii);
        tools::ShowDocObligatie(9999, doarLinii);
    }
    tools::ShowDocObligatie(2613, true);
    EXPECT_TRUE(documente_.empty());
    EXPECT_EQ(ferestreInfo_, 0);
    // Without windows nothing opens.
    tools::FerestreObligatie() = {};
    tools::ShowDocObligatie(2610, false);
    tools::ShowDocObligatie(2610, true);
}

// The settlements window the tests install: it keeps what it was given and counts its life.
class StingeriDocTest : public tools::TEStingeriDoc {
public:
    struct Jurnal {
        int create = 0, eliberate = 0, selectari = 0, afisari = 0;
        QString sTipDoc, sCodDoc, BDocText;
        int TipDocEditat = 0, RTipDocItemIndex = -1;
        bool SkipSchimbareLuna = false, RTipDocEnabled = true, BDocEnabled = true;
    };
    StingeriDocTest(Jurnal& jurnal, int randuri, bool eroare)
        : jurnal_(jurnal), randuri_(randuri), eroare_(eroare) {
        ++jurnal_.create;
    }
    ~StingeriDocTest() override { ++jurnal_.eliberate; }
    void DoSelecteazaFromDoc() override {
        ++jurnal_.selectari;
        jurnal_.sTipDoc = sTipDoc;
        jurnal_.sCodDoc = sCodDoc;
        jurnal_.BDocText = BDocText;
        jurnal_.TipDocEditat = TipDocEditat;
        jurnal_.RTipDocItemIndex = RTipDocItemIndex;
        jurnal_.SkipSchimbareLuna = SkipSchimbareLuna;
        jurnal_.RTipDocEnabled = RTipDocEnabled;
        jurnal_.BDocEnabled = BDocEnabled;
        if (eroare_) throw Error(QStringLiteral("relatia nu exista"));
    }
    int RanduriLista() const override { return randuri_; }
    void ShowModal() override { ++jurnal_.afisari; }

private:
    Jurnal& jurnal_;
    int randuri_;
    bool eroare_;
};

class StingeriDoc : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        format_ = rtl::CurrentFormatSettings();
        rtl::SetFormatSettings(rtl::ServerFormatSettings());
    }
    void TearDown() override {
        tools::FerestreObligatie() = {};
        rtl::SetFormatSettings(format_);
        ToolsFixture::TearDown();
    }
    void Instaleaza(StingeriDocTest::Jurnal& jurnal, int randuri, bool eroare = false) {
        tools::FerestreObligatie().StingeriDoc = [&jurnal, randuri, eroare] {
            return std::make_unique<StingeriDocTest>(jurnal, randuri, eroare);
        };
    }

private:
    rtl::FormatSettings format_;
};

TEST_F(StingeriDoc, FereastraPrimesteDocumentulSiGrupulTipului) {
    struct Case {
        int tip;
        int item;
    };
    const Case cases[] = {{1, 0}, {18, 0}, {19, 1}, {28, 1}, {29, 2}, {33, 2}, {35, -1}};
    for (const Case& c : cases) {
        tools::test::InterfataScriptata ui;
        StingeriDocTest::Jurnal j;
        Instaleaza(j, 2);
        tools::ShowStingeriDoc(c.tip, 2610, 119.5, QDate(2024, 3, 5));
        EXPECT_EQ(j.RTipDocItemIndex, c.item) << c.tip;
        EXPECT_EQ(j.sTipDoc, QString::number(c.tip));
        EXPECT_EQ(j.TipDocEditat, c.tip);
        EXPECT_EQ(j.sCodDoc, "2610");
        EXPECT_TRUE(j.SkipSchimbareLuna);
        EXPECT_EQ(j.BDocText, "119,5\\05.03.2024");
        EXPECT_FALSE(j.BDocEnabled);
        EXPECT_FALSE(j.RTipDocEnabled);
        EXPECT_EQ(j.selectari, 1);
        EXPECT_EQ(j.afisari, 1);
        EXPECT_EQ(j.eliberate, 1);
        EXPECT_TRUE(ui.Mesaje().isEmpty());
    }
}

TEST_F(StingeriDoc, ListaGoalaSpuneCaNimicNuStingeDocumentul) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    StingeriDocTest::Jurnal j;
    Instaleaza(j, 0);
    tools::ShowStingeriDoc(19, 2610, 100, QDate(2024, 3, 5));
    EXPECT_EQ(j.BDocText, "100\\05.03.2024");
    EXPECT_EQ(j.afisari, 0);
    EXPECT_EQ(j.eliberate, 1);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Nu exista documente care sting aceasta obligatie");
    EXPECT_EQ(ui->Messages()[0].kind, ui::DialogKind::Error);
}

TEST_F(StingeriDoc, EroareaTreceLaApelantDupaCeFereastraEsteEliberata) {
    tools::test::InterfataScriptata ui;
    StingeriDocTest::Jurnal j;
    Instaleaza(j, 2, true);
    EXPECT_THROW(tools::ShowStingeriDoc(19, 2610, 100, QDate(2024, 3, 5)), Error);
    EXPECT_EQ(j.eliberate, 1);
    EXPECT_EQ(j.afisari, 0);
    EXPECT_TRUE(ui.Mesaje().isEmpty());
    // Without the window nothing opens and nothing is said.
    tools::FerestreObligatie() = {};
    tools::ShowStingeriDoc(19, 2610, 100, QDate(2024, 3, 5));
    EXPECT_TRUE(ui.Mesaje().isEmpty());
}

}  // namespace
