// What the session calls of the general tools. The tools library is built on the session
// (constants, rights, rounding), so the session reaches these few routines through hooks that
// the tools install at start-up (qox::tools installs them; tests install fakes). A hook that
// is not installed is skipped, except where its comment says what stands in for it.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <functional>

namespace qox::data {
class MemTable;
}

namespace qox::session {

// A record reader of the tools: fills `target` with the structure and the rows of a code's
// record (year and month choose a month record; ignored by the other readers) and answers
// whether it was found; code 0 gives the structure alone.
using CititorInregistrare = std::function<bool(qint64 cod, int an, int luna,
                                               data::MemTable& target,
                                               db::TQormSQLConnection* connection)>;

struct TSessionTools {
    // The item caches of the constants object: items, item month records, item objects, their
    // month records and the monthly information of an item object.
    CititorInregistrare GetRecordNart;
    CititorInregistrare GetRecordNart1;
    CititorInregistrare GetRecordNartObj;
    CititorInregistrare GetRecordNartObj1;
    CititorInregistrare GetInfoObiectLuna;
    // The chart of accounts of the work month: an account's symbol, a symbol's account (0 when
    // none). Not installed: the constants object's own accounts table answers.
    std::function<QString(qint64 cod)> GetSimbolContLuna;
    std::function<qint64(const QString& simbol)> GetCodContFromSimbol;
    // The item and the class of an item object (the tools' item-object readers).
    std::function<qint64(qint64 codObiect)> GetCodArticolObiect;
    std::function<qint64(qint64 codObiect)> GetClasaObiect;
    // A bank account's number, bank name, bank symbol and SWIFT code; false when not found.
    std::function<bool(qint64 codBankCont, QString& cont, QString& denBanca, QString& banca,
                       QString& swift, db::TQormSQLConnection* connection)>
        GetDateContBancar;
    // Empties a work table of the connection's session.
    std::function<void(const QString& table, db::TQormSQLConnection* connection)> ClearTempTable;
    // Frees every lock row the user still holds (on entering a company).
    std::function<void()> ElibereazaBlocarileUtilizatorului;
    // Makes a sub-unit the document sub-unit of the session (writes SubunitateAleasa).
    // Not installed: SubunitateAleasa is written and PKG_GLOBALS.SETSUBUNITATE_DOC is called.
    std::function<void(qint64 subunit, db::TQormSQLConnection* connection)>
        SetSubunitateDocSesiune;
    // The name of a sub-unit. Not installed: PKG_NOMSUBUNIT.GETDENSUBUNIT is asked.
    std::function<QString(qint64 subunit)> GetDenSubunit;
    // Refill the work tables of extensions of configurable tables and of templates.
    std::function<void(db::TQormSQLConnection* connection)> IncarcaExtCfgTable;
    std::function<void(db::TQormSQLConnection* connection)> IncarcaTmpMachete;
    // Compares the company database's version with the program's; shows both.
    std::function<void(QString* label1, QString* label2)> VerificaVersiuneBazaDate;
    // The start-of-company step of the tools, once per opened company.
    std::function<void()> PasiDeschidereFirma;
    // Shows the administrator's messages one by one (the received-messages window).
    std::function<void()> AfiseazaMesajeAdministrator;
    // The company database version (0 before the start-of-company step read it).
    std::function<double()> VersiuneBDFirma;
    // Loads the recent-document lists of a section.
    std::function<void(const QString& section)> LoadRecente;
    // Drops the texts cached from the server.
    std::function<void()> ClearTextFromServerCache;
};

TSessionTools& SessionTools();
// A hook that must be installed; a clear error when it is not.
const CititorInregistrare& Cititor(const CititorInregistrare TSessionTools::*reader,
                                   const char* name);
void ClearTempTable(const QString& table, db::TQormSQLConnection* connection);

// The hooks, or their stand-ins.
void SetSubunitateDocSesiune(qint64 subunit, db::TQormSQLConnection* connection = nullptr);
QString GetDenSubunit(qint64 subunit);

}  // namespace qox::session
