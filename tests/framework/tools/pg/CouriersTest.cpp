// Consignment-note helpers on the demo company with fake courier clients and mail form.
#include "ToolsFixture.h"
#include "framework/tools/Couriers.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

class Couriers : public ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        App().ExecuteDirect(
            "DELETE FROM comandl WHERE codcomanda IN (91, 92); "
            "DELETE FROM comandc WHERE codcomanda IN (91, 92); "
            "DELETE FROM comanda WHERE codcomanda IN (91, 92); "
            "DELETE FROM iesiriext WHERE codies = 91; DELETE FROM iesiri WHERE codies = 91; "
            "DELETE FROM awbcomanda WHERE codcomanda IN (91, 93); "
            "INSERT INTO comanda (codcomanda, tipdoc, displivrare) VALUES (91, 18, 1), (92, 18, 0); "
            "INSERT INTO comandl (codcomanda, curier) VALUES (91, 'gls'); "
            "INSERT INTO comandc (codcomanda, curier) VALUES (91, 'FAN Courier'); "
            "INSERT INTO iesiri (codies, tipdoc) VALUES (91, 19); "
            "INSERT INTO iesiriext (codies, curier) VALUES (91, '')");
    }
    void TearDown() override {
        Curierat() = {};
        App().ExecuteDirect(
            "DELETE FROM comandl WHERE codcomanda IN (91, 92); "
            "DELETE FROM comandc WHERE codcomanda IN (91, 92); "
            "DELETE FROM comanda WHERE codcomanda IN (91, 92); "
            "DELETE FROM iesiriext WHERE codies = 91; DELETE FROM iesiri WHERE codies = 91; "
            "DELETE FROM awbcomanda WHERE codcomanda IN (91, 93)");
        ToolsUiFixture::TearDown();
    }
};

TEST_F(Couriers, TheCourierTheClientChose) {
    EXPECT_TRUE(VerificaCurierClient("GLS", 91, 18));  // delivered: COMANDL
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaCurierClient("FAN Courier", 91, 18));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Clientul a optat pentru curierul gls");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Warning);
    EXPECT_TRUE(VerificaCurierClient("GLS", 92, 18));  // COMANDC without a row
    EXPECT_TRUE(VerificaCurierClient("GLS", 91, 19));  // an empty choice
    EXPECT_TRUE(VerificaCurierClient("GLS", 91, 20));
    EXPECT_EQ(ui_->Messages().size(), 1u);
}

TEST_F(Couriers, AnOrderWhoseExtensionTableDoesNotExist) {
    App().ExecuteDirect("START TRANSACTION");
    App().ExecuteDirect("DROP TABLE comandl");
    const bool answer = VerificaCurierClient("FAN Courier", 91, 18);
    App().ExecuteDirect("ROLLBACK");
    EXPECT_TRUE(answer);
    EXPECT_TRUE(ui_->Messages().empty());
}

QString ExpectedMail(bool tracking, bool postal) {
    const QString cr = "\r";
    QString t =
        "<!DOCTYPE html>\r<html lang=\"ro\"><head><meta charset=\"utf-8\">\r"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\r"
        "<title>Notificare AWB</title></head>\r"
        "<body style=\"margin:0;padding:30px 20px;background:#ffffff;font-family:Arial,Helvetica,"
        "sans-serif;color:#333333;font-size:15px;line-height:1.5;\">\r"
        "<div style=\"max-width:600px;margin:0 auto;text-align:left;\">\r<p>Buna ziua,</p>\r"
        "<p>V&#259; mul&#539;umim pentru colaborare!</p>\r"
        "<p>Comanda dumneavoastra a fost expediata. Puteti urmari statusul livrarii accesand "
        "linkul de mai jos.</p>\r"
        "<p style=\"margin:4px 0;\"><b>Data livrarii:</b> 05.03.2024</p>\r"
        "<p style=\"margin:4px 0;\"><b>Curierul:</b> FAN Courier</p>\r"
        "<p style=\"margin:4px 0;\"><b>AWB:</b> 2024&lt;1&gt;</p>\r";
    if (tracking)
        t += "<p style=\"margin:4px 0;\"><b>Tracking URL:</b> <a href=\"https://t.ro/?a=1&amp;b=&quot;2&quot;\">"
             "https://t.ro/?a=1&amp;b=&quot;2&quot;</a></p>\r"
             "<p style=\"margin:16px 0;\"><a href=\"https://t.ro/?a=1&amp;b=&quot;2&quot;\" "
             "style=\"display:inline-block;background-color:#5cb85c;color:#ffffff;text-decoration:"
             "none;padding:11px 24px;border-radius:4px;font-size:14px;\">Urmareste comanda</a></p>\r";
    t += "<hr style=\"border:none;border-top:1px solid #dddddd;margin:20px 0;\">\r"
         "<p style=\"margin:4px 0;\"><b>Expeditor:</b> A&B <SRL></p>\r"
         "<p style=\"margin:4px 0;\"><b>Destinatar:</b> Ion &amp; &lt;Maria&gt;</p>\r"
         "<p style=\"margin:4px 0;\"><b>Adresa livrare:</b> Str. Lunga 1</p>\r";
    if (postal) t += "<p style=\"margin:4px 0;\"><b>Cod postal:</b> 400001</p>\r";
    t += "<p style=\"margin-top:20px;color:#888888;font-style:italic;\">Acest e-mail a fost "
         "generat automat si nu se poate raspunde!</p>\r"
         "<p>Dac&#259; ave&#539;i nevoie s&#259; ne contacta&#539;i, v&#259; rug&#259;m s&#259; "
         "utiliza&#539;i unul dintre numerele de telefon men&#539;ionate mai jos.</p>\r"
         "<p>Cu stima,</p>\r"
         "<p style=\"margin:16px 0 4px;\"><b>IONESCU MARIA</b></p>\r"
         "<div style=\"margin-top:16px;color:#555555;font-size:14px;\">\r"
         "<div>A&B <SRL></div>\r<div>Str. Mare 2</div>\r<div>Cluj</div>\r<div>Romania</div>\r"
         "<div style=\"margin-top:8px;\">Tel / Fax: 0264</div>\r<div>www.ab.ro</div>\r</div>\r"
         "</div></body></html>";
    return t + cr.left(0);
}

