// The medicines hub client: its messages, the certificate it presents and its transactions
// against the local TLS fake of the hub.
#include "peers/NmvsHubFake.h"
#include "peers/TestPki.h"
#include "platform/rtl/Exceptions.h"
#include "server/NMVS.h"
#include "server/NMVSMessages.h"

#include <gtest/gtest.h>
#include <QTimeZone>
#include <map>
#include <sstream>

namespace qox::server {
namespace {

using namespace nmvs;
using test::HubAnswer;
using test::NmvsHubFake;
using test::TestPki;

const Namespaces kNs{"urn:services.nmvs.eu:v5.0", "urn:types.nmvs.eu:v5.0",
                     "urn:wsdltypes.nmvs.eu:v5.0"};

QDateTime Utc(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc());
}

// The settings of a client: LUFLocal names its certificate; the test variants differ.
std::map<QString, QString> Settings(const QString& certPath = {}) {
    return {{"NMVSCertPath", certPath}, {"NMVSCertPassW", "cert-pw"},  {"LUFCentral", "CENTRAL1"},
            {"LUFLocal", "5940000000001"}, {"LUFPassW", "hub-s3cret"}, {"NMVSCertPathT", "t.p12"},
            {"NMVSCertPassWT", "tpw"},    {"LUFLocalT", "TLOCAL"},    {"LUFPassWT", "tpass"}};
}

TNMVS::ConstReader Reader(const std::map<QString, QString>& values,
                          std::vector<std::pair<QString, bool>>* reads = nullptr) {
    return [values, reads](const QString& name, bool quiet) {
        if (reads) reads->push_back({name, quiet});
        const auto it = values.find(name);
        return it == values.end() ? QString() : it->second;
    };
}

QString Xml(const std::function<void(pugi::xml_node)>& write) {
    pugi::xml_document document;
    write(document);
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QString::fromStdString(out.str());
}

TEST(NMVSMessages, EnumerationsAreMatchedByTheirExactNames) {
    EXPECT_EQ(EnumCount<CatalogReturnCode_Type>(), 101);
    EXPECT_EQ(int(*EnumValue<CatalogReturnCode_Type>(u"NMVS_SUCCESS")), 60);
    EXPECT_EQ(int(*EnumValue<CatalogReturnCode_Type>(u"NMVS_FE_LOT_18")), 100);
    EXPECT_EQ(EnumCount<CatalogUseCase_Type>(), 38);
    EXPECT_EQ(EnumCount<CatalogStateReason_Type>(), 12);
    struct Case {
        const char* name;
        bool returnCode, notification, state, reason;
    };
    const Case cases[] = {
        {"NMVS_FE_AU_25", false, true, false, false},
        {"NMVS_FE_LOT_03", true, false, false, false},
        {"nmvs_success", false, false, false, false},
        {"UNKNOWN", false, false, true, true},
        {"SUPPLIED", false, false, false, true},
        {"INACTIVE", false, false, true, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(EnumValue<CatalogReturnCode_Type>(name).has_value(), c.returnCode) << c.name;
        EXPECT_EQ(EnumValue<CatalogNotificationCode_Type>(name).has_value(), c.notification)
            << c.name;
        EXPECT_EQ(EnumValue<CatalogState_Type>(name).has_value(), c.state) << c.name;
        EXPECT_EQ(EnumValue<CatalogStateReason_Type>(name).has_value(), c.reason) << c.name;
    }
    EXPECT_EQ(int(*EnumValue<CatalogState_Type>(u"UNKNOWN")), 2);
    EXPECT_EQ(int(*EnumValue<CatalogStateReason_Type>(u"UNKNOWN")), 11);
}

TEST(NMVSMessages, TheSinglePackPortHasItsActionsInDeclaredOrder) {
    EXPECT_TRUE(SinglePackActions().startsWith("|urn:PingSinglePack|urn:G110Verify|urn:G112Verify"));
    EXPECT_EQ(SinglePackActions().count('|'), 18);
    EXPECT_STREQ(SinglePackOperation(u"G112ManualVerify").soapAction, "urn:G112Verify");
    EXPECT_STREQ(SinglePackOperation(u"G182StolenManualEntry").request, "G182Request");
    EXPECT_EQ(SinglePackOperation(u"G171UndoLock").content, SinglePackContent::I3_UndoSinglePack);
    EXPECT_THROW(SinglePackOperation(u"G131Verify"), Error);
}

TEST(NMVSMessages, OptionalMembersAreWrittenOnlyWhenAssigned) {
    I3_UndoSinglePack_Type undo;
    undo.Header.Auth = {"C", "U", "P", std::nullopt};
    undo.Body.Product.ProductCode = {"0590", CatalogProductSchema_Type::PPN};
    const QString without = Xml([&](pugi::xml_node n) { WriteMessage(n, "G121Request", undo, kNs); });
    EXPECT_FALSE(without.contains("RefClientTrxId"));
    EXPECT_FALSE(without.contains("SubUserId"));
    EXPECT_FALSE(without.contains("NHRN"));
    EXPECT_TRUE(without.contains(R"(<ns2:ProductCode ns2:scheme="PPN">0590</ns2:ProductCode>)"))
        << without.toStdString();
    undo.Body.RefClientTrxId = QString();
    undo.Header.Auth.SubUserId = QStringLiteral("sub");
    const QString with = Xml([&](pugi::xml_node n) { WriteMessage(n, "G121Request", undo, kNs); });
    EXPECT_TRUE(with.contains("<ns2:RefClientTrxId") && with.contains("<ns2:SubUserId>sub<"))
        << with.toStdString();
    EXPECT_TRUE(with.startsWith(R"(<ns1:G121Request xmlns:ns1="urn:wsdltypes.nmvs.eu:v5.0" xmlns:ns2="urn:types.nmvs.eu:v5.0"><ns2:Header><ns2:Auth><ns2:ClientLoginId>C<)"))
        << with.toStdString();

    I2_ManualSinglePack_Type manual;
    manual.Body.Product.ProductCode.content = "0590";
    const QString manualXml =
        Xml([&](pugi::xml_node n) { WriteMessage(n, "G122Request", manual, kNs); });
    EXPECT_FALSE(manualXml.contains("Batch"));
}

// An answer as the hub writes it, with a default namespace for the types and prefixed
// attributes, and members the client does not read.
const char kAnswer[] = R"(<w:G110Response xmlns:w="urn:wsdltypes.nmvs.eu:v5.0" xmlns="urn:types.nmvs.eu:v5.0" xmlns:t="urn:types.nmvs.eu:v5.0">
  <Header><Auth><ClientLoginId>C</ClientLoginId><UserId>U</UserId></Auth>
    <Transaction><Language>eng</Language><ClientTrxId>x</ClientTrxId><NMVSTrxId>n1</NMVSTrxId>
      <Timestamp>2024-05-01T10:00:00.123Z</Timestamp></Transaction>
    <Notification t:notificationCode="NMVS_NOTIFY_PMS_03"/>
    <Notification t:notificationCode="NMVS_FE_AU_25" t:notificationDesc="d"/></Header>
  <Body><Product><ProductCode t:scheme="GTIN">0590</ProductCode><IntermarketFlag>true</IntermarketFlag></Product>
    <Pack t:sn="SN1" t:state="INACTIVE" undoPossible="0"><Reason>SUPPLIED</Reason><Reason>LOCKED</Reason></Pack>
    <ReturnCode t:code="NMVS_NC_PCK_22" t:desc="Pack already inactive"/></Body>
</w:G110Response>)";

TEST(NMVSMessages, AnswersAreReadMemberByMember) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kAnswer));
    const O1_SinglePack_Type answer = ReadO1_SinglePack(document.first_child(), kNs);
    EXPECT_EQ(answer.Header.Transaction.NMVSTrxId, "n1");
    EXPECT_EQ(answer.Header.Transaction.Timestamp, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 123), QTimeZone::utc()));
    ASSERT_EQ(answer.Header.Notification.size(), 2u);
    EXPECT_EQ(answer.Header.Notification[1].notificationCode,
              CatalogNotificationCode_Type::NMVS_FE_AU_25);
    EXPECT_FALSE(answer.Header.Notification[0].notificationDesc.has_value());
    EXPECT_EQ(answer.Body.Product.IntermarketFlag, true);
    EXPECT_FALSE(answer.Body.Product.Batch.has_value());
    EXPECT_FALSE(answer.Body.Product.ProductInfoRef.has_value());
    ASSERT_TRUE(answer.Body.Pack.has_value());
    EXPECT_EQ(answer.Body.Pack->state, CatalogState_Type::INACTIVE);
    EXPECT_EQ(answer.Body.Pack->undoPossible, false);
    EXPECT_EQ(answer.Body.Pack->Reason, (Array_Of_CatalogStateReason_Type{
                                            CatalogStateReason_Type::SUPPLIED,
                                            CatalogStateReason_Type::LOCKED}));
    EXPECT_EQ(answer.Body.ReturnCode.code, CatalogReturnCode_Type::NMVS_NC_PCK_22);
    EXPECT_EQ(answer.Body.ReturnCode.desc, QString("Pack already inactive"));

    // Values outside their type, and an answer without its return code, are errors.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"NMVS_NC_PCK_22", "NMVS_NEW_99"},
             {"<Reason>LOCKED", "<Reason>locked"},
             {"<IntermarketFlag>true", "<IntermarketFlag>yes"},
             {"2024-05-01T10", "yesterday"},
             {"<ReturnCode", "<Other"}}) {
        std::string text = kAnswer;
        text.replace(text.find(from), from.size(), to);
        ASSERT_TRUE(document.load_string(text.c_str()));
        EXPECT_THROW(ReadO1_SinglePack(document.first_child(), kNs), Error) << to;
    }
}

