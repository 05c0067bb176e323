// The delivery object against the demo stock: details written from lots,
// the automatic take-over in the stock method's order with the editing user's locks (seen by
// another user's stock query, given back on failure, ignored once the session has ended and
// kept while the document's transaction is rolled back), lines kept by value, parity changes,
// the choice of warehouse and accounting type, and operations failing half-way that leave the
// rows and locks as before.
#include "RoundTrips.h"
#include "ToolsFixture.h"
#include "Vederi.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/delivery/BatchBlocare.h"
#include "framework/tools/delivery/Livrare.h"
#include "framework/tools/delivery/StocMoment.h"
#include "framework/tools/records/MonthReaders.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <string>

using namespace qox;
using namespace qox::tools;

namespace {

// The round trips `work` makes on `c`.
int RoundTrips(db::TQormSQLConnection& c, const std::function<void()>& work) {
    return qox::test::CountRoundTrips(c.Handle(), work);
}

class Livrari : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Structura(tot, "livrtot");
        Structura(det, "livr1");
        Structura(init, "livr1_initial");
        Structura(val, "livrval");
        App().ExecSQL("DELETE FROM stoclock");
        ioArt = std::make_unique<TIoArt1LunaView>();
        ioArt->View().Open();
    }
    void Structura(data::MemTable& m, const QString& tabela) {
        db::TQormDBSQLTable q(&App());
        q.SetSQL("SELECT * FROM " + tabela + " WHERE false");
        q.Open();
        m.CopyDataSet(q);
    }
    std::unique_ptr<TLivrare> Livrare(int tipDoc = 19, bool marire = false) {
        auto l = std::make_unique<TLivrare>(
            &tot, &det, &init, &val, nullptr, nullptr, nullptr, nullptr, nullptr,
            [] { return QDate(2024, 3, 20); }, [this] { ++resturi; }, marire, tipDoc);
        l->ViewIoArt1 = ioArt.get();
        return l;
    }
    void Linie(qint64 cod, qint64 obiect, double cant, qint64 gest, qint64 tip, int mg,
               double paritate = 1) {
        tot.Append();
        tot.Fields(LivrTot::CodLivrTot).SetAsLargeInt(cod);
        tot.Fields(LivrTot::CodLivr).SetAsLargeInt(1);
        tot.Fields(LivrTot::CodLinieDoc).SetAsLargeInt(cod * 10);
        tot.Fields(LivrTot::CodObiect).SetAsLargeInt(obiect);
        tot.Fields(LivrTot::Cant).SetAsFloat(cant);
        tot.Fields(LivrTot::Gest).SetAsLargeInt(gest);
        tot.Fields(LivrTot::CodIoArt).SetAsLargeInt(tip);
        tot.Fields(LivrTot::Paritate).SetAsFloat(paritate);
        tot.Fields(LivrTot::ProcTVA).SetAsFloat(19);
        tot.Fields(LivrTot::MG).SetAsInteger(mg);
        tot.Fields(LivrTot::StocRezolvat).SetAsInteger(0);
        tot.Fields(LivrTot::DenGestIoArt).SetAsString(QStringLiteral("DEPOZIT CENTRAL\rMarfuri 371"));
        tot.Post();
    }
    // lot -> quantity of the details of a line
    QMap<qint64, double> Detalii(qint64 linie) {
        QMap<qint64, double> r;
        det.SetFiltered(false);
        for (det.First(); !det.Eof(); det.Next())
            if (det.Fields(Livr1::CodLivrTot).AsLargeInt() == linie)
                r[det.Fields(Livr1::CodNirStoc).AsLargeInt()] += det.Fields(Livr1::Cant).AsFloat();
        return r;
    }
    double Blocat(qint64 lot, qint64 user = 1) {
        return App()
            .ExecSQLScalar(QStringLiteral("SELECT coalesce(sum(cant), 0) FROM stoclock WHERE "
                                          "codnirstoc = %1 AND userid = %2")
                               .arg(lot)
                               .arg(user))
            .toDouble();
    }
    // The free stock (STOC) of a lot as the stock query of `c`'s user sees it.
    static double StocVazut(db::TQormSQLConnection& c, qint64 user, qint64 obiect, qint64 lot) {
        tools::test::Sql(c, QStringLiteral("DELETE FROM tmp_manevra; INSERT INTO tmp_manevra (codunic) "
                                    "VALUES (%1)")
                         .arg(obiect));
        TStocMoment m(1);
        m.AllowRestZero = true;
        db::TQormDBSQLTable q(&c);
        q.SetSQL("SELECT stoc FROM (" + m.MakeViewStocMoment(user) + ") s WHERE codnirstoc = " +
                 QString::number(lot));
        q.Open();
        return q.Fields(0).AsFloat();
    }
    data::MemTable tot, det, init, val;
    std::unique_ptr<TIoArt1LunaView> ioArt;
    int resturi = 0;
};

