// Settlement and payment checks of documents, deposit-return vouchers, the lot values of sale
// lines, a partner's balance and the lenient reading of numbers, on the demo company.
#include "Vederi.h"
#include "framework/tools/validators/Returo.h"
#include "framework/tools/validators/ValoriLivrari.h"
#include "framework/tools/validators/VerificariDocumente.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace qox;
using data::FieldType;
using tools::test::InterfataScriptata;
using tools::test::Sql;

namespace {

// A memory table of `n` columns C0 .. C(n-1) of the given type.
void Coloane(data::MemTable& t, int n, FieldType tip) {
    t.GetFieldDefs().clear();
    for (int i = 0; i < n; ++i)
        t.GetFieldDefs().push_back({QStringLiteral("C%1").arg(i), tip});
    t.CreateDataSet();
}

}  // namespace

// The rows the tests add are taken out again: the binary shares its database.
class Verificari : public tools::test::ToolsFixture {
protected:
    void TearDown() override {
        Sql(App(), R"(
            DELETE FROM plati1 WHERE codplati1 IN (9201, 9219);
            DELETE FROM stingere WHERE codstingere IN (9301, 9501, 9502);
            DELETE FROM nsertar1 WHERE codnsertar1 IN (9401, 9402, 9436, 9502);
            DELETE FROM obligpif WHERE codobligpif BETWEEN 9101 AND 9136
                                    OR codobligpif BETWEEN 9701 AND 9703;
            DELETE FROM general_reg WHERE codgeneral IN (9004, 9005);
            DELETE FROM general WHERE codgeneral BETWEEN 9001 AND 9036;
            DELETE FROM nc1 WHERE codnc1 = 7036;
            DELETE FROM nc WHERE codnc = 7035;
            DELETE FROM returo WHERE coddoc = 8001;
            DELETE FROM nirstoc WHERE codnirstoc BETWEEN 9601 AND 9603;
            DELETE FROM nir WHERE codnir BETWEEN 9601 AND 9603;
        )");
        ToolsFixture::TearDown();
    }
};

TEST_F(Verificari, SpecialLineKindsAreExactCapitals) {
    for (const char* t : {"G", "T", "X", "A", "C"}) EXPECT_TRUE(tools::IsTipLinieSpeciala(t)) << t;
    for (const char* t : {"g", "", "=", "S", "GT", " G", "c"})
        EXPECT_FALSE(tools::IsTipLinieSpeciala(t)) << t;
}

