// Pickers over search forms on the demo company: a bank account at a bank, item classes, a
// warehouse with its location and an accounting type, the warehouse class, and the lists of
// user groups and company users. The search form of the tests takes its answers from a queue.
#include "Vederi.h"
#include "framework/db/FormLinks.h"
#include "framework/db/SessionLink.h"
#include "framework/tools/queries/ListeUtilizatori.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/validators/Pickers.h"
#include "framework/tools/worktables/ListDlg.h"

#include <algorithm>
#include <deque>

using namespace qox;
using tools::test::InterfataScriptata;
using tools::test::Sql;

namespace {

// What the search forms were asked: caption and initial code of each showing.
struct Afisare {
    QString caption;
    qint64 initial = 0;
};

// Each showing takes answers from the queue until one is taken: a code picks that row and
// raises the view's choose event (a refused row keeps the form open), 0 closes the form.
class FormaCautare : public db::SearchFormLink {
public:
    FormaCautare(std::deque<qint64>& raspunsuri, std::vector<Afisare>& afisari)
        : raspunsuri_(raspunsuri), afisari_(afisari) {}
    Kind FormKind() const override { return Kind::Simple; }
    void SetView(db::TQormDBDataViewProps& props) override { props_ = &props; }
    void SetCaption(const QString& caption) override { caption_ = caption; }
    int ShowForm(int, int) override {
        afisari_.push_back({caption_, InitialCode});
        while (!raspunsuri_.empty()) {
            const qint64 cod = raspunsuri_.front();
            raspunsuri_.pop_front();
            if (cod == 0) return 2;
            data::DataSet& v = *props_->View();
            EXPECT_TRUE(v.Locate(v.Fields(0).FieldName(), cod)) << cod;
            bool can = true;
            QChar key(13);
            if (props_->OnChoose) props_->OnChoose(key, v, can);
            if (can) return 1;
        }
        return 2;
    }

private:
    std::deque<qint64>& raspunsuri_;
    std::vector<Afisare>& afisari_;
    db::TQormDBDataViewProps* props_ = nullptr;
    QString caption_;
};

}  // namespace

class Pickers : public tools::test::ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        tagVechi_ = db::ApplicationTag;
        db::ApplicationTag = 999;  // every view may be searched
        db::SetSearchFormFactory([this](const QString&, bool, db::TQormDBDataViewProps&) {
            return std::make_unique<FormaCautare>(raspunsuri, afisari);
        });
    }
    void TearDown() override {
        db::SetSearchFormFactory({});
        db::ApplicationTag = tagVechi_;
        tools::SetModulGestiuniAlocat({});
        tools::ClasaGestiuniCurenta = 0;
        Sql(App(), R"(
            DELETE FROM nbankcont1 WHERE codnbankcont1 = 9001;
            DELETE FROM nbankcont WHERE codbankcont IN (9001, 9002);
            DELETE FROM nclasea WHERE codclasea IN (9001, 9002);
            DELETE FROM ioartlink WHERE codioartlink IN (9001, 9002);
            DELETE FROM nlocatii WHERE codlocatie = 9001;
            DELETE FROM nclaseg WHERE codclaseg IN (9001, 9002);
            DELETE FROM qormadmin.restrictuser WHERE codfirma = 99;
            DELETE FROM qormadmin.utilizator WHERE codutilizator BETWEEN 9901 AND 9915;
            DELETE FROM qormadmin.firma WHERE codfirma = 99;
        )");
        vederi_.clear();
        info_.clear();
        ToolsUiFixture::TearDown();
    }
    // A view of the demo company that the suite's search form shows.
    db::TQormDBDataView& Vedere(const QString& sql, const QString& caption = {}) {
        auto info = std::make_unique<db::TQormDBDataViewInfo>();
        info->SetSQLConnection(&App());
        info->SetCaption(caption);
        auto view = tools::test::Vedere(App(), sql);
        view->Props().SetInfo(info.get());
        info_.push_back(std::move(info));
        vederi_.push_back(std::move(view));
        return *vederi_.back();
    }

    std::deque<qint64> raspunsuri;
    std::vector<Afisare> afisari;