TEST_F(Livrari, PreluareAutomataIaLoturileInOrdineaIntrariiSiBlocheaza) {
    Linie(1, 1011, 15, 1, 1, 1);
    auto l = Livrare();
    l->PreluareAutomata();
    const auto d = Detalii(1);
    EXPECT_EQ(d.size(), 2);
    EXPECT_DOUBLE_EQ(d.value(250), 10);
    EXPECT_DOUBLE_EQ(d.value(251), 5);
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    EXPECT_EQ(tot.Fields(LivrTot::StocRezolvat).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(tot.Fields(LivrTot::Cant).AsFloat(), 15);
    EXPECT_NEAR(tot.Fields(LivrTot::PretInreg).AsFloat(), (100 + 55) / 15.0, 1e-6);
    EXPECT_NEAR(tot.Fields(LivrTot::PretAchiz).AsFloat(), (100 + 50) / 15.0, 1e-6);
    EXPECT_EQ(resturi, 0);
    EXPECT_DOUBLE_EQ(Blocat(250), 10);
    EXPECT_DOUBLE_EQ(Blocat(251), 5);

    // Another user sees the locked quantities as taken; the user himself does not.
    auto altul = ConnectAs(2);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 250), 0);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 251), 5);
    EXPECT_DOUBLE_EQ(StocVazut(App(), 1, 1011, 250), 10);

    // Releasing the line gives the stock back.
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    l->CurataLivr1();
    EXPECT_TRUE(det.IsEmpty());  // filtered on the line, now empty
    EXPECT_DOUBLE_EQ(Blocat(250), 0);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 250), 10);
}

// The take-over talks to the server a fixed number of times, whatever the number of lines: the
// lines' releases and locks go in one batch each. Served again, the lines release the locks of
// their old details (whose quantities the stock set already counts as taken) before taking
// new ones; a run that fails midway leaves the details and locks as they were.
TEST_F(Livrari, PreluareaAreUnNumarFixDeDrumuriLaServer) {
    struct Caz {
        int linii;
        QMap<qint64, double> blocate;
        int detaliiReluare;
        QMap<qint64, double> blocateReluare;
    };
    const Caz cazuri[] = {
        {10, {{250, 2.5}, {251, 0}}, 10, {{250, 2.5}, {251, 0}}},
        {100, {{250, 10}, {251, 10}, {252, 5}}, 20, {{250, 0}, {251, 0}, {252, 5}}},
    };
    int drumuri[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        const Caz& caz = cazuri[c];
        SCOPED_TRACE(caz.linii);
        auto blocari = [&](const QMap<qint64, double>& asteptate) {
            for (auto it = asteptate.begin(); it != asteptate.end(); ++it)
                EXPECT_NEAR(Blocat(it.key()), it.value(), 1e-7) << it.key();
        };
        auto nerezolvate = [&] {
            for (tot.First(); !tot.Eof(); tot.Next()) {
                tot.Edit();
                tot.Fields(LivrTot::StocRezolvat).SetAsInteger(0);
                tot.Post();
            }
        };
        auto detalii = [&] {
            det.SetFiltered(false);
            return det.RecordCount();
        };
        App().ExecSQL("DELETE FROM stoclock");
        det.SetFiltered(false);
        det.EmptyDataSet();
        tot.EmptyDataSet();
        for (int i = 1; i <= caz.linii; ++i) Linie(i, 1011, 0.25, 1, 1, 1);
        auto l = Livrare();
        drumuri[c] = RoundTrips(App(), [&] { l->PreluareAutomata(); });
        EXPECT_EQ(detalii(), caz.linii);
        blocari(caz.blocate);

        nerezolvate();
        l->OnLivr1Generat = [&](TLivrare&) { throw Error(QStringLiteral("formularul refuza")); };
        EXPECT_THROW(l->PreluareAutomata(), Error);
        EXPECT_EQ(detalii(), caz.linii);
        blocari(caz.blocate);

        nerezolvate();
        l->OnLivr1Generat = nullptr;
        const int reluare = RoundTrips(App(), [&] { l->PreluareAutomata(); });
        EXPECT_LE(reluare, drumuri[c] + 3);  // the releases' batch
        EXPECT_EQ(detalii(), caz.detaliiReluare);
        blocari(caz.blocateReluare);
    }
    EXPECT_LE(drumuri[0], 60);  // the constants, the stock and the two batches
    EXPECT_LE(drumuri[1], drumuri[0] + 2);
}

