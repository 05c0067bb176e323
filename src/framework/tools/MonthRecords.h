// Readers of month-versioned nomenclature records. A thing's row valid in year A and month L is
// its row with the greatest ANSTART * 12 + LUNASTART not after A * 12 + L; a thing without such
// a row has no record for that month. Each reader fills the caller's memory table with the
// whole result (structure and rows) and answers whether a record was found by one of four
// tests: rows, a first column 0 or more, also not null, or a first text after "-1". On Oracle
// the readers call the package function that returns a cursor; on PostgreSQL they compose the
// query. Errors reach the caller; the target then keeps what it held.
#pragma once

#include "framework/session/ConstGlobals.h"

#include <QString>

namespace qox::data {
class DataSet;
class MemTable;
}  // namespace qox::data
namespace qox::db {
class TQormSQLConnection;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

using session::TAnLuna;

// The session's work month (LuniSesiune).
TAnLuna LunaDeLucru();

bool GetRecordNArt(qint64 codArticol, data::MemTable& target,
                   db::TQormSQLConnection* connection = nullptr);
bool GetRecordNArt1Luna(qint64 codArticol, int an, int luna, data::MemTable& target);
bool GetInfoObiectLuna(qint64 codObiect, data::MemTable& target,
                       db::TQormSQLConnection* connection = nullptr);
bool GetRecordNArtObj1Luna(qint64 codObiect, int an, int luna, data::MemTable& target,
                           db::TQormSQLConnection* connection = nullptr);
bool GetRecordNArtObj(qint64 codObiect, data::MemTable& target,
                      db::TQormSQLConnection* connection = nullptr);
// Year or month 0: the work year or month. A type held by the constants object's month table
// is answered from there, whatever month is asked, without a query.
bool GetRecordIoArtLuna(qint64 codIoArt, data::MemTable& target, int an, int luna,
                        db::TQormSQLConnection* connection = nullptr,
                        session::TKConst* kconst = nullptr);
bool GetRecordPartCaractLuna(qint64 codPart, int an, int luna, data::MemTable& target,
                             db::TQormSQLConnection* connection = nullptr);
bool GetRecordPersCaractLuna(qint64 codPers, int an, int luna, data::MemTable& target,
                             db::TQormSQLConnection* connection = nullptr);
bool GetRecordContBancaCaractLuna(qint64 codBankCont, int an, int luna, data::MemTable& target,
                                  db::TQormSQLConnection* connection = nullptr);
bool GetCursorTVAuriLuna(int an, int luna, data::MemTable& target);
// The values (VALOARE, one row each) of a typed constant valid in the month, or in the
// company's initial month when the month is earlier: the company's version for a general
// category, the session user's for a per-user one. The target is left open.
void GetValConstantaInCursor(const QString& simbol, int an, int luna, data::MemTable& target);

// Codes of month rows through the server functions.
void GetCodNPart1(qint64 codPart, int an, int luna, qint64& cod);
void GetCodNSubunit1(qint64 codSubunit, int an, int luna, qint64& cod);
void GetCodNPers1(qint64 codPers, int an, int luna, qint64& cod);
void GetCodNBankCont1(qint64 codBankCont, int an, int luna, qint64& cod);
bool GetContCodCaractLuna(qint64 codCont, int an, int luna, qint64& cod);
bool GetContSecCodCaractLuna(qint64 codCont, int an, int luna, qint64& cod);
bool GetSubunitCodCaractLuna(qint64 codSubunit, int an, int luna, qint64& cod1, qint64& cod2);

// The first two columns of the characteristics row.
bool GetPartCaractCoduri(qint64 codPart, int an, int luna, qint64& cod1, qint64& cod2);
bool GetPersCaractCoduri(qint64 codPers, int an, int luna, qint64& cod1, qint64& cod2);
bool GetContBancaCaractLuna(qint64 codBankCont, int an, int luna, qint64& cod1, qint64& cod2,
                            db::TQormSQLConnection* connection = nullptr);
// The data set's first field is a bank account: true for 0 or for an account with a month row
// and characteristics in the work month; otherwise a message and false.
bool ValidContBancarLuna(data::DataSet& dataSet);

// The PostgreSQL texts of the readers (m: the month index asked).
QString SqlRecordNArt(qint64 codArticol, qint64 subunitate);
QString SqlRecordLuna(const QString& table, const QString& key, qint64 code, int m);
QString SqlInfoObiectLuna(qint64 codObiect, qint64 subunitate);
QString SqlRecordNArtObj(qint64 codObiect, qint64 subunitate);
QString SqlRecordIoArtLuna(qint64 codIoArt, int m);
QString SqlCaractLuna(const QString& family, qint64 code, int m);
QString SqlCursorTVAuriLuna(int m);
QString SqlValConstantaInCursor(const QString& simbol, int m, qint64 userId);

}  // namespace qox::tools