private:
    int tagVechi_ = 0;
    std::vector<std::unique_ptr<db::TQormDBDataViewInfo>> info_;
    std::vector<std::unique_ptr<db::TQormDBDataView>> vederi_;
};

// Bank 2 has account 9001 in EUR with a month detail from 02.2024 and account 9002 without one.
TEST_F(Pickers, BankAccountOfTheChosenBank) {
    InterfataScriptata ui;
    Sql(App(), R"(
        INSERT INTO nbankcont (codbankcont, codbank, nrcont, codmoneda) VALUES
            (9001, 2, 'RO90EURO', 2), (9002, 2, 'RO90FARA', 0);
        INSERT INTO nbankcont1 (codnbankcont1, codbankcont, anstart, lunastart, codiobanca) VALUES
            (9001, 9001, 2024, 2, 1);
    )");
    auto& banci = Vedere("SELECT codbank, denumire FROM nbank ORDER BY codbank");
    auto& conturi = Vedere(
        "SELECT c.codbankcont, c.nrcont, c.codmoneda, m.simbol AS simbmoneda, 1 AS credit, "
        "4.97 AS cursreg FROM nbankcont c LEFT JOIN nmonede m ON m.codmoneda = c.codmoneda "
        "WHERE c.codbank = coalesce(qo_pkg_get('PKG_CONTURIBANCI.BANCACURENTA')::integer, 0) "
        "ORDER BY 1");
    tools::TSelectContBanca sel(&banci, &conturi);
    std::vector<qint64> fortate;
    sel.ForcedCodBanca = [&](qint64 b) { fortate.push_back(b); };
    sel.SkipMakeCursLuna = true;

    // The bank is chosen in its own view and becomes the session's.
    raspunsuri = {2};
    EXPECT_TRUE(tools::CautaInView(banci, 0));
    EXPECT_EQ(sel.CodBanca(), 2);
    EXPECT_EQ(Value(App(), "SELECT qo_pkg_get('PKG_CONTURIBANCI.BANCACURENTA')"), "2");

    raspunsuri = {9001};
    EXPECT_TRUE(sel.DoSelectCont());
    EXPECT_EQ(sel.ContBanca, 9001);
    EXPECT_EQ(sel.NrCont, "RO90EURO");
    EXPECT_EQ(sel.CodMoneda, 2);
    EXPECT_EQ(sel.SimbolMoneda, "EUR");
    EXPECT_EQ(sel.Credit, 1);
    EXPECT_DOUBLE_EQ(sel.CursReg, 4.97);
    EXPECT_EQ(fortate, (std::vector<qint64>{2, 0}));
    EXPECT_EQ(afisari.back().initial, 0) << "no preset position";

    // Without a month detail the account cannot be chosen; the user closes the search.
    ui.Ok();
    raspunsuri = {9002, 0};
    EXPECT_FALSE(sel.DoSelectCont());
    EXPECT_EQ(sel.ContBanca, 0);
    EXPECT_EQ(sel.NrCont, "");
    ASSERT_EQ(ui->Messages().size(), 1u);

    // The form may refuse the account.
    sel.BeforeSelectCont = [](data::DataSet&, bool& can) { can = false; };
    raspunsuri = {9001};
    EXPECT_FALSE(sel.DoSelectCont());
    EXPECT_EQ(sel.ContBanca, 0);
    sel.BeforeSelectCont = nullptr;

    EXPECT_EQ(Count(App(), "SELECT count(*) FROM tmp_curs_bankcont_luna"), 0)
        << "no month rates without asking";

    // With the month rates rebuilt first, for 01.03.2024: EUR at the demo bank's rate of
    // 15.02.2024.
    sel.SkipMakeCursLuna = false;
    raspunsuri = {9001};
    EXPECT_TRUE(sel.DoSelectCont());
    EXPECT_EQ(sel.ContBanca, 9001);
    EXPECT_EQ(fortate.back(), 0);
    EXPECT_EQ(Value(App(), "SELECT cursreg::float8 FROM tmp_curs_bankcont_luna WHERE codbankcont = 9001"),
              "4.98");
    EXPECT_EQ(Value(App(), "SELECT cursreg::float8 FROM tmp_curs_bankcont_luna WHERE codbankcont = 9002"),
              "1");
}

