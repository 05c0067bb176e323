// The reception and delivery line object over a purchase's stock lines (INTRARI1), its reception
// headers (the NIR layout) and details (the NIRSTOC layout): headers and details kept in step
// with the lines, remainders, quantity distribution, registration prices with mark-up, extra
// costs spread to the last decimal, default warehouses and the consistency check; the rows
// left as before by a call that fails; and the reception prices.
#include "ToolsFixture.h"
#include "Vederi.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/prices/PreturiReceptie.h"
#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/worktables/ListDlg.h"
#include "platform/data/Bcd.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qox;
using namespace qox::tools;
using data::FieldType;

namespace {

enum Linie { L_COD, L_TIP, L_CANT, L_PARITATE, L_PRET, L_PROCTVA, L_OBIECT, L_DEN, L_UM, L_GEST,
             L_TVA, L_TVANEDED };

class Receptii : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        linii.SetName(QStringLiteral("Intrari1x"));
        linii.GetFieldDefs() = {{"CODINTR1", FieldType::LargeInt}, {"TIPLINIE", FieldType::String, 1},
                                {"CANT", FieldType::Float},        {"PARITATE", FieldType::Float},
                                {"PRET", FieldType::Float},        {"PROCTVA", FieldType::Float},
                                {"CODOBIECT", FieldType::LargeInt}, {"DENOBIECT", FieldType::String, 60},
                                {"UMSEC", FieldType::Integer},     {"GESTIMPLICITA", FieldType::LargeInt},
                                {"TVA", FieldType::Float},         {"TVANEDED", FieldType::Integer}};
        linii.CreateDataSet();
        Structura(antete, "nir");
        antete.SetName(QStringLiteral("NIR"));
        Structura(detalii, "nirstoc");
        detalii.SetName(QStringLiteral("NirStoc"));
        contorAntet = contorDetaliu = 0;
        antete.OnNewRecord = [this](data::DataSet& d) { d.Fields(0).SetAsLargeInt(--contorAntet); };
        detalii.OnNewRecord = [this](data::DataSet& d) { d.Fields(0).SetAsLargeInt(--contorDetaliu); };
        o.KSTOC = &linii;
        o.TNIRLIVR = &antete;
        o.KNIRLIVR = &detalii;
        o.fldKSTOC_CodKSTOC = L_COD;
        o.fldKSTOC_TipLinie = L_TIP;
        o.fldKSTOC_Cant = L_CANT;
        o.fldKSTOC_Paritate = L_PARITATE;
        o.fldKSTOC_Pret = L_PRET;
        o.fldKSTOC_ProcTVA = L_PROCTVA;
        o.fldKSTOC_CodObiect = L_OBIECT;
        o.fldKSTOC_DenObiect = L_DEN;
        o.fldKSTOC_UmSec = L_UM;
        o.fldKSTOC_GestImplicita = L_GEST;
        o.fldKNIRLIVR_CodTNIRLIVR = 1;
        o.fldKNIRLIVR_CodKSTOC = 2;
        o.fldKNIRLIVR_Cant = 6;
        o.fldKNIRLIVR_UMSec = 7;
        o.fldKNIRLIVR_CodObiect = 8;
        o.fldKNIRLIVR_CodIoArt = 9;
        o.fldKNIRLIVR_Pret = 10;
        o.fldKNIRLIVR_CodLocatie = 21;
        o.fldKNIRLIVR_DenObiect = 44;
        o.fldKNIRLIVR_Paritate = 46;
        o.fldKNIRLIVR_PretAchiz = 54;
        o.fldKNIRLIVR_ProcTVA = 55;
        o.fldTNIRLIVR_CodTNIRLIVR = 0;
        o.fldTNIRLIVR_Gest = 7;
        o.DocArtObj.MasterTable = &antete;
        o.DocArtObj.DocTable = &detalii;
        antete.AfterScroll = [this](data::DataSet&) { o.TNIRLIVRAfterScroll(); };
    }
    void Structura(data::MemTable& m, const QString& tabela) {
        db::TQormDBSQLTable q(&App());
        q.SetSQL("SELECT * FROM " + tabela + " WHERE false");
        q.Open();
        m.CopyDataSet(q);
    }
    void Linie(qint64 cod, double cant, double pret = 10, const QString& tip = "=", qint64 obiect = 1011,
               qint64 gest = 0, double paritate = 1) {
        linii.AppendRecord({cod, tip, cant, paritate, pret, 19, obiect, "CEAI VERDE", 1, gest, 0, 0});
    }
    // Quantities of the line's details, in their order.
    QList<double> Cantitati(qint64 linie) {
        QList<double> r;
        data::MemTable c;
        c.CloneCursor(detalii, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(2).AsLargeInt() == linie) r << c.Fields(6).AsFloat();
        return r;
    }
    data::MemTable linii, antete, detalii;
    TNIR_LIVR_Obj o;
    qint64 contorAntet = 0, contorDetaliu = 0;
};

