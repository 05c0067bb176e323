// The values of the current operation that the company's packages read from their session
// (kind of receipt, issue, order, offer, cash or bank document, category of constants), the
// short forms that call a server procedure by name with none or one argument, the database
// debug mode, the journal-rebuild flags and the one-call wrappers of the session unit
// (document names, counts, monitoring, server date, service version, number books).
// Every wrapper raises the server's failure to its caller unless its comment says otherwise.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QDateTime>
#include <QString>

namespace qox::session {

// The kinds last told to the server (written only after the call succeeded).
inline qint64 TipIesire = 0;
inline qint64 TipComanda = 0;
inline qint64 TipOferta = 0;
inline qint64 TipDocCasaBanca = 0;

// Shortcuts: the named procedure with no argument, or one at position 0 (the application
// connection when none is given).
bool ExecSP(const QString& procName, db::TQormSQLConnection* connection = nullptr);
void ExecSPCod(qint64 value, const QString& procName, db::TQormSQLConnection* connection = nullptr);
void ExecSPInt(int value, const QString& procName, db::TQormSQLConnection* connection = nullptr);
void ExecSPText(const QString& text, const QString& procName);

void SetTipIntrare(int tip);
void SetTipIesire(int tip);
void SetTipComanda(int tip);
void SetTipOferta(int tip);
void SetTipDocCasaBanca(int tip, qint64 cod);
void SetTipMiscareInterna(int tip);
void SetTipCategorie(const QString& categorie);

void SetDebugMode(bool on, db::TQormSQLConnection* connection);
void ClearDebugListe(db::TQormSQLConnection* connection);
// True when nobody else rebuilds the journal of that kind (the server answers 0).
bool FlagOkRefacereJurnal(int tip);
void ClearFlagRefacereJurnal(int tip, db::TQormSQLConnection* connection = nullptr);
void SetJurnRefacFlg(int value);
bool NimeniNuRefaceJurnal();
// Waits, with a message that closes by itself, until no other user rebuilds the journal;
// false when the user pressed Abort.
bool AsteaptaRefacereJurnal();

// The auto-close time of the message dialog, in units of 100 ms (0: never).
inline int MsgDlgAutoClose = 0;

QString GetDenDoc(qint64 tipDoc, qint64 codDoc);
// The caption of a special document kind ("~Leasing", "~ARENDA", "~?", ...).
QString DenumireTipDoc(int tip, bool arenda);
int NumaraDocument(const QString& tabela, qint64 codDoc, qint64 tipDoc);
int NumaraDocumente(qint64 codDoc, qint64 tipDoc);
void SetVariabileDocument(qint64 codDoc, int tip);
int GetBancaProdV();
void GenereazaCarnete(int codSubunit);

void DoMonitor(const QString& text1, const QString& text2, int value);
void UnlockUserRecords();
QDateTime GetSysdateServer();
double GetServiceVersion();

}  // namespace qox::session
