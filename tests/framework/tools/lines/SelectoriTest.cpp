// The item picker, the secondary-unit picker and the language picker on the demo company; their
// lists are answered by the scripted user interface. Unit 1 (buc) has the secondary units bax
// (12) and palet (120), unit 2 (kg) the unit sac (50).
#include "ToolsFixture.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/lines/SelectArtObj.h"
#include "framework/tools/lines/SelectUM.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

using namespace qox;

namespace {

class Selectori : public tools::test::ToolsUiFixture {
protected:
    void TearDown() override {
        session::ModInteractiv = interactiv_;
        App().data::PgConnection::ExecuteDirect(R"(
            UPDATE nartamb SET implicittipdoc = 0 WHERE codobiect = 1001;
            UPDATE nartobj SET blocat = 0 WHERE codobiect IN (1002, 1003);
            DELETE FROM nartatr WHERE codnartatr = 9001;
            DELETE FROM nlimba WHERE codlimba IN (9001, 9002);
        )");
        ToolsUiFixture::TearDown();
    }
    // The position of an item object in the picker's list.
    static int Pozitie(tools::TSelectArtObj& sel, qint64 obiect) {
        return tools::test::PozitieInLista(sel.ViewArt(), obiect);
    }
    static QString Text(const tools::LinieInfo& linie) {
        QString t;
        for (const auto& s : linie) t += s.text;
        return t;
    }

    const bool interactiv_ = session::ModInteractiv;
};

}  // namespace

