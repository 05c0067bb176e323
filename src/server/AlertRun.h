// The state of one alert run, shared by the runner and its mail and SMS steps (inside the
// server folder only).
#pragma once

#include "crm/CredentialeEmail.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "lists/QormLista.h"
#include "server/AlertRunner.h"

#include <QString>
#include <memory>

namespace qox::server {

struct TSyncDoAlerta::Run {
    std::unique_ptr<db::TQormSQLConnection> connection;
    std::unique_ptr<db::TQormDBSQLTable> alerta;  // the alert row with USERNAME, IDX_RULARE
    QString destinatari;   // the fixed mail recipients, joined by ";"
    bool areDestinatari = false;
    QString telefoane;     // the fixed phone numbers, joined by ";"
    bool areTelefoane = false;
    int anMaxim = 0;
    int lunaMaxima = 0;
    int resultCount = 0;
    // The mail step: the current file name, the attachments folder and the HTML body.
    QString numeFisier;
    QString caleAtasamente;
    QString corpHtml;
    std::unique_ptr<session::TKConst> kconst;  // of `connection`, freed before it
    std::unique_ptr<lists::TQormLista> lista;
    std::unique_ptr<db::TQormDBSQLTable> rezultat;  // the rows of the list's raw table
    std::unique_ptr<db::TQormDBSQLTable> adrese;    // the distinct A_MAILTO addresses
    crm::TRecMail credentiale;
    QString numeExpeditor;
    // The SMS step.
    int providerSMS = 0;
    QString orangeAuthKey, orangeUserName, advertAuthKey, notificaAuthKey, notificaAPISecret;

    QString Text(const char* column) const { return TextColoana(*alerta, column); }
    qint64 Number(const char* column) const { return NumarColoana(*alerta, column); }
    QString Skema() const { return connection->Admin(); }
};

}  // namespace qox::server