TEST(NMVSClient, TheCertificateNamedLikeTheUserThatExpiresLastIsChosen) {
    const TNMVS_Direct client(false, Reader(Settings()));
    auto offered = [](std::initializer_list<std::pair<const char*, QDateTime>> list) {
        std::vector<net::ClientCertificate> certificates;
        for (const auto& [name, expiry] : list) certificates.push_back({name, expiry, {}, {}});
        return certificates;
    };
    struct Case {
        std::vector<net::ClientCertificate> offered;
        int chosen;
    };
    const Case cases[] = {
        {offered({{"5940000000001", Utc(2025, 1, 1)},
                  {"5940000000001", Utc(2026, 6, 30)},
                  {"5940000000001", Utc(2026, 6, 30)}}),
         1},
        {offered({{"alt", Utc(2030, 1, 1)}, {"5940000000001", Utc(2025, 1, 1)}}), 1},
        {offered({{"5940000000001 ", Utc(2030, 1, 1)}, {"altul", Utc(2031, 1, 1)}}), -1},
        {{}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(client.SelectClientCertificate(c.offered), c.chosen);
}

TEST(NMVSClient, EachEnvironmentAndTransactionHasItsHost) {
    NMVSHubSettings hub;
    hub.HostProductie = "prod.hub";
    hub.HostIntegrare = "int.hub";
    hub.HostDezvoltare = "dev.hub:9443";
    SetNMVSHubSettings(hub);
    const TNMVS_Direct production(false, Reader(Settings()));
    const TNMVS_Direct testing(true, Reader(Settings()));
    const QString path = "/WS_SINGLE_TRANSACTIONS_V1/SinglePackServiceV50";
    EXPECT_EQ(production.Endpoint(SinglePackOperation(u"G110Verify")), "https://prod.hub:8443" + path);
    EXPECT_EQ(production.Endpoint(SinglePackOperation(u"G120Dispense")), "https://prod.hub:8443" + path);
    EXPECT_EQ(testing.Endpoint(SinglePackOperation(u"G110Verify")), "https://int.hub:8443" + path);
    EXPECT_EQ(testing.Endpoint(SinglePackOperation(u"G120Dispense")), "https://dev.hub:9443" + path);
    SetNMVSHubSettings({});
    EXPECT_THROW(production.Endpoint(SinglePackOperation(u"G110Verify")), Error);
}

TEST(NMVSClient, SettingsAreReadOnceWithTheTestVariantsQuietInProduction) {
    std::vector<std::pair<QString, bool>> reads;
    const TNMVS_Direct client(false, Reader(Settings("c.p12"), &reads));
    const std::vector<std::pair<QString, bool>> expected = {
        {"NMVSCertPath", false}, {"NMVSCertPathT", true}, {"NMVSCertPassW", false},
        {"NMVSCertPassWT", true}, {"LUFCentral", false},  {"LUFLocal", false},
        {"LUFLocalT", true},      {"LUFPassW", false},    {"LUFPassWT", true}};
    EXPECT_EQ(reads, expected);
    EXPECT_EQ(client.GLNLocal(), "5940000000001");
    EXPECT_EQ(client.FCertPath, "c.p12");
    EXPECT_TRUE(client.LogatLaCom);
    EXPECT_TRUE(client.MesajEroareCOM.isEmpty());
    reads.clear();
    const TNMVS_Direct testing(true, Reader(Settings(), &reads));
    for (const auto& [name, quiet] : reads) EXPECT_FALSE(quiet) << name.toStdString();
}

TEST(NMVSClient, WithoutTheVendorLibraryTransactionsAnswerFalseWithAText) {
    TNMVS library(false, Reader(Settings()));
    EXPECT_FALSE(library.LogatLaCom);
    EXPECT_TRUE(library.MesajEroareCOM.contains("CoCSCOMClass01"));
    EXPECT_FALSE(library.Do110({}));
    EXPECT_EQ(library.MesajEroareSOAP, "Nu ma pot conecta la NMVS.dll \r\r" + library.MesajEroareCOM);
    TNMVS_Direct direct(true, Reader(Settings()));
    EXPECT_FALSE(direct.Do131({}));
    EXPECT_FALSE(direct.MesajEroareSOAP.isEmpty());
    direct.MesajEroareSOAP.clear();
    EXPECT_FALSE(direct.DoVerificareBulk({}));
    EXPECT_FALSE(direct.MesajEroareSOAP.isEmpty());
}

// A hub fake with its authority, and a certificate file holding identities of the user
// "5940000000001" (two, expiring at different dates) and of another user who expires last.
class NMVSHub : public ::testing::Test {
protected:
    TestPki pki;
    NmvsHubFake hub{pki};
    QString certificates = pki.WritePkcs12("client.p12", "cert-pw",
                                           {{"5940000000001", Utc(2027, 3, 1)},
                                            {"5940000000001", Utc(2029, 9, 15)},
                                            {"5940000000002", Utc(2031, 1, 1)},
                                            {"5940000000001", Utc(2028, 1, 1)}});

    void SetUp() override {
        NMVSHubSettings settings;
        settings.HostProductie = hub.host();
        settings.HostIntegrare = hub.host();
        settings.HostDezvoltare = hub.host();
        settings.CAFile = pki.caFile();
        SetNMVSHubSettings(settings);
    }
    void TearDown() override { SetNMVSHubSettings({}); }

    std::unique_ptr<TNMVS_Direct> Client(std::map<QString, QString> settings = {}) {
        std::map<QString, QString> values = Settings(certificates);
        for (const auto& [k, v] : settings) values[k] = v;
        return std::make_unique<TNMVS_Direct>(false, Reader(values));
    }
    static TNMVSSinglePackRec Pack(const QString& gtin, const QString& sn = "SN-1") {
        return {gtin, "LOT-7", "261231", "GTIN", sn};
    }
};

TEST_F(NMVSHub, TheVerifyRequestCarriesEveryMemberEscaped) {
    auto client = Client();
    const TNMVSSinglePackRec pack{"05909990000017", "L<1>&\"2\"", "271130", "PPN", "S'N&<1>"};
    ASSERT_TRUE(client->Do110(pack)) << client->MesajEroareSOAP.toStdString();
    ASSERT_EQ(hub.requests().size(), 1u);
    const test::HubRequest request = hub.requests()[0];
    EXPECT_EQ(request.path, "/WS_SINGLE_TRANSACTIONS_V1/SinglePackServiceV50");
    EXPECT_EQ(request.contentType, "application/soap+xml; charset=utf-8; action=\"urn:G110Verify\"");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(request.body.constData(), size_t(request.body.size())));
    const pugi::xml_node envelope = document.document_element();
    EXPECT_STREQ(envelope.attribute("xmlns:soap").value(), "http://www.w3.org/2003/05/soap-envelope");
    const pugi::xml_node message = envelope.child("soap:Body").child("ns1:G110Request");
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.attribute("xmlns:ns1").value(), "urn:wsdltypes.nmvs.eu:v5.0");
    EXPECT_STREQ(message.attribute("xmlns:ns2").value(), "urn:types.nmvs.eu:v5.0");
    struct Member {
        const char* path;
        const char* value;
    };
    const Member members[] = {
        {"ns2:Header/ns2:Auth/ns2:ClientLoginId", "CENTRAL1"},
        {"ns2:Header/ns2:Auth/ns2:UserId", "5940000000001"},
        {"ns2:Header/ns2:Auth/ns2:Password", "hub-s3cret"},
        {"ns2:Header/ns2:UserSoftware/@ns2:name", "Qorvalis ENTERPRISE"},
        {"ns2:Header/ns2:UserSoftware/@ns2:supplier", "Qox"},
        {"ns2:Header/ns2:UserSoftware/@ns2:version", "26.112"},
        {"ns2:Header/ns2:Transaction/ns2:ClientTrxId", "06c8dea069c24446949e7806e028bcaf"},
        {"ns2:Header/ns2:Transaction/ns2:Language", "eng"},
        {"ns2:Body/ns2:Product/ns2:ProductCode", "05909990000017"},
        {"ns2:Body/ns2:Product/ns2:ProductCode/@ns2:scheme", "GTIN"},
        {"ns2:Body/ns2:Product/ns2:Batch/ns2:Id", "L<1>&\"2\""},
        {"ns2:Body/ns2:Product/ns2:Batch/ns2:ExpDate", "271130"},
        {"ns2:Body/ns2:Pack/@ns2:sn", "S'N&<1>"},
    };
    for (const Member& m : members)
        EXPECT_STREQ(message.select_node(m.path).node() ? message.select_node(m.path).node().text().get()
                                                        : message.select_node(m.path).attribute().value(),
                     m.value)
            << m.path;
    // Order of the children as the types give it; nothing more is sent.
    EXPECT_FALSE(message.select_node("ns2:Header/ns2:Auth/ns2:SubUserId"));
    EXPECT_FALSE(message.select_node("ns2:Body/ns2:Product/ns2:NHRN"));
    EXPECT_FALSE(message.select_node("ns2:Body/ns2:RefClientTrxId"));
    QStringList order;
    for (pugi::xml_node n : message.child("ns2:Header").children()) order << n.name();
    for (pugi::xml_node n : message.child("ns2:Body").children()) order << n.name();
    EXPECT_EQ(order, QStringList({"ns2:Auth", "ns2:UserSoftware", "ns2:Transaction",
                                  "ns2:Product", "ns2:Pack"}));
}

