// The REST server: every request under the root ("root") is routed here, by path without
// regard to case: "/root/" + method, "/root/QoxServer/" + method + "/", and "/root/timestamp".
// Each method reads the JSON body whatever the verb, logs the request masked and answers 200
// with its result object; an exception leaving a method answers 500 with {"errorCode",
// "errorText"}. The time stamp and the answers to unknown paths need no worker (HandleQuick);
// every method runs in a worker (Handle). Methods built elsewhere join through RegisterMethod
// and take a slot of OutsideCalls() around each call to an outside service. The store in the
// data folder ("data.json") is written at creation and again when the server is destroyed.
#pragma once

#include "platform/net/HttpServer.h"
#include "server/OrmStore.h"
#include "server/OutsideCalls.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qox::server {

class TORMServer {
public:
    using Method = std::function<net::HttpResponse(const QByteArray& body)>;

    // Creates the data folder (rootFolder), its "blob" folder and the "log" folder beside it;
    // throws qox::Error when a folder cannot be created.
    TORMServer(const QString& rootFolder, const QString& rootUri);
    ~TORMServer();

    QString RootFolder() const { return fRootFolder; }  // with a trailing "/"
    // The answer when the request needs no method: the time stamp, or an unknown path.
    std::optional<net::HttpResponse> HandleQuick(const net::HttpRequest& request) const;
    // The whole answer, running the request's method.
    net::HttpResponse Handle(const net::HttpRequest& request);
    // Adds or replaces a method; the name is matched without regard to case.
    void RegisterMethod(const QString& name, Method method);
    OutsideCallLimits& OutsideCalls() { return outsideCalls_; }

    net::HttpResponse FaCeva(const QByteArray& body);
    net::HttpResponse SendSMS_Orange(const QByteArray& body);
    net::HttpResponse SendSMS_Advert(const QByteArray& body);
    net::HttpResponse SendSMS_Notifica(const QByteArray& body);
    net::HttpResponse SendSMS_CentralaTelefonica(const QByteArray& body);
    net::HttpResponse SendMail(const QByteArray& body);
    net::HttpResponse UploadFile(const QByteArray& body);
    net::HttpResponse PlatitorTVA(const QByteArray& body);

private:
    QString fRootFolder;
    QString fBlobFolder;
    QString rootUri_;
    std::unique_ptr<OrmStore> store_;
    std::map<QString, Method> methods_;  // keys in lower case
    OutsideCallLimits outsideCalls_;

    // The method a path names; none for the time stamp or an unknown path (with its answer).
    const Method* Route(const net::HttpRequest& request,
                        std::optional<net::HttpResponse>& answer) const;
};

}  // namespace qox::server