TEST_F(Pickers, MonthRatesTextOfTheFirstDay) {
    EXPECT_EQ(tools::TSelectContBanca::MakeCursBankContLunaText(2025, 3),
              "BEGIN PERFORM PKG_CONTURIBANCI_MAKE_CURS_BANKCONT_LUNA('01.3.2025'); END;");
    EXPECT_EQ(tools::TSelectContBanca::MakeCursBankContLunaText(2024, 12),
              "BEGIN PERFORM PKG_CONTURIBANCI_MAKE_CURS_BANKCONT_LUNA('01.12.2024'); END;");
}

TEST_F(Pickers, ItemClassesWithoutSubclasses) {
    InterfataScriptata ui;
    Sql(App(), "INSERT INTO nclasea (codclasea, den_clasea) VALUES (9001, 'CU SUBCLASE'), "
               "(9002, 'FRUNZA')");
    auto& clase = Vedere("SELECT codclasea, den_clasea, CASE WHEN codclasea = 9001 THEN 2 ELSE 0 "
                         "END AS nranalitice FROM nclasea ORDER BY 1");
    tools::TSelectClaseArt sel(&clase);
    sel.CurrentClasa = 1;
    std::vector<qint64> alese;
    ui.Ok();
    raspunsuri = {9001, 9002, 0};
    sel.Execute(QChar(13), [&](data::DataSet& d) { alese.push_back(d.Fields(0).AsLargeInt()); });
    ASSERT_EQ(afisari.size(), 1u);
    EXPECT_EQ(afisari[0].caption, "Selecteaza clasa articol");
    EXPECT_EQ(afisari[0].initial, 1) << "the search opens on the current class";
    EXPECT_EQ(ui.Mesaje(), QStringList{"Trebuie sa selectezi o clasa care nu are subclase !!"});
    EXPECT_EQ(alese, (std::vector<qint64>{9002}));
    EXPECT_EQ(sel.CurrentClasa, 9002);

    sel.AllowSelectSintetic = true;
    raspunsuri = {9001, 0};
    sel.Execute(QChar(13), [&](data::DataSet& d) { alese.push_back(d.Fields(0).AsLargeInt()); });
    EXPECT_EQ(sel.CurrentClasa, 9001);
    EXPECT_EQ(afisari.back().initial, 9002);
    EXPECT_EQ(ui->Messages().size(), 1u);
}

