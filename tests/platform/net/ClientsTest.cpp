#include "peers/FakeExchange.h"
#include "peers/HttpFake.h"
#include "peers/SmtpSink.h"
#include "platform/net/HttpClient.h"
#include "platform/net/OutsideCall.h"
#include "platform/net/SmtpClient.h"
#include "platform/net/TcpClient.h"
#include "platform/rtl/Exceptions.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <chrono>

using namespace qox::net;

TEST(HttpClient, SendsMethodHeadersAndBodyAndReadsStatusLine) {
    qox::test::HttpFake fake([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{418, "text/plain", "teapot"};
    });
    HttpClientRequest request;
    request.url = fake.url() + "/api/sms?x=1";
    request.headers = {{"Authorization", "k1"}, {"Content-Type", "application/json"}};
    request.body = R"({"a":1})";
    const HttpClientResponse response = HttpSend(request);
    EXPECT_EQ(response.status, 418);
    EXPECT_EQ(response.statusText, "I'm a teapot");
    EXPECT_EQ(response.body, "teapot");
    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/sms?x=1");
    EXPECT_EQ(seen.header("authorization"), "k1");
    EXPECT_EQ(seen.body, R"({"a":1})");
}

TEST(HttpClient, UnreachableHostThrows) {
    int port;
    {
        qox::test::HttpFake closed;
        port = closed.port();
    }
    HttpClientRequest request;
    request.url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    EXPECT_THROW(HttpSend(request), qox::Error);
}

TEST(HttpClient, FormEncodesLikeABrowser) {
    EXPECT_EQ(FormEncode({{"data", R"({"a": "ă&b"})"}}), "data=%7B%22a%22%3A+%22%C4%83%26b%22%7D");
}

TEST(SmtpClient, OutcomeKinds) {
    qox::test::SmtpSink sink;
    sink.acceptedPassword = "right";
    SmtpEnvelope envelope;
    envelope.host = "127.0.0.1";
    envelope.port = sink.port();
    envelope.mailFrom = "a@x.ro";
    envelope.recipients = {"b@y.ro"};
    envelope.message = "Subject: t\r\n\r\n.hello\r\n";
    envelope.auth = SmtpEnvelope::Auth::Login;
    envelope.user = "u";
    envelope.password = "right";
    EXPECT_EQ(SmtpSend(envelope).kind, SmtpOutcome::Kind::Sent);
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_EQ(sink.mails()[0].data, "Subject: t\r\n\r\n.hello\r\n");
    EXPECT_EQ(sink.mails()[0].mechanism, "LOGIN");

    envelope.password = "wrong";
    SmtpOutcome refused = SmtpSend(envelope);
    EXPECT_EQ(refused.kind, SmtpOutcome::Kind::Refused);
    EXPECT_EQ(refused.text, "5.7.8 Authentication credentials invalid");

    envelope.password = "right";
    sink.refuseRecipients = true;
    refused = SmtpSend(envelope);
    EXPECT_EQ(refused.kind, SmtpOutcome::Kind::Refused);
    EXPECT_EQ(refused.text, "RCPT failed: 550");
    sink.refuseRecipients = false;

    envelope.tls = SmtpEnvelope::Tls::Required;  // the sink offers no STARTTLS
    EXPECT_EQ(SmtpSend(envelope).kind, SmtpOutcome::Kind::ConnectFailed);

    int closedPort;
    {
        qox::test::SmtpSink closed;
        closedPort = closed.port();
    }
    envelope.tls = SmtpEnvelope::Tls::None;
    envelope.port = closedPort;
    EXPECT_EQ(SmtpSend(envelope).kind, SmtpOutcome::Kind::ConnectFailed);
}

TEST(TcpClient, ReadsLinesAndReportsSilence) {
    qox::test::FakeExchange exchange;
    TcpClient client;
    client.connectTo("127.0.0.1", exchange.port(), 2000);
    EXPECT_EQ(client.readLine(2000).value_or("none"), "Asterisk Call Manager/5.0.2\r");
    EXPECT_FALSE(client.readLine(50).has_value());
    client.write("Action: Login\r\nUsername: u\r\nSecret: s\r\n\r\n");
    EXPECT_EQ(client.readLine(2000).value_or("none"), "Response: Success\r");
}

namespace {

sockaddr_storage addressOf(const char* text) {
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, text, &v4->sin_addr) == 1)
        v4->sin_family = AF_INET;
    else if (inet_pton(AF_INET6, text, &v6->sin6_addr) == 1)
        v6->sin6_family = AF_INET6;
    return storage;
}

}  // namespace

TEST(OutsideCall, PublicAddresses) {
    struct Case {
        const char* address;
        bool isPublic;
    };
    const Case cases[] = {
        {"8.8.8.8", true},           {"193.230.1.1", true},         {"127.0.0.1", false},
        {"127.200.0.9", false},      {"10.0.0.1", false},           {"172.16.5.4", false},
        {"172.32.0.1", true},        {"192.168.0.10", false},       {"169.254.169.254", false},
        {"100.64.0.1", false},       {"0.0.0.0", false},            {"224.0.0.1", false},
        {"255.255.255.255", false},  {"198.18.0.1", false},         {"::1", false},
        {"::", false},               {"fe80::1", false},            {"fd00::1", false},
        {"::ffff:127.0.0.1", false}, {"::ffff:8.8.8.8", true},      {"2a00:1450::1", true},
        {"ff02::1", false},          {"64:ff9b::a00:1", false},     {"2001:db8::1", false},
    };
    for (const Case& c : cases) {
        const sockaddr_storage address = addressOf(c.address);
        EXPECT_EQ(IsPublicAddress(reinterpret_cast<const sockaddr*>(&address)), c.isPublic)
            << c.address;
    }
    const AddressRule named("localhost; 10.0.0.7");
    for (const auto& [text, allowed] : std::vector<std::pair<const char*, bool>>{
             {"127.0.0.1", true}, {"10.0.0.7", true}, {"10.0.0.8", false}, {"8.8.8.8", false}}) {
        const sockaddr_storage address = addressOf(text);
        EXPECT_EQ(named.Allows(reinterpret_cast<const sockaddr*>(&address)), allowed) << text;
    }
}

TEST(TcpClient, LinesAreBoundedInLengthAndTime) {
    qox::test::FakeExchange flood;
    flood.flood = true;
    TcpClient client;
    client.connectTo("127.0.0.1", flood.port(), 2000);
    EXPECT_THROW(client.readLine(2000, 4096), qox::Error);  // no line feed in 4 KB

    qox::test::FakeExchange trickle;
    trickle.trickle = true;
    client.connectTo("127.0.0.1", trickle.port(), 2000);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.readLine(300).has_value());  // its time is up, however much comes
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
}
