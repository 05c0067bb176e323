// Gift and return vouchers against a fake voucher server, and the payment kinds of the point
// of sale.
#include "ToolsFixture.h"
#include "framework/tools/Vouchers.h"
#include "peers/HttpFake.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qox::tools::test {
namespace {

class Vouchers : public ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        const QString port = QString::number(fake_.port());
        SetConst("IPVoucherC", "127.0.0.1");
        SetConst("PortVoucherC", port);
        SetConst("IPConsultSGR", "127.0.0.1");
        SetConst("PORTConsultSGR", port);
        using data::FieldType;
        folosite_.GetFieldDefs() = {{"TipDoc", FieldType::Integer},
                                    {"CodDoc", FieldType::LargeInt},
                                    {"CodReturo", FieldType::LargeInt},
                                    {"VoucherBarCode", FieldType::String, 50},
                                    {"Valoare", FieldType::Bcd, 2, 15},
                                    {"StartedAt", FieldType::DateTime}};
        folosite_.CreateDataSet();
    }
    void Answer(const QByteArray& body) {
        fake_.setResponder([body](const qox::test::FakeRequest&) {
            qox::test::FakeAnswer a;
            a.body = body;
            return a;
        });
    }
    static QByteArray Returo(const QByteArray& cod, const QByteArray& valoare,
                             const QByteArray& folosit, const QByteArray& emis = "25.02.2024 10:30:00") {
        return R"({"result":"ok","InfoVoucher":{"CodReturo":")" + cod + R"(","Used_Date":"01.03.2024",)"
               R"("DataEmiterii":")" + emis + R"(","Valoare":")" + valoare + R"(","Is_Used":")" +
               folosit + R"("}})";
    }
    // Scans `barCode` on document 19/500 with the limit and the amount already taken.
    bool Scan(const QString& barCode, double limita = 0, double luata = 0, bool manual = false) {
        bool luat = true;
        valoare_ = -1;
        ConsultaVoucherReturo(folosite_, barCode, limita, luata, 19, 500, manual, luat, valoare_);
        return luat;
    }
    QString LastMessage() {
        const auto m = ui_->Messages();
        return m.empty() ? QString() : m.back().text;
    }

    qox::test::HttpFake fake_;
    data::MemTable folosite_;
    double valoare_ = 0;
};