// Warehouse 1 has the locations 1 and 2, warehouse 2 none, warehouse 3 the location 9001;
// accounting type 1 is linked to template 19 only, type 3 to template 19 with equivalent 2.
TEST_F(Pickers, WarehouseLocationAndAccountingType) {
    InterfataScriptata ui;
    Sql(App(), R"(
        INSERT INTO nlocatii (codlocatie, denumire, codextern, codgest) VALUES (9001, 'RAMPA', 'R', 3);
        INSERT INTO ioartlink (codioartlink, codioart, codmacheta, codioartechiv) VALUES
            (9001, 1, 19, 0), (9002, 3, 19, 2);
    )");
    auto& gest = Vedere("SELECT codgest, den_gest FROM ngest ORDER BY 1");
    auto& locatii = Vedere(
        "SELECT codlocatie, denumire FROM nlocatii WHERE codgest = "
        "coalesce(qo_pkg_get('PKG_NOMGEST.GEST_CURENTA_LOCATII')::integer, 0) ORDER BY 1");
    auto& tipuri = Vedere("SELECT codioart, den_ioart FROM ioart ORDER BY 1");
    auto& tipuriCititor = Vedere("SELECT codioart, den_ioart, (SELECT count(*) FROM ioartlink l "
                                 "WHERE l.codioart = i.codioart) AS nrlinkuri FROM ioart i");
    tools::TIoArtLuna cititor(&tipuriCititor);
    cititor.TipDoc = 20;
    data::MemTable linie;
    linie.GetFieldDefs() = {{"GEST", data::FieldType::LargeInt},
                            {"LOCATIE", data::FieldType::LargeInt},
                            {"IOART", data::FieldType::LargeInt}};
    linie.CreateDataSet();
    linie.AppendRecord({2, 7, 50});

    struct Case {
        const char* name;
        std::deque<qint64> raspunsuri;
        int tipDoc;
        qint64 gest, locatie, ioArt;
        const char* denLocatie;
        const char* denIoArt;
        int cautari;
    };
    const Case cases[] = {
        {"warehouse closed", {0}, 20, 0, 5, 0, "ramas", "ramas", 1},
        {"one location: no location search", {3, 2}, 20, 3, 0, 2, "", "Marfuri valoric 371.V", 2},
        {"two locations", {1, 2, 50}, 20, 1, 2, 50, "RAFT B2", "Materiale 302", 3},
        {"location closed keeps the location", {1, 0, 50}, 20, 1, 5, 50, "ramas", "Materiale 302", 3},
        {"linked type on another template", {2, 1}, 20, 2, 0, 0, "", "ramas", 2},
        {"linked type on its template", {2, 1}, 19, 2, 0, 1, "", "Marfuri 371", 2},
        {"the template's equivalent", {2, 3}, 19, 2, 0, 2, "", "Materii prime 301", 2},
        {"type search closed", {2, 0}, 19, 2, 0, 0, "", "ramas", 2},
    };
    for (const Case& c : cases) {
        raspunsuri = c.raspunsuri;
        afisari.clear();
        cititor.TipDoc = c.tipDoc;
        tools::AlegereGestLocatie a;
        a.codLocatie = 5;
        a.denLocatie = a.denIoArt = "ramas";
        a.codGest = a.codIoArt = 77;
        tools::SelecteazaGestLocatie(a, linie, "GEST", "LOCATIE", "IOART", gest, locatii, tipuri,
                                     cititor);
        EXPECT_EQ(a.codGest, c.gest) << c.name;
        EXPECT_EQ(a.codLocatie, c.locatie) << c.name;
        EXPECT_EQ(a.codIoArt, c.ioArt) << c.name;
        EXPECT_EQ(a.denLocatie, c.denLocatie) << c.name;
        EXPECT_EQ(a.denIoArt, c.denIoArt) << c.name;
        EXPECT_EQ(int(afisari.size()), c.cautari) << c.name;
        EXPECT_TRUE(raspunsuri.empty()) << c.name;
    }
    // The searches open on the line's values.
    raspunsuri = {1, 2, 50};
    afisari.clear();
    tools::AlegereGestLocatie a;
    tools::SelecteazaGestLocatie(a, linie, "GEST", "LOCATIE", "IOART", gest, locatii, tipuri, cititor);
    ASSERT_EQ(afisari.size(), 3u);
    EXPECT_EQ(afisari[0].initial, 2);
    EXPECT_EQ(afisari[1].initial, 7);
    EXPECT_EQ(afisari[2].initial, 50);
    EXPECT_EQ(a.denGest, "DEPOZIT CENTRAL");
    EXPECT_TRUE(ui.Mesaje().isEmpty());
}

