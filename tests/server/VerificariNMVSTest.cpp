// VerificariNMVS over HTTP: the checks of the request, the company connection and its session,
// and (with the company's constants) the verification of packs at the local TLS hub fake with
// their rows in NMVS.
#include "ServerFixture.h"
#include "TestDatabase.h"
#include "framework/db/DirectText.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "peers/NmvsHubFake.h"
#include "server/VerificariNMVS.h"

#include <QHostAddress>
#include <QTimeZone>
#include <QTcpServer>

using qox::test::ServerFixture;
using Json = nlohmann::json;

namespace {

// The process dialect for one test, restored after it.
struct Dialect {
    explicit Dialect(bool postgres) : saved(qox::db::IsPostgreSQL) { qox::db::IsPostgreSQL = postgres; }
    ~Dialect() { qox::db::IsPostgreSQL = saved; }
    bool saved;
};

// The statements exactly as the method's description gives them, for Oracle.
TEST(VerificariNMVSSession, OracleTextsAreTheDescribedOnes) {
    Dialect oracle(false);
    QStringList texts;
    for (const QString& text : qox::server::SesiuneNMVSTexts("FIRMA1", 17, 2025, 3)) {
        qox::db::DirectTextOptions options;
        options.admin = "FIRMA1";
        texts << qox::db::PrepareDirectText(text, options).text;
    }
    EXPECT_EQ(texts, QStringList({"begin  FIRMA1.pkg_globals.SetUserid      (17); end;", "COMMIT",
                                  "begin  FIRMA1.pkg_globals.SetFirmaName   ('FIRMA1'); end;",
                                  "COMMIT",
                                  "begin  FIRMA1.pkg_globals.SetLunaLucru   (2025,3,1); end;"}));
}

// The same statements run on PostgreSQL and leave the session's user, company and month.
TEST(VerificariNMVSSession, PostgresTextsSetTheServerSession) {
    Dialect pg(true);
    const auto& database = qox::test::TestDatabase::Get();
    qox::db::TQormSQLConnection connection;
    database.SetConnectionParams(connection);
    connection.SetAdmin("firma1");
    connection.Open();
    for (const QString& text : qox::server::SesiuneNMVSTexts("firma1", 17, 2025, 3))
        connection.ExecuteDirect(text);
    EXPECT_EQ(connection.ExecSQLScalar("SELECT firma1.pkg_globals_getuserid(NULL)").toString(), "17");
    EXPECT_EQ(connection.ExecSQLScalar("SELECT firma1.pkg_globals_getfirmaname(NULL)").toString(),
              "firma1");
    EXPECT_EQ(connection.ExecSQLScalar("SELECT firma1.pkg_globals_getanlucru(NULL) * 100 + "
                                       "firma1.pkg_globals_getlunalucru(NULL)")
                  .toString(),
              "202503");
}

class VerificariNMVS : public ServerFixture {
protected:
    void Start() {
        const auto& database = qox::test::TestDatabase::Get();
        StartServer(QStringLiteral("Postgres=1\nNMVSPortPostgres=%1\nNMVSBazaPostgres=%2\n")
                        .arg(database.port)
                        .arg(database.name));
        UseTestDatabase();
    }
    static Json Request(Json packs, const char* ip = "127.0.0.1") {
        return {{"BazaDeDate", {{"Skema", "firma1"}, {"IP", ip}, {"UserID", 7}}}, {"NMVS", packs}};
    }
    Json Call(const Json& request) {
        return PostJson("/root/VerificariNMVS", QByteArray::fromStdString(request.dump()));
    }
};

TEST_F(VerificariNMVS, TheRequestIsCheckedInOrder) {
    Start();
    const Json pack = {{"GTIN", "1"}, {"Lot", "L"}, {"DataExpirare", "261231"}, {"SerialNumber", "S"}};
    struct Case {
        std::string body;
        Json erori;
    };
    const Case cases[] = {
        {"", Errors({"Structura pachetului este invalida"})},
        {"null", Errors({"Structura pachetului este invalida"})},
        {"{}", Errors({"Lipseste obiectul BazaDeDate", "Lipseste obiectul NMVS"})},
        {R"({"bazadedate":{"Skema":"fir.ma","UserID":"abc"},"NMVS":[{},{"GTIN":"1"}]})",
         Errors({"Nu ai precizat parametrul Skema", "Parametrul UserID este eronat",
                 "Nu ai precizat IP-ul bazei de date Postgresql", "Nu ai precizat parametrul GTIN",
                 "Nu ai precizat parametrul Lot", "Nu ai precizat parametrul DataExpirare",
                 "Nu ai precizat parametrul SerialNumber", "Nu ai precizat parametrul Lot",
                 "Nu ai precizat parametrul DataExpirare",
                 "Nu ai precizat parametrul SerialNumber"})},
        {Json{{"BazaDeDate", {{"Skema", "a'b"}, {"IP", "h"}, {"UserID", 0}}}, {"NMVS", pack}}.dump(),
         Errors({"Nu ai precizat parametrul Skema", "Parametrul UserID este eronat"})},
        {Json{{"BazaDeDate", {{"Skema", ""}, {"IP", "h"}, {"UserID", "5"}}}, {"NMVS", ""}}.dump(),
         Errors({"Nu ai precizat parametrul Skema", "Lipseste obiectul NMVS"})},
    };
    for (const Case& c : cases) {
        const Json answer = PostJson("/root/VerificariNMVS", QByteArray::fromStdString(c.body));
        EXPECT_EQ(answer, (Json{{"result", "error"}, {"NMVSResult", Json::array()}, {"erori", c.erori}}))
            << c.body;
    }
    EXPECT_TRUE(log.contains(QString()));
    EXPECT_EQ(log.filter("]  Start VerificariNMVS ").size(), qsizetype(std::size(cases)));
    EXPECT_EQ(log.filter("]  End VerificariNMVS ").size(), qsizetype(std::size(cases)));
}

TEST_F(VerificariNMVS, OnlyAllowedDatabaseServersGetTheApplicationPassword) {
    Start();
    QTcpServer stranger;
    ASSERT_TRUE(stranger.listen(QHostAddress("127.0.0.2")));
    const Json pack = {{"GTIN", "1"}, {"Lot", "L"}, {"DataExpirare", "261231"}, {"SerialNumber", "S"}};
    const Json answer = Call(Request(pack, "127.0.0.2"));
    EXPECT_EQ(answer["erori"], Errors({"Serverul de baze de date \"127.0.0.2\" nu este permis"}));
    EXPECT_FALSE(stranger.waitForNewConnection(200));

    // A schema the database does not have: the connection's own error.
    Json request = Request(pack);
    request["BazaDeDate"]["Skema"] = "nu_exista";
    const Json missing = Call(request);
    EXPECT_EQ(missing["result"], "error");
    ASSERT_EQ(missing["erori"].size(), 1u);
    EXPECT_NE(missing["erori"][0].get<std::string>().find("nu_exista"), std::string::npos)
        << missing.dump();
}

// The company's hub settings: each named constant gets a value from January 2000 on.
void SetConstants(const std::vector<std::pair<const char*, QString>>& values) {
    const auto& database = qox::test::TestDatabase::Get();
    database.ExecSuper("DELETE FROM firma1.constval WHERE codconstluna BETWEEN 4700 AND 4708;"
                       "DELETE FROM firma1.constluna WHERE codconstluna BETWEEN 4700 AND 4708;");
    for (const auto& [name, value] : values)
        database.ExecSuper(QStringLiteral(
                               "INSERT INTO firma1.constluna (codconstluna, codconst1, userid, "
                               "anstart, lunastart) SELECT codconst1, codconst1, 0, 2000, 1 FROM "
                               "firma1.const1 WHERE simbol = '%1';"
                               "INSERT INTO firma1.constval (codconstluna, valoare) SELECT "
                               "codconst1, $v$%2$v$ FROM firma1.const1 WHERE simbol = '%1';")
                               .arg(QLatin1String(name), value)
                               .toStdString());
}

Json Rows() {
    qox::db::TQormSQLConnection connection;
    qox::test::TestDatabase::Get().SetConnectionParams(connection);
    connection.Open();
    const QString text =
        connection
            .ExecSQLScalar(
                "SELECT coalesce(json_agg(json_build_object('USERID', userid, 'SUBUNITATEA', "
                "subunitatea, 'AZI', dataverif = current_date, 'GTIN', gtin, 'DATAEXP', dataexp, "
                "'LOT', lot, 'SN', sn, 'SKEMETYPE', skemetype, 'MESAJ', mesaj, 'CODMESAJ', "
                "codmesaj, 'STATUS', status, 'MOTIV', motiv, 'CODFUNCTIE', codfunctie, 'GLN', gln) "
                "ORDER BY codnmvs), '[]') FROM firma1.nmvs")
            .toString();
    connection.ExecSQL("DELETE FROM firma1.nmvs");
    return Json::parse(text.toStdString());
}

Json Row(const char* gtin, const char* lot, const char* exp, const char* sn, const char* mesaj,
         const char* cod, const char* status, const char* motiv) {
    return {{"USERID", 7},        {"SUBUNITATEA", 2}, {"AZI", true},      {"GTIN", gtin},
            {"DATAEXP", exp},     {"LOT", lot},       {"SN", sn},         {"SKEMETYPE", "GTIN"},
            {"MESAJ", mesaj},     {"CODMESAJ", cod},  {"STATUS", status}, {"MOTIV", motiv},
            {"CODFUNCTIE", "G110"}, {"GLN", "5940000000001"}};
}

Json Result(const char* raspuns, const char* status, const char* cod, const char* motiv) {
    return {{"Raspuns", raspuns}, {"Status", status}, {"CodRaspuns", cod}, {"Motiv", motiv}};
}

TEST_F(VerificariNMVS, PacksAreVerifiedAtTheHubAndRecorded) {
    qox::test::TestPki pki;
    qox::test::NmvsHubFake hub(pki);
    const QString certificates =
        pki.WritePkcs12("farmacie.p12", "cert pw", {{"5940000000001", QDateTime(QDate(2027, 1, 1), QTime(), QTimeZone::utc())},
                                                   {"5940000000001", QDateTime(QDate(2029, 6, 1), QTime(), QTimeZone::utc())}});
    const auto& database = qox::test::TestDatabase::Get();
    StartServer(QStringLiteral("Postgres=1\nNMVSPortPostgres=%1\nNMVSBazaPostgres=%2\n"
                               "NMVSHostProductie=%3\nNMVSCAFile=%4\n")
                    .arg(database.port)
                    .arg(database.name, hub.host(), pki.caFile()));
    UseTestDatabase();
    const Json a = {{"GTIN", "05900000000011"}, {"Lot", "L1"}, {"DataExpirare", "261231"}, {"SerialNumber", "S1"}};
    const Json b = {{"gtin", "05900000000028"}, {"LOT", "L2"}, {"dataexpirare", "270131"}, {"serialnumber", "S2"}};
    const Json c = {{"GTIN", "05900000000035"}, {"Lot", "L3"}, {"DataExpirare", "280229"}, {"SerialNumber", "S3"}};
    qox::test::HubAnswer fault;
    fault.kind = qox::test::HubAnswer::Fault;
    fault.faultText = "Serviciu indisponibil";
    hub.setAnswer("05900000000028", fault);
    qox::test::HubAnswer inactive;
    inactive.code = "NMVS_NC_PCK_22";
    inactive.desc = "Pack's state is inactive";
    inactive.state = "INACTIVE";
    inactive.reasons = {"SUPPLIED", "LOCKED"};
    hub.setAnswer("05900000000035", inactive);

    // Without settings nothing is sent; each missing constant is named, in order.
    SetConstants({});
    Json answer = Call(Request(Json::array({a})));
    EXPECT_EQ(answer, (Json{{"result", "error"}, {"NMVSResult", Json::array()},
                            {"erori", Errors({"Nu ai setat constanta cu simbolul : NMVSCertPath",
                                              "Nu ai setat constanta cu simbolul : NMVSCertPassW",
                                              "Nu ai setat constanta cu simbolul : LUFLocal",
                                              "Nu ai setat constanta cu simbolul : LUFCentral",
                                              "Nu ai setat constanta cu simbolul : LUFPassW"})}}));
    const std::vector<std::pair<const char*, QString>> settings = {
        {"NMVSCertPath", home.filePath("lipsa.p12")}, {"NMVSCertPassW", "cert pw"},
        {"LUFLocal", "5940000000001"}, {"LUFCentral", "CENTRAL1"}, {"LUFPassW", "hub-s3cret"}};
    SetConstants(settings);
    answer = Call(Request(Json::array({a})));
    EXPECT_EQ(answer["erori"], Errors({("Nu exista fisierul " + home.filePath("lipsa.p12")).toStdString().c_str()}));
    EXPECT_TRUE(hub.requests().empty());
    EXPECT_EQ(Rows(), Json::array());

    // Three packs, the second refused: every pack is sent and recorded with its own identity.
    std::vector<std::pair<const char*, QString>> valid = settings;
    valid[0].second = certificates;
    SetConstants(valid);
    log.clear();
    answer = Call(Request(Json::array({a, b, c})));
    EXPECT_EQ(answer, (Json{{"result", "error"},
                            {"NMVSResult", Json::array({Result("Operatie reusita", "ACTIVE", "NMVS_SUCCESS", ""),
                                                        Result("Serviciu indisponibil", "", "", ""),
                                                        Result("Pack's state is inactive", "INACTIVE", "NMVS_NC_PCK_22", "SUPPLIEDLOCKED")})},
                            {"erori", Errors({"Serviciu indisponibil"})}}));
    EXPECT_EQ(Rows(), Json::array({Row("05900000000011", "L1", "261231", "S1", "Operatie reusita", "NMVS_SUCCESS", "ACTIVE", ""),
                                   Row("05900000000028", "L2", "270131", "S2", "", "", "", ""),
                                   Row("05900000000035", "L3", "280229", "S3", "Pack\"s state is inactive", "NMVS_NC_PCK_22", "INACTIVE", "SUPPLIEDLOCKED")}));
    ASSERT_EQ(hub.requests().size(), 3u);
    EXPECT_EQ(hub.requests()[0].clientExpiry, QDateTime(QDate(2029, 6, 1), QTime(), QTimeZone::utc()));
    EXPECT_TRUE(hub.requests()[2].body.contains("<ns2:Batch><ns2:Id>L3</ns2:Id><ns2:ExpDate>280229</ns2:ExpDate></ns2:Batch>"));
    // The settings are logged with the passwords masked; the envelope never is.
    for (const char* line : {"] NMVSCertPassW =***", "] LUFPassW =***", "] LUFLocal =5940000000001",
                             "] LUFCentral =CENTRAL1"})
        EXPECT_EQ(log.filter(line).size(), 1) << line;
    EXPECT_TRUE(log.filter("hub-s3cret").isEmpty() && log.filter("cert pw").isEmpty()) << log.join("\n").toStdString();
    EXPECT_TRUE(log.filter("G110Request").isEmpty());

    // One pack as an object; no pack at all.
    answer = Call(Request(a));
    EXPECT_EQ(answer, (Json{{"result", "ok"}, {"NMVSResult", Json::array({Result("Operatie reusita", "ACTIVE", "NMVS_SUCCESS", "")})}, {"erori", Json::array()}}));
    EXPECT_EQ(Rows().size(), 1u);
    answer = Call(Request(Json::object()));
    EXPECT_EQ(answer, (Json{{"result", "ok"}, {"NMVSResult", Json::array()}, {"erori", Json::array()}}));
    SetConstants({});
}

}  // namespace
