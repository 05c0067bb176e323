// Helpers of the consignment-note (AWB) forms of every courier service: the check
// of the courier the client chose, the HTML notification mail, the status of a document's AWBs
// as the courier services report it, and the AWB number written into the transport-document
// number of the order or invoice. The mail form and the courier clients belong to other
// modules, which install themselves here; without them a mail is not sent and a status call
// fails with their absence as its error.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qox::session {
class TKConst;
}

namespace qox::tools {

// Client of FAN Courier's service: UrmarireAWB with mode 3 (status) or 4 (confirmation).
class ClientFanCourier {
public:
    virtual ~ClientFanCourier() = default;
    virtual bool UrmarireAWB(const QString& awb, int mod) = 0;
    virtual QString ResponseText() const = 0;
    virtual QString MesajEroare() const = 0;
};

// Client of Transilvania Post's service: the status and deliveries texts of a list of AWBs.
class ClientTransilvaniaPost {
public:
    virtual ~ClientTransilvaniaPost() = default;
    virtual bool GetInfoComenzi(const QList<qint64>& awb, QString& stadiu, QString& livrari) = 0;
    virtual QString MesajEroare() const = 0;
};

// The notification as the mail form receives it.
struct MailAWB {
    QString caption;   // "email AWB " + number
    QString subject;   // "AWB " + number
    QString html;      // GetTextMailAWB
    QString destinatar;
};

// Installed by the courier and mail modules.
struct ServiciiCurierat {
    std::function<std::unique_ptr<ClientFanCourier>(const QString& user, const QString& parola,
                                                    const QString& idClient)>
        FanCourier;
    std::function<std::unique_ptr<ClientTransilvaniaPost>(const QString& apiKey)>
        TransilvaniaPost;
    // Sends the mail through the mail form with the application connection's mail server
    // (blind, no copies); true when sent.
    std::function<bool(const MailAWB&)> TrimiteMail;
    // Shows the mail form modally so that the user corrects and sends it; true on OK.
    std::function<bool(const MailAWB&)> ArataFormularMail;
};
ServiciiCurierat& Curierat();

// False (after a warning) when the client of the order (18) or invoice (19) chose another one.
bool VerificaCurierClient(const QString& curier, qint64 codDoc, int tipDoc);

QString EscapeHtml(const QString& text);
struct DateMailAWB {
    QString awb, curier, numeDestinatar, emailDestinatar, adresaLivrare, localitate, judet,
        codPostal;
    double ramburs = 0;
    QString urlTracking, dataLivrare;
};
// The notification's HTML text with the company of the application connection and the
// logged-on user's name and phone.
QString GetTextMailAWB(const DateMailAWB& date);
bool TrimiteMailAWB(const DateMailAWB& date);
// The logged-on user's person: "NUME PRENUME" and the phone of their address-book entry.
bool GetDateContactUtilizator(qint64 userId, QString& nume, QString& telefon);

void AfiseazaStadiuAWB(qint64 codDoc, int tipDoc, session::TKConst* kconst = nullptr);
void SetNRIDoc(int tipDoc, qint64 codDoc, const QString& awb, session::TKConst* kconst = nullptr);

}  // namespace qox::tools