TEST_F(Vouchers, AReturnVoucherIsAskedForAndTaken) {
    Answer(Returo("15", "500", "NU"));
    EXPECT_TRUE(Scan("RET1"));
    ASSERT_EQ(fake_.requests().size(), 1u);
    const qox::test::FakeRequest r = fake_.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_TRUE(r.path == R"(/datasnap/rest/tservermethods/"InfoVoucherReturo")" ||
                r.path == "/datasnap/rest/tservermethods/%22InfoVoucherReturo%22")
        << r.path.toStdString();
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(r.header("accept-charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(QJsonDocument::fromJson(r.body).object(),
              QJsonObject({{"VoucherBarCode", "RET1"}}));
    EXPECT_DOUBLE_EQ(valoare_, 0.5);
    ASSERT_EQ(folosite_.RecordCount(), 1);
    folosite_.First();
    EXPECT_EQ(folosite_.FieldByName("TipDoc").AsInteger(), 19);
    EXPECT_EQ(folosite_.FieldByName("CodDoc").AsLargeInt(), 500);
    EXPECT_EQ(folosite_.FieldByName("CodReturo").AsLargeInt(), 15);
    EXPECT_EQ(folosite_.FieldByName("VoucherBarCode").AsString(), "RET1");
    EXPECT_EQ(folosite_.FieldByName("StartedAt").AsDateTime(),
              QDateTime(QDate(2024, 2, 25), QTime(10, 30)));
    EXPECT_TRUE(ui_->Messages().empty());
    // An empty "Is_Used" is taken as well.
    Answer(Returo("16", "250", ""));
    EXPECT_TRUE(Scan("RET2"));
    EXPECT_EQ(folosite_.RecordCount(), 2);
}

TEST_F(Vouchers, AUsedVoucherIsRefusedWithItsSettlementDate) {
    Answer(Returo("15", "500", "DA"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("RET1"));
    EXPECT_EQ(folosite_.RecordCount(), 0);
    EXPECT_EQ(LastMessage(), "Acest voucher a fost decontat la data de 01.03.2024");
    EXPECT_EQ(ui_->Messages().back().kind, ui::DialogKind::Warning);
}

TEST_F(Vouchers, TheSameVoucherTwiceOnOneReceipt) {
    Answer(Returo("15", "500", "NU"));
    EXPECT_TRUE(Scan("RET1"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("RET1"));
    EXPECT_EQ(LastMessage(), "Ai mai scanat acest voucher !");
    EXPECT_EQ(folosite_.RecordCount(), 1);
}

TEST_F(Vouchers, TheReceiptLimit) {
    Answer(Returo("17", "750", "NU"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("RET3", 10.00, 9.50));
    EXPECT_EQ(LastMessage(), "Valoarea voucherelor depaseste valoarea bonului");  // trimmed by the dialog
    EXPECT_TRUE(Scan("RET3", 0, 9.50));
    EXPECT_DOUBLE_EQ(valoare_, 0.75);
}

TEST_F(Vouchers, BackslashesOfTheAnswerAreDoubledBeforeParsing) {
    Answer(Returo("18", "1000", "NU", R"(25\03\2024)"));
    EXPECT_TRUE(Scan("RET4"));
    folosite_.First();
    EXPECT_TRUE(folosite_.FieldByName("StartedAt").IsNull());  // not a date
    EXPECT_DOUBLE_EQ(valoare_, 1);
}

TEST_F(Vouchers, AnUnknownVoucherTypedByHandOrRefused) {
    Answer(R"({"result":"error","ErrorList":["Voucherul nu exista","cod 404"]})");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("MAN1"));  // hand entry not allowed
    EXPECT_EQ(LastMessage().remove('\r').remove('\n'),
              "Eroare la citire voucher :Voucherul nu existacod 404");
    ui_->AnswerInput(QString("1,5"));
    const QDateTime inainte = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_TRUE(Scan("MAN1", 0, 0, true));
    ASSERT_EQ(ui_->Inputs().size(), 1u);
    EXPECT_EQ(ui_->Inputs()[0].caption, "Valoare voucher");
    EXPECT_EQ(ui_->Inputs()[0].text, "0");
    folosite_.First();
    EXPECT_EQ(folosite_.FieldByName("CodReturo").AsLargeInt(), -1);
    EXPECT_DOUBLE_EQ(valoare_, 1.5);
    EXPECT_GE(folosite_.FieldByName("StartedAt").AsDateTime(), inainte);
    // The same barcode by hand again is a repeat; a cancelled amount is an error message.
    ui_->AnswerInput(QString("2"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("MAN1", 0, 0, true));
    EXPECT_EQ(LastMessage(), "Ai mai scanat acest voucher !");
    ui_->AnswerInput(std::nullopt);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Scan("MAN2", 0, 0, true));
    EXPECT_TRUE(LastMessage().startsWith("Eroare la citire voucher :"));
    EXPECT_EQ(folosite_.RecordCount(), 1);
}

TEST_F(Vouchers, AnAnswerThatIsNotAnObjectIsIgnored) {
    Answer("[1, 2]");
    EXPECT_FALSE(Scan("RET5"));
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(Vouchers, UsedVouchersAreSentAsCodesAndHandEntries) {
    Answer(Returo("15", "500", "NU"));
    Scan("RET1");
    Answer(Returo("16", "250", "NU"));
    Scan("RET2");
    folosite_.Append();
    folosite_.FieldByName("CodReturo").SetAsInteger(-1);
    folosite_.FieldByName("VoucherBarCode").SetAsString("MAN1");
    folosite_.FieldByName("Valoare").SetAsFloat(1.5);
    folosite_.Post();
    Answer(R"({"result":"ok"})");
    SendUsedVoucherReturo(folosite_);
    ASSERT_EQ(fake_.requests().size(), 3u);
    const qox::test::FakeRequest r = fake_.requests()[2];
    EXPECT_TRUE(r.path.contains("UpdateUsedVoucherReturo"));
    const QByteArray body = r.body;
    EXPECT_LT(body.indexOf("\"CodReturo\""), body.indexOf("\"Manuale\""));
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(o["CodReturo"].toArray(), QJsonArray({"15", "16"}));
    EXPECT_EQ(o["Manuale"].toArray(),
              QJsonArray({QJsonObject{{"VoucherBarCode", "MAN1"}, {"Valoare", "1500"}}}));
    EXPECT_TRUE(ui_->Messages().empty());
    // An error answer is only shown.
    Answer(R"({"result":"error","ErrorList":["a","b"]})");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    SendUsedVoucherReturo(folosite_);
    EXPECT_EQ(LastMessage().remove('\r').remove('\n'), "Eroare la update vouchere :ab");
    // Nothing is sent for an empty table.
    data::MemTable gol;
    gol.GetFieldDefs() = folosite_.GetFieldDefs();
    gol.CreateDataSet();
    SendUsedVoucherReturo(gol);
    EXPECT_EQ(fake_.requests().size(), 4u);
}

TEST_F(Vouchers, GiftVoucherInformationAndStatus) {
    Answer(R"({"result":"ok","InfoVouchere":[{"BarCode":"G1","Status":"Activ",)"
           R"("DataActivarii":"01.03.2024","DataExpirarii":"01.03.2025","DataUtilizarii":"",)"
           R"("Valoare":"50.5"},{"BarCode":"G2","Status":"Folosit","Valoare":"abc"}]})");
    std::unique_ptr<data::MemTable> info;
    EXPECT_TRUE(ConsultaVoucherCadou(QJsonObject{{"BarCode", QJsonArray{"G1", "G2"}}}, info));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->RecordCount(), 2);
    info->First();
    EXPECT_EQ(info->FieldByName("BarCode").AsString(), "G1");
    EXPECT_EQ(info->FieldByName("DataStart").AsString(), "01.03.2024");
    EXPECT_EQ(info->FieldByName("DataStop").AsString(), "01.03.2025");
    EXPECT_DOUBLE_EQ(info->FieldByName("Valoare").AsFloat(), 50.5);
    info->Next();
    EXPECT_TRUE(info->FieldByName("Valoare").IsNull());
    EXPECT_EQ(info->FieldByName("DataStart").AsString(), "");
    EXPECT_TRUE(fake_.requests()[0].path.contains("InfoVoucherCadou"));

    EXPECT_EQ(GetStatusVoucherCadou("G2"), "Folosit");  // the last row of the answer
    EXPECT_EQ(QJsonDocument::fromJson(fake_.requests()[1].body).object(),
              QJsonObject({{"BarCode", QJsonArray{"G2"}}}));
    Answer(R"({"result":"no"})");
    EXPECT_FALSE(ConsultaVoucherCadou({}, info));
    EXPECT_EQ(info->RecordCount(), 2);  // unchanged
    EXPECT_EQ(GetStatusVoucherCadou("G2"), "Eroare RestServer");
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(Vouchers, AServerThatIsDownIsShownAndAnswered) {
    SetConst("PortVoucherC", "1");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(GetStatusVoucherCadou("G1"), "Eroare RestServer");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_TRUE(ui_->Messages()[0].text.startsWith("Eroare consultare voucher"));
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
    QString eroare;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(ActualizeazaVoucherCadou({}, eroare));
    EXPECT_TRUE(eroare.startsWith("Eroare update voucher cadou \r\r"));
}

TEST_F(Vouchers, GiftVoucherUpdates) {
    Answer(R"({"result":"ok"})");
    QString eroare;
    const QJsonObject cerere{{"InfoVouchere", QJsonArray{QJsonObject{{"BarCode", "G1"},
                                                                     {"TipOperatie", "A"}}}}};
    EXPECT_TRUE(ActualizeazaVoucherCadou(cerere, eroare));
    EXPECT_TRUE(fake_.requests()[0].path.contains("UpdateVoucherCadou"));
    EXPECT_EQ(QJsonDocument::fromJson(fake_.requests()[0].body).object(), cerere);
    Answer(R"({"result":"error","ErrorList":["G1 activ","G2 lipsa"]})");
    EXPECT_FALSE(ActualizeazaVoucherCadou(cerere, eroare));
    EXPECT_EQ(eroare, "Eroare update voucher cadou !G1 activ;G2 lipsa;");
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(Vouchers, PaymentKindsOfVouchersAndCards) {
    SetConst("ArtVoucherCadou", "1001");
    SetConst("VoucherSGR", "0");
    EXPECT_TRUE(EsteTipPlataVoucher(2, 5, 19));
    EXPECT_FALSE(EsteTipPlataVoucher(2, 5, 18));
    EXPECT_TRUE(EsteTipPlataVoucher(2, 4, 18));
    EXPECT_TRUE(EsteTipPlataVoucher(2, 4, 25));
    EXPECT_FALSE(EsteTipPlataVoucher(1, 5, 19));  // return vouchers not in use
    EXPECT_FALSE(EsteTipPlataVoucher(3, 5, 19));
    EXPECT_TRUE(EsteArtVoucherCadou(1001));
    EXPECT_FALSE(EsteArtVoucherCadou(1002));
    SetConst("VoucherSGR", "1");
    EXPECT_TRUE(EsteTipPlataVoucher(1, 5, 19));
    SetConst("ArtVoucherCadou", "");
    EXPECT_FALSE(EsteTipPlataVoucher(2, 5, 19));
    EXPECT_EQ(GetTipPlataDupaTipDoc(18), 2);
    EXPECT_EQ(GetTipPlataDupaTipDoc(27), 2);
    EXPECT_EQ(GetTipPlataDupaTipDoc(19), 1);
}

}  // namespace
}  // namespace qox::tools::test
