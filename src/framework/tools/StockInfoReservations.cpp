// Sections of the stock information text that look beyond the stock itself: the reservations
// held on the item object's stock lines (in total or per order and inventory), what remains
// available, the forecast at the reference date from the open orders, and the stock and
// customer promises of the other sub-units of the company.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/StockInfoState.h"
#include "platform/data/Field.h"

namespace qox::tools {
using sqltext::N;

void InfoStoc::SectiuneRezervari() {
    linii_.clear();
    rezervatTotal_ = rezervatSubunitate_ = 0;
    const QString obiect = N(a_.CodObiect);
    if (!a_.DetaliatRezervari) {
        rezervatTotal_ =
            Suma(" SELECT SUM(R.REST) FROM REZERVATS R , NIRSTOC NS , NIR N, NGEST G WHERE "
                 "R.CodNIRSTOC > 0 AND NS.CODOBIECT = " + obiect +
                 " AND NS.CODNIRSTOC = R.CODNIRSTOC AND R.CODCOMANDA1 > 0 AND N.CODNIR = NS.CODNIR "
                 "AND G.CODGEST = N.GEST " + ClauzaGestiune() + ClauzaCont() + " " +
                 ClauzaSubunitate() + ClauzaDedicate(false)) /
            paritate_;
        rezervatSubunitate_ = rezervatTotal_;
    } else {
        const QString rezerva =
            "SUM(R.REST) AS Rez, ";
        const QString comun =
            " R.CODNIRSTOC > 0 AND R.CODCOMANDA1 > 0 AND NS.CODOBIECT = " + obiect +
            " AND NS.CODNIRSTOC = R.CODNIRSTOC AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST" +
            ClauzaDedicate(true);
        const QString data = QStringLiteral("TO_CHAR(%1, 'DD.MM.YYYY')");
        const QString subunitInventar =
            subunitate_ >= 2 ? " AND INV.SUBUNITATE = " + N(subunitate_) : QString();
        const QString transferuri =
            subunitate_ < 2 ? QStringLiteral(" AND C.TIPDOC  IN (44, 60)")
                            : " AND ((C.TIPDOC = 44 AND C.SUBUNITSURSA = " + N(subunitate_) +
                                  ") OR (C.TIPDOC = 60 AND C.SUBUNITATEA = " + N(subunitate_) + "))";
        db::TQormDBSQLTable q;
        OpenQuery(q,
             "SELECT Rez, Prefix, Nr, Data, Client, Locatie, CODSUBUNIT, AGENT FROM (\r"
             "SELECT " + rezerva + "'INV' AS Prefix, INV.NRINVENTAR AS Nr, " +
             data.arg("INV.DATAINVENTAR") + " AS Data, GINV.DEN_GEST AS Client, ' ' AS Locatie, "
             "G.CODSUBUNIT, 0 AS AGENT\r"
             "  FROM REZERVATS R INNER JOIN INVENTAR1 INV1 ON INV1.CODINVENTAR1 = R.CODINVENTAR1 "
             "INNER JOIN INVENTAR INV ON INV.CODINVENTAR = INV1.CODINVENTAR INNER JOIN NGEST GINV ON "
             "GINV.CODGEST = INV.GESTIUNE, NIRSTOC NS, NIR N, NGEST G\r"
             " WHERE" + comun + ClauzaGestiune() + " AND G.TIP <> 4" + subunitInventar + "\r"
             " GROUP BY INV.NRINVENTAR, " + data.arg("INV.DATAINVENTAR") + ", GINV.DEN_GEST, "
             "G.CODSUBUNIT\r"
             "UNION ALL "
             "SELECT " + rezerva + "C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", P.DEN_PART, A.OBS, C.SUBUNITATEA, C.AGENT\r"
             "  FROM REZERVATS R INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 INNER "
             "JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA LEFT JOIN NAGENDA A ON A.CODAGENDA = "
             "C.CODLOCATIE INNER JOIN NPART P ON P.CODPART = C.PARTENER, NIRSTOC NS, NIR N, NGEST G\r"
             " WHERE" + comun + " AND C.TIPDOC in (18,92)" + ClauzaGestiune() + " AND G.TIP <> 4" +
             ClauzaSubunitate() + "\r"
             " GROUP BY C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", P.DEN_PART, A.OBS, C.SUBUNITATEA, C.AGENT\r"
             "UNION ALL "
             "SELECT " + rezerva + "C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", NG.DEN_GEST, ' ', C.SUBUNITATEA, 0\r"
             "  FROM REZERVATS R INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 INNER "
             "JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA INNER JOIN NGEST NG ON NG.CODGEST = "
             "C.CODGEST, NIRSTOC NS, NIR N, NGEST G\r"
             " WHERE" + comun + " AND C.TIPDOC IN (43,53)" + ClauzaGestiune() + ClauzaSubunitate() +
             "\r GROUP BY C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", NG.DEN_GEST, C.SUBUNITATEA\r"
             "UNION ALL "
             "SELECT " + rezerva + "C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", S.DEN_SUBUNIT, ' ', C.SUBUNITSURSA, 0\r"
             "  FROM REZERVATS R INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 INNER "
             "JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA INNER JOIN NSUBUNIT S ON "
             "S.CODSUBUNIT = C.SUBUNITATEA, NIRSTOC NS, NIR N, NGEST G\r"
             " WHERE" + comun + " AND R.REST <> 0" + transferuri + " AND G.TIP <> 4\r"
             " GROUP BY C.PREFIXDOC, C.NRDOC, " + data.arg("C.DATADOC") +
             ", S.DEN_SUBUNIT, C.SUBUNITSURSA\r"
             ") A ORDER BY DATA");
        for (q.First(); !q.Eof(); q.Next()) {
            const double rez = q.FieldByName("Rez").AsFloat() / paritate_;
            rezervatTotal_ += rez;
            if (subunitate_ < 2 || q.FieldByName("CODSUBUNIT").AsLargeInt() == subunitate_)
                rezervatSubunitate_ += rez;
            if (rez == 0) continue;
            const QString cantitate =
                PadLeftStr(Cantitate("#,##0.00", rez), 15, QLatin1Char(' ')) + " " + unitate_;
            const QString sub = GetDenSubunit(q.FieldByName("CODSUBUNIT").AsLargeInt());
            if (q.FieldByName("Prefix").AsString() == QLatin1String("INV")) {
                linii_ << cantitate + "\t" + " - Inventar " + q.FieldByName("Nr").AsString() +
                              " / " + q.FieldByName("Data").AsString() + ", " +
                              q.FieldByName("Client").AsString() + " - " + sub;
                continue;
            }
            QString linie = cantitate + "\t" + " - Comanda " + q.FieldByName("Prefix").AsString() +
                            " " + q.FieldByName("Nr").AsString() + " / " +
                            q.FieldByName("Data").AsString() + ", " +
                            q.FieldByName("Client").AsString();
            const QString locatie = q.FieldByName("Locatie").AsString();
            if (!locatie.isEmpty()) linie += "," + locatie;
            linie += " - " + sub;
            if (const qint64 agent = q.FieldByName("AGENT").AsLargeInt(); agent != 0) {
                db::TQormDBSQLTable a;
                OpenQuery(a, "SELECT (NUME || ' ' ||  PRENUME) " + db::SqlVarchar() +
                            " AS AGENT FROM NPERS WHERE CODPERS = " + N(agent));
                linie += " Agent - " + (a.RecordCount() > 0 ? a.Fields(0).AsString() : QString());
            }
            linii_ << linie;
        }
    }
    linii_.prepend(rezervatTotal_ != 0
                       ? "Rezervari: \t" +
                             PadLeftStr(Cantitate("#,##0.00", rezervatTotal_), 15, QLatin1Char(' ')) +
                             " " + unitate_
                       : QStringLiteral("Nu exista rezervari"));
    ScrieSectiune();
}

void InfoStoc::LinieDisponibil() {
    QString linie = "Disponibil: \t" +
                    Cantitate("#,##0.####", stocTotal_ - rezervatTotal_ - emulat_) + " " + unitate_;
    if (!unitateUM1_.isEmpty())
        linie += " ( " + Cantitate("0.##", stocUM1_) + " " + unitateUM1_ + ")";
    Header(linie, true);
}

void InfoStoc::SectiunePrevizionat() {
    linii_.clear();
    const QString obiect = N(a_.CodObiect);
    const QString ref = DataReferinta();
    const QString subComanda =
        subunitate_ >= 2 ? " AND C.SUBUNITATEA = " + N(subunitate_) : QString();
    const QString doc = N(session::SubunitateAleasa);
    const QString activa = " AND C.Operat = 1 AND C.Anulat <> 1 AND coalesce(C.INCHISA, 0) = 0";
    const QString termen = previzionat_ == 1 ? " AND C1.Termen <= " + ref : QString();

    double furnizori =
        Suma(" SELECT SUM(RESTACCEPTAT) FROM COMANDA1 C1 , COMANDA C WHERE  C1.CODOBIECT = " +
             obiect + " AND C1.CODCOMANDA = C.CODCOMANDA AND C.TIPDOC IN (8) AND "
             "coalesce(C.Anulat, 0) <> 1 AND coalesce(C.INCHISA, 0) = 0 AND C.OPERAT = 1 AND "
             "C1.RESTACCEPTAT >= 0 " + subComanda + " AND C1.Termen <= " + ref);
    if (furnizori < 0) furnizori = 0;
    const QString productie =
        " AND C.TipDoc = 53 AND coalesce(C.INCHISA, 0) = 0 AND C.OPERAT = 1 AND "
        "coalesce(C.ANULAT, 0) = 0 AND EXISTS (SELECT 1 FROM NGEST GP WHERE GP.CODGEST = C.CODGEST)";
    const double deIntrat = Suma(
        "SELECT SUM(RESTACCEPTAT) FROM (\r"
        "SELECT CMDMAT.CANT - coalesce((SELECT SUM(PF1.CANTPROGRAMAT) FROM PROGRAMF1 PF1 WHERE "
        "PF1.CODCMDPRODMAT = CMDMAT.CODCMDPRODMAT), 0) - coalesce((SELECT SUM(IPL.CANT) FROM "
        "INTRPRODLINK IPL WHERE IPL.CODLINIECOMANDA = CMDMAT.CODCMDPRODMAT AND IPL.CODPROGRAMF1 IS "
        "NULL), 0) AS RESTACCEPTAT\r"
        "  FROM COMANDA C, COMANDA1 C1, CMDPRODMAT CMDMAT WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
        "CMDMAT.CODCOMANDA1 = C1.CODCOMANDA1 AND CMDMAT.CODOBIECT = " + obiect + productie +
        " AND C1.Termen <= " + ref + " AND ((C1.Consum = 1 AND CMDMAT.Tip <> 1) OR (C1.Consum = 2 "
        "AND CMDMAT.Tip = 2))" + subComanda + "\r"
        "UNION ALL "
        "SELECT PF1.CANTPROGRAMAT - coalesce((SELECT SUM(IPL.CANT) FROM INTRPRODLINK IPL WHERE "
        "IPL.CODPROGRAMF1 = PF1.CODPROGRAMF1), 0)\r"
        "  FROM COMANDA C, COMANDA1 C1, CMDPRODMAT CMDMAT, PROGRAMF1 PF1 WHERE C1.CODCOMANDA = "
        "C.CODCOMANDA AND CMDMAT.CODCOMANDA1 = C1.CODCOMANDA1 AND PF1.CODCMDPRODMAT = "
        "CMDMAT.CODCMDPRODMAT AND CMDMAT.CODOBIECT = " + obiect + productie +
        " AND PF1.TERMEN <= " + ref + " AND ((C1.Consum = 1 AND CMDMAT.Tip <> 1) OR (C1.Consum = 2 "
        "AND CMDMAT.Tip = 2))" + subComanda + "\r"
        "UNION ALL "
        "SELECT C1.RESTACCEPTAT FROM COMANDA C, COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
        "C1.CODOBIECT = " + obiect + " AND C.TIPDOC = 18 AND C.DISPLIVRARE = 2 AND "
        "C1.RESTACCEPTAT > 0 AND C1.CANTACCEPTAT <> 0 AND C1.Termen <= " + ref + subComanda +
        ") A_PG");
    const double transferIn =
        subunitate_ == 1
            ? 0
            : Suma("SELECT SUM(C1.RestAcceptat) FROM COMANDA C, COMANDA1 C1 WHERE C1.CODCOMANDA = "
                   "C.CODCOMANDA AND C1.CODOBIECT = " + obiect + " AND C.TIPDOC = 44" + activa +
                   " AND C1.RESTACCEPTAT <> 0 AND C1.Termen <= " + ref +
                   " AND C.SUBUNITATEA = " + doc);
    const double nesosite = (furnizori + deIntrat + transferIn) / paritate_;

    const QString baza = " FROM COMANDA C, COMANDA1 C1 WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
                         "C1.CODOBIECT = " + obiect + activa + termen;
    double promise =
        Suma("SELECT SUM(C1.RestAcceptat)" + baza +
             " AND C.TIPDOC = 43 AND C1.RestAcceptat <> 0 AND EXISTS (SELECT 1 FROM NGEST G WHERE "
             "G.CODGEST = C.CODGEST AND G.Tip = 1)" + subComanda);
    promise += Suma("SELECT SUM(C1.RestAcceptat)" + baza +
                    " AND C.TIPDOC = 18 AND C1.RestAcceptat <> 0 AND coalesce(C.DISPLIVRARE,0) <> 2" +
                    (promise_ ? QString() : QStringLiteral(" AND C1.RESTACCEPTAT > 0")) + subComanda);
    promise += Suma("SELECT SUM(CMDMAT.Rest) FROM COMANDA C, COMANDA1 C1, CMDPRODMAT CMDMAT WHERE "
                    "C1.CODCOMANDA = C.CODCOMANDA AND CMDMAT.CODCOMANDA1 = C1.CODCOMANDA1 AND "
                    "CMDMAT.CODOBIECT = " + obiect + activa + termen +
                    " AND C.TIPDOC = 53 AND CMDMAT.Rest <> 0 AND ((C1.Consum = 1 AND CMDMAT.Tip = "
                    "1) OR (C1.Consum = 2 AND CMDMAT.Tip <> 2))" + subComanda);
    if (subunitate_ != 1)
        promise += Suma("SELECT SUM(C1.RestAcceptat)" + baza +
                        " AND C.TIPDOC = 44 AND C1.RestAcceptat <> 0 AND C.Subunitsursa = " + doc);
    promise += Suma("SELECT SUM(C1.RestAcceptat)" + baza +
                    " AND C.TIPDOC = 92 AND C1.RestAcceptat <> 0");
    promise /= paritate_;

    double nerezervate = promise - rezervatSubunitate_;
    if (nerezervate < 0) nerezervate = 0;
    const double previzionat =
        stocTotal_ + nesosite - rezervatSubunitate_ - nerezervate - emulat_ - retail_;
    auto f = [&](double v) { return Cantitate("#,##0.####", v); };
    linii_ << QStringLiteral("Previzionat : %1").arg("\t" + f(previzionat)) + " " + unitate_ +
                  " din care:";
    linii_ << "Stoc " + f(stocTotal_) + " " + unitate_ + "  + Nesosite  " + f(nesosite) + " " +
                  unitate_ + "  - Rezervate " + f(rezervatSubunitate_) + " " + unitate_ +
                  "  - Promise " + f(nerezervate) + " " + unitate_ + "  - Emulare nedescarcate " +
                  f(emulat_) + " " + unitate_ + "  - Retail nedescarcate " + f(retail_) + " " +
                  unitate_;
    ScrieSectiune();
}

void InfoStoc::SectiuneAlteSubunitati() {
    linii_.clear();
    const QString obiect = N(a_.CodObiect);
    const QString luna = JoinLuna("IOA", "NS.CODIOART");
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT * FROM (SELECT G.CODSUBUNIT AS CodSub, S.DEN_SUBUNIT AS DenSub, "
            "S_DED.CODSUBUNIT AS COD_SubDED, NUM.DEN_UM AS UM, SUM(NS.REST) AS Stoc\r"
            "  FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + luna + ", NIR N, NGEST G LEFT JOIN "
            "NSUBUNIT S ON S.CODSUBUNIT = G.CODSUBUNIT LEFT JOIN TMP_SUBUNITDEDICATE S_DED ON "
            "S_DED.CODSUBUNIT = S.CODSUBUNIT, IOART IO, NARTOBJ O, NART A, NUM\r"
            " WHERE NS.CODOBIECT = " + obiect + " AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST "
            "AND G.TIP <> 4 AND NS.CODIOART = IO.CODIOART AND IOA.MG <> 5 AND O.CODOBIECT = " +
            obiect + " AND A.CODARTICOL = O.CODARTICOL AND A.UM = NUM.CODUM AND G.CODSUBUNIT > 1 "
            "AND G.CODSUBUNIT <> " + N(subunitate_) +
            "\r GROUP BY G.CODSUBUNIT, S_DED.CODSUBUNIT, S.DEN_SUBUNIT, NUM.DEN_UM ORDER BY "
            "S.DEN_SUBUNIT) aPG WHERE STOC <> 0");
    db::TQormDBSQLTable gestiuni, promise;
    if (a_.DetaliatStoc) {
        const QString data = dataAchizSub_ ? QStringLiteral("COALESCE(NS.DATAACHIZ, N.DATANIR)")
                                           : QString();
        OpenQuery(gestiuni,
             "SELECT * FROM (SELECT G.CODSUBUNIT AS CodSub, G.DEN_GEST, IO.DEN_IOART, " +
                 (data.isEmpty() ? QString() : data + " DATAACHIZ, ") +
                 "S_DED.CODSUBUNIT AS COD_SubDED, SUM(NS.REST) AS Stoc\r"
                 "  FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + luna + ", NIR N, NGEST G LEFT "
                 "JOIN TMP_SUBUNITDEDICATE S_DED ON S_DED.CODSUBUNIT = G.CODSUBUNIT, IOART IO, "
                 "NARTOBJ O, NART A, NUM\r"
                 " WHERE NS.CODOBIECT = " + obiect + " AND N.CODNIR = NS.CODNIR AND G.CODGEST = "
                 "N.GEST AND G.TIP <> 4 AND NS.CODIOART = IO.CODIOART AND IOA.MG <> 5 AND "
                 "O.CODOBIECT = " + obiect + " AND A.CODARTICOL = O.CODARTICOL AND A.UM = "
                 "NUM.CODUM AND G.CODSUBUNIT > 1 AND G.CODSUBUNIT <> " + N(subunitate_) +
                 "\r GROUP BY G.CODSUBUNIT, G.DEN_GEST, IO.DEN_IOART, S_DED.CODSUBUNIT" +
                 (data.isEmpty() ? QString() : ", " + data) +
                 " ORDER BY G.DEN_GEST) aPG WHERE STOC <> 0");
        OpenQuery(promise,
             "SELECT C.SUBUNITATEA, S.DEN_SUBUNIT, SUM(C1.RestAcceptat) as RestAcceptat FROM "
             "COMANDA C, COMANDA1 C1, NSUBUNIT S WHERE C1.CODCOMANDA = C.CODCOMANDA AND "
             "S.CODSUBUNIT = C.SUBUNITATEA AND C1.CODOBIECT = " + obiect + " AND C.TIPDOC = 18 "
             "AND C1.Termen <= " + DataReferinta() + " AND C1.RestAcceptat > 0 AND C.Operat = 1 "
             "AND C.Anulat <> 1 AND coalesce(C.INCHISA, 0) = 0 AND C.SUBUNITATEA <> " +
             N(session::SubunitateAleasa) + " GROUP BY C.SUBUNITATEA, S.DEN_SUBUNIT");
        promise.AddIndex(QStringLiteral("SUB"), QStringLiteral("SUBUNITATEA"));
        promise.SetIndexName(QStringLiteral("SUB"));
    }
    if (q.RecordCount() == 0 || (q.RecordCount() == 1 && q.FieldByName("Stoc").AsFloat() == 0)) {
        linii_ << QStringLiteral("Articolul nu este disponibil la alte subunitati !");
        if (promise.Active() && promise.RecordCount() > 0) {
            QString linie = QStringLiteral("Promise clientilor la alte subunitati : ");
            for (promise.First(); !promise.Eof(); promise.Next())
                linie += " " + promise.FieldByName("DEN_SUBUNIT").AsString() + ":" +
                         Cantitate("0.00#", promise.FieldByName("RestAcceptat").AsFloat()) + "; ";
            linii_ << linie;
        }
        ScrieSectiune();
        return;
    }
    bool antet = true;
    if (subDed_) {
        q.SetFilter(QStringLiteral("COD_SUBDED IS NOT NULL"));
        q.SetFiltered(true);
        antet = q.RecordCount() > 0;
        q.SetFiltered(false);
    }
    if (antet) linii_ << QStringLiteral("Disponibil la alte subunitati:");
    double cumulat = stocTotal_;
    auto detaliat = [&](db::TQormDBSQLTable& t) {
        return t.FieldByName("COD_SubDED").AsLargeInt() != 0 || !subDed_;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 sub = q.FieldByName("CodSub").AsLargeInt();
        const double rezervat =
            Suma("SELECT SUM(R.REST) FROM REZERVATS R, NIRSTOC NS, NIR N, NGEST G WHERE  "
                 "R.CODNIRSTOC > 0 AND coalesce(R.CODCOMANDA1, 0) > 0 AND NS.CODOBIECT = " + obiect +
                 " AND NS.CODNIRSTOC = R.CODNIRSTOC AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST "
                 "AND G.CODSUBUNIT = " + N(sub) + ClauzaDedicate(true));
        if (detaliat(q)) {
            QString linie = PadLeftStr(Cantitate("#,##0.00#", (q.FieldByName("Stoc").AsFloat() -
                                                                rezervat) / paritate_),
                                       15, QLatin1Char(' ')) +
                            " " + unitate_ + "\t" + " - " + q.FieldByName("DenSub").AsString();
            if (promise.Active() && promise.FindKey({sub}))
                linie += " (Promise clientilor : " +
                         promise.FieldByName("RestAcceptat").AsString() + ")";
            linii_ << linie;
        }
        if (a_.DetaliatStoc) {
            for (gestiuni.First(); !gestiuni.Eof(); gestiuni.Next()) {
                if (gestiuni.FieldByName("CodSub").AsLargeInt() != sub) continue;
                const double stoc = gestiuni.FieldByName("Stoc").AsFloat() / paritate_;
                if (detaliat(gestiuni)) {
                    QString linie = "\t\t" + PadLeftStr(Cantitate("#,##0.00", stoc), 15, QLatin1Char(' ')) +
                                    " " + "\t" + " - " + gestiuni.FieldByName("DEN_GEST").AsString() +
                                    "/" + gestiuni.FieldByName("DEN_IOART").AsString();
                    if (data::Field* data = gestiuni.FindField(QStringLiteral("DATAACHIZ")))
                        linie += " / Data achizitie: " + data->AsString();
                    linii_ << linie;
                }
                cumulat += stoc;
            }
        }
    }
    if (a_.DetaliatStoc) {
        linii_ << QString();
        linii_ << "Cumulat pe subunitati\t\t" + Cantitate("#,##0.00#", cumulat) + " " + unitate_;
    }
    ScrieSectiune();
}

}  // namespace qox::tools
