#include "peers/NmvsHubFake.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include <QTimeZone>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

namespace qox::test {

namespace {

const char* localName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// The first element under `node` (any depth) whose local name is `name`.
pugi::xml_node find(pugi::xml_node node, const char* name) {
    return node.find_node([name](pugi::xml_node n) {
        return n.type() == pugi::node_element && std::strcmp(localName(n.name()), name) == 0;
    });
}

QString attribute(pugi::xml_node node, const char* name) {
    for (pugi::xml_attribute a : node.attributes())
        if (std::strcmp(localName(a.name()), name) == 0) return QString::fromUtf8(a.value());
    return {};
}

QByteArray text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

void clientCertificate(const SSL* ssl, HubRequest& request) {
    X509* certificate = ssl ? SSL_get1_peer_certificate(ssl) : nullptr;
    if (!certificate) return;
    char name[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name,
                              sizeof name);
    request.clientName = QString::fromUtf8(name);
    tm end{};
    ASN1_TIME_to_tm(X509_get0_notAfter(certificate), &end);
    request.clientExpiry =
        QDateTime(QDate(end.tm_year + 1900, end.tm_mon + 1, end.tm_mday),
                  QTime(end.tm_hour, end.tm_min, end.tm_sec), QTimeZone::utc());
    X509_free(certificate);
}

}  // namespace

struct NmvsHubFake::Impl {
    QByteArray types;
    QByteArray wsdlTypes;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<QString, HubAnswer> answers;
    std::vector<HubRequest> requests;

    QByteArray Answer(const pugi::xml_document& request, const HubAnswer& a) const;
};

QByteArray NmvsHubFake::Impl::Answer(const pugi::xml_document& request, const HubAnswer& a) const {
    const pugi::xml_node body = find(request, "Body");
    const pugi::xml_node message = body.first_child();
    QByteArray responseName = localName(message.name());
    responseName.replace("Request", "Response");
    pugi::xml_document document;
    pugi::xml_node envelope = document.append_child("env:Envelope");
    envelope.append_attribute("xmlns:env") = "http://www.w3.org/2003/05/soap-envelope";
    pugi::xml_node soapBody = envelope.append_child("env:Body");
    if (a.kind == HubAnswer::Fault) {
        pugi::xml_node fault = soapBody.append_child("env:Fault");
        fault.append_child("env:Code").append_child("env:Value").text().set("env:Receiver");
        pugi::xml_node reason = fault.append_child("env:Reason").append_child("env:Text");
        reason.append_attribute("xml:lang") = "en";
        reason.text().set(a.faultText.toUtf8().constData());
        return text(document);
    }
    pugi::xml_node answer = soapBody.append_child(("w:" + responseName).constData());
    answer.append_attribute("xmlns:w") = wsdlTypes.constData();
    answer.append_attribute("xmlns:t") = types.constData();
    auto child = [](pugi::xml_node parent, const char* name, const QString& value = {}) {
        pugi::xml_node node = parent.append_child((QByteArray("t:") + name).constData());
        if (!value.isNull()) node.text().set(value.toUtf8().constData());
        return node;
    };
    auto value = [&request](const char* name) {
        return QString::fromUtf8(find(request, name).text().get());
    };
    pugi::xml_node header = child(answer, "Header");
    pugi::xml_node auth = child(header, "Auth");
    child(auth, "ClientLoginId", value("ClientLoginId"));
    child(auth, "UserId", value("UserId"));
    pugi::xml_node transaction = child(header, "Transaction");
    child(transaction, "Language", "eng");
    child(transaction, "ClientTrxId", value("ClientTrxId"));
    child(transaction, "NMVSTrxId", "a1b2c3");
    child(transaction, "Timestamp", "2024-05-01T10:00:00.123+02:00");
    pugi::xml_node out = child(answer, "Body");
    pugi::xml_node product = child(out, "Product");
    pugi::xml_node code = child(product, "ProductCode", value("ProductCode"));
    code.append_attribute("t:scheme") = "GTIN";
    child(product, "Name", "Paracetamol 500 mg");
    if (a.withPack) {
        pugi::xml_node pack = child(out, "Pack");
        pack.append_attribute("t:sn") = attribute(find(request, "Pack"), "sn").toUtf8().constData();
        pack.append_attribute("t:state") = a.state.toUtf8().constData();
        for (const QString& reason : a.reasons) child(pack, "Reason", reason);
    }
    pugi::xml_node returnCode = child(out, "ReturnCode");
    returnCode.append_attribute("t:code") = a.code.toUtf8().constData();
    if (!a.desc.isNull()) returnCode.append_attribute("t:desc") = a.desc.toUtf8().constData();
    return text(document);
}

NmvsHubFake::NmvsHubFake(const TestPki& pki, QString typesNamespace, QString wsdlTypesNamespace)
    : impl_(std::make_unique<Impl>()) {
    impl_->types = typesNamespace.toUtf8();
    impl_->wsdlTypes = wsdlTypesNamespace.toUtf8();
    const QByteArray certificate = pki.serverCertificateFile().toLocal8Bit();
    const QByteArray key = pki.serverKeyFile().toLocal8Bit();
    const QByteArray authority = pki.caFile().toLocal8Bit();
    impl_->server = std::make_unique<httplib::SSLServer>([=](SSL_CTX& context) {
        SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
        if (SSL_CTX_use_certificate_chain_file(&context, certificate.constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(&context, key.constData(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_load_verify_locations(&context, authority.constData(), nullptr) != 1)
            return false;
        SSL_CTX_set_client_CA_list(&context, SSL_load_client_CA_file(authority.constData()));
        SSL_CTX_set_verify(&context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        return true;
    });
    impl_->server->Post(".*", [this](const httplib::Request& in, httplib::Response& out) {
        HubRequest recorded;
        recorded.path = QByteArray::fromStdString(in.target);
        recorded.contentType = QByteArray::fromStdString(in.get_header_value("Content-Type"));
        recorded.body = QByteArray::fromStdString(in.body);
        clientCertificate(in.ssl, recorded);
        pugi::xml_document request;
        request.load_buffer(in.body.data(), in.body.size());
        const QString gtin = QString::fromUtf8(find(request, "ProductCode").text().get());
        HubAnswer answer;
        {
            std::lock_guard lock(impl_->mutex);
            impl_->requests.push_back(recorded);
            if (const auto it = impl_->answers.find(gtin); it != impl_->answers.end())
                answer = it->second;
        }
        const char* soap = "application/soap+xml; charset=utf-8";
        switch (answer.kind) {
        case HubAnswer::HttpError:
            out.status = answer.httpStatus;
            out.set_content("<html><body>Service Unavailable</body></html>", "text/html");
            return;
        case HubAnswer::Malformed:
            out.set_content("<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                            "<env:Body><G110Response>",
                            soap);
            return;
        case HubAnswer::Doctype:
            out.set_content("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM "
                            "\"file:///etc/passwd\">]><x>&e;</x>",
                            soap);
            return;
        case HubAnswer::Fault:
            out.status = 500;
            break;
        case HubAnswer::Answer:
            break;
        }
        out.set_content(impl_->Answer(request, answer).toStdString(), soap);
    });
    port_ = impl_->server->bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::yield();
}

NmvsHubFake::~NmvsHubFake() {
    impl_->server->stop();
    impl_->thread.join();
}

void NmvsHubFake::setAnswer(const QString& gtin, const HubAnswer& answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->answers[gtin] = answer;
}

std::vector<HubRequest> NmvsHubFake::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace qox::test