TEST_F(Receptii, CheckNIRLIVRCreeazaAntetulSiDetaliulLiniei) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    EXPECT_EQ(antete.RecordCount(), 1);
    EXPECT_EQ(Cantitati(1).size(), 1);
    detalii.First();
    EXPECT_EQ(detalii.Fields(8).AsLargeInt(), 1011);
    EXPECT_DOUBLE_EQ(detalii.Fields(46).AsFloat(), 1);
    EXPECT_EQ(detalii.Fields(44).AsString(), QStringLiteral("CEAI VERDE"));
    // A warehouse no header has gets a header of its own.
    o.GestiuneImpusa = 2;
    o.CheckNIRLIVR(true, false);
    EXPECT_EQ(antete.RecordCount(), 2);
    // No stock items: the headers go.
    o.CheckNIRLIVR(false, false);
    EXPECT_EQ(antete.RecordCount(), 0);
}

TEST_F(Receptii, LiniaDeServiciuIsiPierdeDetaliileSiAntetulGol) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    ASSERT_EQ(Cantitati(1).size(), 1);
    linii.Edit();
    linii.Fields(L_TIP).SetAsString(QStringLiteral("S"));
    linii.Post();
    o.CheckNIRLIVR(true, false);
    EXPECT_TRUE(Cantitati(1).isEmpty());
    EXPECT_EQ(antete.RecordCount(), 0);
}

TEST_F(Receptii, DistribuieCantPePrimulDetaliu) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    o.GestiuneImpusa = 2;
    o.TNIRLIVRForceNewRecord();
    o.InsertDetaliiKNIRLIVR(linii);
    // Details of 6 and 4.
    data::MemTable c;
    c.CloneCursor(detalii, true);
    c.First();
    c.Edit(); c.Fields(6).SetAsFloat(6); c.Post();
    c.Next();
    c.Edit(); c.Fields(6).SetAsFloat(4); c.Post();
    linii.Edit(); linii.Fields(L_CANT).SetAsFloat(4); linii.Post();
    o.DistribuieCant();
    EXPECT_EQ(Cantitati(1), (QList<double>{4, 0}));
    c.First(); c.Edit(); c.Fields(6).SetAsFloat(6); c.Post();
    c.Next(); c.Edit(); c.Fields(6).SetAsFloat(4); c.Post();
    linii.Edit(); linii.Fields(L_CANT).SetAsFloat(12); linii.Post();
    o.DistribuieCant();
    EXPECT_EQ(Cantitati(1), (QList<double>{8, 4}));
    EXPECT_EQ(o.TipKNIRLIVRFiltru, TKNIRLIVRFilter::tfCodTNIRLIVR);
}

