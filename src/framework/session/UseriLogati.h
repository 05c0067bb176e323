// The people and endpoints around the logged-on user: the users logged on in the company (and
// whether this user is the master user), the polls for new tasks and administrator messages,
// the mail servers the user may send through, the contacts of a partner, sub-unit, warehouse
// or agent offered when a document is mailed, the user's own mail address and the database
// host name. Main thread only.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include "platform/data/MemTable.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qox::session {

// The database host name, read once (Oracle); "..." when it could not be read.
inline QString HostNameServer;
// Stops the main window's polling timer after a failed poll (installed by the main window).
inline std::function<void()> OpresteTimerPreluare;

// Number of new tasks / administrator messages of a user; -1 when the poll can't run (busy, or
// no connection), 0 after a failure (reported, polling stopped).
int PreluareTaskuriNoi(const QString& userName);

// The users logged on in the session's company: USERNAME, NUME, COMPNAME, COMPIP, ANLUCRU,
// LUNALUCRU, BLOCAJMASTER, ESTEMASTER, FORCELUNA, GRUP. Sets EsteMaster; a failure is
// reported and answers a closed table.
std::unique_ptr<data::MemTable> GetUseriLogati();
// The indicator of active users: the button's caption and the label's text.
struct IndicatorUseri {
    QString buton;
    QString eticheta;
    bool etichetaVizibila = true;
};
IndicatorUseri AfiseazaUseriActivi(bool usersOn, bool numeInLocDeUser);
// The computer name of the session's own user, as the logged users list it.
inline QString NumeCalculatorSesiune;
// The Romanian month names, index 1 to 12 ("??" outside).
QString NumeLuna(int luna);

// The mail servers the user may send through (CODSERVMAIL, DENUMIRE, SERVERMAIL, PORTMAIL,
// DOMENIUMAIL, IMPLICIT, ID); none when they could not be read.
inline std::unique_ptr<data::MemTable> TabelaServereMail;
void IncarcaServereMail(db::TQormSQLConnection& connection);
// The chosen server's code, 0 when nothing was chosen.
int AlegeServerMail(db::TQormSQLConnection& connection);

// A contact offered when a document is mailed; implicit 1 the address itself, 2 a contact or
// the sub-unit, 3 the warehouse or the agent (lower is preferred).
struct tInfoAgenda {
    qint64 implicit = 0;
    qint64 Cod = 0;
    qint64 Tip = 0;
    QString Nume;   // at most 200 characters
    QString email;  // addresses separated by ";"
    QString Telefon;  // at most 50 characters
};
inline std::vector<tInfoAgenda> ListaInfoAgenda;
inline int InfoAgendaCurenta = -1;
QString InfoAgendaSQL(qint64 adresa, qint64 partener, qint64 contact, qint64 agent,
                      qint64 subunitate, qint64 gestiune);
void LoadInfoAgenda(qint64 adresa, qint64 partener, qint64 contact, qint64 agent,
                    qint64 subunitate, qint64 gestiune, const QString& sql = {},
                    db::TQormSQLConnection* connection = nullptr);
void ClearInfoAgenda();
QString EmailuriAgenda();

// The list parameters of the person who drew up a document.
void AdaugaParametriIntocmit(qint64 userId,
                             const std::function<void(const QString&, const QString&)>& addParam);

// The connections to the company's retail posts: the connection name ("QoxRETAIL_" + the
// post's ID) and the post's company name.
class TConexiuniRetail {
public:
    struct Conexiune {
        QString nume;
        QString numeFirma;
    };
    // The posts given, or the post named by the constant POSTRETINFOSOCUSR of the user (else
    // POSTRETINFOSOC of the company).
    explicit TConexiuniRetail(const QList<qint64>* posturi = nullptr,
                              db::TQormSQLConnection* connection = nullptr);
    const std::vector<Conexiune>& ListaConexiuni() const { return lista_; }

private:
    std::vector<Conexiune> lista_;
};
int PreluareMesajeNoi(const QString& userName);
// The user's mail address (Oracle); empty on PostgreSQL, "?" when the call fails.
QString GetCurrentUserMail(db::TQormSQLConnection& connection);
void GetHostNameServer(db::TQormSQLConnection& connection);

}  // namespace qox::session