// Documents: 1/7001 in an MT103 payment, 2/7002 settled, 3/7003 in the drawer, 4/7004 free,
// 19/7019 in a payment order (kinds above 9 never count), 35: the note 7035 whose line 7036
// is in the drawer, 5/7005 regularised.
TEST_F(Verificari, DocumentsInSettlementsDrawerAndPayments) {
    InterfataScriptata ui;
    Sql(App(), R"(
        INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES
            (9001, 1, 7001), (9002, 2, 7002), (9003, 3, 7003), (9004, 4, 7004), (9019, 19, 7019),
            (9036, 35, 7036), (9005, 5, 7005);
        INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES
            (9101, 9001, 100), (9102, 9002, 100), (9103, 9003, 100), (9104, 9004, 100),
            (9119, 9019, 100), (9136, 9036, 100);
        INSERT INTO plati1 (codplati1, codplati, codobligpif, valoare) VALUES
            (9201, 1, 9101, 100), (9219, 1, 9119, 100);
        INSERT INTO stingere (codstingere, codstingatorpif, codstinspif, valoare) VALUES
            (9301, 1, 9102, 0);
        INSERT INTO nsertar1 (codnsertar1, codnsertar, codobligpif, valoare) VALUES
            (9401, 1, 9103, 30), (9402, 1, 9103, 20.5), (9436, 1, 9136, 10);
        INSERT INTO nc (codnc) VALUES (7035);
        INSERT INTO nc1 (codnc1, codnc) VALUES (7036, 7035);
        INSERT INTO general_reg (codgeneral, data) VALUES (9004, NULL), (9005, '2024-03-15');
    )");
    EXPECT_TRUE(tools::DocInPlatiMT103(1, 7001));
    EXPECT_FALSE(tools::DocInPlatiMT103(19, 7019)) << "kinds above 9 are never in MT103 payments";
    EXPECT_FALSE(tools::DocInPlatiMT103(4, 7004));
    EXPECT_TRUE(tools::DocInSertarCecBo(3, 7003));
    EXPECT_TRUE(tools::DocInSertarCecBo(35, 7035)) << "a note through its lines";
    EXPECT_FALSE(tools::DocInSertarCecBo(35, 7036));
    EXPECT_FALSE(tools::DocInSertarCecBo(4, 7004));
    EXPECT_DOUBLE_EQ(tools::SumaSertarObligatie(9103), 50.5);
    EXPECT_DOUBLE_EQ(tools::SumaSertarObligatie(9104), 0);

    const QString implicat =
        "Document implicat in tranzactii Casa / Banca ori stornari AVANSURI/GARANTII##Nu-l poti "
        "sterge, anula sau seta ca \"NEOPERAT\" !!";
    struct Case {
        int tipDoc;
        qint64 codDoc;
        QString mesaj;
        bool answer;
        QString shown;  // empty: nothing shown
    };
    const Case cases[] = {
        {2, 7002, "", true, implicat},  // a settlement of value 0 counts
        {2, 7002, "Factura este stinsa", true, "Factura este stinsa"},
        {3, 7003, "", true, implicat},
        {1, 7001, "Factura este stinsa", true, "``Document implicat in PLATI MT103"},
        {4, 7004, "Factura este stinsa", false, ""},
        {19, 7019, "", false, ""},
    };
    for (const Case& c : cases) {
        const int before = int(ui->Messages().size());
        if (!c.shown.isEmpty()) ui.Ok();
        EXPECT_EQ(tools::CheckDocInPlatiMT103(c.tipDoc, c.codDoc, c.mesaj), c.answer) << c.codDoc;
        // As the message dialog shows the text ("#" breaks the line, backquotes dropped).
        EXPECT_EQ(ui.Mesaje().mid(before),
                  c.shown.isEmpty() ? QStringList() : QStringList{ui::ParseMessageText(c.shown).text})
            << c.codDoc;
        EXPECT_EQ(tools::CheckDocInPlatiMT103(c.tipDoc, c.codDoc, c.mesaj, nullptr, true), c.answer);
    }
    EXPECT_EQ(ui->Messages().size(), 4u) << "quiet checks show nothing";

    EXPECT_FALSE(tools::GetDataInregGeneral(4, 7004, "Nu se poate modifica"))
        << "a regularisation row without a date is no regularisation";
    EXPECT_FALSE(tools::GetDataInregGeneral(6, 7006, "Nu se poate modifica"));
    ui.Ok();
    EXPECT_TRUE(tools::GetDataInregGeneral(5, 7005, "Nu se poate modifica"));
    ASSERT_EQ(ui->Messages().size(), 5u);
    EXPECT_EQ(ui.Mesaje().last(),
              ui::ParseMessageText("Document regularizat la data 15.03.2024 ## Nu se poate modifica").text);
}

