// One SMS to one number through one of four channels: the Notifica and Advert HTTPS services,
// the SOAP service of the Orange channel, and a telephone exchange reached over its manager
// interface. The caller fills the number, the text and the channel's credentials and calls the
// channel's routine; false means failure, with the reason in _ErrorSMS, which is never empty.
// The providers' base addresses, the Notifica time stamp and the time-outs come from the server
// settings. The exchange's dialogue is bounded in time, line length and bytes, and takes no
// field with control characters (they would add commands to it).
#pragma once

#include <QByteArray>
#include <QString>

namespace qox::server {

class TSendSMS {
public:
    TSendSMS();

    QString _ErrorSMS;
    QString _Telefon;
    QString _Mesaj;
    struct {
        QString _AuthKey, _UserName, _Sender;
    } OrangeSMS_Credentials;
    struct {
        QString _AuthKey;
    } AdvertSMS_Credentials;
    struct {
        QString _API_Key, _API_Secret;
    } NotificaSMS_Credentials;
    struct {
        QString _ServerTCP, _UserName, _Secret;
    } CentralaTelefonica_Credentials;

    // Taken from the server settings when the sender is made.
    QString UrlNotifica, UrlAdvert, UrlOrange, NotificaTimestamp, PrinDispozitiv;
    int DialogueTimeoutMs = 10000;  // the exchange's answers, per dialogue
    qsizetype DialogueMaxBytes = 64 << 10;  // the exchange's answers, per dialogue

    bool DosendSMS_Notifica();
    bool DosendSMS_CentralaTelefonica();
    bool DoSendSMS_Advert();
    bool DoSendSMS_Orange();

    // The parts of the requests, for the senders and their tests.
    static QString NotificaChecksum(const QString& number, const QString& message,
                                    const QString& secret, const QString& timestamp);
    static QByteArray NotificaRequestText(const QString& number, const QString& message,
                                          const QString& checksum, const QString& timestamp);
    // One part of a SOAP call: name, XML schema type ("xsd:string", ...) and value.
    struct SoapPart {
        QString name, type, value;
    };
    static QByteArray OrangeEnvelope(const QString& ns, const QString& operation,
                                     const QList<SoapPart>& parts);
    static QByteArray UrlEncode(const QString& text);
};

}  // namespace qox::server