TEST_F(Receptii, ResturileSiInserareaLor) {
    Linie(1, 10);
    Linie(2, -5);
    Linie(3, 7, 10, "S");
    o.CheckNIRLIVR(true, false);  // line 3 current: a service, no detail
    linii.First();
    o.CheckNIRLIVR(true, false);
    detalii.First();
    detalii.Edit();
    detalii.Fields(6).SetAsFloat(4);
    detalii.Post();
    ASSERT_TRUE(o.Resturi(TTipResturi::trPozitive, true));
    ASSERT_EQ(o.NumarResturi(), 1);
    EXPECT_DOUBLE_EQ(o.Rest(0).CantKSTOC - o.Rest(0).CantKNIRLIVR, 6);
    o.InsertResturi();
    EXPECT_EQ(Cantitati(1), (QList<double>{4, 6}));
    EXPECT_FALSE(o.Resturi(TTipResturi::trPozitive, false));
    // A return line counts positive with DoarCantPozitive; services only with trAllInclusivServicii.
    o.DoarCantPozitive = true;
    ASSERT_TRUE(o.Resturi(TTipResturi::trNegative, false));
    EXPECT_DOUBLE_EQ(o.Rest(0).CantKSTOC, 5);
    ASSERT_TRUE(o.Resturi(TTipResturi::trAllInclusivServicii, false));
    EXPECT_EQ(o.NumarResturi(), 2);
}

TEST_F(Receptii, DiferentaFoarteMicaEsteAcoperita) {
    Linie(1, 10.000009);
    o.CheckNIRLIVR(true, false);
    detalii.First();
    detalii.Edit();
    detalii.Fields(6).SetAsFloat(10);
    detalii.Post();
    EXPECT_FALSE(o.Resturi(TTipResturi::trAll, false));
}

TEST_F(Receptii, ResturiSelectiveDinLista) {
    Linie(1, 10);
    Linie(2, 3);
    o.CheckNIRLIVR(true, false);
    detalii.First();
    detalii.Delete();
    ASSERT_TRUE(o.Resturi(TTipResturi::trAll, true));
    ASSERT_EQ(o.NumarResturi(), 2);
    tools::test::InterfataScriptata ui;
    ui->AnswerChoice(1);
    ui->AnswerChoice(0);
    o.InsertResturiSelectiv();
    EXPECT_EQ(o.NumarResturi(), 0);
    EXPECT_EQ(Cantitati(2), (QList<double>{3}));
    EXPECT_EQ(Cantitati(1), (QList<double>{10}));
}

TEST_F(Receptii, RotunjireaPretuluiUnitatiiDeBaza) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    detalii.Edit();
    detalii.Fields(46).SetAsFloat(10);
    detalii.Fields(19).SetAsInteger(0);  // 2 decimals
    EXPECT_NEAR(o.RotunjirePretNir(12.3456, false), 12.3, 1e-9);
    detalii.Fields(46).SetAsFloat(1);
    EXPECT_NEAR(o.RotunjirePretNir(12.3456, false), 12.35, 1e-9);
    detalii.Post();
    o.DocArtObj.TVAInclus = true;
    detalii.Edit();
    detalii.Fields(55).SetAsFloat(19);
    EXPECT_NEAR(o.PretAchizFaraTVA(119, true), 100, 1e-9);
    detalii.SetName(QStringLiteral("DVI1"));
    EXPECT_DOUBLE_EQ(o.PretAchizFaraTVA(119, true), 119);
    detalii.Cancel();
}

TEST_F(Receptii, PretulDeInregistrareCuAdaos) {
    SetConst(QStringLiteral("AdaosLaNir"), QStringLiteral("1"));
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    // A purchase whose line is not found: the detail's own markup percent counts.
    linii.SetName(QStringLiteral("INTRARI1"));
    detalii.Edit();
    detalii.Fields(2).SetAsLargeInt(999);
    detalii.Post();
    o.fldKNIRLIVR_ProcAdaos = 58;  // the markup percent of the form's details
    const double asteptat[3] = {125, 148.75, 129.75};
    for (int tip = 0; tip < 3; ++tip) {
        detalii.Edit();
        detalii.Fields(49).SetAsInteger(1);
        detalii.Fields(53).SetAsLargeInt(371);
        detalii.Fields(54).SetAsFloat(100);
        detalii.Fields(55).SetAsFloat(19);
        detalii.Fields(58).SetAsFloat(25);
        detalii.Fields(51).SetAsInteger(tip);
        o.DoCalculPretInreg(false);
        EXPECT_NEAR(detalii.Fields(10).AsFloat(), asteptat[tip], 1e-9) << tip;
        detalii.Post();
    }
    EXPECT_DOUBLE_EQ(o.ProcentAdaos(), 25);
}