TEST_F(Verificari, SumsToSettleAgainstTheObligations) {
    // Obligation 9501 is settled for 100.02 with 19.02 VAT; 9502 has 60 in the drawer.
    Sql(App(), R"(
        INSERT INTO stingere (codstingere, codstingatorpif, codstinspif, valoare, dincaretva) VALUES
            (9501, 1, 9501, 90, 9.02), (9502, 1, 9501, 10.02, 10);
        INSERT INTO nsertar1 (codnsertar1, codnsertar, codobligpif, valoare) VALUES
            (9502, 1, 9502, 60);
    )");
    data::MemTable o;
    Coloane(o, 26, FieldType::Float);
    struct Case {
        qint64 cod;
        double valoare, tva;
        bool accepted, tvaDepasit;
    };
    const Case cases[] = {
        {9501, 100.006, 19.02, true, false},   // 0.014 over: rounds to 0.01
        {9501, 100.005, 19.02, false, false},  // 0.015 over: rounds to 0.02
        {9501, -100.02, -19.02, true, false},  // compared by absolute values
        {9501, 100.02, 19.01, false, true},
        {9502, 59.99, 0, false, false},        // more in the drawer than the obligation
        {9502, 60, 0, true, false},
        {9503, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        o.EmptyDataSet();
        o.Append();
        o.Fields(0).SetAsLargeInt(c.cod);
        o.Fields(3).SetAsFloat(c.valoare);
        o.Fields(25).SetAsFloat(c.tva);
        o.Post();
        bool depasit = !c.tvaDepasit;
        EXPECT_EQ(tools::VerificaSumeStingeri(o, depasit), c.accepted) << c.cod << " " << c.valoare;
        EXPECT_EQ(depasit, c.tvaDepasit) << c.cod << " " << c.valoare;
    }
    // A refused row after an accepted one refuses the table.
    o.EmptyDataSet();
    o.Append();
    o.Fields(0).SetAsLargeInt(9503);
    o.Post();
    o.Append();
    o.Fields(0).SetAsLargeInt(9502);
    o.Fields(3).SetAsFloat(10);
    o.Post();
    bool depasit = true;
    EXPECT_FALSE(tools::VerificaSumeStingeri(o, depasit));
    EXPECT_FALSE(depasit);
}

TEST_F(Verificari, ServiceAccountPositionsInThePartnerRecord) {
    data::MemTable io;
    Coloane(io, 26, FieldType::LargeInt);
    io.Append();
    for (int i = 0; i < 26; ++i) io.Fields(i).SetAsLargeInt(1000 + i);
    io.Fields(5).SetAsLargeInt(628);
    io.Fields(14).SetAsLargeInt(628);  // also in column 14: column 5 comes first
    io.Fields(22).SetAsLargeInt(6022);
    io.Fields(25).SetAsLargeInt(6022);
    io.Post();
    struct Case {
        qint64 cont;
        bool found;
        int pozitie, tip;
    };
    const Case baza[] = {{1020, true, 19, 2}, {628, true, 4, 2},  {1013, true, 12, 2},
                         {1015, true, 14, 8}, {1006, true, 5, 3}, {1021, true, 20, 3},
                         {1007, false, -1, 0}, {1022, false, -1, 0}};
    for (const Case& c : baza) {
        int pozitie = 99, tip = 0;
        EXPECT_EQ(tools::GetPozContServiciu(io, c.cont, pozitie, tip), c.found) << c.cont;
        EXPECT_EQ(pozitie, c.pozitie) << c.cont;
        if (c.found) EXPECT_EQ(tip, c.tip) << c.cont;
    }
    const Case ext[] = {{6022, true, 21, 2}, {1023, true, 22, 2}, {1024, true, 23, 3},
                        {628, false, -1, 0}, {1020, false, -1, 0}};
    for (const Case& c : ext) {
        int pozitie = 99, tip = 0;
        EXPECT_EQ(tools::GetPozContServiciuExt(io, c.cont, pozitie, tip), c.found) << c.cont;
        EXPECT_EQ(pozitie, c.pozitie) << c.cont;
        if (c.found) EXPECT_EQ(tip, c.tip) << c.cont;
    }
}

TEST_F(Verificari, DepositReturnVoucherOfASale) {
    EXPECT_EQ(tools::GetReturoDoc(8001, 19), -1);
    const QString cod = tools::GenerareVoucherReturo(8001, 19, 150);
    ASSERT_FALSE(cod.isEmpty());
    EXPECT_EQ(tools::GetReturoDoc(8001, 19), 0);
    EXPECT_EQ(tools::GetReturoDoc(8001, 20), -1) << "another document kind";
    auto rand = [&](const QString& coloana) {
        return Value(App(), "SELECT " + coloana + " FROM returo WHERE coddoc = 8001 AND tipdoc = 19");
    };
    EXPECT_EQ(rand("voucherbarcode"), cod);
    EXPECT_EQ(rand("refund"), "150");
    EXPECT_EQ(rand("location_name"), "Qox");
    EXPECT_FALSE(rand("startedat").isEmpty());
    const QRegularExpression guid(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$");
    const QString sesiune = rand("sessionid");
    EXPECT_TRUE(guid.match(sesiune).hasMatch()) << sesiune.toStdString();
    const QString primul = rand("codreturo");

    // A voucher not yet used is replaced: one row, a new code and session.
    const QString nou = tools::GenerareVoucherReturo(8001, 19, 200);
    ASSERT_FALSE(nou.isEmpty());
    EXPECT_NE(nou, cod);
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM returo WHERE coddoc = 8001 AND tipdoc = 19"), 1);
    EXPECT_EQ(rand("voucherbarcode"), nou);
    EXPECT_EQ(rand("refund"), "200");
    EXPECT_NE(rand("sessionid"), sesiune);
    EXPECT_NE(rand("codreturo"), primul);

    // A used voucher is never replaced.
    App().ExecSQL("UPDATE returo SET is_used = 1 WHERE coddoc = 8001");
    EXPECT_EQ(tools::GetReturoDoc(8001, 19), 1);
    EXPECT_EQ(tools::GenerareVoucherReturo(8001, 19, 300), QString());
    EXPECT_EQ(rand("voucherbarcode"), nou);
    // Even when the block runs on its own, it re-checks the used flag.
    Sql(App(), "DO $$ " + tools::TextVoucherReturo(8001, 19, 300, "999", "{S}") + " $$");
    EXPECT_EQ(rand("voucherbarcode"), nou);
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM returo WHERE coddoc = 8001"), 1);
}

TEST_F(Verificari, VoucherCodeIsARandomPrefixAndTheMillisecondsSince1910) {
    const QDateTime start(QDate(1910, 9, 13), QTime(0, 0));
    const QString inainte = QString::number(start.msecsTo(QDateTime::currentDateTime())).mid(2);
    const QString cod = tools::NewReturoVoucherCode();
    const QString dupa = QString::number(start.msecsTo(QDateTime::currentDateTime())).mid(2);
    ASSERT_EQ(cod.size(), 3 + inainte.size()) << cod.toStdString();
    const int aleator = cod.left(3).toInt();
    EXPECT_GE(aleator, 100);
    EXPECT_LE(aleator, 998);
    EXPECT_GE(cod.mid(3).toLongLong(), inainte.toLongLong());
    EXPECT_LE(cod.mid(3).toLongLong(), dupa.toLongLong());
}

// Delivery lines of sale 19/500 by position: 5 the lot (CODNIRSTOC), 8, 25 the quantity, 27,
// 32, 33, 34. Lots: 9601 of an ordinary reception, 9602 of a reception of this very sale,
// 9603 of a reception of kind 19 of another sale, 9604 unknown.
TEST_F(Verificari, DeliveryLinesTakeTheValuesOfTheirLots) {
    Sql(App(), R"(
        INSERT INTO nir (codnir, gest, tipnir, codies) VALUES
            (9601, 1, 1, NULL), (9602, 1, 19, 500), (9603, 1, 19, 501);
        INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, pret, adaos, tva) VALUES
            (9601, 9601, 1011, 7, 12, 2, 0.19), (9602, 9602, 1011, 8, 20, 5, 0.09),
            (9603, 9603, 1011, 9, 30, 10, 0.05);
    )");
    data::MemTable livr;
    livr.GetFieldDefs().clear();
    for (int i = 0; i < 36; ++i)
        livr.GetFieldDefs().push_back({i == 5 ? QStringLiteral("CODNIRSTOC") : QStringLiteral("C%1").arg(i),
                                       i == 5 || i == 27 ? FieldType::LargeInt : FieldType::Float});
    livr.CreateDataSet();
    for (qint64 lot : {9601, 9602, 9603, 9604}) {
        livr.Append();
        livr.Fields(5).SetAsLargeInt(lot);
        livr.Fields(8).SetAsFloat(4.5);
        livr.Fields(25).SetAsFloat(3);
        livr.Fields(27).SetAsLargeInt(1);
        livr.Fields(32).SetAsFloat(-1);
        livr.Fields(33).SetAsFloat(-1);
        livr.Fields(34).SetAsFloat(-1);
        livr.Post();
    }
    tools::ActualizeazaValoriLivrDinNir(19, 500, livr, true);
    struct Case {
        qint64 lot;
        double c32, c33, c34;
        qint64 c27;
        double c8;
    };
    const Case cases[] = {{9601, 30, 6, 0.19, 7, 0},
                          {9602, -1, -1, -1, 1, 4.5},
                          {9603, 60, 30, 0.05, 9, 0},
                          {9604, -1, -1, -1, 1, 4.5}};
    livr.First();
    for (const Case& c : cases) {
        EXPECT_EQ(livr.Fields(5).AsLargeInt(), c.lot);
        EXPECT_DOUBLE_EQ(livr.Fields(32).AsFloat(), c.c32) << c.lot;
        EXPECT_DOUBLE_EQ(livr.Fields(33).AsFloat(), c.c33) << c.lot;
        EXPECT_DOUBLE_EQ(livr.Fields(34).AsFloat(), c.c34) << c.lot;
        EXPECT_EQ(livr.Fields(27).AsLargeInt(), c.c27) << c.lot;
        EXPECT_DOUBLE_EQ(livr.Fields(8).AsFloat(), c.c8) << c.lot;
        livr.Next();
    }
    // Without zeroing, column 8 stays.
    livr.First();
    livr.Edit();
    livr.Fields(8).SetAsFloat(2);
    livr.Post();
    tools::ActualizeazaValoriLivrDinNir(20, 500, livr, false);
    livr.First();
    EXPECT_DOUBLE_EQ(livr.Fields(8).AsFloat(), 2);
    livr.Next();
    EXPECT_DOUBLE_EQ(livr.Fields(32).AsFloat(), 45) << "a reception of kind 19 is not the sale's of kind 20";
}

TEST_F(Verificari, PartnerBalanceInLei) {
    Sql(App(), R"(
        INSERT INTO obligpif (codobligpif, codpart, valoare, rest) VALUES
            (9701, 9801, 100, 100.5), (9702, 9801, 50, -20.25), (9703, 9802, 10, 10);
    )");
    EXPECT_DOUBLE_EQ(tools::GetSoldPartenerLei(9801), 80.25);
    EXPECT_DOUBLE_EQ(tools::GetSoldPartenerLei(9899), 0) << "no balance rows: a null sum";
    EXPECT_EQ(Value(App(), "SELECT qo_pkg_get('PKG_NOMPART.CODPART_SOLD_ANALIZAT')"), "9899");
}

TEST_F(Verificari, NumbersTypedWithEitherSeparator) {
    const rtl::FormatSettings vechi = rtl::CurrentFormatSettings();
    rtl::FormatSettings ro = vechi;
    ro.ThousandSeparator = QLatin1Char('.');
    ro.DecimalSeparator = QLatin1Char(',');
    rtl::SetFormatSettings(ro);
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"1.234,5", 1234.5}, {"12.5", 125},  {"12,5", 12.5}, {"", 0},
                          {"abc", 0},          {"12a", 0},     {"-3,25", -3.25}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(tools::StrToFloatRelaxat(c.text), c.value) << c.text;
    rtl::SetFormatSettings(vechi);
}
