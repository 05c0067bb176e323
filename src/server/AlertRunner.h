// TSyncDoAlerta: one alert for the method SolveAlerta, run in the main thread on a connection of
// its own to the company the request names. An action alert (kind 1) executes its SQL, wrapped
// in the alert's block when it has one, and records the run. A list alert (kind 0) generates
// its SQL as a custom list of the list engine and mails the result: the whole result to the
// fixed recipients of ALERTE0, and to each distinct address of the result's A_MAILTO column only
// the rows of that address (compared for equality); it sends one SMS per row to the number of
// the SMSTO column through the company's provider, records the run in ALERTE_INFO and posts it
// to the alerts package as tasks and messages. Errors become lines of ListaErori.
#pragma once

#include "crm/CredentialeEmail.h"
#include "server/SyncRunner.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace qox::db {
class TQormSQLConnection;
class TQormDBSQLTable;
}  // namespace qox::db
namespace qox::session {
class TKConst;
}
namespace qox::lists {
class TQormLista;
}

namespace qox::server {

class TSyncDoAlerta {
public:
    TSyncDoAlerta();
    ~TSyncDoAlerta();

    QStringList ListaErori;
    QString _SyncSkema;
    QString _SyncCodAlerta;
    QString _SyncDataBaseType;
    QString _SyncServerIP;
    QString _SyncServerPort;
    QString _SyncDBName;
    QString mesaj;  // not used by the run
    int _DelaySendMail = 1;  // seconds after each group of mails (a negative value counts as 0)
    int _MaxNumarMail = 100;  // mails per group (0: no pause)

    // The whole run, in the calling thread (the method hands it to the main thread).
    void DoSynchronize();

    // The texts of a run: placeholders of the mail texts filled from the current row of the
    // result (columns "A_" + name) and the clock; the file name of an addressed mail; file
    // names without folder separators.
    static QString InlocuireMarcaje(const QString& text, const db::TQormDBSQLTable* rezultat,
                                    const QDateTime& now, bool html);
    // Every "<&" + name + ">" replaced by the current row's column "A_" + name (HTML-escaped for
    // a mail body), or by the name when there is no such column.
    static QString ValoriColoane(const QString& text, const db::TQormDBSQLTable* rezultat,
                                 bool html);
    static QString CurataNumeFisier(const QString& text);
    // The block of an action alert (empty body: the SQL alone).
    static QString BlocActiune(const QString& sql, const QString& declaratii, const QString& corp);

    // The state of one run (server/AlertRun.h).
    struct Run;

private:
    void ActiuneAlerta(Run& run);
    void InregistreazaRulare(Run& run);
    void PostAlerta(Run& run, const QString& procedura);

    // Mail delivery.
    bool MailAlert(Run& run);
    bool InitLista(Run& run, bool& faraRezultate);
    bool TrimiteMailAlerta(Run& run, const QString& destinatar, const QString& numeFisier,
                           const QString& denumire, bool noGrid);
    // Saves the result as the alert's export kind; in mail mode attaches it to the sender (or
    // makes it the HTML body). True when the file was saved.
    bool AtasareRezultat(Run& run, bool doarExport, class TSendMail* sender,
                         const QString& denumire);
    QString ParseFileName(Run& run);
    void CurataAlerta(Run& run);

    // SMS delivery.
    bool SMSAlert(Run& run);
    bool GetCredentialeSMS(Run& run);
    bool TrimiteSMS(Run& run, const QString& numar, const QString& mesaj);
};

}  // namespace qox::server