TEST_F(Livrari, DetaliulPoartaLotulSiPreturile) {
    Linie(1, 1011, 12, 1, 1, 1);
    auto l = Livrare(18);
    int generate = 0;
    double preluatLaEveniment = -1, cantLaEveniment = -1;
    l->OnLivr1Generat = [&](TLivrare& x) {
        ++generate;
        preluatLaEveniment = x.Preluat;
        cantLaEveniment = det.Fields(Livr1::Cant).AsFloat();
        EXPECT_TRUE(x.DePeLivrare);
    };
    l->PreluareAutomata();
    EXPECT_EQ(generate, 2);
    EXPECT_DOUBLE_EQ(preluatLaEveniment, 2);
    EXPECT_DOUBLE_EQ(cantLaEveniment, 0);  // the quantity is written after the event
    EXPECT_FALSE(l->DePeLivrare);
    ASSERT_TRUE(det.Locate(QStringLiteral("CODNIRSTOC"), 251));
    EXPECT_EQ(det.Fields(Livr1::CodNirSer).AsLargeInt(), 0);
    EXPECT_EQ(det.Fields(Livr1::Serie).AsString(), QString());
    EXPECT_EQ(det.Fields(Livr1::CodIes1).AsLargeInt(), 10);
    EXPECT_EQ(det.Fields(Livr1::CodLivrTot).AsLargeInt(), 1);
    EXPECT_EQ(det.Fields(Livr1::Gest).AsLargeInt(), 1);
    EXPECT_EQ(det.Fields(Livr1::CodIoArt).AsLargeInt(), 1);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretInreg).AsFloat(), 11);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretAchiz).AsFloat(), 10);
    EXPECT_EQ(det.Fields(Livr1::TipLinie).AsString(), QStringLiteral("="));
    EXPECT_TRUE(det.Fields(Livr1::CodLocatie).IsNull());  // kind 18 keeps no location
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PUVal).AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::Provizion).AsFloat(), 0.75);
    EXPECT_LT(det.Fields(Livr1::CodLivr1).AsLargeInt(), 0);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PMP).AsFloat(), 0);  // not a weighted-price type
    ASSERT_TRUE(det.Locate(QStringLiteral("CODNIRSTOC"), 250));
    EXPECT_TRUE(det.Fields(Livr1::PUVal).IsNull());
}

TEST_F(Livrari, TipNedescrisInLunaNuScrieDetaliu) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    Linie(1, 1011, 1, 1, 1, 1);
    auto l = Livrare();
    data::MemTable lot;
    lot.GetFieldDefs() = {{"CODNIRSTOC", data::FieldType::LargeInt},
                          {"CODNIRSER", data::FieldType::LargeInt},
                          {"CODIOART", data::FieldType::LargeInt},
                          {"GEST", data::FieldType::LargeInt},
                          {"PRET", data::FieldType::Float},
                          {"ADAOS", data::FieldType::Float},
                          {"PRELUAT", data::FieldType::Float}};
    lot.CreateDataSet();
    lot.AppendRecord({250, 0, 999, 1, 10, 0, 1});
    l->AddLivr1Rec(tot, lot);
    EXPECT_TRUE(det.IsEmpty());
    ASSERT_EQ(ui.Mesaje().size(), 1);
    EXPECT_TRUE(ui.Mesaje()[0].startsWith(QStringLiteral("Nu poti prelua de la un tip contabil")));
}

TEST_F(Livrari, LipsaDeStocReduceCantitateaSiCheamaResturile) {
    Linie(1, 1011, 40, 1, 1, 1);
    auto l = Livrare();
    l->PreluareAutomata();
    const auto d = Detalii(1);
    EXPECT_EQ(d.size(), 3);  // the lot received after the reference date is left
    EXPECT_FALSE(d.contains(253));
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    EXPECT_DOUBLE_EQ(tot.Fields(LivrTot::Cant).AsFloat(), 30);
    EXPECT_EQ(resturi, 1);
}

TEST_F(Livrari, MetodaDoiIaIntaiLotulCelMaiNou) {
    Linie(1, 1012, 6, 1, 11, 2);
    auto l = Livrare();
    l->PreluareAutomata();
    const auto d = Detalii(1);
    EXPECT_DOUBLE_EQ(d.value(256), 5);
    EXPECT_DOUBLE_EQ(d.value(255), 1);
}

