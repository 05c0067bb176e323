// Serial-number intervals of item objects and the row locks of the current user. An interval
// (INTERVALSERII) has a prefix, a number of digits, an optional check digit after the prefix
// and a range of numbers, under a master shared by item objects (INTERVALLINK). The range
// queries are texts that the picker opens; they read the work tables of the document being
// edited (TMP_USEDNR, TMP_LIVR1_INITIAL, TMP_NIRSERINI, TMP_NIRSERINI_CUR, TMP_EXCLUS_CMD).
// The item lock commits in a transaction of its own, so that other users see it at once and
// it survives a rollback of the user's document.
#pragma once

#include <QString>

namespace qox::tools {

bool ExistaIntervaleSerii(qint64 codObiect);
// Master 0 or less: every master of the item object.
QString GetSQLSeriiInStoc(qint64 codMaster, qint64 codObiect);
QString GetSQLIntervaleLibere(qint64 codMaster, qint64 codObiect);
// GS1 check digit of exactly 11 digits; "Codul trebuie sa contina exact 11 cifre" otherwise.
int CalculCifraControl(const QString& code);

// Refused (false, with a warning) when another user holds the item object.
bool BlocheazaArticolSerii(qint64 codObiect);
void DeblocheazaArticolSerii(qint64 codObiect);
bool EstePostRetailLiber(int codPostRetail);
// Deletes the user's rows (and rows without a user) of the eight lock tables and commits;
// false on any error, or when no company is open.
bool ElibereazaBlocarileUtilizatorului();

// The tables ElibereazaBlocarileUtilizatorului empties, in its order.
extern const char* const LockTables[8];

}  // namespace qox::tools
