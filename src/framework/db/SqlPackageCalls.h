// Calls of server package functions inside SQL texts, written for the dialect in use. On
// PostgreSQL a package member PKG_X.M is the function PKG_X_M whose first argument is NULL and
// whose value is its column QOX_RESULT, so a scalar call becomes a sub-select. Pure text
// builders, like those of SqlDialect: they read IsPostgreSQL at every call and check nothing.
#pragma once

#include <QString>

namespace qox::db {

// name: "PKG.FUNCTION" or a bare schema function; args: the Oracle argument list without
// parentheses, or the word "NULL" for a call without arguments.
QString SqlPkgFunction(const QString& name, const QString& args);

QString SqlPartCurent();
QString SqlContSursaVirament();
QString SqlGrupaObiectEchivalat();
QString SqlCodArtCurent();
QString SqlObiectEchivalat();
QString SqlGetSubunitateDoc();
QString SqlGetSubunitate();
QString SqlGestCurentaLocatii();
QString SqlDataDocIesiri();
QString SqlRecIdDocListare();

QString SqlProdNeintrate(const QString& x);
QString SqlSimbolCont(const QString& x);
QString SqlConditieReturnabil(const QString& x);
QString SqlProcentTva(const QString& x);
QString SqlCodIoArtFiltruValid(const QString& x);
QString SqlSubunitateDocValida(const QString& x);
QString SqlGestiuneDedicata(const QString& x);
QString SqlGestiuneFiltruValida(const QString& x);
QString SqlCodClasaFiltruValid(const QString& x);
QString SqlEsteMiFix(const QString& x);
QString SqlEsteImbunatatireMiFix(const QString& x);
QString SqlSimbolMoneda(const QString& x);
QString SqlValConstByCode(const QString& x);
QString SqlDenDoc(const QString& x);
QString SqlCursReferinta(const QString& x);
QString SqlPartActivit(const QString& x);
QString SqlDecodeTipDoc(const QString& x);
QString SqlRoToPret(const QString& x);
QString SqlValConstanta(const QString& x);

QString SqlIsoWeekToDate(const QString& year, const QString& week);
// schema: "<OWNER>" (filled later by the data layer) or "QORMADMIN".
QString SqlGetAdresa(const QString& args, const QString& schema);
QString SqlContContabilObligCod(const QString& a, const QString& b);
QString SqlContContabilOblig(const QString& a, const QString& b);
QString SqlContContabilObligPersCod(const QString& a, const QString& b);
QString SqlContContabilObligPers(const QString& a, const QString& b);

}  // namespace qox::db
