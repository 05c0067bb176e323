// What the session calls of the general tools. The tools library is built on the session
// (constants, rights, rounding), so the session reaches these few routines through hooks that
// the tools install at start-up (qox::tools installs them; tests install fakes). A hook that
// is not installed is skipped, except where its comment says what stands in for it.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <functional>

namespace qox::session {

struct TSessionTools {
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

// The hooks, or their stand-ins.
void SetSubunitateDocSesiune(qint64 subunit, db::TQormSQLConnection* connection = nullptr);
QString GetDenSubunit(qint64 subunit);

}  // namespace qox::session
