// One-line setters of the per-session state of the server packages (the document sub-unit, the
// date of an output document, the partner of a note, the current bank, the separator of joined
// texts, options of the partner register) and the other small server calls of the tools: the
// next value of a sequence, the kind of a price category, the account of an obligation,
// warehouse access, the parities of an item object and the launched rest of an order line.
// A setter acts on the session of the connection it runs on; every error reaches the caller.
#pragma once

#include <QDate>
#include <QString>
#include <atomic>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormSQLConnection;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// The retail post the session works for (0 none), set by the document number books.
inline std::atomic<qint64> CodPostRetailSesiune{0};

// Kept on the client side as well: the partner of the storno document being imported and the
// kind of the imported document.
inline std::atomic<qint64> PartDocRosu{0};
inline std::atomic<qint64> TipDocImportat{0};

// The document sub-unit of the session (SubunitateAleasa): a change clears the month-price flag
// (PRETM_FLG); the server is told in any case and an open data set is reopened.
void SetSubunitateDocSesiune(qint64 subunitate, data::DataSet* dataSet = nullptr,
                             db::TQormSQLConnection* connection = nullptr);
void SetDataDocIesiri(const QDate& data);
void SetObiectAnalizat(qint64 codObiect);
void SetPartenerAvizIntrari(qint64 codPart);
void SetPartenerAvizIesiri(qint64 codPart);
void SetPartenerComanda(qint64 codPart);
void SetPartDocRosu(qint64 codPart);
void SetTipDocImportat(qint64 tipDoc);
void SetBancaCurenta(qint64 codBanca);
void SetContSursaVirament(qint64 cod);
void SetServerSeparator(QChar separator);
void SetInclusivLitigii(int flag);
void SetInclusivAvize(int flag);
void SetInclusivCecuri(int flag);
void SetInclusivAvansFacturat(int flag);
void SetInclusivGarantii(int flag);
void SetMarjaRegAvize(double marja);

// The list set (CODSET) of a list's version; 0 when the version is not there.
int GetCodSetLista(qint64 listId, qint64 listVer, db::TQormSQLConnection* connection = nullptr);
// 0 when the server answers NULL.
qint64 GetSeqNextValGlobals(const QString& secventa);
int GetTipCatPret(qint64 codCatPret);
int GetContContabilOblig(int tip, int pozitie, qint64 cod);
// Warehouse 0: true without asking.
bool AccesLaGestiunea(qint64 codGest);
bool AccesLaGestiuneaExt(qint64 codGest);
// False (the outputs untouched) when the first value is -1.
bool GetInfoParitati(qint64 cod, double& valoare1, double& valoare2, QString& text1,
                     QString& text2);
// True without a retail post or for a warehouse the constants object does not know; else
// whether the warehouse belongs to the session's retail post.
bool GestApartinePostRetail(qint64 codGest, session::TKConst* kconst = nullptr);
// Adds the quantity (at most one decimal) to RESTLANSAT of the order line.
void ActualizeazaRestLansat(qint64 codComanda1, qint64 codObiect, double cantitate, bool commit);

// Installs the tools' routines that the session calls through its hooks (record readers of the
// item caches, item-object readers, bank-account data, work tables, the release of the user's
// locks on entering a company, the document sub-unit, sub-unit names). Called once at start-up.
void InstalleazaInstrumenteSesiune();

}  // namespace qox::tools
