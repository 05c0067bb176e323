// Cost centres, bank accounts, company facts and the virtual-office token of the constants
// object on the demo company (February 2024).
#include "SessionFixture.h"
#include "framework/session/KConst.h"
#include "framework/session/QoUtils.h"
#include "framework/session/SPVToken.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/ProgramFolder.h"

#include <QTemporaryDir>

namespace qox::session::test {
namespace {

class FirmaTest : public KConstFixture {
protected:
    void TearDown() override {
        SetReinnoiesteTokenSPV({});
        KConstFixture::TearDown();
    }
};

TEST_F(FirmaTest, DefaultCostCentreRulesInTheirOrder) {
    k->ResetCentreDef();
    EXPECT_EQ(k->GetCodCentru(607, 10, 3, 1), 6);  // account and formation win
    EXPECT_EQ(k->GetCodCentru(607, 10, 0, 1), 7);  // account and warehouse
    // Rules of centre 0 do not stop the search: the account's own centre answers.
    EXPECT_EQ(k->GetCodCentru(607, 11, 0, 1), 5);
    EXPECT_EQ(k->GetCodCentru(0, 11, 0, 1), 0);
    EXPECT_EQ(k->GetCodCentru(0, 11, 0, 2), 5);
    EXPECT_EQ(k->GetCodCentru(607, 99, 0, 4), 5);  // the account's own centre
    EXPECT_EQ(k->GetCodCentru(302, 99, 0, 4), 0);
}

TEST_F(FirmaTest, CostCentreWrittenIntoALine) {
    data::MemTable lines;
    lines.GetFieldDefs().push_back({"CodCentru", data::FieldType::LargeInt});
    lines.CreateDataSet();
    lines.Append();
    lines.Post();
    qint64 centru = 0;
    k->BagaCodCentru(lines, 0, 607, 10, 1, centru, 0);
    EXPECT_EQ(centru, 7);
    EXPECT_EQ(lines.FieldByName("CodCentru").AsLargeInt(), 7);
    EXPECT_FALSE(lines.IsEditing());
    qint64 none = 0;
    k->BagaCodCentru(lines, 0, 302, 99, 4, none, 0);
    EXPECT_EQ(lines.FieldByName("CodCentru").AsLargeInt(), 7);  // untouched
}

TEST_F(FirmaTest, ServiceUpdateOfACostCentreRunsOnlyInServiceMode) {
    StartTrace();
    ServiceCC = false;
    k->CC_UpdateTable("CENTRECOST", "CODCENTRU", 5, 9);
    EXPECT_TRUE(TraceLines().filter("UPDATE").isEmpty());
    ServiceCC = true;
    k->CC_UpdateTable("NGEST", "CODGEST", 1, 0);
    EXPECT_TRUE(TraceLines().filter("UPDATE").isEmpty());
    ServiceCC = false;
}

TEST_F(FirmaTest, AdvanceLinesOfThePostingTools) {
    EXPECT_EQ(k->GetCodInLine(1, 1), 0);
    k->CodeLineColl = std::make_unique<TMyColl>(1, 16, 32, 1);
    struct {
        int64_t linie, tip, centru;
        double valoare;
    } line{10, 2, 5, 99.5};
    k->CodeLineColl->AddRec(1, &line);
    EXPECT_EQ(k->GetCodInLine(10, 2), 5);
    EXPECT_DOUBLE_EQ(k->GetValInLine(10, 2), 99.5);
    EXPECT_EQ(k->GetCodInLine(10, 3), 0);
}

TEST_F(FirmaTest, BankAccountsForDocuments) {
    TBanciArray banci;
    k->GetInfoBanci(false, banci, false, 0, 2);
    // Mark 1 (account 3, order 3) and mark 2 of sub-unit 2 (account 4, order 1), by order.
    EXPECT_EQ(banci[1].IBAN.Text(), "RO04BANK0000000000000004");
    EXPECT_EQ(banci[2].IBAN.Text(), "RO03BANK0000000000000003");
    EXPECT_EQ(banci[3].IBAN.Text(), "");
    k->GetInfoBanci(false, banci, false, 0, 3);  // another sub-unit: mark 1 only
    EXPECT_EQ(banci[1].IBAN.Text(), "RO03BANK0000000000000003");
    EXPECT_EQ(banci[2].IBAN.Text(), "");
    k->GetInfoBanci(false, banci, true, 0, 2);  // public institutions
    EXPECT_EQ(banci[1].IBAN.Text(), "RO05BANK0000000000000005");
    EXPECT_EQ(banci[1].DenBanca.Text(), "TREZORERIA SECTOR 3");
}

TEST_F(FirmaTest, WorkingDaysAndHoursOfTheMonth) {
    k->GetOreLuna();
    EXPECT_EQ(k->ZileLuna, 26);  // 29 days of February 2024, three not worked
    EXPECT_EQ(k->OreLuna, 26 * 8);
    EXPECT_FALSE(k->LaServici[10]);
    EXPECT_TRUE(k->LaServici[29]);
    EXPECT_FALSE(k->LaServici[30]);
    Change("UPDATE constval SET valoare = '6' WHERE codconstluna = 18",
           "UPDATE constval SET valoare = '0' WHERE codconstluna = 18");
    k->ResetValues();
    EXPECT_EQ(k->OreLuna, 26 * 6);
}

TEST_F(FirmaTest, CompanyFacts) {
    EXPECT_EQ(k->GetIsServiceAuto(), 0);
    EXPECT_EQ(k->GetIsRAC(), 0);
    EXPECT_DOUBLE_EQ(k->CoefProRata(), 0.25);
    for (auto [value, expected] : {std::pair{"0", 0.0}, {"100", 0.0}, {"150", 0.0}}) {
        Change(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = 35").arg(value),
               "UPDATE constval SET valoare = '75' WHERE codconstluna = 35");
        k->ResetValues();
        EXPECT_DOUBLE_EQ(k->CoefProRata(), expected) << value;
    }
}

TEST_F(FirmaTest, MasterWarehouseOfASubUnit) {
    Change("UPDATE ngest SET gmaster = 1 WHERE codgest = 2",
           "UPDATE ngest SET gmaster = NULL WHERE codgest = 2");
    k->ResetNGESTMaster();
    EXPECT_EQ(k->GestMasterSubunit(2), 2);
    k->NotMusaiGMaster = true;
    EXPECT_EQ(k->GestMasterSubunit(3), 5);  // the first warehouse of the sub-unit
    k->NotMusaiGMaster = false;
    EXPECT_EQ(k->GestMasterSubunit(3), 0);
}

TEST_F(FirmaTest, DeclarationFoldersMustDiffer) {
    ModInteractiv = true;
    bool canPost = false;
    k->TestDirectorDeclaratii(5904, "/decl/efact", canPost);
    EXPECT_TRUE(canPost);
    EXPECT_TRUE(k->Validat5904);
    k->TestDirectorDeclaratii(5904, "/decl/efact", canPost);  // passed once: no comparison
    EXPECT_TRUE(canPost);
    ModInteractiv = false;
}

TEST_F(FirmaTest, TokenOfTheCompanysCertificate) {
    EXPECT_EQ(k->SPV_Token(), "token-demo-jwt/");
    EXPECT_TRUE(ui->Messages().empty());  // ten days left: no message
    StartTrace();
    EXPECT_EQ(GetSPVToken(*app, "NU-EXISTA"), "");
    EXPECT_TRUE(TraceLines().contains("Nu gasesc TOKEN pentru serie certificat: \"NU-EXISTA\""));
}

TEST_F(FirmaTest, TokenNearItsExpiryIsRenewedForTheMasterUser) {
    Change("UPDATE qormadmin.efcr SET field4 = current_date + 5 WHERE field1 = 'SER-DEMO-1'",
           "UPDATE qormadmin.efcr SET field4 = current_date + 10, field5 = "
           "encode(convert_to('QOX-AT:token-demo-jwt', 'UTF8'), 'base64') WHERE field1 = "
           "'SER-DEMO-1'");
    // Another user: warned, not renewed.
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(GetSPVToken(*app, "SER-DEMO-1"), "token-demo-jwt");
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Mai sunt doar 5 zile pana la expirare TOKEN curent!\nGenerati un TOKEN nou!");
    EXPECT_EQ(ui->Messages()[0].caption, "SEMNATURA ELECTRONICA SPV");
    // The master user: renewed for 90 days, stored, no message.
    EsteMaster = true;
    QString refreshSeen;
    SetReinnoiesteTokenSPV([&](const QString& refresh, ReinnoireTokenSPV& nou) {
        refreshSeen = refresh;
        nou.token = "token-nou";
        nou.refreshToken = "refresh-nou";
        nou.expira = qint64(QDate(1899, 12, 30).daysTo(QDate::currentDate())) + 90;
        return true;
    });
    EXPECT_EQ(GetSPVToken(*app, "SER-DEMO-1"), "token-nou");
    EXPECT_EQ(refreshSeen, "refresh-demo");
    EXPECT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(GetSPVToken(*app, "SER-DEMO-1"), "token-nou");  // read back from EFCR
    EXPECT_EQ(k->SPV_Token(), "token-nou/");
}

TEST_F(FirmaTest, SavingATokenNeverTracesIt) {
    StartTrace();
    SaveSPVToken("SER-2", "secret-token-value", "secret-refresh-value", 50000);
    for (const QString& line : TraceLines()) {
        EXPECT_FALSE(line.contains("secret-token")) << line.toStdString();
        EXPECT_FALSE(line.contains("secret-refresh")) << line.toStdString();
    }
    EXPECT_EQ(GetSPVToken(*app, "SER-2"), "secret-token-value");
    app->ExecSQL("DELETE FROM qormadmin.efcr WHERE field1 = 'SER-2'");
}

TEST_F(FirmaTest, StatusFileOfTheLastEInvoice) {
    QTemporaryDir dir;
    EXPECT_FALSE(k->ExistaHeaderDecl(19, dir.path()));
    data::MemTable status;
    status.GetFieldDefs().push_back({"Stare", data::FieldType::String, 30});
    status.GetFieldDefs().push_back({"TipMediu", data::FieldType::Integer});
    status.CreateDataSet();
    status.AppendRecord({"ok", 1});
    status.SaveToFile(dir.filePath("STATUS.FDS"));
    EXPECT_FALSE(k->ExistaHeaderDecl(19, dir.path()));  // test environment
    status.First();
    status.Edit();
    status.FieldByName("TipMediu").SetAsInteger(2);
    status.Post();
    status.SaveToFile(dir.filePath("STATUS.FDS"));
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(k->ExistaHeaderDecl(19, dir.path()));
    EXPECT_EQ(ui->Messages().at(0).text,
              "Starea eFactura s-a schimbat intre timp si a devenit \"ok\".\nNu ai voie sa "
              "generezi XML nou!");
}

}  // namespace
}  // namespace qox::session::test