TEST_F(Receptii, SuplimentulSeImparteExactPeValoare) {
    Linie(1, 10, 30);
    Linie(2, 10, 10);
    linii.First();
    o.CheckNIRLIVR(true, false);
    linii.Next();
    o.CheckNIRLIVR(true, false);
    for (detalii.First(); !detalii.Eof(); detalii.Next()) {
        detalii.Edit();
        detalii.Fields(6).SetAsFloat(10);
        detalii.Fields(54).SetAsFloat(detalii.Fields(2).AsLargeInt() == 1 ? 30 : 10);
        detalii.Fields(10).SetAsFloat(detalii.Fields(54).AsFloat());
        detalii.Fields(47).SetAsFloat(detalii.Fields(6).AsFloat() * detalii.Fields(54).AsFloat());
        detalii.Post();
    }
    antete.Edit();
    antete.Fields(15).SetAsFloat(400);
    antete.Post();
    o.DistribuieSupliment(40, 0, 0, 0, {});
    data::MemTable c;
    c.CloneCursor(detalii, true);
    ASSERT_TRUE(c.Locate(QStringLiteral("CODINTR1"), 1));
    EXPECT_DOUBLE_EQ(c.Fields(17).AsFloat(), 30);
    EXPECT_DOUBLE_EQ(c.Fields(10).AsFloat(), 33);
    ASSERT_TRUE(c.Locate(QStringLiteral("CODINTR1"), 2));
    EXPECT_DOUBLE_EQ(c.Fields(17).AsFloat(), 10);
    EXPECT_DOUBLE_EQ(c.Fields(10).AsFloat(), 11);
    EXPECT_DOUBLE_EQ(c.Fields(77).AsFloat(), 40);
    antete.First();
    EXPECT_DOUBLE_EQ(antete.Fields(15).AsFloat(), 440);
    // Thirds: the shares still add up to the amount.
    o.DistribuieSupliment(10, 1, 0, 0, {});  // base: the per-unit column 58, here 0
    o.DistribuieSupliment(100.0 / 3, 0, 0, 0, {});
    data::Bcd suma;
    for (c.First(); !c.Eof(); c.Next()) suma = suma + c.Fields(17).AsBcd();
    // Exactly the amount at the 4 decimals of the extra-cost column.
    EXPECT_EQ(suma, data::Bcd::FromString(QStringLiteral("33.3333")));
}

TEST_F(Receptii, CoerentaLiniilorCuDetaliile) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    detalii.First();
    detalii.Edit(); detalii.Fields(6).SetAsFloat(6); detalii.Post();
    o.InsertDetaliiKNIRLIVR(linii);
    detalii.Edit(); detalii.Fields(6).SetAsFloat(3.9995); detalii.Post();
    QString raport;
    EXPECT_TRUE(o.CoerentaKStoc_KNIRLIVR(TTipResturi::trAll, raport));
    EXPECT_TRUE(raport.isEmpty());
    detalii.Edit(); detalii.Fields(6).SetAsFloat(3.99); detalii.Post();
    EXPECT_FALSE(o.CoerentaKStoc_KNIRLIVR(TTipResturi::trAll, raport));
    EXPECT_EQ(raport, QStringLiteral("CEAI VERDE\r\r10<>9,99"));
    // A line of 0 without details fails.
    Linie(2, 0);
    detalii.Edit(); detalii.Fields(6).SetAsFloat(4); detalii.Post();
    EXPECT_FALSE(o.CoerentaKStoc_KNIRLIVR(TTipResturi::trAll, raport));
    EXPECT_EQ(raport, QStringLiteral("CEAI VERDE\r\r0<>0"));
}

