#include "framework/tools/FixedLookups.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/PartnerRecords.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/Field.h"

namespace qox::tools {
namespace {

// The first field of the first row of a query on the application connection (null without
// rows), with the whole query for readers that need more.
struct FirstField {
    explicit FirstField(const QString& sql) {
        query.SetSQLConnection(GetConnectionOrDefault(nullptr));
        query.SetSQL(sql);
        query.Open();
    }
    bool Row() { return query.RecordCount() > 0; }
    qint64 Int() { return Row() ? query.Fields(0).AsLargeInt() : 0; }
    QString Text() { return Row() ? query.Fields(0).AsString() : QString(); }
    db::TQormDBSQLTable query;
};

using sqltext::N;

}  // namespace

bool EsteFurnizorBlocat(qint64 codPart, db::TQormSQLConnection* connection) {
    return GetStrFromTable(codPart, "CODPART", "BLOCATFURN", "NPART", connection) ==
           QLatin1String("1");
}

int GetClasaWArticol(qint64 codObiect) {
    return int(FirstField("SELECT A.CLASAW FROM NART A, NARTOBJ O WHERE O.CODARTICOL = "
                          "A.CODARTICOL AND O.CODOBIECT = " + N(codObiect))
                   .Int());
}

bool EsteUMCantaribila(int codObiect) {
    return FirstField("SELECT U.TIPUM FROM NUM U, NART A, NARTOBJ O WHERE U.CODUM = A.UM AND "
                      "A.CODARTICOL = O.CODARTICOL AND O.CODOBIECT = " + N(codObiect))
               .Int() == 1;
}

QString GetZecimaleUM(int codUm1) {
    return FirstField("SELECT U.ZECIMALE FROM NUM U, NUM1 U1 WHERE U.CODUM = U1.CODUM AND "
                      "U1.CODUM1 = " + N(codUm1))
        .Text();
}

bool ExistaDiscountPart(int codPart) {
    return FirstField("SELECT COUNT(*) FROM NPARTDISC WHERE CODPART = " + N(codPart)).Int() > 0;
}

int GetCodFiscalPrincipalRetail(qint64 codPartRetail) {
    return int(FirstField("SELECT COD FROM NCODFISCRETAIL WHERE CODPARTRETAIL = " +
                          N(codPartRetail) + " AND PRINCIPAL = 1")
                   .Int());
}

int GetSediuUnicPartRetail(qint64 codPartRetail) {
    FirstField f("SELECT CODSEDIU FROM NSEDIIPARTRETAIL WHERE CODPARTRETAIL = " +
                 N(codPartRetail));
    return f.query.RecordCount() == 1 ? int(f.Int()) : 0;
}

QString GetSimbolTaraLocalitate(int codLocalit) {
    return FirstField("SELECT T.SIMBAUTO FROM NTARI T, NLOCALIT L WHERE T.CODTARA = L.CODTARA "
                      "AND L.CODLOCALIT = " + N(codLocalit))
        .Text();
}

QString GetSimbolJudetLocalitate(int codLocalit) {
    return FirstField("SELECT J.SIMBAUTO FROM NJUDET J, NLOCALIT L WHERE J.CODJUDET = "
                      "L.CODJUDET AND L.CODLOCALIT = " + N(codLocalit))
        .Text();
}

QString GetDenumireZi(const QDate& data) {
    const QString text = data.toString(QStringLiteral("dd.MM.yyyy"));
    if (db::IsPostgreSQL)
        return FirstField("SELECT pkg_list_base_utils_decode_zi(to_date('" + text +
                          "', 'dd.mm.yyyy'))")
            .Text();
    return FirstField("SELECT to_char(to_date('" + text +
                      "', 'dd.mm.yyyy'), 'Day', 'NLS_DATE_LANGUAGE=ROMANIAN') FROM  DUAL")
        .Text();
}

QString GetUltimaValoareSecventa(const QString& sequence) {
    if (db::IsPostgreSQL) return FirstField("SELECT LAST_VALUE FROM " + sequence).Text();
    const QString owner = GetConnectionOrDefault(nullptr)->Admin().toUpper();
    return FirstField("SELECT LAST_NUMBER FROM ALL_SEQUENCES WHERE UPPER(SEQUENCE_OWNER)='" +
                      owner + "' AND  upper(SEQUENCE_NAME) = '" + sequence.toUpper() + "'")
        .Text();
}

bool ExistaLivrariDinReceptie(int codNir) {
    return FirstField("SELECT COUNT(*) FROM LIVR1 L, NIRSTOC NS WHERE L.CODNIRSTOC = "
                      "NS.CODNIRSTOC AND NS.CODNIR = " + N(codNir))
               .Int() > 0;
}

QString GetCampDinTabela(const QString& table, const QString& field, const QString& condition) {
    if (!TmpTableExists(table)) return {};
    FirstField f("SELECT * FROM " + table + " WHERE " + condition);
    data::Field* column = f.query.FindField(field);
    return column && f.Row() ? column->AsString() : QString();
}

int GetCodLocalitate(const QString& localitate, const QString& judet, const QString& extra,
                     const QString& tara) {
    PackageCall call("PKG_IMPORTALTEAPLICATII.GETCODLOCALIT");
    call.Text(1, localitate).Text(2, judet).Text(3, extra).Text(4, tara).Code(5, 1).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

double GetCreditClientLuna(qint64 codPart, qint64 codAgenda, db::TQormDBSQLTable& agenda,
                           db::TQormDBSQLTable& partener) {
    const TAnLuna lucru = LunaDeLucru();
    OpenNAgenda1Luna(codAgenda, lucru.An, lucru.Luna, agenda);
    const double credit =
        agenda.RecordCount() > 0 ? agenda.FieldByName(QStringLiteral("CreditClient")).AsFloat() : 0;
    if (credit != 0) return credit;
    OpenNPart1Luna(codPart, lucru.An, lucru.Luna, partener);
    return partener.RecordCount() > 0
               ? partener.FieldByName(QStringLiteral("CreditClient")).AsFloat()
               : 0;
}

}  // namespace qox::tools
