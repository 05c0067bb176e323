// The REST server: every request under the root ("root") is routed here, by path without
// regard to case: "/root/" + method, "/root/QoxServer/" + method + "/", and "/root/timestamp".
// Each method reads the JSON body whatever the verb, logs the request masked and answers 200
// with its result object; an exception leaving a method answers 500 with {"errorCode",
// "errorText"}. Methods built elsewhere join through RegisterMethod. The store in the data
// folder ("data.json") is written at creation and again when the server is destroyed.
#pragma once

#include "platform/net/HttpServer.h"
#include "server/OrmStore.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace qox::server {

class TORMServer {
public:
    using Method = std::function<net::HttpResponse(const QByteArray& body)>;

    // Creates the data folder (rootFolder), its "blob" folder and the "log" folder beside it;
    // throws qox::Error when a folder cannot be created.
    TORMServer(const QString& rootFolder, const QString& rootUri);
    ~TORMServer();

    QString RootFolder() const { return fRootFolder; }  // with a trailing "/"
    net::HttpResponse Handle(const net::HttpRequest& request);
    // Adds or replaces a method; the name is matched without regard to case.
    void RegisterMethod(const QString& name, Method method);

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
};

}  // namespace qox::server