TEST_F(NMVSHub, TheCertificateOfTheUserThatExpiresLastIsPresented) {
    auto client = Client();
    ASSERT_TRUE(client->Do110(Pack("1"))) << client->MesajEroareSOAP.toStdString();
    const test::HubRequest request = hub.requests().back();
    EXPECT_EQ(request.clientName, "5940000000001");
    EXPECT_EQ(request.clientExpiry, Utc(2029, 9, 15));

    // No certificate of that name: the hub refuses the connection.
    auto stranger = Client({{"LUFLocal", "5940000000009"}});
    EXPECT_FALSE(stranger->Do110(Pack("1")));
    EXPECT_FALSE(stranger->MesajEroareSOAP.isEmpty());
    auto wrongPassword = Client({{"NMVSCertPassW", "gresita"}});
    EXPECT_FALSE(wrongPassword->Do110(Pack("1")));
    EXPECT_TRUE(wrongPassword->MesajEroareSOAP.contains("Parola fisierului de certificate"))
        << wrongPassword->MesajEroareSOAP.toStdString();
    EXPECT_EQ(hub.requests().size(), 1u);
}

TEST_F(NMVSHub, AnswersBecomeTheResultFields) {
    HubAnswer lot;
    lot.code = "NMVS_FE_LOT_03";
    lot.desc = "Batch not found";
    lot.state = "UNKNOWN";
    hub.setAnswer("2", lot);
    HubAnswer reasons;
    reasons.code = "NMVS_NC_PCK_22";
    reasons.state = "INACTIVE";
    reasons.reasons = {"SUPPLIED", "LOCKED"};
    reasons.desc = QString();
    hub.setAnswer("3", reasons);
    HubAnswer noPack;
    noPack.withPack = false;
    hub.setAnswer("4", noPack);
    HubAnswer unknownCode;
    unknownCode.code = "NMVS_XX_99";
    hub.setAnswer("5", unknownCode);
    auto kind = [](HubAnswer::Kind k) {
        HubAnswer a;
        a.kind = k;
        return a;
    };
    HubAnswer fault = kind(HubAnswer::Fault);
    fault.faultText = "Invalid credentials";
    hub.setAnswer("6", fault);
    hub.setAnswer("7", kind(HubAnswer::HttpError));
    hub.setAnswer("8", kind(HubAnswer::Malformed));
    hub.setAnswer("9", kind(HubAnswer::Doctype));
    struct Case {
        const char* gtin;
        bool result;
        const char* code;
        const char* message;
        const char* status;
        const char* reason;
        const char* error;  // part of MesajEroareSOAP
    };
    const Case cases[] = {
        {"1", true, "NMVS_SUCCESS", "Operatie reusita", "ACTIVE", "", ""},
        {"2", true, "NMVS_FE_LOT_03", "Batch not found", "UNKNOWN", "", ""},
        {"3", true, "NMVS_NC_PCK_22", "", "INACTIVE", "SUPPLIEDLOCKED", ""},
        {"4", true, "NMVS_SUCCESS", "Operatie reusita", "", "", ""},
        {"5", false, "", "", "", "", "NMVS_XX_99"},
        {"6", false, "", "", "", "", "Invalid credentials"},
        {"7", false, "", "", "", "", "HTTP 503"},
        {"8", false, "", "", "", "", "nu este XML valid"},
        {"9", false, "", "", "", "", "DTD"},
    };
    auto client = Client();
    for (const Case& c : cases) {
        // Each call starts from a known answer: the fields must never keep it after a failure.
        ASSERT_TRUE(client->Do110(Pack("3")));
        client->MesajEroareSOAP.clear();
        EXPECT_EQ(client->Do110(Pack(c.gtin)), c.result) << c.gtin;
        EXPECT_EQ(client->ResponseCode, c.code) << c.gtin;
        EXPECT_EQ(client->ResponseMessage, c.message) << c.gtin;
        EXPECT_EQ(client->Status, c.status) << c.gtin;
        EXPECT_EQ(client->Reason, c.reason) << c.gtin;
        EXPECT_EQ(client->MesajEroareSOAP.isEmpty(), !*c.error) << c.gtin;
        EXPECT_TRUE(client->MesajEroareSOAP.contains(c.error))
            << c.gtin << ": " << client->MesajEroareSOAP.toStdString();
    }
    // A call that succeeds after a failed one leaves the earlier error text.
    EXPECT_FALSE(client->Do120(Pack("6")));
    EXPECT_TRUE(client->Do120(Pack("1")));
    EXPECT_EQ(client->MesajEroareSOAP, "Invalid credentials");
}