TEST_F(Livrari, MetodaPmpScriePretulMediuPonderat) {
    SetConst(QStringLiteral("TipPMPDOC"), QStringLiteral("1"));
    Linie(1, 1012, 2, 1, 12, 3);
    data::MemTable antet;
    antet.GetFieldDefs() = {{"CODIES", data::FieldType::LargeInt},
                            {"SUBUNITATEA", data::FieldType::LargeInt}};
    antet.CreateDataSet();
    antet.AppendRecord({77, 2});
    auto l = Livrare();
    l->SetMasterTbl(&antet);
    l->PreluareAutomata();
    ASSERT_TRUE(det.Locate(QStringLiteral("CODNIRSTOC"), 257));
    const double pmp = App().ExecSQLScalar("SELECT lei FROM qo_pmp(1012, 2)").toDouble();
    EXPECT_GT(pmp, 0);
    EXPECT_NEAR(det.Fields(Livr1::PMP).AsFloat(), pmp, 1e-6);
    EXPECT_NEAR(det.Fields(Livr1::PMPDoc).AsFloat(), pmp, 1e-6);  // TipPMPDOC other than 2
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    EXPECT_NEAR(tot.Fields(LivrTot::PMP).AsFloat(), pmp, 1e-6);
}

TEST_F(Livrari, MetodaPatruIaDoarLinileCuComandaRezervata) {
    Linie(1, 1012, 3, 1, 13, 4);
    Linie(2, 1012, 3, 1, 13, 4);
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 2));
    tot.Edit();
    tot.Fields(LivrTot::CodComanda1).SetAsLargeInt(9501);
    tot.Post();
    auto l = Livrare();
    l->PreluareAutomata();
    EXPECT_TRUE(Detalii(1).isEmpty());
    EXPECT_DOUBLE_EQ(Detalii(2).value(259), 3);
    det.Locate(QStringLiteral("CODNIRSTOC"), 259);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::CantRezervat).AsFloat(), 3);
}

TEST_F(Livrari, EseculRefaceLiniileSiDaInapoiBlocarile) {
    Linie(1, 1011, 5, 1, 1, 1);
    Linie(2, 1011, 8, 1, 1, 1);
    auto l = Livrare();
    int generate = 0;
    l->OnLivr1Generat = [&](TLivrare&) {
        if (++generate == 3) throw Error(QStringLiteral("formularul refuza"));
    };
    EXPECT_THROW(l->PreluareAutomata(), Error);
    EXPECT_TRUE(Detalii(1).isEmpty());
    EXPECT_TRUE(Detalii(2).isEmpty());
    for (tot.First(); !tot.Eof(); tot.Next()) {
        EXPECT_EQ(tot.Fields(LivrTot::StocRezolvat).AsInteger(), 0);
        EXPECT_DOUBLE_EQ(tot.Fields(LivrTot::PretInreg).AsFloat(), 0);
    }
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM stoclock WHERE userid = 1"), 0);
    EXPECT_FALSE(l->FromPreluareAutomata());
    EXPECT_FALSE(l->PrelucrareBulk);
}

TEST_F(Livrari, BlocarileRamanLaRollbackulDocumentuluiSiDispardupaSesiune) {
    auto sesiune = ConnectAs(1);
    db::AppConnection = sesiune.get();
    sesiune->StartTransaction();
    Linie(1, 1011, 4, 1, 1, 1);
    {
        auto l = Livrare();
        l->PreluareAutomata();
    }
    // The locks were committed apart: another user sees them while the document is open.
    auto altul = ConnectAs(2);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 250), 6);
    sesiune->Rollback();
    EXPECT_DOUBLE_EQ(Blocat(250), 4);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 250), 6);
    // The session ends: its locks count for nobody and the next bulk call on the lot removes
    // them.
    db::AppConnection = app_.get();
    sesiune.reset();
    for (int i = 0; i < 50 && Count(App(), "SELECT count(*) FROM v_stoclock_viu") > 0; ++i)
        QThread::msleep(100);
    EXPECT_DOUBLE_EQ(StocVazut(*altul, 2, 1011, 250), 10);
    BatchBlocare alt;
    alt.Adauga(251, 0, 1, 0);
    alt.Inchide(false);
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM stoclock WHERE codnirstoc = 250"), 1);
    BatchBlocare acelasi;
    acelasi.Adauga(250, 0, 1, 0);
    acelasi.Inchide(false);
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM stoclock"), 0);
}

