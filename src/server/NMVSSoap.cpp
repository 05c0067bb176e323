#include "server/NMVSSoap.h"

#include "platform/rtl/Exceptions.h"
#include "server/NMVSMessages.h"

#include <sstream>

namespace qox::server::nmvs {

namespace {

const char kSoap12[] = "http://www.w3.org/2003/05/soap-envelope";
const char kSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";

bool isElement(pugi::xml_node node, const char* local, const QString& uri) {
    return node.type() == pugi::node_element && LocalName(node.name()) == QLatin1String(local) &&
           NamespaceOf(node, node.name()) == uri;
}

bool isSoapElement(pugi::xml_node node, const char* local) {
    return isElement(node, local, QLatin1String(kSoap12)) ||
           isElement(node, local, QLatin1String(kSoap11));
}

pugi::xml_node soapChild(pugi::xml_node parent, const char* local) {
    for (pugi::xml_node child : parent.children())
        if (isSoapElement(child, local)) return child;
    return {};
}

pugi::xml_node firstElement(pugi::xml_node parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

// The fault's reason (SOAP 1.2) or faultstring (SOAP 1.1), else its code.
QString faultText(pugi::xml_node fault) {
    QString text;
    if (const pugi::xml_node reason = soapChild(fault, "Reason"))
        text = QString::fromUtf8(firstElement(reason).text().get());
    for (pugi::xml_node child : fault.children())
        if (text.isEmpty() && LocalName(child.name()) == QLatin1String("faultstring"))
            text = QString::fromUtf8(child.text().get());
    if (text.trimmed().isEmpty()) {
        const pugi::xml_node code = soapChild(fault, "Code");
        const QString value = QString::fromUtf8(soapChild(code, "Value").text().get());
        text = QStringLiteral("SOAP Fault %1").arg(value).trimmed();
    }
    return text;
}

}  // namespace

QByteArray Soap12Envelope(const std::function<void(pugi::xml_node body)>& writeBody) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = kSoap12;
    writeBody(envelope.append_child("soap:Body"));
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

pugi::xml_node PostSoap12(net::HttpClientRequest call, const QByteArray& envelope,
                          const char* soapAction, const char* responseElement,
                          const QString& wsdlTypes, pugi::xml_document& answer) {
    call.method = "POST";
    call.headers = {{"Content-Type", QByteArray("application/soap+xml; charset=utf-8; action=\"") +
                                         soapAction + "\""}};
    call.body = envelope;
    const net::HttpClientResponse response = net::HttpSend(call);

    // parse_doctype keeps a DOCTYPE as a node so that it can be refused; pugixml never reads
    // external entities and leaves undeclared ones unexpanded.
    const pugi::xml_parse_result parsed =
        answer.load_buffer(response.body.constData(), size_t(response.body.size()),
                           pugi::parse_default | pugi::parse_doctype);
    for (pugi::xml_node node : answer.children())
        if (node.type() == pugi::node_doctype)
            throw Error(QStringLiteral("Raspunsul serviciului NMVS contine un DTD si este refuzat"));
    const pugi::xml_node envelopeNode = parsed ? firstElement(answer) : pugi::xml_node();
    const pugi::xml_node body =
        isSoapElement(envelopeNode, "Envelope") ? soapChild(envelopeNode, "Body") : pugi::xml_node();
    const pugi::xml_node message = firstElement(body);
    if (isSoapElement(message, "Fault")) throw Error(faultText(message));
    if (response.status != 200)
        throw Error(QStringLiteral("Serviciul NMVS a raspuns cu eroarea HTTP %1 %2")
                        .arg(response.status)
                        .arg(QString::fromUtf8(response.statusText))
                        .trimmed());
    if (!parsed)
        throw Error(QStringLiteral("Raspunsul serviciului NMVS nu este XML valid: %1 (pozitia %2)")
                        .arg(QString::fromUtf8(parsed.description()))
                        .arg(parsed.offset));
    if (!body) throw Error(QStringLiteral("Raspunsul serviciului NMVS nu este un mesaj SOAP"));
    if (!isElement(message, responseElement, wsdlTypes))
        throw Error(QStringLiteral("Raspunsul serviciului NMVS nu contine elementul %1")
                        .arg(QLatin1String(responseElement)));
    return message;
}

}  // namespace qox::server::nmvs
