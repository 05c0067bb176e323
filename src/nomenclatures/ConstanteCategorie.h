// The readers of the company's settings ("constante") through the server package
// PKG_CATEGCONST of the connection's company schema: a setting's value for a month by symbol or
// by code, its code by symbol and its name by symbol. The value for a month is that of the
// setting's interval whose start is the latest not after the month, in a per-user category
// that of the session's user (the server's rule). Without a connection the application
// connection is used. Errors of the server pass on.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::nomenclatures {

QString GetValConstantaCategorie(const QString& simbol, int an, int luna,
                                 db::TQormSQLConnection* connection = nullptr);
QString GetValConstByCode(qint64 codConst, int an, int luna,
                          db::TQormSQLConnection* connection = nullptr);
// 0 when the server answers null (a symbol the catalogue does not hold).
qint64 GetCodConstBySimbol(const QString& simbol, db::TQormSQLConnection* connection = nullptr);
QString GetDenConstanta(const QString& simbol, db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::nomenclatures
