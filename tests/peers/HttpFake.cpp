#include "peers/HttpFake.h"

#include <httplib.h>

namespace qox::test {

QByteArray FakeRequest::header(const QByteArray& name) const {
    auto it = headers.find(name.toLower());
    return it == headers.end() ? QByteArray() : it->second;
}

struct HttpFake::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<FakeRequest> requests;
    Responder responder;
};

HttpFake::HttpFake(Responder responder) : impl_(std::make_unique<Impl>()) {
    impl_->responder = std::move(responder);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        FakeRequest recorded;
        recorded.method = QByteArray::fromStdString(request.method);
        recorded.path = QByteArray::fromStdString(request.target);
        for (const auto& [name, value] : request.headers)
            recorded.headers.emplace(QByteArray::fromStdString(name).toLower(),
                                     QByteArray::fromStdString(value));
        recorded.body = QByteArray::fromStdString(request.body);
        Responder responder;
        {
            std::lock_guard lock(impl_->mutex);
            impl_->requests.push_back(recorded);
            responder = impl_->responder;
        }
        const FakeAnswer answer = responder ? responder(recorded) : FakeAnswer{};
        response.status = answer.status;
        response.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    };
    impl_->server.Post(".*", handler);
    impl_->server.Get(".*", handler);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

HttpFake::~HttpFake() {
    impl_->server.stop();
    impl_->thread.join();
}

std::vector<FakeRequest> HttpFake::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

void HttpFake::setResponder(Responder responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->responder = std::move(responder);
}

}  // namespace qox::test
