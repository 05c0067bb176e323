// A running REST server for the end-to-end tests: a fresh program folder with its own
// QoxWebServer.ini, the server on 127.0.0.1 on a free port, and the log lines collected.
// Requests go out from a helper thread while this thread runs the main-thread work (log lines).
#pragma once

#include "TestDatabase.h"
#include "framework/session/DBUserPassword.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <nlohmann/json.hpp>

namespace qox::test {

// Starts `QoxWebServer --headless` for the program folder `home` and reads its output until it
// serves; the output read so far is left in `output`.
inline void StartHeadless(QProcess& server, const QString& home, QByteArray& output) {
    server.start(QStringLiteral(QOX_WEBSERVER_BIN), {"--headless", "--home", home});
    ASSERT_TRUE(server.waitForStarted());
    while (!output.contains("active on port") && server.waitForReadyRead(20000))
        output += server.readAllStandardOutput();
}

class ServerFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    server::WebServerControl control;
    QStringList log;

    // Extra lines for [Configurari] before the server starts.
    void StartServer(const QString& settings = {}) {
        rtl::SetProgramFolder(home.path());
        QFile ini(home.filePath("QoxWebServer.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Configurari]\nPort=0\n" + settings).toUtf8());
        ini.close();
        server::SetLogSink([this](const QString& line) { log << line; });
        control.bindAddress = "127.0.0.1";
        control.portOverride = 0;
        control.Start();
    }
    // DBParams.ini and the enciphered password file that let the server log in to the test
    // database as the application user; its address is the PostgreSQL address of the settings.
    void UseTestDatabase() {
        const auto& database = TestDatabase::Get();
        QFile key(home.filePath("DBParams.ini"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("[DBUSER]\nKeyMaterial=test-key\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=" +
                  database.host.toUtf8() + ":" + QByteArray::number(database.port) + "\n");
        key.close();
        QFile stored(home.filePath("QO_APP_RODODURAVA.pwd"));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(session::EncipherDBUserPassword(database.password, "test-key").toLatin1() +
                     "\n");
    }
    void TearDown() override {
        control.Stop();
        server::SetLogSink({});
        rtl::SetProgramFolder({});
    }

    net::HttpClientResponse Call(const QByteArray& method, const QString& path,
                                 const QByteArray& body) {
        net::HttpClientRequest request;
        request.method = method;
        request.url = QStringLiteral("http://127.0.0.1:%1%2").arg(control.Port()).arg(path);
        request.body = body;
        request.timeoutMs = 60000;
        auto pending = std::async(std::launch::async, [request] { return net::HttpSend(request); });
        while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return pending.get();
    }
    net::HttpClientResponse Post(const QString& path, const QByteArray& body) {
        return Call("POST", path, body);
    }
    nlohmann::json PostJson(const QString& path, const QByteArray& body) {
        const net::HttpClientResponse response = Post(path, body);
        EXPECT_EQ(response.status, 200) << response.body.toStdString();
        return nlohmann::json::parse(response.body.toStdString(), nullptr, false);
    }
    // A plain SendMail request to the SMTP peer on `port` of 127.0.0.1.
    static nlohmann::json MailRequest(int port, const char* message) {
        return {{"ServerMail", "127.0.0.1"}, {"Port", port},      {"FromAddress", "a@firma.ro"},
                {"ToAddress", "b@x.ro"},     {"Subject", "s"},    {"UserName", "u"},
                {"Password", "p"},           {"Message", message}};
    }
    static nlohmann::json Errors(std::initializer_list<const char*> texts) {
        nlohmann::json array = nlohmann::json::array();
        for (const char* t : texts) array.push_back(t);
        return array;
    }
};

}  // namespace qox::test
