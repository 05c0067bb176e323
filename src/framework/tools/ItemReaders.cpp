#include "framework/tools/ItemReaders.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

using sqltext::N;

double Price(const QString& function, std::initializer_list<qint64> args) {
    PackageCall call(function);
    int position = 1;
    for (qint64 arg : args) call.Code(position++, arg);
    call.Exec();
    return call.IsNull() ? 0 : call.Float();
}

QString PerSubunit(const QString& function, session::TKConst* kconst) {
    return session::GetKConst(kconst).AsInteger(QStringLiteral("PretAchizSubunit")) == 2
               ? function + QStringLiteral("_SUBUNIT")
               : function;
}

// The first field of the first row on a connection; the query stays for more fields.
struct FirstRow {
    FirstRow(const QString& sql, db::TQormSQLConnection* connection = nullptr) {
        query.SetSQLConnection(GetConnectionOrDefault(connection));
        query.SetSQL(sql);
        query.Open();
    }
    bool Row() { return query.RecordCount() > 0; }
    double Float(int field = 0) { return Row() ? query.Fields(field).AsFloat() : 0; }
    db::TQormDBSQLTable query;
};

}  // namespace

double GetCursMoneda(qint64 moneda, qint64 banca, const QString& data,
                     db::TQormSQLConnection* connection) {
    const int m = CheckedInt32(moneda);
    const int b = CheckedInt32(banca);
    PackageCall call(QStringLiteral("PKG_MONEDE.GETCURSMONEDA"), connection);
    call.Code(1, m).Code(2, b).Text(3, data).Exec();
    return call.IsNull() ? 0 : call.Float();
}

double GetLastPretNotaPredare(qint64 codObiect) {
    return Price(QStringLiteral("PKG_INTRARI.GETLASTPRET_NOTAPREDARE"), {codObiect});
}

double GetLastPretAchiz(qint64 codObiect, int exclSupl, session::TKConst* kconst) {
    return Price(PerSubunit(QStringLiteral("PKG_INTRARI.GETLASTPRETACHIZ"), kconst),
                 {codObiect, exclSupl});
}

double GetLastPretAchizFirma(qint64 codObiect, int exclSupl) {
    return Price(QStringLiteral("PKG_INTRARI.GETLASTPRETACHIZ"), {codObiect, exclSupl});
}

double GetLastPretInreg(qint64 codObiect, int exclSupl, session::TKConst* kconst) {
    return Price(PerSubunit(QStringLiteral("PKG_INTRARI.GETLASTPRETINREG"), kconst),
                 {codObiect, exclSupl});
}

double GetLastPretAchizVal(qint64 codObiect, qint64 moneda, int exclSupl,
                           session::TKConst* kconst) {
    return Price(PerSubunit(QStringLiteral("PKG_INTRARI.GETLASTPRETACHIZVAL"), kconst),
                 {codObiect, moneda, exclSupl});
}

double GetLastPretAchizValNirStoc(qint64 codObiect) {
    return Price(QStringLiteral("PKG_INTRARI.GETLASTPRETACHIZVAL_NIRSTOC"), {codObiect});
}

double GetLastPretMaximal(qint64 codObiect) {
    return Price(QStringLiteral("PKG_INTRARI.GETLASTPRETMAXIMAL"), {codObiect});
}

double SumaLivrariDinNirIesRosu(qint64 codLinie, qint64 codDoc) {
    return Price(QStringLiteral("PKG_IESIRI.SUMA_LIVRARI_DIN_NIR_IESROSU"), {codLinie, codDoc});
}

double SumaMaririLaNirIesRosu(qint64 codLinie, qint64 codDoc) {
    return Price(QStringLiteral("PKG_IESIRI.SUMA_MARIRI_LA_NIR_IESROSU"), {codLinie, codDoc});
}

int GetClasaOfArt(qint64 codObiect) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.GETCLASAOFART"));
    call.Code(1, codObiect).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

int GetClasaObiect(qint64 codObiect, db::TQormSQLConnection* connection) {
    FirstRow f(" SELECT A.CLASA FROM NART A, NARTOBJ O\r WHERE  O.CODOBIECT = " + N(codObiect) +
                   " AND A.CODARTICOL = O.CODARTICOL ",
               connection);
    return f.Row() ? f.query.Fields(0).AsInteger() : 0;
}

qint64 GetCodArticolObiect(qint64 codObiect, session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    if (!k.SetRecordNartObj(codObiect)) return 0;
    return k.NArtObj().FieldByName(QStringLiteral("CodArticol")).AsLargeInt();
}