TEST_F(Receptii, RepartizareaPeGestiunileImplicite) {
    tools::test::InterfataScriptata ui;
    Linie(1, 10, 10, "=", 1011, 2);
    Linie(2, 5, 10, "=", 1011, 5);
    Linie(3, -1, 10, "=", 1012, 3);
    Linie(4, 3, 10, "=", 1012, 5);
    for (linii.First(); !linii.Eof(); linii.Next()) o.CheckNIRLIVR(true, false);
    o.DoRepartizareGestImplicite();
    // The header of warehouse 0 is given warehouse 2; warehouse 5 gets a header of its own.
    EXPECT_EQ(o.GestiuneImpusa, 5);
    EXPECT_EQ(antete.RecordCount(), 2);
    // Both lines of 1011 go to warehouse 2, the first line's; the return line takes no part.
    QMap<qint64, qint64> gestAntet;
    for (antete.First(); !antete.Eof(); antete.Next())
        gestAntet[antete.Fields(0).AsLargeInt()] = antete.Fields(7).AsLargeInt();
    data::MemTable c;
    c.CloneCursor(detalii, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(8).AsLargeInt() == 1011) EXPECT_EQ(gestAntet.value(c.Fields(1).AsLargeInt()), 2);
        else if (c.Fields(2).AsLargeInt() == 4) EXPECT_EQ(gestAntet.value(c.Fields(1).AsLargeInt()), 5);
    EXPECT_TRUE(ui.Mesaje().isEmpty());
}

// Every row of a data set, its filter aside, with its cached-change state.
QStringList Randuri(data::DataSet& d) {
    QStringList r;
    data::MemTable c;
    c.CloneCursor(d, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next()) {
        QStringList valori;
        for (int i = 0; i < c.FieldCount(); ++i) valori << c.Fields(i).AsString();
        r << valori.join(QLatin1Char('|')) + " #" + QString::number(int(c.GetUpdateStatus()));
    }
    r << (d.IsEditing() ? QStringLiteral("in editare") : QStringLiteral("salvat"));
    return r;
}

