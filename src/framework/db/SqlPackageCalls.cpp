#include "framework/db/SqlPackageCalls.h"

#include "framework/db/SqlDialect.h"

namespace qox::db {
namespace {

QString Pick(const QString& pg, const QString& ora) {
    return IsPostgreSQL ? pg : ora;
}

// The fixed one-argument builders: the argument list between a head and a tail per dialect.
QString Wrap(const QString& x, const char* pgHead, const char* pgTail, const char* oraHead,
             const char* oraTail) {
    return IsPostgreSQL ? QLatin1String(pgHead) + x + QLatin1String(pgTail)
                        : QLatin1String(oraHead) + x + QLatin1String(oraTail);
}

QString PersonVersion(QString text) {
    text.replace(QLatin1String("PKG_NOMPART_GET_PART_COD_CARACT_LUNA"),
                 QLatin1String("PKG_NOMPERS_GET_PERS_COD_CARACT_LUNA"));
    text.replace(QLatin1String("PKG_NOMPART.GET_PART_COD_CARACT_LUNA("),
                 QLatin1String("PKG_NOMPERS.GET_PERS_COD_CARACT_LUNA("));
    return text;
}

QString OracleContOblig(const QString& a, const QString& b) {
    return "PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( " + a + ",PKG_NOMPART.GET_PART_COD_CARACT_LUNA(" +
           b + "))";
}

}  // namespace

QString SqlPkgFunction(const QString& name, const QString& args) {
    if (IsPostgreSQL) {
        QString p = name;
        const qsizetype dot = p.indexOf(QLatin1Char('.'));
        if (dot >= 0) p[dot] = QLatin1Char('_');
        return "(SELECT " + p + ".QOX_RESULT FROM " + p + "(NULL, " + args + "))";
    }
    return args == QLatin1String("NULL") ? name : name + "(" + args + ")";
}

QString SqlPartCurent() {
    return Pick(
        "(select PKG_NOMPART_GET_PART_CURENT.QOX_RESULT from PKG_NOMPART_GET_PART_CURENT(null, "
        "null))",
        "PKG_NOMPART.GET_PART_CURENT");
}
QString SqlContSursaVirament() {
    return Pick(
        "(select PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT.QOX_RESULT from "
        "PKG_CONTURIBANCI_GETCONT_SURSA_VIRAMENT(null, null))",
        "PKG_CONTURIBANCI.GETCONT_SURSA_VIRAMENT");
}
QString SqlGrupaObiectEchivalat() {
    return Pick(
        "(select PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT.QOX_RESULT from "
        "PKG_SELECTARTICOLE_GET_GRUPA_OBIECT_ECHIVALAT(null, null))",
        "PKG_SELECTARTICOLE.GET_GRUPA_OBIECT_ECHIVALAT");
}
QString SqlCodArtCurent() {
    return Pick(
        "(select PKG_SELECTARTICOLE_GETCODARTCURENT.QOX_RESULT from "
        "PKG_SELECTARTICOLE_GETCODARTCURENT(null, null))",
        "PKG_SELECTARTICOLE.GETCODARTCURENT");
}
QString SqlObiectEchivalat() {
    return Pick(
        "(select PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT.QOX_RESULT from "
        "PKG_SELECTARTICOLE_GET_OBIECT_ECHIVALAT(null, null))",
        "PKG_SELECTARTICOLE.GET_OBIECT_ECHIVALAT");
}
QString SqlGetSubunitateDoc() {
    return Pick(
        "(select PKG_GLOBALS_GETSUBUNITATE_DOC.QOX_RESULT from PKG_GLOBALS_GETSUBUNITATE_DOC(null, "
        "null))",
        "PKG_GLOBALS.GETSUBUNITATE_DOC");
}
QString SqlGetSubunitate() {
    return Pick(
        "(select PKG_GLOBALS_GETSUBUNITATE.QOX_RESULT from PKG_GLOBALS_GETSUBUNITATE(null, null))",
        "PKG_GLOBALS.GETSUBUNITATE");
}
QString SqlGestCurentaLocatii() {
    return Pick(
        "(select\tpkg_nomgest_GET_GEST_CURENTA_LOCATII.QOX_RESULT\tfrom "
        "\tpkg_nomgest_GET_GEST_CURENTA_LOCATII(null,\t\tnull))",
        "PKG_NOMGEST.GET_GEST_CURENTA_LOCATII");
}
QString SqlDataDocIesiri() {
    return Pick("(SELECT PKG_IESIRI_GETDATADOC.QOX_RESULT FROM PKG_IESIRI_GETDATADOC(NULL, NULL))",
                "PKG_IESIRI.GETDATADOC");
}
QString SqlRecIdDocListare() {
    return Pick(
        "TO_NUMBER((select current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', "
        "'True')),'999999999999999999')",
        "PKG_GLOBALS.GET_RECID_DOC_LISTARE");
}

QString SqlProdNeintrate(const QString& x) {
    return Wrap(x,
                "(SELECT PKG_COMANDA_SUNT_PROD_NEINTRATE.QOX_RESULT FROM "
                "PKG_COMANDA_SUNT_PROD_NEINTRATE(NULL,",
                "))", "PKG_COMANDA.SUNT_PROD_NEINTRATE(", ")");
}
QString SqlSimbolCont(const QString& x) {
    return Wrap(x,
                "(select PKG_PLANCONTURI_GETSIMBOLCONT.QOX_RESULT from "
                "PKG_PLANCONTURI_GETSIMBOLCONT(null, ",
                "))", "PKG_PLANCONTURI.GETSIMBOLCONT(", ")");
}
QString SqlConditieReturnabil(const QString& x) {
    return Wrap(x,
                "(select PKG_SELECTARTICOLE_CONDITIERETURNABIL.QOX_RESULT from "
                "PKG_SELECTARTICOLE_CONDITIERETURNABIL(null, ",
                "))", "PKG_SELECTARTICOLE.CONDITIERETURNABIL(", ")");
}
QString SqlProcentTva(const QString& x) {
    return Wrap(x,
                "(select PKG_SELECTARTICOLE_GETPROCENTTVA.QOX_RESULT from "
                "PKG_SELECTARTICOLE_GETPROCENTTVA(null, ",
                "))", "PKG_SELECTARTICOLE.GETPROCENTTVA(", ")");
}
QString SqlCodIoArtFiltruValid(const QString& x) {
    return Wrap(x,
                "(select PKG_CONFIGART_CODIOART_FILTRU_VALID.QOX_RESULT from "
                "PKG_CONFIGART_CODIOART_FILTRU_VALID(null, ",
                "))", "PKG_CONFIGART.CODIOART_FILTRU_VALID(", ")");
}
QString SqlSubunitateDocValida(const QString& x) {
    return Wrap(x,
                "(select PKG_GLOBALS_SUBUNITATEDOC_VALIDA.QOX_RESULT from "
                "PKG_GLOBALS_SUBUNITATEDOC_VALIDA(null, ",
                "))", "PKG_GLOBALS.SUBUNITATEDOC_VALIDA(", ")");
}
QString SqlGestiuneDedicata(const QString& x) {
    return Wrap(x,
                "(select PKG_NOMGEST_GESTIUNE_DEDICATA.QOX_RESULT from "
                "PKG_NOMGEST_GESTIUNE_DEDICATA(null, ",
                "))", "PKG_NOMGEST.GESTIUNE_DEDICATA(", ")");
}
QString SqlGestiuneFiltruValida(const QString& x) {
    return Wrap(x,
                "(select PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA.QOX_RESULT from "
                "PKG_NOMGEST_GESTIUNE_FILTRU_VALIDA(null, ",
                "))", "PKG_NOMGEST.GESTIUNE_FILTRU_VALIDA(", ")");
}
QString SqlCodClasaFiltruValid(const QString& x) {
    return Wrap(x,
                "(select PKG_CLASEART_CODCLASA_FILTRU_VALID.QOX_RESULT from "
                "PKG_CLASEART_CODCLASA_FILTRU_VALID(null, ",
                "))", "PKG_CLASEART.CODCLASA_FILTRU_VALID(", ")");
}
QString SqlEsteMiFix(const QString& x) {
    return Wrap(x,
                "(Select PKG_CATEGCONST_ESTEMIFIX.QOX_Result from  PKG_CATEGCONST_ESTEMIFIX(Null,",
                "))", "PKG_CATEGCONST.ESTEMIFIX (", ")");
}
QString SqlEsteImbunatatireMiFix(const QString& x) {
    return Wrap(x,
                "(Select PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX.QOX_Result from  "
                "PKG_CATEGCONST_ESTEIMBUNATATIREMIFIX(Null,",
                "))", "PKG_CATEGCONST.ESTEIMBUNATATIREMIFIX (", ")");
}
QString SqlSimbolMoneda(const QString& x) {
    return Wrap(
        x,
        "(select PKG_MONEDE_GET_SIMBOL_MONEDA.QOX_RESULT from PKG_MONEDE_GET_SIMBOL_MONEDA(null, ",
        "))", "PKG_MONEDE.GET_SIMBOL_MONEDA(", ")");
}
QString SqlValConstByCode(const QString& x) {
    return Wrap(x,
                "(select PKG_CATEGCONST_GETVALCONSTBYCODE.QOX_RESULT from "
                "PKG_CATEGCONST_GETVALCONSTBYCODE(null, ",
                "))", "PKG_CATEGCONST.GETVALCONSTBYCODE(", ")");
}
QString SqlDenDoc(const QString& x) {
    return Wrap(x,
                "(SELECT pkg_list_base_utils_GetDenDoc.QOX_RESULT from "
                "pkg_list_base_utils_GetDenDoc(NULL, ",
                "))", "pkg_list_base_utils.GetDenDoc(", ")");
}
QString SqlCursReferinta(const QString& x) {
    return Wrap(x,
                "(select PKG_LIST_BASE_UTILS_GETCURSREFERINTA.QOX_RESULT from "
                "PKG_LIST_BASE_UTILS_GETCURSREFERINTA(null, ",
                "))", "PKG_LIST_BASE_UTILS.GETCURSREFERINTA(", ")");
}
QString SqlPartActivit(const QString& x) {
    return Wrap(
        x, "(Select pkg_nompart_GET_PARTACTIVIT.QOX_Result from pkg_nompart_get_partactivit (Null,",
        "))", "pkg_nompart.GET_PARTACTIVIT(", ")");
}
QString SqlDecodeTipDoc(const QString& x) {
    return Wrap(x,
                "(SELECT PKG_LIST_BASE_UTILS_decode_tipdoc.QOX_RESULT FROM "
                "PKG_LIST_BASE_UTILS_decode_tipdoc(NULL, ",
                "))", "PKG_LIST_BASE_UTILS.decode_tipdoc(", ")");
}
QString SqlRoToPret(const QString& x) {
    return Wrap(x, "(Select PKG_PRETURI_QOROTOPRET.QOX_Result from PKG_PRETURI_QOROTOPRET(Null,",
                "))", "PKG_PRETURI.QOROTOPRET (", ")");
}
QString SqlValConstanta(const QString& x) {
    return Wrap(x,
                "(select pkg_categconst_GetValConstanta.QOX_RESULT from "
                "pkg_categconst_GetValConstanta(null, ",
                "))", "pkg_categconst.GetValConstanta(", ")");
}

QString SqlIsoWeekToDate(const QString& year, const QString& week) {
    return IsPostgreSQL
               ? "(SELECT QOX_RESULT FROM iso_week_to_date(NULL, " + year + "," + week + "))"
               : "iso_week_to_date(" + year + "," + week + ")";
}

QString SqlGetAdresa(const QString& args, const QString& schema) {
    return IsPostgreSQL
               ? "(Select GetAdresa.QOX_Result from  " + schema + ".GetAdresa (Null," + args + "))"
               : schema + ".GetAdresa (" + args + ")";
}

QString SqlContContabilObligCod(const QString& a, const QString& b) {
    if (!IsPostgreSQL) return OracleContOblig(a, b);
    return "(select PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QOX_Result from "
           "PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, " +
           a +
           ", (select PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QOX_RESULT from  "
           "PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null," +
           b + "))::numeric))";
}

QString SqlContContabilOblig(const QString& a, const QString& b) {
    if (!IsPostgreSQL) return SqlSimbolCont(OracleContOblig(a, b));
    return SqlSimbolCont(
        "(select PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QOX_Result from "
        "PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, " +
        a +
        ",\r\n     (select PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QOX_RESULT from  "
        "PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null," +
        b + "))::numeric))");
}

QString SqlContContabilObligPersCod(const QString& a, const QString& b) {
    return PersonVersion(SqlContContabilObligCod(a, b));
}

QString SqlContContabilObligPers(const QString& a, const QString& b) {
    return PersonVersion(SqlContContabilOblig(a, b));
}

}  // namespace qox::db