TEST_F(Livrari, LiniaValoricaIaPretulDinCoeficientulK) {
    Linie(1, 1012, 2, 1, 2, 5);
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    tot.Edit();
    tot.Fields(LivrTot::PretInreg).SetAsFloat(25);
    tot.Post();
    auto l = Livrare();
    l->SolvePretAchizVal();
    // K = (125 - 25) / 125 = 0.8
    EXPECT_DOUBLE_EQ(tot.Fields(LivrTot::PretAchiz).AsFloat(), 20);
    l->LinieValoricaDetalii();
    ASSERT_EQ(det.RecordCount(), 1);
    det.First();
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::Cant).AsFloat(), 2);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretAchiz).AsFloat(), 20);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretInreg).AsFloat(), 25);
    ASSERT_EQ(val.RecordCount(), 1);
    val.First();
    EXPECT_EQ(val.Fields(1).AsLargeInt(), det.Fields(Livr1::CodLivr1).AsLargeInt());
    EXPECT_DOUBLE_EQ(val.Fields(6).AsFloat(), 20);
    EXPECT_DOUBLE_EQ(val.Fields(5).AsFloat(), 25);
    // A new acquisition price resets the detail's weighted prices.
    det.Edit();
    det.Fields(Livr1::PMP).SetAsFloat(7);
    det.Post();
    tot.Edit();
    tot.Fields(LivrTot::PretAchiz).SetAsFloat(19);
    tot.Post();
    l->LivrTotDataChange(&tot.Fields(LivrTot::PretAchiz));
    det.First();
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretAchiz).AsFloat(), 19);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PMP).AsFloat(), 0);
    val.First();
    EXPECT_DOUBLE_EQ(val.Fields(6).AsFloat(), 19);
}

TEST_F(Livrari, LiniaValoricaFaraIntrariNuPrimestePret) {
    SetConst(QStringLiteral("KlaSold"), QStringLiteral("2"));
    Linie(1, 1012, 2, 1, 2, 5);
    tot.Edit();
    tot.Fields(LivrTot::ProcTVA).SetAsFloat(9);  // no value stock at 9 %
    tot.Fields(LivrTot::PretInreg).SetAsFloat(25);
    tot.Post();
    auto l = Livrare();
    l->SolvePretAchizVal();
    EXPECT_DOUBLE_EQ(tot.Fields(LivrTot::PretAchiz).AsFloat(), 0);
}

TEST_F(Livrari, ParitateaNouaRescaleazaDetaliile) {
    Linie(1, 1011, 6, 1, 1, 1);
    auto l = Livrare();
    l->PreluareAutomata();
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    tot.Edit();
    tot.Fields(LivrTot::Paritate).SetAsFloat(2);
    l->LivrTotDataChange(&tot.Fields(LivrTot::Paritate));
    tot.Post();
    det.First();
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::Cant).AsFloat(), 3);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::PretInreg).AsFloat(), 20);
    EXPECT_DOUBLE_EQ(det.Fields(Livr1::Paritate).AsFloat(), 2);
    EXPECT_FALSE(l->InParitateChanged);
    // The locks stay: the base quantity is the same.
    EXPECT_DOUBLE_EQ(Blocat(250), 6);
    // A change of warehouse releases the line.
    tot.Edit();
    tot.Fields(LivrTot::Gest).SetAsLargeInt(2);
    l->LivrTotDataChange(&tot.Fields(LivrTot::Gest));
    tot.Post();
    EXPECT_EQ(tot.Fields(LivrTot::StocRezolvat).AsInteger(), 0);
    EXPECT_TRUE(Detalii(1).isEmpty());
    EXPECT_DOUBLE_EQ(Blocat(250), 0);
}

TEST_F(Livrari, FaraRupereLegaturiNuElibereaza) {
    Linie(1, 1011, 2, 1, 1, 1);
    auto l = Livrare();
    l->PreluareAutomata();
    l->FaraRupereLagaturiLivr1 = true;
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    tot.Edit();
    tot.Fields(LivrTot::Cant).SetAsFloat(1);
    l->LivrTotDataChange(&tot.Fields(LivrTot::Cant));
    tot.Post();
    EXPECT_EQ(Detalii(1).size(), 1);
    EXPECT_DOUBLE_EQ(Blocat(250), 2);
    l->FaraRupereLagaturiLivr1 = false;
    l->CurataLivr1();
}

