#include "peers/FakeExchange.h"
#include "peers/HttpFake.h"
#include "peers/SmtpSink.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SmtpClient.h"
#include "platform/net/TcpClient.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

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