// A call that fails half-way, by a real failure, leaves the headers, details, serials and
// totals as it found them and lets the error pass; the same document then takes the next call.
TEST_F(Receptii, ApelulCareEsueazaLasaRandurileCaInainte) {
    Linie(1, 10, 30, "=", 1011);
    Linie(2, 5, 10, "=", 1012);
    for (linii.First(); !linii.Eof(); linii.Next()) o.CheckNIRLIVR(true, false);
    // A second header (warehouse 2) with a second detail of line 1.
    linii.First();
    o.GestiuneImpusa = 2;
    o.TNIRLIVRForceNewRecord();
    o.InsertDetaliiKNIRLIVR(linii);
    o.GestiuneImpusa = -1;
    data::MemTable serii;
    serii.GetFieldDefs() = {{"CODNIRSER", FieldType::LargeInt}, {"CODNIRSTOC", FieldType::LargeInt},
                            {"SERIE", FieldType::String, 20}};
    serii.CreateDataSet();
    serii.AppendRecord({1, -1, "S0"});
    o.KNIRSER = &serii;
    // Details -1 (line 1: 6), -2 (line 2: 3), -3 (line 1: 1), each with serials, location 2
    // and a value.
    const QMap<qint64, QList<double>> detaliu = {{-1, {6, 100}}, {-2, {3, 30}}, {-3, {1, 20}}};
    data::MemTable c;
    c.CloneCursor(detalii, true);
    for (c.First(); !c.Eof(); c.Next()) {
        c.Edit();
        c.Fields(6).SetAsFloat(detaliu[c.Fields(0).AsLargeInt()][0]);
        c.Fields(47).SetAsFloat(detaliu[c.Fields(0).AsLargeInt()][1]);
        c.Fields(13).SetAsInteger(1);
        c.Fields(21).SetAsLargeInt(2);
        c.Post();
    }
    ASSERT_EQ(Cantitati(1), (QList<double>{6, 1}));
    o.DocArtObj.fld_Valoare = 47;
    App().ExecSQL(QStringLiteral("CREATE TEMP TABLE urme_receptie (cod integer PRIMARY KEY)"));

    int ferestre = 0;  // serials windows opened
    struct Caz {
        const char* nume;
        std::function<void()> pregateste, apel, curata;
    };
    const std::vector<Caz> cazuri = {
        {"a hook of the inserted remainders writes a key twice",
         [&] {
             ASSERT_TRUE(o.Resturi(TTipResturi::trPozitive, false));
             ASSERT_EQ(o.NumarResturi(), 2);
             o.AfterLinieRestInserata = [&](TNIR_LIVR_Obj&) {
                 App().ExecSQL(QStringLiteral("INSERT INTO urme_receptie (cod) VALUES (1)"));
             };
         },
         [&] { o.InsertResturi(); },
         [&] {
             o.AfterLinieRestInserata = {};
             App().ExecSQL(QStringLiteral("DELETE FROM urme_receptie"));
         }},
        {"the default location of the second item cannot be read",
         [&] {
             // Shadows the items for this session: reading item 1012 divides by zero.
             App().ExecSQL(QStringLiteral(
                 "CREATE TEMP VIEW nartobj AS SELECT codobiect, CASE WHEN codobiect = 1012 "
                 "THEN codarticol / 0 ELSE codarticol END AS codarticol FROM nartobj"));
             antete.First();
         },
         [&] { o.SetLocatiiImpliciteGest(1); },
         [&] { App().ExecSQL(QStringLiteral("DROP VIEW pg_temp.nartobj")); }},
        {"the synchronising hook fails after a header was added",
         [&] {
             linii.First();
             o.GestiuneImpusa = 7;
             o.OnSynchronize_KSTOC_KNIRLIVR = [](data::DataSet&, data::DataSet&) {
                 throw Error(QStringLiteral("Sincronizare refuzata"));
             };
         },
         [&] { o.CheckNIRLIVR(true, false); },
         [&] {
             o.GestiuneImpusa = -1;
             o.OnSynchronize_KSTOC_KNIRLIVR = {};
         }},
        {"the serials window fails at the second detail of the line",
         [&] {
             linii.First();
             ferestre = 0;
             SetENirSeriiFactory([&](TENirSeriiCerere& cerere) {
                 if (++ferestre == 2) throw Error(QStringLiteral("Fereastra seriilor a esuat"));
                 cerere.nirSer->AppendRecord({2, cerere.info->CodNIRStoc, "S1"});
                 cerere.TotalUM1 = 3;
                 return 1;
             });
         },
         [&] { o.CereSeriiNIR(); },
         [&] { SetENirSeriiFactory({}); }},
        {"a detail refuses to be deleted after the first went",
         [&] {
             o.DocArtObj.BeforeLineDeleted = [n = 0](data::DataSet&) mutable {
                 if (++n == 2) throw Error(QStringLiteral("Linia nu se poate sterge"));
             };
         },
         [&] { o.CurataDetaliiKNIRLIVR(1, false); },
         [&] { o.DocArtObj.BeforeLineDeleted = {}; }},
    };
    // Rows posted or deleted by the call before it failed.
    int scrieri = 0;
    for (data::DataSet* t : {static_cast<data::DataSet*>(&antete), static_cast<data::DataSet*>(&detalii),
                             static_cast<data::DataSet*>(&serii)})
        t->AfterPost = t->AfterDelete = [&](data::DataSet&) { ++scrieri; };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        caz.pregateste();
        const QStringList h = Randuri(antete), d = Randuri(detalii), s = Randuri(serii);
        const QString total = o.DocArtObj.ValTot().ToString();
        scrieri = 0;
        EXPECT_THROW(caz.apel(), std::exception);
        EXPECT_GT(scrieri, 0);
        EXPECT_EQ(Randuri(antete), h);
        EXPECT_EQ(Randuri(detalii), d);
        EXPECT_EQ(Randuri(serii), s);
        EXPECT_EQ(o.DocArtObj.ValTot().ToString(), total);
        EXPECT_EQ(o.TipKNIRLIVRFiltru, TKNIRLIVRFilter::tfCodTNIRLIVR);
        EXPECT_FALSE(o.InInsertResturi);
        caz.curata();
    }
    // The document takes the next call: the remainders go in.
    ASSERT_TRUE(o.Resturi(TTipResturi::trPozitive, false));
    o.InsertResturi();
    EXPECT_EQ(Cantitati(1), (QList<double>{6, 1, 3}));
    EXPECT_EQ(Cantitati(2), (QList<double>{3, 2}));
    App().ExecSQL(QStringLiteral("DROP TABLE urme_receptie"));
}