TEST_F(Livrari, AlegereaGestiuniiCompleteazaDenumirea) {
    tools::test::InterfataScriptata ui;
    Linie(1, 1011, 2, 1, 1, 1);
    tot.Edit();
    tot.Fields(LivrTot::DenGestIoArt).SetAsString(QStringLiteral("DEPOZIT CENTRAL"));
    tot.Post();
    auto gest = tools::test::Vedere(App(), "SELECT codgest, den_gest FROM ngest ORDER BY codgest");
    ui->AnswerChoice(1);  // MAGAZIN CLUJ
    auto l = Livrare();
    l->Select_Gest_CodIoArt(gest.get(), nullptr);
    EXPECT_EQ(tot.Fields(LivrTot::Gest).AsLargeInt(), 2);
    EXPECT_EQ(tot.Fields(LivrTot::DenGestIoArt).AsString(), QStringLiteral("MAGAZIN CLUJ\r?"));
    EXPECT_EQ(TLivrare::GetDenGestX(QStringLiteral("A\rB")), QStringLiteral("A"));
    EXPECT_EQ(TLivrare::GetDenIoArtX(QStringLiteral("A\rB")), QStringLiteral("B"));
}

TEST_F(Livrari, AlegereaPentruToateLasaLiniileDejaPotrivite) {
    // An interactive session without a rights user holds every right.
    session::ModInteractiv = true;
    struct Reda {
        ~Reda() { session::ModInteractiv = false; }
    } reda;
    tools::test::InterfataScriptata ui;
    Linie(1, 1011, 2, 1, 1, 1);
    Linie(2, 1011, 2, 2, 1, 1);
    auto gest = tools::test::Vedere(App(), "SELECT codgest, den_gest FROM ngest ORDER BY codgest");
    auto tipuri = tools::test::Vedere(App(), "SELECT codioart, den_ioart FROM ioart ORDER BY codioart");
    ui->AnswerChoice(1);  // warehouse 2
    ui->AnswerChoice(0);  // type 1
    auto l = Livrare();
    int dupa = 0;
    l->AfterGestCodIoartSelected = [&](TLivrare&) { ++dupa; };
    l->SelectAll_Gest_CodIoArt(gest.get(), tipuri.get(), false);
    EXPECT_EQ(dupa, 1);  // line 2 already had both
    ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), 1));
    EXPECT_EQ(tot.Fields(LivrTot::Gest).AsLargeInt(), 2);
    EXPECT_EQ(tot.Fields(LivrTot::DenGestIoArt).AsString(),
              QStringLiteral("MAGAZIN CLUJ\rMarfuri 371"));
}

TEST_F(Livrari, FaraDreptSeAlegeDoarGestiunea) {
    tools::test::InterfataScriptata ui;
    Linie(1, 1011, 2, 1, 1, 1);
    Linie(2, 1011, 2, 2, 1, 1);
    auto gest = tools::test::Vedere(App(), "SELECT codgest, den_gest FROM ngest ORDER BY codgest");
    auto tipuri = tools::test::Vedere(App(), "SELECT codioart, den_ioart FROM ioart ORDER BY codioart");
    ui->AnswerChoice(1);  // warehouse 2; the type is not asked
    auto l = Livrare();
    TLivrare::Alegere a;
    EXPECT_TRUE(l->Cere_Gest_CodIoArt(gest.get(), tipuri.get(), a));
    EXPECT_EQ(a.gest, 2);
    EXPECT_EQ(a.codIoArt, -1);
    EXPECT_EQ(a.denIoArt, QString());
    int dupa = 0;
    l->AfterGestCodIoartSelected = [&](TLivrare&) { ++dupa; };
    l->Select_IoArt_Nerezolvate(tipuri.get(), false);
    EXPECT_EQ(dupa, 0);
    for (tot.First(); !tot.Eof(); tot.Next()) EXPECT_EQ(tot.Fields(LivrTot::CodIoArt).AsLargeInt(), 1);
}

// The stock-link window as a script: it calls back the delivery as the real one does.
class FereastraScriptata : public TStocLink {
public:
    explicit FereastraScriptata(std::function<bool(const TStocLinkCerere&)> pasi) : pasi_(std::move(pasi)) {}
    bool DoSelectStoc(const TStocLinkCerere& cerere) override { return pasi_(cerere); }

private:
    std::function<bool(const TStocLinkCerere&)> pasi_;
};

