// A local HTTP server for the tests: records every request and answers through a function the
// test gives (by default 200 with an empty JSON object). Stands in for outside services.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qox::test {

struct FakeRequest {
    QByteArray method;
    QByteArray path;                                // with the query
    std::multimap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

struct FakeAnswer {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body = "{}";
};

class HttpFake {
public:
    using Responder = std::function<FakeAnswer(const FakeRequest&)>;
    explicit HttpFake(Responder responder = {});
    ~HttpFake();
    int port() const { return port_; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    std::vector<FakeRequest> requests() const;
    void setResponder(Responder responder);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace qox::test
