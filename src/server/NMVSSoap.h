// The SOAP 1.2 exchange of the hub's services, document style with literal use: the message
// element is the one child of the envelope's Body, the action travels in the Content-Type.
// Answers are hostile: a DTD is refused and no entity is expanded; a fault, an HTTP error, or
// anything that is not the expected message element raises qox::Error with a readable text.
#pragma once

#include "platform/net/HttpClient.h"

#include <QByteArray>
#include <functional>
#include <pugixml.hpp>

namespace qox::server::nmvs {

// The envelope whose Body `writeBody` fills, as UTF-8 text.
QByteArray Soap12Envelope(const std::function<void(pugi::xml_node body)>& writeBody);

// Posts `call` (its url, TLS and time-outs; body and headers are set here) and returns the
// answer's message element named `responseElement` in `wsdlTypes`, inside `answer`.
pugi::xml_node PostSoap12(net::HttpClientRequest call, const QByteArray& envelope,
                          const char* soapAction, const char* responseElement,
                          const QString& wsdlTypes, pugi::xml_document& answer);

}  // namespace qox::server::nmvs
