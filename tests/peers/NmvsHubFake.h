// A local fake of the medicines verification hub's single-pack service: HTTPS on 127.0.0.1 with
// a certificate of the tests' authority, refusing any client without a certificate of that
// authority. It records each request with the client certificate presented and answers by the
// request's product code: a hub answer (return code, description, pack state and reasons), a
// SOAP fault, an HTTP error, a malformed or DTD-carrying body. Unknown codes get NMVS_SUCCESS.
#pragma once

#include "peers/TestPki.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace qox::test {

struct HubAnswer {
    enum Kind { Answer, Fault, HttpError, Malformed, Doctype };
    Kind kind = Answer;
    QString code = QStringLiteral("NMVS_SUCCESS");
    QString desc = QStringLiteral("Operatie reusita");  // absent when null
    bool withPack = true;
    QString state = QStringLiteral("ACTIVE");
    QStringList reasons;
    QString faultText;    // Fault
    int httpStatus = 503;  // HttpError
};

struct HubRequest {
    QByteArray path;
    QByteArray contentType;
    QByteArray body;
    QString clientName;  // common name of the client certificate
    QDateTime clientExpiry;
};

class NmvsHubFake {
public:
    NmvsHubFake(const TestPki& pki, QString typesNamespace = "urn:types.nmvs.eu:v5.0",
                QString wsdlTypesNamespace = "urn:wsdltypes.nmvs.eu:v5.0");
    ~NmvsHubFake();

    int port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    void setAnswer(const QString& gtin, const HubAnswer& answer);
    std::vector<HubRequest> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace qox::test
