// The download helpers against a local HTTP peer: status handling, the company's user agent
// and the accepted types by kind.
#include "peers/HttpFake.h"
#include "ToolsFixture.h"
#include "framework/tools/clients/HttpDownload.h"
#include "platform/net/HttpClient.h"

using namespace qox;

class HttpDownload : public tools::test::ToolsFixture {};

TEST_F(HttpDownload, StatusBodyAndUserAgent) {
    test::HttpFake peer([](const test::FakeRequest& r) {
        if (r.path == "/lipsa") return test::FakeAnswer{404, "text/xml", "<nu/>"};
        return test::FakeAnswer{200, "text/xml", "<firma>DEMO</firma>"};
    });
    SetConst("httpUserAgent", "");
    SetConst("httpIsProxy", "0");
    EXPECT_EQ(tools::GetHttpText(peer.url() + "/cui", "xml"), "<firma>DEMO</firma>");
    auto seen = peer.requests().back();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.header("user-agent"), tools::UserAgentImplicit.toUtf8());
    EXPECT_EQ(seen.header("accept"), "text/xml");
    EXPECT_EQ(seen.header("content-type"), "text/xml; charset=UTF-8");

    EXPECT_EQ(tools::GetHttpText(peer.url() + "/lipsa", "xml"), "");
    int status = 0;
    EXPECT_EQ(tools::GetHttpTextStatus(peer.url() + "/lipsa", status, "xml"), "<nu/>");
    EXPECT_EQ(status, 404);

    SetConst("httpUserAgent", "Qox/26");
    EXPECT_EQ(tools::GetHttpTextStatus(peer.url() + "/cui", status, "XML"), "<firma>DEMO</firma>");
    seen = peer.requests().back();
    EXPECT_EQ(seen.header("user-agent"), "Qox/26");
    EXPECT_EQ(seen.header("content-type"), "") << "kind XML in capitals sets no type";
    EXPECT_NE(seen.header("accept"), "text/xml");
}

TEST_F(HttpDownload, UnreachableHostAndTheProxySettings) {
    int status = 0;
    EXPECT_EQ(tools::GetHttpText("http://127.0.0.1:1/x", "xml"), "");
    EXPECT_EQ(tools::GetHttpTextStatus("http://127.0.0.1:1/x", status, "xml"), "");
    EXPECT_EQ(status, -1);

    SetConst("httpIsProxy", "1");
    SetConst("httpProxyServer", "127.0.0.1");
    SetConst("httpProxyPort", "3128");
    SetConst("httpProxyUser", "pu");
    SetConst("httpProxyPassword", "pp");
    net::HttpClientRequest request;
    tools::ConfigureazaHTTPClient(request, "zip");
    EXPECT_EQ(request.proxyHost, "127.0.0.1");
    EXPECT_EQ(request.proxyPort, 3128);
    EXPECT_EQ(request.proxyUser, "pu");
    EXPECT_EQ(request.proxyPassword, "pp");
    EXPECT_EQ(request.connectTimeoutMs, 30000);
    bool zip = false;
    for (const auto& [name, value] : request.headers)
        if (name == "Accept" && value == "application/zip") zip = true;
    EXPECT_TRUE(zip);

    // Through a proxy peer: the request goes to the proxy with the whole address.
    test::HttpFake proxy([](const test::FakeRequest&) {
        return test::FakeAnswer{200, "text/plain", "prin proxy"};
    });
    SetConst("httpProxyPort", QString::number(proxy.port()));
    EXPECT_EQ(tools::GetHttpText("http://servicii.example/date", "xml"), "prin proxy");
    EXPECT_EQ(proxy.requests().back().path, "http://servicii.example/date");
}