TEST_F(NMVSHub, OtherTransactionsSendTheirOwnElementsAndActions) {
    auto client = Client();
    ASSERT_TRUE(client->Do122(Pack("1")));
    ASSERT_TRUE(client->Do121(Pack("1")));
    ASSERT_TRUE(client->Do182(Pack("1")));
    const auto requests = hub.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].contentType.endsWith("action=\"urn:G122DispenseManualEntry\""));
    EXPECT_TRUE(requests[0].body.contains("<ns1:G122Request "));
    EXPECT_FALSE(requests[0].body.contains("Batch"));
    EXPECT_TRUE(requests[1].body.contains("<ns1:G121Request "));
    EXPECT_TRUE(requests[1].body.contains("<ns2:Batch>"));
    EXPECT_FALSE(requests[1].body.contains("RefClientTrxId"));
    EXPECT_FALSE(requests[2].body.contains("Batch"));

    // The test environment sends the production login too.
    TNMVS_Direct testing(true, Reader(Settings(certificates)));
    ASSERT_TRUE(testing.Do110(Pack("1")));
    const QByteArray body = hub.requests().back().body;
    EXPECT_TRUE(body.contains("<ns2:UserId>5940000000001</ns2:UserId>"));
    EXPECT_TRUE(body.contains("<ns2:Password>hub-s3cret</ns2:Password>"));
}

}  // namespace
}  // namespace qox::server