// A call made inside the caller's edit of a detail (a field's change) that fails cancels that
// edit too: nothing half-written can be saved after it, and the detail is as last saved.
TEST_F(Receptii, EsecInTimpulEditariiAnuleazaEditarea) {
    Linie(1, 10);
    o.CheckNIRLIVR(true, false);
    antete.Edit();
    antete.FieldByName(QStringLiteral("TipNir")).SetAsInteger(13);
    antete.Post();
    o.ScriePretTransfer13 = [](double, int, data::DataSet&, data::DataSet&) {
        throw Error(QStringLiteral("Pretul de transfer nu se poate scrie"));
    };
    const QStringList inainte = Randuri(detalii);
    detalii.First();
    detalii.Edit();
    detalii.Fields(6).SetAsFloat(99);
    EXPECT_THROW(o.DoCalculPretInreg(false), Error);
    EXPECT_EQ(Randuri(detalii), inainte);
}

TEST_F(Receptii, CategoriileDePretAleReceptiei) {
    int tip = 0;
    double lei = 1;
    EXPECT_TRUE(SelectCatPretReceptie({}, 1012, 1, tip, lei, false));
    EXPECT_EQ(tip, -1);
    EXPECT_DOUBLE_EQ(lei, 0);
    QStringList texte;
    int preselectat = -1;
    SetListDlgObserver([&](const TQormListDlg& d) {
        texte.clear();
        for (const auto& i : d.Items) texte << i.text;
        preselectat = d.SelectedIndex;
    });
    tools::test::InterfataScriptata ui;
    ui->AnswerChoice(1);
    EXPECT_TRUE(SelectCatPretReceptie({}, 1011, 1, tip, lei, false));
    SetListDlgObserver({});
    ASSERT_EQ(texte.size(), 2);  // kind 6 left out
    EXPECT_TRUE(texte[1].endsWith(QStringLiteral("125 % PU achizitie"))) << texte[1].toStdString();
    EXPECT_EQ(preselectat, 0);  // the warehouse's own category
    EXPECT_EQ(tip, 4);
    EXPECT_DOUBLE_EQ(lei, 25);
    ui->AnswerChoice(-1);
    EXPECT_FALSE(SelectCatPretReceptie(QStringLiteral("Titlu"), 1011, 1, tip, lei, true));
    EXPECT_EQ(tip, -1);
}

TEST_F(Receptii, PreturiDinLiniaDeLivrare) {
    data::MemTable livr1, ns;
    Structura(livr1, "livr1");
    Structura(ns, "nirstoc");
    livr1.Append();
    livr1.Fields(0).SetAsLargeInt(7);
    livr1.Fields(31).SetAsFloat(100);
    livr1.Fields(32).SetAsFloat(80);
    livr1.Post();
    ns.Append();
    ns.Fields(0).SetAsLargeInt(1);
    ns.Fields(1).SetAsLargeInt(1);
    ns.Fields(8).SetAsLargeInt(1011);
    ns.Fields(14).SetAsLargeInt(7);
    ns.Fields(19).SetAsInteger(2);
    ns.Fields(49).SetAsInteger(1);
    ns.Fields(51).SetAsInteger(0);
    ns.Fields(55).SetAsFloat(19);
    ns.FieldByName(QStringLiteral("aretvaneex")).SetAsInteger(1);
    ns.Post();
    CalcPretInregDinLivrare(100, 2, ns, livr1);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("PretAchiz")).AsFloat(), 80);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("Pret")).AsFloat(), 100);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("Adaos")).AsFloat(), 20);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("TVA")).AsFloat(), 0.19);
    // A delivery line not found gives zero prices.
    ns.Edit();
    ns.Fields(14).SetAsLargeInt(99);
    ns.Post();
    CalcPretInregDinLivrare(50, 0, ns, livr1);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("PretAchiz")).AsFloat(), 0);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("Pret")).AsFloat(), 50);
    // With MF1Stoc1 off nothing changes.
    SetConst(QStringLiteral("MF1Stoc1"), QStringLiteral("0"));
    CalcPretInregMifix(ns, livr1);
    EXPECT_DOUBLE_EQ(ns.FieldByName(QStringLiteral("Pret")).AsFloat(), 50);
}

}  // namespace
