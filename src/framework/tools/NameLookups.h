// Readers that turn a code into a name or a few details, or answer a yes-or-no question about
// an item, a partner, a date or a class, on the application connection: names of item objects,
// sub-units, locations, users and equipment, the kilometres of an address, a warehouse's
// keeper, a bank account's data, default storage locations, client-specific item data, class
// inheritance, non-working days and promotional items. Server errors reach the caller except
// where a routine says otherwise.
#pragma once

#include <QDate>
#include <QString>

namespace qox::db {
class TQormDBSQLTable;
class TQormSQLConnection;
}

namespace qox::session {
class TKConst;
}

namespace qox::tools {

QString GetDenObiectExt(qint64 codObiect);
// A sub-unit the server does not know: a warning, the session goes back to the head office
// (sub-unit 2, also on the server) and the answer is "Sediu Central".
QString GetDenSubunit(qint64 codSubunit);
QString GetDenLocatie(qint64 codLocatie);
// From the constants object's warehouse and accounting-type tables; empty when not there.
QString GetDenGest(qint64 codGest, session::TKConst* kconst = nullptr);
QString GetDenIoArt(qint64 codIoArt, session::TKConst* kconst = nullptr);
QString GetNumeUtilizator(qint64 userId);
// "name;model;serial" of the equipment; empty for 0 or an unknown code.
QString GetDenUtilaj(qint64 codUtilaj);

double GetKmAgenda(qint64 codAgenda);
// The person in charge of a warehouse (its eighth column); 0 when unknown.
qint64 GetPersGestiune(qint64 codGest);

struct DateContBancar {
    qint64 CodBanca = 0;
    QString NrCont;
    qint64 CodMoneda = 0;
    QString SimbolMoneda;
    QString SimbolBanca = QStringLiteral("???");
    QString DenumireBanca = QStringLiteral("???");
    QString CodSwift;
    qint64 Subunitate = 0;
};
// True only for exactly one row; any error answers false with the outputs as they were.
bool GetDateContBancar(qint64 codBankCont, DateContBancar& date,
                       db::TQormSQLConnection* connection = nullptr);

// The object's default location in the warehouse, else the item's; 0 when none.
qint64 GetLocatieImplicita(qint64 codObiect, qint64 codGest, qint64 codSubunit);
// Opens NARTCLI for the item object and the partner (or partner class); without a partner row,
// the partner's class. False on any error; the query stays open for the caller.
bool GetRecordArtClient(qint64 codObiect, qint64 codPart, db::TQormDBSQLTable& query);
bool GetRecordArtClientClasa(qint64 codObiect, qint64 cod, db::TQormDBSQLTable& query,
                             bool peClasa);

bool IsSubclasOf(qint64 codClasa, qint64 codParinte);
bool EsteGenCmdFConturi(qint64 codObiect);
bool EsteZiNelucratoare(const QDate& data);
// The discount is always negative (minus its absolute value).
bool ArticolPromotional(qint64 codObiect, double& discount);
bool ArticolPromotionalRetail(qint64 codObiect, qint64 codRetail, double& discount);

}  // namespace qox::tools