DateMailAWB Date(bool tracking, bool postal) {
    DateMailAWB d;
    d.awb = "2024<1>";
    d.curier = "FAN Courier";
    d.numeDestinatar = "Ion & <Maria>";
    d.emailDestinatar = "ion@example.ro";
    d.adresaLivrare = "Str. Lunga 1";
    d.localitate = "Cluj";
    d.judet = "CJ";
    d.codPostal = postal ? "400001" : "";
    d.ramburs = 120;
    d.urlTracking = tracking ? "https://t.ro/?a=1&b=\"2\"" : "";
    d.dataLivrare = "05.03.2024";
    return d;
}

TEST_F(Couriers, TheNotificationText) {
    App().VS.SysNumeFirma = "A&B <SRL>";
    App().VS.SysAdresa = "Str. Mare 2";
    App().VS.SysOras = "Cluj";
    App().VS.SysTelefon1 = "0264";
    App().VS.SysAdresaWeb = "www.ab.ro";
    EXPECT_EQ(GetTextMailAWB(Date(true, true)), ExpectedMail(true, true));
    EXPECT_EQ(GetTextMailAWB(Date(false, false)), ExpectedMail(false, false));
    // The user's phone from the address book; a user who is no person has no signature.
    App().ExecuteDirect("UPDATE npers SET agenda = 20 WHERE codpers = 1; "
                        "UPDATE nagenda SET telefon = '0740 & 1' WHERE codagenda = 20");
    const QString cuTelefon = GetTextMailAWB(Date(false, false));
    App().ExecuteDirect("UPDATE npers SET agenda = NULL WHERE codpers = 1; "
                        "UPDATE nagenda SET telefon = NULL WHERE codagenda = 20");
    EXPECT_TRUE(cuTelefon.contains("<b>IONESCU MARIA</b></p>\r<p style=\"margin:4px 0;\">Tel: "
                                   "0740 &amp; 1</p>\r<div style"));
    App().VS.g_UserID = 2;
    EXPECT_FALSE(GetTextMailAWB(Date(false, false)).contains("IONESCU"));
}

TEST_F(Couriers, TheMailIsSentOrShownToTheUser) {
    std::vector<MailAWB> trimise, aratate;
    bool trimite = false;
    Curierat().TrimiteMail = [&](const MailAWB& m) {
        trimise.push_back(m);
        return trimite;
    };
    Curierat().ArataFormularMail = [&](const MailAWB& m) {
        aratate.push_back(m);
        return true;
    };
    EXPECT_TRUE(TrimiteMailAWB(Date(false, true)));
    ASSERT_EQ(trimise.size(), 1u);
    ASSERT_EQ(aratate.size(), 1u);
    EXPECT_EQ(aratate[0].caption, "email AWB 2024<1>");
    EXPECT_EQ(aratate[0].subject, "AWB 2024<1>");
    EXPECT_EQ(aratate[0].destinatar, "ion@example.ro");
    EXPECT_EQ(aratate[0].html, GetTextMailAWB(Date(false, true)));
    trimite = true;
    EXPECT_TRUE(TrimiteMailAWB(Date(false, true)));
    EXPECT_EQ(aratate.size(), 1u);
    Curierat() = {};
    EXPECT_FALSE(TrimiteMailAWB(Date(false, true)));
}

class FanFake : public ClientFanCourier {
public:
    explicit FanFake(std::vector<QString>& log) : log_(log) {}
    bool UrmarireAWB(const QString& awb, int mod) override {
        log_.push_back(awb + "/" + QString::number(mod));
        raspuns_ = mod == 3 ? "livrat" : "";
        return mod == 3 || awb == "F2";
    }
    QString ResponseText() const override { return awb_ + raspuns_; }
    QString MesajEroare() const override { return "fara confirmare"; }

private:
    std::vector<QString>& log_;
    QString raspuns_, awb_;
};