// Every writing operation that fails half-way (a lookup the server refuses, a hook, the form's
// check or the window throwing) leaves the total lines, details and value lines as before the
// call, and the user's stock locks as they were.
TEST_F(Livrari, OperatiaEsuataLasaRandurileSiBlocarileCaInainte) {
    session::ModInteractiv = true;  // every right, for the accounting-type choice
    struct Reda {
        ~Reda() {
            session::ModInteractiv = false;
            SetStocLinkFactory({});
        }
    } reda;
    tools::test::InterfataScriptata ui;
    Linie(1, 1011, 5, 1, 1, 1);
    Linie(2, 1011, 8, 1, 1, 1);
    Linie(3, 1012, 2, 1, 2, 5);
    auto l = Livrare();
    l->PreluareAutomata();
    ASSERT_EQ(Detalii(2).size(), 2);
    ASSERT_DOUBLE_EQ(Blocat(250), 10);
    auto gest = tools::test::Vedere(App(), "SELECT codgest, den_gest FROM ngest ORDER BY codgest");
    auto tipuri = tools::test::Vedere(App(), "SELECT codioart, den_ioart FROM ioart ORDER BY codioart");
    auto linia = [&](qint64 cod) { ASSERT_TRUE(tot.Locate(QStringLiteral("CODLIVRTOT"), cod)); };
    auto schimba = [&](int pozitie, const QVariant& valoare) {
        tot.Edit();
        tot.Fields(pozitie).SetValue(valoare);
        l->LivrTotDataChange(&tot.Fields(pozitie));
    };
    auto aDoua = [](const QString& mesaj) {
        return [mesaj, n = 0](auto&&...) mutable {
            if (++n == 2) throw Error(mesaj);
        };
    };
    // A lot of the stock query, as the window passes it.
    data::MemTable lot;
    lot.GetFieldDefs() = {{"CODNIRSTOC", data::FieldType::LargeInt}, {"CODNIRSER", data::FieldType::LargeInt},
                          {"CODIOART", data::FieldType::LargeInt}, {"GEST", data::FieldType::LargeInt},
                          {"PRET", data::FieldType::Float}, {"ADAOS", data::FieldType::Float},
                          {"PRELUAT", data::FieldType::Float}};
    lot.CreateDataSet();
    lot.AppendRecord({252, 0, 1, 1, 11, 1, 2});

    struct Caz {
        const char* nume;
        std::function<void()> pregateste, apel, curata;
        const char* eroare;  // part of the message that passes on
    };
    const std::vector<Caz> cazuri = {
        {"a new accounting type whose attributes cannot be read, after the line was released",
         [&] { ioArt->View().Close(); },
         [&] {
             linia(1);
             schimba(LivrTot::CodIoArt, 2);
         },
         [&] { ioArt->View().Open(); },
         ""},  // the silent abort
        {"a new parity with a detail that refuses to be posted",
         [&] { det.BeforePost = aDoua(QStringLiteral("Detaliul nu se poate scrie")); },
         [&] {
             linia(2);
             schimba(LivrTot::Paritate, 2);
         },
         [&] { det.BeforePost = {}; },
         "Detaliul nu se poate scrie"},
        {"a new intermediate type with a detail that refuses to be posted",
         [&] { det.BeforePost = aDoua(QStringLiteral("Detaliul nu se poate scrie")); },
         [&] {
             linia(2);
             schimba(LivrTot::CodIoArtInterm, 7);
         },
         [&] { det.BeforePost = {}; },
         "Detaliul nu se poate scrie"},
        {"a value line whose new detail the form refuses",
         [&] {
             l->OnLivr1ValoricGenerat = [](TLivrare&) { throw Error(QStringLiteral("Linie refuzata")); };
         },
         [&] {
             linia(3);
             schimba(LivrTot::Cant, 3);
         },
         [&] { l->OnLivr1ValoricGenerat = {}; },
         "Linie refuzata"},
        {"the warehouse and type of one line, the hook failing after the line was posted",
         [&] {
             ui->AnswerChoice(1);
             ui->AnswerChoice(1);
             l->AfterGestCodIoartSelected = [](TLivrare&) { throw Error(QStringLiteral("Tip refuzat")); };
         },
         [&] {
             linia(1);
             l->Select_Gest_CodIoArt(gest.get(), tipuri.get());
         },
         [&] { l->AfterGestCodIoartSelected = {}; },
         "Tip refuzat"},
        {"the warehouse of all lines, the hook failing at the second",
         [&] {
             ui->AnswerChoice(1);
             ui->AnswerChoice(1);
             l->AfterGestCodIoartSelected = aDoua(QStringLiteral("Gestiune refuzata"));
         },
         [&] { l->SelectAll_Gest_CodIoArt(gest.get(), tipuri.get(), false); },
         [&] { l->AfterGestCodIoartSelected = {}; },
         "Gestiune refuzata"},
        {"the intermediate type of all lines, the form's check failing at the second",
         [&] {
             ui->AnswerChoice(1);
             l->AfectareCoerentaStoc = aDoua(QStringLiteral("Verificare esuata"));
         },
         [&] { l->Select_IoArt_Nerezolvate(tipuri.get(), true); },
         [&] { l->AfectareCoerentaStoc = {}; },
         "Verificare esuata"},
        {"the window releases a line, writes a lot and fails",
         [&] {
             SetStocLinkFactory([&] {
                 return std::make_unique<FereastraScriptata>([&](const TStocLinkCerere& c) {
                     linia(1);
                     c.livrare->CurataLivr1();
                     c.livrare->AddLivr1Rec(tot, lot);
                     throw Error(QStringLiteral("Fereastra a esuat"));
                     return true;
                 });
             });
         },
         [&] { l->Selecteaza_din_Stoc(0); },
         [&] { SetStocLinkFactory({}); },
         "Fereastra a esuat"},
        {"the window writes a lot, then the server refuses the average price of the next",
         [&] {
             // Shadows the lots for this session: the average price cannot be read.
             App().ExecSQL(QStringLiteral(
                 "CREATE TEMP VIEW nirstoc AS SELECT codnirstoc, codnir, codobiect, rest / 0 AS rest, "
                 "pret, puval FROM nirstoc"));
             SetStocLinkFactory([&] {
                 return std::make_unique<FereastraScriptata>([&](const TStocLinkCerere& c) {
                     linia(1);
                     c.livrare->AddLivr1Rec(tot, lot);
                     linia(2);
                     tot.Edit();
                     tot.Fields(LivrTot::MG).SetAsInteger(3);
                     tot.Post();
                     c.livrare->AddLivr1Rec(tot, lot);
                     return true;
                 });
             });
         },
         [&] { l->Selecteaza_din_Stoc(0); },
         [&] {
             SetStocLinkFactory({});
             App().ExecSQL(QStringLiteral("DROP VIEW pg_temp.nirstoc"));
         },
         "division by zero"},
    };
    auto randuri = [](data::DataSet& ds) {
        QStringList r;
        ds.SetFiltered(false);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (int i = 0; i < ds.FieldCount(); ++i) v << ds.Fields(i).AsString();
            r << v.join('|');
        }
        return r;
    };
    auto blocari = [&] {
        return App().ExecSQLScalar(QStringLiteral(
                                       "SELECT string_agg(codnirstoc || '/' || codnirser || ':' || c, ' ' "
                                       "ORDER BY codnirstoc, codnirser) FROM (SELECT codnirstoc, codnirser, "
                                       "sum(cant)::float8 AS c FROM stoclock WHERE userid = 1 GROUP BY 1, 2 "
                                       "HAVING sum(cant) <> 0) x"))
            .toString();
    };
    int scrieri = 0;  // rows posted or deleted by the call before it failed
    for (data::DataSet* ds : {static_cast<data::DataSet*>(&tot), static_cast<data::DataSet*>(&det),
                              static_cast<data::DataSet*>(&val)})
        ds->AfterPost = ds->AfterDelete = [&](data::DataSet&) { ++scrieri; };
    const QString blocate = blocari();
    ASSERT_FALSE(blocate.isEmpty());
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        caz.pregateste();
        const QStringList t = randuri(tot), d = randuri(det), v = randuri(val);
        scrieri = 0;
        QString eroare = QStringLiteral("none");
        try {
            caz.apel();
        } catch (const std::exception& e) {
            eroare = QString::fromUtf8(e.what());
        }
        caz.curata();
        EXPECT_NE(eroare, QStringLiteral("none"));
        EXPECT_TRUE(eroare.contains(QLatin1String(caz.eroare))) << eroare.toStdString();
        EXPECT_GT(scrieri, 0);
        EXPECT_FALSE(tot.IsEditing());
        EXPECT_EQ(randuri(tot), t);
        EXPECT_EQ(randuri(det), d);
        EXPECT_EQ(randuri(val), v);
        EXPECT_EQ(blocari(), blocate);
        EXPECT_FALSE(l->InParitateChanged);
        EXPECT_FALSE(l->InStocSelection);
        EXPECT_FALSE(l->PrelucrareBulk);
    }

    // A line the form forbids to change stops the bulk choice quietly; the lines changed before
    // it stay changed.
    ui->AnswerChoice(1);
    l->AfectareCoerentaStoc = [n = 0](data::DataSet&, bool& afectare) mutable { afectare = ++n == 2; };
    EXPECT_THROW(l->Select_IoArt_Nerezolvate(tipuri.get(), true), Abort);
    linia(1);
    EXPECT_NE(tot.Fields(LivrTot::CodIoArtInterm).AsLargeInt(), 0);
    linia(2);
    EXPECT_EQ(tot.Fields(LivrTot::CodIoArtInterm).AsLargeInt(), 0);
}

}  // namespace