QString SqlStocObiectNir(qint64 codObiect, qint64 gest, qint64 subunitate, bool gestDedicate) {
    QString sql = "SELECT coalesce(SUM(NS.REST), 0) FROM NIRSTOC NS, NIR N, NGEST G, "
                  "TMP_IOART_LUNA IOALUNA\r"
                  "WHERE NS.CODNIR = N.CODNIR\r"
                  " AND IOALUNA.CODIOART = NS.CODIOART\r"
                  " AND IOALUNA.MG <> 5\r"
                  " AND N.OPERAT = 1 AND N.ANULAT = 0\r"
                  " AND NS.CODOBIECT = " + N(codObiect) + "\r"
                  " AND G.CODGEST = N.GEST\r";
    if (subunitate >= 2) sql += " AND G.CODSUBUNIT = " + N(subunitate) + "\r";
    if (gestDedicate)
        sql += " AND EXISTS (SELECT  CODGEST FROM TMP_GESTDEDICATE WHERE CODGEST = G.CODGEST)\r";
    if (gest > 0) sql += " AND G.CODGEST = " + N(gest) + "\r";
    return sql;
}

double GetStocObiectNir(qint64 codObiect, qint64 gest, session::TKConst* kconst) {
    const bool dedicate =
        session::GetKConst(kconst).AsInteger(QStringLiteral("InfoStocGestDed")) == 1;
    GetConnectionOrDefault(nullptr)->ExecuteDirect(
        QStringLiteral("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"));
    return FirstRow(SqlStocObiectNir(codObiect, gest, db::GetVS_Subunitate(), dedicate)).Float();
}

QString SqlPretMinimOferta(qint64 codObiect, qint64 moneda, qint64 subunitate, const QDate& data,
                           double cant) {
    QString cantitate = rtl::FormatFloat(QStringLiteral("0.#####"), session::Rotunjire(cant, 5));
    cantitate.replace(QLatin1Char(','), QLatin1Char('.'));
    return "SELECT Min(O1.PRET*(1+coalesce(O1.PROCADAOS/100,0)))\r"
           "FROM OFERTA O INNER JOIN OFERTA1 O1 ON O1.CodOferta = O.CodOferta\r"
           "WHERE TipDoc = 51\r"
           "  and (coalesce(O.Ofertat,0) = 1 or (O.DataCerere is null)) and O.Moneda = " +
           N(moneda) + "\r"
           "  AND (O.Subunitatea = " + N(subunitate) + " OR coalesce(O.ToateSubunit,0) = 1)\r"
           "  AND to_date('" + data.toString(QStringLiteral("dd.MM.yyyy")) +
           "','dd.mm.yyyy') BETWEEN O.DATASTART AND O.DATAEND\r"
           "  AND O1.CodObiect = " + N(codObiect) + "\r"
           "  AND O1.CantMin <= " + cantitate;
}

double GetPretMinimOferta(qint64 codObiect, qint64 moneda, qint64 subunitate, const QDate& data,
                          double cant) {
    return FirstRow(SqlPretMinimOferta(codObiect, moneda, subunitate, data, cant)).Float();
}

void GetPretCatPretGestiune(qint64 codObiect, qint64 codGest, qint64 moneda, qint64 subunitate,
                            qint64& codCatPret, double& pret) {
    codCatPret = 0;
    pret = 0;
    FirstRow f("SELECT PM.Lei, PM.CODCATPRET FROM PRETM PM INNER JOIN NGEST G ON G.CODCATPRET = "
               "PM.CODCATPRET WHERE PM.CodObiect = " + N(codObiect) + " AND G.CodGest = " +
               N(codGest) + " AND PM.CodObiect = " + N(codObiect) + " AND PM.Subunitatea = " +
               N(subunitate) + " AND PM.Moneda = " + N(moneda));
    if (!f.Row()) return;
    codCatPret = f.query.Fields(1).AsLargeInt();
    pret = f.query.Fields(0).AsFloat();
}

double GetPretFaraTVACatPret(qint64 codObiect, qint64 subunitate, qint64 codCatPret) {
    const QString luna = QString::number(LunaDeLucru().Index());
    return FirstRow("SELECT CASE WHEN C.TIP = 1 THEN PM.Lei*100/(100 + T1.PROCENT) ELSE PM.LEI "
                    "END FROM PRETM PM\r"
                    " INNER JOIN NARTOBJ O ON O.CODOBIECT = PM.CODOBIECT\r"
                    " INNER JOIN NCATPRET C ON C.CODCATPRET = PM.CODCATPRET\r"
                    " LEFT JOIN NART1 A1 ON A1.CODARTICOL = O.CODARTICOL AND " + luna +
                    " BETWEEN A1.ALSTART AND A1.ALSTOP\r"
                    " LEFT JOIN NTVA1 T1 ON T1.CODTVA = A1.CODTVA AND " + luna +
                    " BETWEEN T1.ALSTART AND T1.ALSTOP\r"
                    "WHERE PM.CodObiect = " + N(codObiect) + " AND PM.Subunitatea = " +
                    N(subunitate) + " AND PM.CODCATPRET = " + N(codCatPret))
        .Float();
}

}  // namespace qox::tools