TEST_F(Selectori, BlockingCodesByDocumentKind) {
    struct Case {
        int cod, tipDoc;
        bool joined, blocat;
    };
    const Case cases[] = {
        {0, 5, false, false},   {1, 50, false, true},   {2, 5, false, true},    {2, 1, true, true},
        {2, 10, false, true},   {2, 11, false, false},  {2, 20, false, false},  {3, 18, false, false},
        {3, 18, true, true},    {3, 19, false, true},   {3, 27, true, true},    {3, 28, true, false},
        {4, 50, false, false},  {4, 49, false, true},   {4, 5, true, true},     {5, 5, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::TSelectArtObj::BlocatPentru(c.cod, c.tipDoc, c.joined), c.blocat)
            << c.cod << " kind " << c.tipDoc << (c.joined ? " joined" : "");
}

TEST_F(Selectori, DefaultPackagingUnitOfADocumentKind) {
    // Boxes for kind 3 (bit 8), pallets for kind 20.
    App().ExecSQL("UPDATE nartamb SET implicittipdoc = 8 WHERE codobiect = 1001 AND umsec = 11");
    App().ExecSQL("UPDATE nartamb SET implicittipdoc = 1048576 WHERE codobiect = 1001 AND umsec = 12");
    struct Case {
        qint64 obiect;
        int tipDoc;
        qint64 um;
    };
    const Case cases[] = {{1001, 3, 11}, {1001, 20, 12}, {1001, 2, 0}, {1001, 0, 0},
                          {1001, -16, 0}, {1001, 127, 0}, {1002, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::TSelectArtObj::GetUMAmbalareImplicita(c.obiect, c.tipDoc), c.um)
            << c.obiect << " kind " << c.tipDoc;
}

TEST_F(Selectori, JoinedPickerRefusesBlockedItemsAndKeepsTheChoice) {
    App().ExecSQL("UPDATE nartobj SET blocat = 2 WHERE codobiect = 1003");
    App().ExecSQL("UPDATE nartamb SET implicittipdoc = 32 WHERE codobiect = 1001 AND umsec = 12");
    tools::TSelectArtObj sel(tools::TArtViewTip::tavJoined);
    sel.TipDoc = 5;
    sel.ValidareBlocate = true;
    std::vector<qint64> alese;
    // 1003 is blocked for kind 5: the list stays open and 1001 is taken.
    ui_->AnswerChoice(Pozitie(sel, 1003));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    ui_->AnswerChoice(Pozitie(sel, 1001));
    EXPECT_EQ(sel.Execute(false, false, [&](data::DataSet& d) {
        alese.push_back(d.FieldByName("CODOBIECT").AsLargeInt());
    }),
              1);
    EXPECT_EQ(alese, (std::vector<qint64>{1001}));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Articol blocat !");
    EXPECT_EQ(sel.CodObiect, 1001);
    EXPECT_EQ(sel.CodArticol, 1);
    EXPECT_EQ(sel.CurrentObj, 1001);
    EXPECT_EQ(sel.DenArticol, "CIOCOLATA NEAGRA 100G");
    EXPECT_EQ(sel.UMPrincipala, 1);
    EXPECT_EQ(sel.UMAmbalare, 12) << "the pallet is the default packaging of kind 5";
    EXPECT_EQ(sel.FCantaribil, 0);
    EXPECT_FALSE(sel.inSelectArt);

    // A multiple selection calls the event once per chosen row, until the list is closed.
    alese.clear();
    sel.TipDoc = 20;
    for (qint64 o : {1002, 1003, 1004}) ui_->AnswerChoice(Pozitie(sel, o));
    ui_->AnswerChoice(-1);
    EXPECT_EQ(sel.Execute(false, true, [&](data::DataSet& d) {
        alese.push_back(d.FieldByName("CODOBIECT").AsLargeInt());
    }),
              1);
    EXPECT_EQ(alese, (std::vector<qint64>{1002, 1003, 1004}));
    EXPECT_EQ(sel.UMPrincipala, 2);
    EXPECT_EQ(sel.FCantaribil, 1) << "flour is weighed in kg";
}

TEST_F(Selectori, InformationTextMasksPricesWithoutTheRight) {
    tools::TSelectArtObj sel(tools::TArtViewTip::tavJoined);
    data::DataSet& v = sel.ViewArt();
    v.Open();
    ASSERT_TRUE(v.Locate("CODOBIECT", 1011));
    session::ModInteractiv = true;  // no rights loaded: every right
    const auto deschis = sel.GetInfoStocArticol(v, false, {"Furnizor|CLIENT SRL"});
    ASSERT_EQ(deschis.size(), 3u);
    EXPECT_EQ(deschis[0].at(0).text, "Stoc :");
    EXPECT_TRUE(deschis[0].at(1).text.endsWith(" buc")) << Text(deschis[0]).toStdString();
    EXPECT_EQ(deschis[1].at(0).text, "Ultima achizitie :");
    const QString pret = deschis[1].at(1).text;
    ASSERT_TRUE(pret.startsWith("\tPret : ") && pret.endsWith(" lei")) << pret.toStdString();
    const QString suma = pret.mid(8, pret.size() - 12);
    EXPECT_FALSE(suma.contains('*'));
    EXPECT_EQ(Text(deschis[2]), "Furnizor\tCLIENT SRL");

    const QString stele = "\tPret : " + QString(suma.size(), '*') + " lei";
    const auto orb = sel.GetInfoStocArticol(v, true, {});
    EXPECT_EQ(orb[1].at(1).text, stele);
    session::ModInteractiv = false;  // without the right
    const auto fara = sel.GetInfoStocArticol(v, false, {}, false);
    ASSERT_EQ(fara.size(), 2u);
    EXPECT_TRUE(fara[0].empty()) << "no stock line while the search is closed";
    EXPECT_EQ(fara[1].at(1).text, stele);
}

TEST_F(Selectori, SecondaryUnitsOfThePrincipalUnit) {
    tools::TSelectUMSec sel;
    int selectii = 0;
    auto selectie = [&](data::DataSet&) { ++selectii; };
    sel.CurrentUMSec = 11;
    ui_->AnswerChoice(2);
    sel.Execute(1, selectie);
    ASSERT_EQ(ui_->Choices().size(), 1u);
    EXPECT_EQ(ui_->Choices()[0].options, QStringList({"buc", "bax", "palet"}));
    EXPECT_EQ(ui_->Choices()[0].offered, 1);
    EXPECT_EQ(sel.UMSec, 12);
    EXPECT_EQ(sel.CurrentUMSec, 12);
    EXPECT_EQ(sel.DenUMSec, "palet");
    EXPECT_DOUBLE_EQ(sel.Paritate, 120);
    EXPECT_EQ(sel.UMPrincipala(), 1);
    EXPECT_EQ(sel.DenUMPrincipala(), "buc");
    EXPECT_EQ(selectii, 1);

    // Another principal unit: only its units; a cancel keeps the last choice.
    ui_->AnswerChoice(-1);
    sel.Execute(2, selectie);
    EXPECT_EQ(ui_->Choices()[1].options, QStringList({"kg", "sac"}));
    EXPECT_EQ(sel.DenUMPrincipala(), "kg");
    EXPECT_EQ(sel.UMSec, 12);
    EXPECT_EQ(sel.DenUMSec, "palet");
    EXPECT_DOUBLE_EQ(sel.Paritate, 120);
    EXPECT_EQ(selectii, 1);
    ui_->AnswerChoice(1);
    sel.Execute(2, selectie);
    EXPECT_EQ(sel.UMSec, 21);
    EXPECT_DOUBLE_EQ(sel.Paritate, 50);
    EXPECT_EQ(selectii, 2);
}

TEST_F(Selectori, LanguagePicker) {
    App().ExecSQL("INSERT INTO nlimba (codlimba, denlimba) VALUES (9001, 'ZULU'), (9002, 'ZZ')");
    tools::TSelectLimba sel;
    int selectii = 0;
    const int n = Count(App(), "SELECT count(*) FROM nlimba");
    ui_->AnswerChoice(n - 2);  // by name: ZULU before ZZ, last of all
    sel.Execute([&](data::DataSet&) { ++selectii; });
    EXPECT_EQ(sel.CodLimba, 9001);
    EXPECT_EQ(sel.DenLimba, "ZULU");
    EXPECT_EQ(sel.CurrentLimba, 9001);
    EXPECT_EQ(selectii, 1);
    ui_->AnswerChoice(-1);
    sel.Execute([&](data::DataSet&) { ++selectii; });
    EXPECT_EQ(ui_->Choices().back().offered, n - 2) << "the current language is offered";
    EXPECT_EQ(sel.CodLimba, 9001);
    EXPECT_EQ(sel.DenLimba, "ZULU");
    EXPECT_EQ(selectii, 1);
}

TEST_F(Selectori, ArticleThenItsObjectOnTheNormalViews) {
    tools::TSelectArtObj sel(tools::TArtViewTip::tavNormal);
    sel.TipDoc = 5;
    std::vector<qint64> alese;
    auto selectie = [&](data::DataSet& d) { alese.push_back(d.Fields(0).AsLargeInt()); };
    // An article without attributes gives its default object.
    ui_->AnswerChoice(Pozitie(sel, 1));
    EXPECT_EQ(sel.Execute(false, false, selectie), 1);
    EXPECT_EQ(sel.CodArticol, 1);
    EXPECT_EQ(sel.CodObiect, 1001);
    EXPECT_EQ(sel.UMPrincipala, 1);
    EXPECT_EQ(sel.UMAmbalare, 11);
    EXPECT_DOUBLE_EQ(sel.FPretMax, 25);
    EXPECT_EQ(sel.CodExtern, "ABC  ");
    EXPECT_EQ(sel.CodIntern, "C1");
    EXPECT_EQ(sel.DenArticol, "CIOCOLATA");
    EXPECT_FALSE(sel.ObiectBlocat);
    EXPECT_EQ(alese, (std::vector<qint64>{1}));

    // With attributes the user picks one of its objects (by name: ALBA, NEAGRA); code 2 blocks
    // it for kind 5, which only marks it.
    App().ExecSQL("INSERT INTO nartatr (codnartatr, codarticol, activ) VALUES (9001, 1, 1)");
    App().ExecSQL("UPDATE nartobj SET blocat = 2 WHERE codobiect = 1002");
    tools::TSelectArtObj nou(tools::TArtViewTip::tavNormal);
    nou.TipDoc = 5;
    ui_->AnswerChoice(Pozitie(nou, 1));
    ui_->AnswerChoice(0);
    EXPECT_EQ(nou.Execute(false, false, selectie), 1);
    EXPECT_EQ(Value(App(), "SELECT qo_pkg_get('PKG_SELECTARTICOLE.CODART')"), "1");
    EXPECT_EQ(ui_->Choices().back().options,
              QStringList({"CIOCOLATA ALBA 100G", "CIOCOLATA NEAGRA 100G"}));
    EXPECT_EQ(nou.CodObiect, 1002);
    EXPECT_EQ(nou.CurrentObj, 1002);
    EXPECT_EQ(nou.DenArticol, "CIOCOLATA CIOCOLATA ALBA 100G");
    EXPECT_EQ(nou.CodExtern, "  DUP");
    EXPECT_TRUE(nou.ObiectBlocat);
    EXPECT_EQ(alese, (std::vector<qint64>{1, 1002}));
}