class PostFake : public ClientTransilvaniaPost {
public:
    explicit PostFake(std::vector<QString>& log) : log_(log) {}
    bool GetInfoComenzi(const QList<qint64>& awb, QString& stadiu, QString& livrari) override {
        log_.push_back("TP " + QString::number(awb.value(0)));
        stadiu = "In tranzit ";
        livrari = awb.value(0) == 78 ? "livrat azi" : "";
        return awb.value(0) != 0;
    }
    QString MesajEroare() const override { return "numar invalid"; }

private:
    std::vector<QString>& log_;
};

TEST_F(Couriers, TheStatusOfEveryAwbOfTheDocument) {
    SetConst("TipMediuFanCour", "1");
    SetConst("FanCourUserTest", "ut");
    SetConst("FanCourPassTest", "pt");
    SetConst("FanCourIDTest", "it");
    SetConst("APIKeyTransilvania", "cheie");
    std::vector<QString> log;
    Curierat().FanCourier = [&](const QString& u, const QString& p, const QString& id) {
        log.push_back("FAN " + u + " " + p + " " + id);
        return std::make_unique<FanFake>(log);
    };
    Curierat().TransilvaniaPost = [&](const QString& key) {
        log.push_back("TPKEY " + key);
        return std::make_unique<PostFake>(log);
    };
    App().ExecuteDirect(
        "INSERT INTO awbcomanda (tipdoc, codcomanda, numar, curier, postat) VALUES "
        "(19, 93, '', 2, 0), (19, 93, 'F1', 1, 1), (19, 93, '77', 3, 1), (19, 93, '78', 3, 0), "
        "(19, 93, 'X', 3, 1), (18, 93, 'F3', 1, 1)");
    for (int i = 0; i < 6; ++i) ui_->AnswerMessage(ui::ModalResult::Ok);
    AfiseazaStadiuAWB(93, 19);
    std::vector<std::pair<QString, QString>> shown;
    for (const auto& m : ui_->Messages()) shown.emplace_back(m.caption, QString(m.text).remove('\r').remove('\n'));
    const std::vector<std::pair<QString, QString>> expected{
        // The dialogs trim the texts and give an empty caption its kind's name.
        {"Stadiu AWB", "Nepostat in sistemul de curierat"},
        {"Informatie :", "Eroare la citire confirmare AWB !fara confirmare"},
        {"Stadiu AWB", "Stadiu AWB F1livrat;"},
        {"Stadiu AWB", "Stadiu AWB 77In tranzit Nu exista livrari"},
        {"Eroare !", "Eroare la citire informatii comanda !numar invalid"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ui_->Messages()[1].kind, ui::DialogKind::Information);
    EXPECT_EQ(ui_->Messages()[4].kind, ui::DialogKind::Error);
    EXPECT_EQ(log, (std::vector<QString>{"FAN ut pt it", "F1/3", "F1/4", "TPKEY cheie", "TP 77",
                                         "TPKEY cheie", "TP 0"}));

    ui_->AnswerMessage(ui::ModalResult::Ok);
    AfiseazaStadiuAWB(94, 19);
    EXPECT_EQ(ui_->Messages().back().text, "Nu s-a generat nici un AWB pentru acest document");
    EXPECT_EQ(ui_->Messages().back().kind, ui::DialogKind::Error);
}

TEST_F(Couriers, TheStatusWithoutTheCourierClient) {
    App().ExecuteDirect("INSERT INTO awbcomanda (tipdoc, codcomanda, numar, curier, postat) "
                        "VALUES (18, 93, 'F3', 1, 1)");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    AfiseazaStadiuAWB(93, 18);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_TRUE(ui_->Messages()[0].text.startsWith("Eroare la citire stadiu AWB !"));
}

TEST_F(Couriers, TheAwbNumberGoesIntoTheTransportNumber) {
    SetConst("AWBpeNRI", "3");
    SetNRIDoc(18, 91, "AWB1");
    EXPECT_EQ(Value(App(), "SELECT nri FROM comanda WHERE codcomanda = 91"), "AWB1");
    SetNRIDoc(18, 91, "AWB2");  // already filled
    EXPECT_EQ(Value(App(), "SELECT nri FROM comanda WHERE codcomanda = 91"), "AWB1");
    SetConst("AWBpeNRI", "0");
    SetNRIDoc(18, 91, "AWB3");
    EXPECT_EQ(Value(App(), "SELECT nri FROM comanda WHERE codcomanda = 91"), "AWB3");
    SetNRIDoc(19, 91, "AWB'4");
    EXPECT_EQ(Value(App(), "SELECT nri FROM iesiri WHERE codies = 91"), "AWB'4");
    SetNRIDoc(19, 91, QString(100, 'x'));  // too long: swallowed
    EXPECT_EQ(Value(App(), "SELECT nri FROM iesiri WHERE codies = 91"), "AWB'4");
}

}  // namespace
}  // namespace qox::tools::test
