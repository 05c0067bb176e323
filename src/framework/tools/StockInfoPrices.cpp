// Price and promotion lines of the stock information text: the sale prices of the item object
// in the price categories of the document sub-unit, the price of the current partner's
// category, and the running promotions with the prices their discounts give.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/StockInfoState.h"
#include "platform/data/Field.h"

#include <cmath>

namespace qox::tools {
using sqltext::N;

QString InfoStoc::TextPreturiVanzare() {
    if (!pretImp_) return {};
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT IMPLICIT, LEI, TIP, VALUTA, CP.DEN_CATPRET, PM.MONEDA, M.SIMBOL, TL.PROCENT, "
            "O.ROTUNJIRE FROM PRETM PM, NCATPRET CP, NMONEDE M, NARTOBJ O, TMP_NART_LUNA AL, "
            "TMP_NTVA_LUNA TL\r"
            " WHERE PM.CODOBIECT = " + N(a_.CodObiect) + " AND PM.SUBUNITATEA = " +
            N(session::SubunitateAleasa) + " AND O.CODOBIECT = " + N(a_.CodObiect) +
            " AND AL.CODARTICOL = O.CODARTICOL AND TL.CODTVA = AL.CODTVA AND CP.CODCATPRET = "
            "PM.CODCATPRET AND PM.MONEDA = M.CODMONEDA AND CP.TIP IN (1, 2)\r"
            " ORDER BY PM.CODCATPRET");
    QString text, alte;
    for (q.First(); !q.Eof(); q.Next()) {
        const bool valuta = q.FieldByName("MONEDA").AsInteger() != 0;
        const QString simbol = valuta ? q.FieldByName("SIMBOL").AsString() : QStringLiteral("lei");
        const double tva = 1 + q.FieldByName("PROCENT").AsFloat() / 100;
        double pret = valuta ? q.FieldByName("VALUTA").AsFloat() : q.FieldByName("LEI").AsFloat();
        if (q.FieldByName("TIP").AsInteger() == 1) pret /= tva;
        pret = RoundByTipRotunjire(pret, q.FieldByName("ROTUNJIRE").AsInteger());
        const QString pretText = Cantitate("0.00##### ", pret) + simbol + " fara TVA (" +
                                 Cantitate("0.00 ", pret * tva) + simbol + " cu TVA)";
        if (q.FieldByName("IMPLICIT").AsInteger() == 1) {
            text = "Pret vanzare implicit fara TVA: \t" + pretText;
            pretImplicitFara_ = pret;
            pretImplicitCu_ = pret * tva;
        } else {
            alte += q.FieldByName("DEN_CATPRET").AsString() + ": " + pretText + "; ";
        }
    }
    if (!alte.isEmpty()) text += "\rAlte categorii de pret: \t\t\t" + alte;
    return text;
}

QString InfoStoc::TextPretPartener(qint64 codPart) {
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT CASE WHEN CAT.TIP = 1 THEN LEI ELSE ROUND(LEI * (1 + Coalesce(TL.PROCENT, 0) "
            "/ 100), 2) END AS LEI_CU_TVA, CASE WHEN CAT.TIP = 1 THEN ROUND(LEI / (1 + "
            "Coalesce(TL.PROCENT, 0) / 100), 2) ELSE LEI END AS LEI_FARA_TVA\r"
            "  FROM NPART P, PRETM PM, NCATPRET CAT, NARTOBJ O, TMP_NART_LUNA AL, TMP_NTVA_LUNA TL\r"
            " WHERE P.CODPART = " + N(codPart) + " AND coalesce(P.CODCATEGPRET, 0) <> 0 AND "
            "PM.CODOBIECT = " + N(a_.CodObiect) + " AND PM.CODCATPRET = P.CODCATEGPRET AND "
            "CAT.CODCATPRET = P.CODCATEGPRET AND PM.SUBUNITATEA = " + N(session::SubunitateAleasa) +
            " AND O.CODOBIECT = " + N(a_.CodObiect) + " AND O.CODARTICOL = AL.CODARTICOL AND "
            "TL.CODTVA = AL.CODTVA");
    if (q.RecordCount() == 0 || q.FieldByName("LEI_CU_TVA").AsFloat() == 0) return {};
    pretPartenerFara_ = q.FieldByName("LEI_FARA_TVA").AsFloat();
    pretPartenerCu_ = q.FieldByName("LEI_CU_TVA").AsFloat();
    return Cantitate("0.00 ", pretPartenerFara_) + "lei fara TVA (" +
           Cantitate("0.00 ", pretPartenerCu_) + "lei cu TVA)";
}

QString InfoStoc::TextPromotii() {
    const QString sub = N(subunitate_);
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT * FROM (SELECT P.CODPROMO, P.TIPPROMOTIE, P.TIPCONDITIE, "
            "COALESCE(PG.CANTMIN, P1.CANT) AS CANT, P1.PRETAMANUNT, P1.PRET, "
            "COALESCE(PG.PROCDISC, P1.PROCDISC) AS PROCDISC\r"
            "  FROM PROMO1 P1 INNER JOIN PROMO P ON P.CODPROMO = P1.CODPROMO\r"
            "  LEFT JOIN PROMOPRAG PG ON PG.CODPROMO = P.CODPROMO\r"
            " WHERE P1.CODOBIECT = " + N(a_.CodObiect) + " AND " + db::SqlCurrentDate() +
            " >= P.DATASTART AND " + db::SqlCurrentDate() + " <= P.DATAEND\r"
            "   AND (P.SUBUNITATEA = " + sub +
            " OR NOT EXISTS (SELECT 1 FROM PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO) OR EXISTS "
            "(SELECT 1 FROM PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND PS.SUBUNITATE = " + sub +
            "))) A_PG\r ORDER BY CODPROMO, CANT");
    if (q.RecordCount() == 0) return {};
    db::TQormDBSQLTable um;
    OpenQuery(um, "SELECT U.DEN_UM FROM NUM U, NART A, NARTOBJ O WHERE U.CODUM = A.UM AND "
             "A.CODARTICOL = O.CODARTICOL AND O.CODOBIECT = " + N(a_.CodObiect));
    const QString unitate = um.RecordCount() > 0 ? um.Fields(0).AsString() : QString();
    QString text;
    for (q.First(); !q.Eof(); q.Next()) {
        text += " la " + Cantitate("0.##", q.FieldByName("CANT").AsFloat()) + " " + unitate + " -";
        if (q.FieldByName("TIPPROMOTIE").AsInteger() == 1) {
            text += " Pret " + Cantitate("0.##", q.FieldByName("PRETAMANUNT").AsFloat()) + " (" +
                    Cantitate("0.##", q.FieldByName("PRET").AsFloat()) + " fara TVA)";
        } else {
            const double d = std::abs(q.FieldByName("PROCDISC").AsFloat());
            text += " Disc " + Cantitate("0.##", d) + "%";
            if (pretPartenerCu_ + pretImplicitCu_ != 0) {
                const bool partener = pretPartenerCu_ != 0;
                const double fara = partener ? pretPartenerFara_ : pretImplicitFara_;
                const double cu = partener ? pretPartenerCu_ : pretImplicitCu_;
                text += " (" + Cantitate("0.00", fara * (1 - d / 100)) + " lei fara TVA, " +
                        Cantitate("0.00", cu * (1 - d / 100)) + " lei cu TVA) ";
            }
        }
        text += ";";
    }
    return text;
}

}  // namespace qox::tools