TEST_F(Pickers, WarehouseViewsNarrowedToAClass) {
    Sql(App(), "INSERT INTO nclaseg (codclaseg, den_claseg) VALUES (9001, 'DEPOZITE'), "
               "(9002, 'MAGAZINE')");
    auto& gest = Vedere("SELECT codgest, den_gest FROM ngest ORDER BY 1", "Gestiuni");
    bool alocat = true;
    tools::SetModulGestiuniAlocat([&] { return alocat; });
    SetConst("ImplicitPeClaseG", "0");
    EXPECT_FALSE(tools::SelecteazaClasaGestiuni(gest));
    EXPECT_TRUE(ui_->Choices().empty()) << "no search";

    SetConst("ImplicitPeClaseG", "1");
    alocat = false;
    EXPECT_FALSE(tools::SelecteazaClasaGestiuni(gest));
    EXPECT_TRUE(ui_->Choices().empty());

    alocat = true;
    ui_->AnswerChoice(1);  // by name: DEPOZITE, MAGAZINE
    EXPECT_TRUE(tools::SelecteazaClasaGestiuni(gest));
    EXPECT_EQ(tools::ClasaGestiuniCurenta, 9002);
    EXPECT_EQ(gest.Props().Info()->Caption(), "Gestiuni din clasa MAGAZINE");
    ASSERT_EQ(ui_->Choices().size(), 1u);
    EXPECT_EQ(ui_->Choices()[0].caption, "Clase de gestiuni");

    // Cancel: nothing changes; the current class is offered.
    ui_->AnswerChoice(-1);
    EXPECT_FALSE(tools::SelecteazaClasaGestiuni(gest));
    EXPECT_EQ(tools::ClasaGestiuniCurenta, 9002);
    EXPECT_EQ(gest.Props().Info()->Caption(), "Gestiuni din clasa MAGAZINE");
    EXPECT_EQ(ui_->Choices()[1].offered, 1);
}

TEST_F(Pickers, UserGroupsAndCompanyUsers) {
    // No users in company 99: an empty list of one row.
    Sql(App(), "INSERT INTO qormadmin.firma (codfirma, denfirma, skemafirma) VALUES (99, 'GOALA', 'goala')");
    auto goala = tools::GetDlgUtilizatoriFirma(99);
    EXPECT_EQ(goala->GetCount(), 0);
    EXPECT_EQ(goala->VisibleItems, 1);
    EXPECT_EQ(goala->Caption, "Utilizarori");

    for (int i = 1; i <= 15; ++i)
        Sql(App(), QStringLiteral("INSERT INTO qormadmin.utilizator (codutilizator, username) "
                                     "VALUES (%1, 'TEST%2'); INSERT INTO qormadmin.restrictuser "
                                     "(coduser, codfirma) VALUES (%1, 99)")
                          .arg(9900 + i)
                          .arg(i, 2, 10, QLatin1Char('0')));
    auto users = tools::GetDlgUtilizatoriFirma(99);
    EXPECT_EQ(users->GetCount(), 15);
    EXPECT_EQ(users->VisibleItems, 12);
    const auto primul = std::find_if(users->Items.begin(), users->Items.end(),
                                     [](const auto& i) { return i.object.toLongLong() == 9901; });
    ASSERT_NE(primul, users->Items.end());
    EXPECT_EQ(primul->text, "TEST01");
    EXPECT_TRUE(primul->bold);

    auto grupuri = tools::GetDlgGrupuriUtilizatori();
    EXPECT_EQ(grupuri->Caption, "Grupuri utilizatori");
    const int n = Count(App(), "SELECT count(*) FROM qormadmin.grupuser");
    EXPECT_EQ(grupuri->GetCount(), n);
    EXPECT_EQ(grupuri->VisibleItems, n < 12 ? n + 1 : 12);
    bool gasit = false;
    for (const auto& item : grupuri->Items)
        if (item.object.toLongLong() == 300) gasit = item.text == "LISTARI";
    EXPECT_TRUE(gasit) << "the code is the first column, the text the second";
    EXPECT_TRUE(grupuri->WantSort);
}
