// Stock sections of the stock information text: the operated stock per warehouse and
// accounting type, its totals and the quantities sold but not yet taken out of stock (retail
// emulation, retail posts, undelivered lines), the extra stock, the stock in packaging units,
// and the receptions not operated yet. Warehouses of kind 4 and accounting types kept by value
// (MG 5) are left out everywhere.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/StockInfoState.h"
#include "framework/tools/TableReaders.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

using sqltext::N;

QString Field(db::TQormDBSQLTable& q, const char* name) {
    data::Field* f = q.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

}  // namespace

void InfoStoc::CantitatiEmulare() {
    liniiEmulare_.clear();
    const QString casa = a_.AlteSubunitati || subunitate_ < 2
                             ? QString()
                             : " AND C.SUBUNITATEA = " + N(subunitate_);
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT G.DEN_GEST, IO.DEN_IOART, STOK.CANT FROM (\r"
            " SELECT coalesce(E1.CODIOART, 0) AS CODIOART, coalesce(E1.CODGEST, 0) AS CODGEST, "
            "SUM(E1.CANT) AS CANT\r"
            "   FROM EMULARE1 E1 LEFT JOIN IOART1 IOAL ON " +
            JoinLuna("IOAL", "coalesce(E1.CODIOART, 0)") + ", EMULARE E, NCASEMARCAT C\r"
            "  WHERE E1.CODEMULARE = E.CODEMULARE AND coalesce(E.PRELUAT, 0) = 0 AND "
            "coalesce(E.FACTURARE, 0) = 0" + casa + " AND coalesce(IOAL.MG, 0) <> 5 AND "
            "E.CODCASAMARCAT = C.CODCASEMARCAT AND E1.CODOBIECT = " + N(a_.CodObiect) + "\r"
            "  GROUP BY coalesce(E1.CODIOART, 0), coalesce(E1.CODGEST, 0)) STOK\r"
            " LEFT JOIN NGEST G ON G.CODGEST = STOK.CODGEST\r"
            " LEFT JOIN IOART IO ON IO.CODIOART = STOK.CODIOART");
    for (q.First(); !q.Eof(); q.Next()) {
        const double cant = q.FieldByName("CANT").AsFloat() / paritate_;
        emulat_ += cant;
        liniiEmulare_ << PadLeftStr(Cantitate("#,##0.00#", cant), 15, QLatin1Char(' ')) + "\t" +
                             " - " + q.FieldByName("DEN_GEST").AsString() + " / " +
                             q.FieldByName("DEN_IOART").AsString();
    }
    if (!liniiEmulare_.isEmpty())
        liniiEmulare_.prepend("Vanzari prin emulare nedescarcate inca din stoc :" +
                              Cantitate("0.00", emulat_) + " din care : ");
}

void InfoStoc::SectiuneEmulare() {
    for (int i = 0; i < liniiEmulare_.size(); ++i) {
        if (i == 0) {
            Header(liniiEmulare_[i], false);
            continue;
        }
        StyledLine style;
        style.indent = 10;
        style.color = QColor(0x00, 0x00, 0x80);
        style.bold = true;
        style.bullet = liniiEmulare_[i] != QLatin1String(" ");
        text_.Add(liniiEmulare_[i], style);
    }
    Header("Stoc afectat de emulare : " + Cantitate("0.###", stocTotal_ - emulat_), false);
}

double InfoStoc::CantitateNelivrata() {
    return Suma("SELECT SUM(L1.RESTIESVAL) FROM LIVRVAL LV, NGEST G, LIVR1 L1 WHERE CODOBIECT = " +
                N(a_.CodObiect) + " AND LV.CODLIVR1 = L1.CODLIVR1 AND G.CODGEST = LV.GEST" +
                ClauzaSubunitate() + ClauzaGestiune() + ClauzaCont(QStringLiteral("LV"))) /
           paritate_;
}

// The unit of a stock line: the caller's, else the row's own.
QString InfoStoc::UnitateRand(db::TQormDBSQLTable& q) {
    return a_.DenUMSec.isEmpty() ? Field(q, "DEN_UM") : a_.DenUMSec;
}

// The parts of a warehouse line after its quantity and unit, in their order; the secondary
// quantity is added to the UM1 totals.
QString InfoStoc::ParteLinie(db::TQormDBSQLTable& q, bool dataAchiz, double& um1Sectiune) {
    QString parte;
    const double stocUm1 = q.FieldByName("STOCUM1").AsFloat();
    if (!q.FieldByName("DEN_UM1").IsNull() && stocUm1 != 0) {
        QString dimensiuni;
        const double d1 = q.FieldByName("D1").AsFloat(), d2 = q.FieldByName("D2").AsFloat(),
                     d3 = q.FieldByName("D3").AsFloat();
        if (d1 + d2 + d3 != 0) {
            dimensiuni = QStringLiteral(" -");
            if (d1 != 0) dimensiuni += " " + Cantitate("0.#######", d1) + " x";
            if (d2 != 0) dimensiuni += " " + Cantitate("0.#######", d2) + " x";
            if (d3 != 0) dimensiuni += " " + Cantitate("0.#######", d3);
            if (dimensiuni.endsWith(QLatin1Char('x'))) dimensiuni.chop(1);
        }
        parte += "\t( " + Cantitate("0.##", stocUm1) + " " + q.FieldByName("DEN_UM1").AsString() +
                 dimensiuni + ")";
        um1Sectiune += stocUm1;
    }
    parte += "\t - " + q.FieldByName("DEN_GEST").AsString() + " / " +
             q.FieldByName("DEN_IOART").AsString();
    if (data::Field* pret = q.FindField(QStringLiteral("PRETACHIZ"))) {
        parte += "/ Pret achizitie : " + Cantitate("0.####", pret->AsFloat() * paritate_);
        if (pretAchiz_ == 3)
            if (data::Field* puval = q.FindField(QStringLiteral("PUVAL")))
                parte += " ( " + Cantitate("0.####", puval->AsFloat()) + " " +
                         GetSimbolMoneda(monedaSitV_) + ")";
    }
    if (data::Field* inreg = q.FindField(QStringLiteral("PRETINREG")))
        parte += "/ Pret inreg. : " + Cantitate("0.####", inreg->AsFloat() * paritate_);
    if (dataAchiz)
        if (data::Field* data = q.FindField(QStringLiteral("DATAACHIZ")); data && !data->AsString().isEmpty())
            parte += "/ Data achizitie : " + data->AsString();
    if (data::Field* locatie = q.FindField(QStringLiteral("CODLOCATIE")); locatie && locatie->AsLargeInt() != 0)
        parte += "/ Locatie : " + GetStrFromTable(locatie->AsLargeInt(), QStringLiteral("CODLOCATIE"),
                                                  QStringLiteral("DENUMIRE"), QStringLiteral("NLOCATII"));
    if (data::Field* tg = q.FindField(QStringLiteral("TG")); tg && !tg->AsString().isEmpty())
        parte += "/ Expira la : " + tg->AsString();
    if (peSerii_) {
        const QString serii = Field(q, "SERII").trimmed();
        if (!serii.isEmpty()) parte += " (" + serii + ")";
    }
    return parte;
}

QString InfoStoc::TextAmbalaje(const QString& denUm1Luna) {
    db::TQormDBSQLTable q;
    OpenQuery(q, "SELECT AMB.CODOBIECT, U1.DEN_UM1, U1.PARITATE FROM NARTAMB AMB, NARTOBJ O, NUM1 U1 "
            "WHERE O.CODOBIECT = " + N(a_.CodObiect) + " AND O.CODOBIECT = AMB.CODOBIECT AND "
            "COALESCE(O.UMAMBALARE, 0) <> AMB.UMSEC AND U1.CODUM1 = AMB.UMSEC");
    QString text;
    for (q.First(); !q.Eof(); q.Next()) {
        const double paritate = q.FieldByName("PARITATE").AsFloat();
        const QString um = q.FieldByName("DEN_UM1").AsString();
        text += um + ": paritate = " + rtl::FloatToStr(paritate) + " " + denUm1Luna +
                ", stoc = " +
                Cantitate("0.####", paritate == 0 ? 0 : session::Rotunjire(stocTotal_ / paritate, 4)) +
                " " + um + "; ";
    }
    return text;
}

// The optional columns of a detailed stock query: outer select, inner select and grouping.
void InfoStoc::ColoaneDetaliate(bool dataAchiz, QString& exterior, QString& interior,
                                QString& grupare) const {
    if (pretAchizArata_) {
        exterior += " coalesce(PRETACHIZ, 0) AS PRETACHIZ, coalesce(PUVAL, 0) AS PUVAL,";
        interior += "coalesce(PRET, 0) - coalesce(ADAOS, 0) AS PRETACHIZ, coalesce(PUVAL, 0) AS PUVAL, ";
        grupare += ", coalesce(PRETACHIZ, 0), coalesce(PUVAL, 0) ";
    }
    if (dataAchiz) {
        exterior += " DATAACHIZ,";
        interior += " DATAACHIZ,";
        grupare += ", DATAACHIZ";
    }
    if (pretInreg_) {
        exterior += "coalesce(PRETINREG, 0) AS PRETINREG,";
        interior += "coalesce(PRET, 0) AS PRETINREG,";
        grupare += ", coalesce(PRETINREG, 0)";
    }
    if (tg_) {
        exterior += " TG, ";
        interior += " COALESCE(NSE.TG,NS.TG) TG, ";
        grupare += ", TG";
    }
    if (peLocatii_) {
        exterior += " CodLocatie, ";
        interior += " coalesce(NS.CodLocatie, 0) As CodLocatie, ";
        grupare += ", CodLocatie";
    }
}

void InfoStoc::SectiuneStoc() {
    ContextInfoStoc& context = ContextInformatiiStoc();
    linii_.clear();
    pretPartenerFara_ = pretPartenerCu_ = pretImplicitFara_ = pretImplicitCu_ = 0;
    if (context.PartenerCurent)
        if (const qint64 partener = context.PartenerCurent(); partener != 0) {
            const QString text = TextPretPartener(partener);
            if (!text.isEmpty()) linii_ << "Pret pentru partenerul curent: \t" + text;
        }
    const QString vanzare = TextPreturiVanzare();
    if (!vanzare.isEmpty()) linii_ << vanzare;
    stocTotal_ = stocUM1_ = sositUlterior_ = 0;
    nelivrat_ = CantitateNelivrata();
    retail_ = context.CantitateRetail ? context.CantitateRetail(a_.CodObiect) / paritate_ : 0;

    const QString obiect = N(a_.CodObiect);
    const QString surse =
        " FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + JoinLuna("IOA", "NS.CODIOART") +
        ", NIR N, NGEST G, NARTOBJ O, NART A LEFT JOIN NUM U1 ON U1.CODUM = A.UM1, NUM\r";
    const QString conditii =
        " AND G.CODGEST = N.GEST" + ClauzaDedicate(true) + ClauzaGestiune() + ClauzaCont() +
        " AND G.TIP <> 4 AND O.CODOBIECT = " + obiect +
        " AND A.CODARTICOL = O.CODARTICOL AND A.UM = NUM.CODUM AND IOA.MG <> 5" + ClauzaSubunitate();
    sositUlterior_ =
        Suma("SELECT SUM(NS.REST) AS STOC" + surse + " WHERE NS.CODOBIECT = " + obiect +
             " AND N.CODNIR = NS.CODNIR AND N.DATANIR > " +
             " To_Date('" + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
             "', 'DD.MM.YYYY') " + " AND coalesce(N.OPERAT, 0) = 1" + conditii) /
        paritate_;

    db::TQormDBSQLTable q;
    if (!a_.DetaliatStoc) {
        OpenQuery(q, "SELECT NUM.DEN_UM, U1.DEN_UM AS DEN_UM1, SUM(NS.REST) AS STOC, SUM(NS.RESTUM1) "
                "AS STOCUM1" + surse + " WHERE NS.CODOBIECT = " + obiect +
                " AND N.CODNIR = NS.CODNIR AND coalesce(N.OPERAT, 0) = 1" + conditii +
                "\r GROUP BY NUM.DEN_UM, U1.DEN_UM");
        if (q.RecordCount() > 0) {
            q.First();
            stocTotal_ = q.FieldByName("STOC").AsFloat() / paritate_;
            stocUM1_ = q.FieldByName("STOCUM1").AsFloat();
        }
    } else {
        QString exterior, interior, grupare;
        ColoaneDetaliate(dataAchiz_, exterior, interior, grupare);
        const QString serii =
            peSerii_ ? "CASE WHEN coalesce(NS.TIPSERIE, 0) = 0 THEN ' ' ELSE " +
                           db::SqlPkgFunction(QStringLiteral("PKG_GLOBALS.GETSERIINIRSTOC"),
                                              QStringLiteral("NS.CODNIRSTOC")) +
                           " END AS SERII, "
                     : QStringLiteral(" ' ' AS SERII, ");
        const QString agregareSerii =
            db::IsPostgreSQL
                ? QStringLiteral("STRING_AGG(SERII, ',') AS SERII,")
                : QStringLiteral("vc2_nt_to_vc3200_dist(CAST(COLLECT(VC2_OBJ(SERII).VC2 ORDER BY "
                                 "DEN_GEST) AS vc2_nt)) AS SERII, ");
        const QString cantitati =
            tg_ ? QStringLiteral(" COALESCE(NSE.REST,NS.REST) AS STOC, COALESCE(NSE.RESTUM1,NS.RESTUM1) AS STOCUM1 ")
                : QStringLiteral(" NS.REST AS STOC, CASE WHEN NS.REST = 0 THEN 0 ELSE NS.RESTUM1 END AS STOCUM1 ");
        OpenQuery(q, "SELECT DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0) AS "
                "D1,  coalesce(D2, 0) AS D2, coalesce(D3, 0) AS D3, SUM(coalesce(REZERVAT, 0)) AS "
                "REZERVAT, " + exterior + agregareSerii + "  SUM(STOC) AS STOC, SUM(STOCUM1) AS STOCUM1 "
                "FROM (\r"
                "SELECT G.DEN_GEST, IO.DEN_IOART, NUM.DEN_UM, OS.STOCMIN, OS.STOCMAX, CASE WHEN "
                "U1.CODUM <> 0 THEN U1.DEN_UM ELSE NULL END AS DEN_UM1, coalesce(NS.D1, 0) AS D1, "
                "coalesce(NS.D2, 0) AS D2, coalesce(NS.D3, 0) AS D3,\r"
                " (SELECT SUM(R.REST) FROM REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC AND "
                "R.CODCOMANDA1 > 0" +
                (tg_ ? QStringLiteral(" AND COALESCE(R.CODNIRSER,0) = COALESCE(NSE.CODNIRSER,0)") : QString()) +
                ") AS REZERVAT, " + interior + serii + cantitati + "\r"
                "  FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + JoinLuna("IOA", "NS.CODIOART") +
                (tg_ ? QStringLiteral(" LEFT JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC") : QString()) +
                ", NIR N, NGEST G, IOART IO, NARTOBJ O LEFT JOIN NARTOBJSUBUNIT OS ON OS.CODOBIECT = "
                "O.CODOBIECT AND (OS.CODGEST IS NULL OR OS.CODGEST = 0)  AND OS.SUBUNITATE = " +
                N(subunitate_) + ", NART A LEFT JOIN NUM U1 ON U1.CODUM = A.UM1, NUM\r"
                " WHERE NS.CODOBIECT = " + obiect + " AND N.CODNIR = NS.CODNIR AND N.OPERAT = 1 "
                "AND G.CODGEST = N.GEST AND G.TIP <> 4" + ClauzaDedicate(true) + ClauzaGestiune() +
                ClauzaCont() + " AND NS.CODIOART = IO.CODIOART AND IOA.MG <> 5 AND O.CODOBIECT = " +
                obiect + " AND A.CODARTICOL = O.CODARTICOL AND A.UM = NUM.CODUM" +
                ClauzaSubunitate() + ") A\r"
                " GROUP BY DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0),  "
                "coalesce(D2, 0),  coalesce(D3, 0)" + grupare + "\r ORDER BY DEN_GEST");
        double minim = 0, maxim = 0;
        if (q.RecordCount() > 0) {
            q.First();
            minim = q.FieldByName("STOCMIN").AsFloat() / paritate_;
            maxim = q.FieldByName("STOCMAX").AsFloat() / paritate_;
        } else {
            db::TQormDBSQLTable os;
            OpenQuery(os, "SELECT  OS.STOCMIN, OS.STOCMAX FROM NARTOBJSUBUNIT OS WHERE OS.CODOBIECT = " +
                         obiect + " AND (OS.CODGEST IS NULL OR OS.CODGEST = 0) AND OS.SUBUNITATE = " +
                         N(subunitate_));
            if (os.RecordCount() > 0) {
                minim = os.Fields(0).AsFloat() / paritate_;
                maxim = os.Fields(1).AsFloat() / paritate_;
            }
        }
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName("DEN_GEST").IsNull()) continue;
            const double stoc = q.FieldByName("STOC").AsFloat() / paritate_;
            const double rezervat = q.FieldByName("REZERVAT").AsFloat() / paritate_;
            stocTotal_ += stoc;
            if (stoc == 0) continue;
            linii_ << PadLeftStr(Cantitate("#,##0.00#", stoc), 15, QLatin1Char(' ')) + " " +
                          UnitateRand(q) + ParteLinie(q, true, stocUM1_);
            if (rezervat != 0 && rezervatPeGest_) {
                linii_ << "\t\tRezervat \t" +
                              PadLeftStr(Cantitate("#,##0.00#", rezervat), 15, QLatin1Char(' '));
                linii_ << "\t\tDisponibil \t" +
                              PadLeftStr(Cantitate("#,##0.00#", stoc - rezervat), 15, QLatin1Char(' '));
            }
        }
        if (minim != 0 || maxim != 0)
            linii_ << QStringLiteral("Stoc minim : %1 # Stoc maxim : %2")
                          .arg(Cantitate("#,##0.00", minim), Cantitate("#,##0.00", maxim));
    }
    if (q.RecordCount() > 0) {
        q.Last();
        if (a_.DenUMSec.isEmpty()) unitate_ = Field(q, "DEN_UM");
        unitateUM1_ = Field(q, "DEN_UM1");
    }

    QString antet;
    if (stocTotal_ != 0 || !unitate_.isEmpty()) {
        antet = "STOC: \t" + PadLeftStr(Cantitate("#,##0.####", stocTotal_), 15, QLatin1Char(' ')) +
                " " + unitate_;
        if (!unitateUM1_.isEmpty())
            antet += " / " + PadLeftStr(Cantitate("#,##0.####", stocUM1_), 15, QLatin1Char(' ')) +
                     " " + unitateUM1_;
        if (sositUlterior_ > 0) antet += " - Sosit ulterior " + Cantitate("0.####", sositUlterior_);
    } else if (a_.DoarGestiunea != 0) {
        antet = QStringLiteral("`` Stoc in gestiune Zero");
    } else if (!doarGest_.isEmpty()) {
        antet = QStringLiteral("Stoc in gestiunile setate in constanta (InfoStocDoarGest) Zero");
    } else {
        antet = QStringLiteral("Stoc in firma zero !");
    }
    linii_.prepend(antet);

    if (k_.SetInfoObiectLuna(a_.CodObiect)) {
        const QString ambalaje = TextAmbalaje(k_.NArtObjLuna().FieldByName("DEN_UM1").AsString());
        if (!ambalaje.isEmpty()) linii_.prepend(" Alte UM depozitare : " + ambalaje);
    }
    if (k_.SetInfoObiectLuna(a_.CodObiect)) {
        data::MemTable& luna = k_.NArtObjLuna();
        const QString umAmb = luna.FieldByName("DEN_UMAMB").AsString();
        if (!QString(umAmb).remove(QLatin1Char('.')).isEmpty()) {
            const double paritateAmb = luna.FieldByName("PARITATEAMB").AsFloat();
            QString linie = " UM depozitare implicita : " + umAmb + ": paritate = " +
                            rtl::FloatToStr(paritateAmb) + " " +
                            luna.FieldByName("DEN_UM1").AsString();
            if (paritateAmb != 0)
                linie += ", stoc = " +
                         Cantitate("0.####", session::Rotunjire(stocTotal_ / paritateAmb, 4)) +
                         " " + umAmb;
            linii_.prepend(linie + ";");
        }
    }

    db::TQormDBSQLTable fake;
    OpenQuery(fake, "SELECT CANT, Pret FROM StocFake WHERE CODOBIECT=" + obiect);
    for (fake.First(); !fake.Eof(); fake.Next())
        linii_ << "Stoc suplimentar: " +
                      PadLeftStr(Cantitate("#,##0.####", fake.Fields(0).AsFloat() / paritate_), 15,
                                 QLatin1Char(' ')) +
                      unitate_ + "\t" + " - Pret: " +
                      Cantitate("#,##0.00", fake.Fields(1).AsFloat() * paritate_) + " lei";
    if (nelivrat_ != 0)
        linii_ << "Nedescarcate \t" +
                      PadLeftStr(Cantitate("#,##0.####", nelivrat_), 15, QLatin1Char(' ')) + " " +
                      unitate_;
    if (retail_ != 0)
        linii_ << "Nedescarcate pe RETAIL \t" +
                      PadLeftStr(Cantitate("#,##0.####", retail_), 15, QLatin1Char(' ')) + " " +
                      unitate_;
    if (promo_) {
        const QString promotii = TextPromotii();
        if (!promotii.isEmpty()) linii_ << "Promotii : " + promotii;
    }
    ScrieSectiune();
}

void InfoStoc::SectiuneNeoperat() {
    linii_.clear();
    double total = 0, um1 = 0, sosit = 0, inTransfer = 0;
    const QString obiect = N(a_.CodObiect);
    const QString surse =
        " FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + JoinLuna("IOA", "NS.CODIOART") +
        ", NIR N, NGEST G, NARTOBJ O, NART A LEFT JOIN NUM U1 ON U1.CODUM = A.UM1, NUM\r";
    const QString conditii =
        " AND coalesce(N.OPERAT, 0) = 0 AND coalesce(N.ANULAT, 0) = 0 AND G.CODGEST = N.GEST" +
        ClauzaDedicate(true) + ClauzaGestiune() + ClauzaCont() +
        " AND G.TIP <> 4 AND O.CODOBIECT = " + obiect +
        " AND A.CODARTICOL = O.CODARTICOL AND A.UM = NUM.CODUM AND IOA.MG <> 5" + ClauzaSubunitate();
    db::TQormDBSQLTable sositQ;
    OpenQuery(sositQ, "SELECT TIPNIR, SUM(NS.CANTNIR) AS STOC" + surse + " WHERE NS.CODOBIECT = " +
                     obiect + " AND N.CODNIR = NS.CODNIR AND N.DATANIR > " + " To_Date('" +
                     QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                     "', 'DD.MM.YYYY') " + conditii + "\r GROUP BY TIPNIR");
    for (sositQ.First(); !sositQ.Eof(); sositQ.Next()) {
        const double stoc = sositQ.FieldByName("STOC").AsFloat() / paritate_;
        sosit += stoc;
        if (sositQ.FieldByName("TIPNIR").AsInteger() == 12) inTransfer += stoc;
    }
    db::TQormDBSQLTable q;
    QString unitate = a_.DenUMSec, unitateUM1;
    if (!a_.DetaliatStoc) {
        OpenQuery(q, "SELECT NUM.DEN_UM, U1.DEN_UM AS DEN_UM1, SUM(NS.CANTNIR) AS STOC, "
                "SUM(NS.RESTUM1) AS STOCUM1" + surse + " WHERE NS.CODOBIECT = " + obiect +
                " AND N.CODNIR = NS.CODNIR" + conditii + "\r GROUP BY NUM.DEN_UM, U1.DEN_UM");
        if (q.RecordCount() > 0) {
            q.First();
            total = q.FieldByName("STOC").AsFloat() / paritate_;
            um1 = q.FieldByName("STOCUM1").AsFloat();
        }
    } else {
        QString exterior, interior, grupare;
        ColoaneDetaliate(false, exterior, interior, grupare);
        // The series of a non-operated lot through the package function of the dialect.
        const QString serii =
            peSerii_ ? "CASE WHEN coalesce(NS.TIPSERIE, 0) = 0 THEN ' ' ELSE " +
                           db::SqlPkgFunction(QStringLiteral("PKG_GLOBALS.GETSERIINIRNEOPERAT"),
                                              QStringLiteral("NS.CODNIRSTOC")) +
                           " END AS SERII, "
                     : QStringLiteral(" ' ' AS SERII, ");
        OpenQuery(q, "SELECT DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0) AS "
                "D1,  coalesce(D2, 0) AS D2, coalesce(D3, 0) AS D3, coalesce(REZERVAT, 0) AS "
                "REZERVAT, TIPNIR, " + exterior + db::SqlDistinctList(QStringLiteral("SERII"), QStringLiteral("DEN_GEST")) +
                " AS SERII, SUM(STOC) AS STOC, SUM(STOCUM1) AS STOCUM1 FROM (\r"
                "SELECT G.DEN_GEST, IO.DEN_IOART, NUM.DEN_UM, OS.STOCMIN, OS.STOCMAX, CASE WHEN "
                "U1.CODUM <> 0 THEN U1.DEN_UM ELSE NULL END AS DEN_UM1, coalesce(NS.D1, 0) AS D1, "
                "coalesce(NS.D2, 0) AS D2, coalesce(NS.D3, 0) AS D3, CASE WHEN N.TIPNIR <> 12 THEN 1 "
                "ELSE 12 END TIPNIR,\r"
                " (SELECT SUM(R.REST) FROM REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC AND "
                "R.CODCOMANDA1 > 0) AS REZERVAT, " + interior + serii +
                " NS.CANTNIR AS STOC, NS.RESTUM1 AS STOCUM1 \r"
                "  FROM NIRSTOC NS INNER JOIN IOART1 IOA ON " + JoinLuna("IOA", "NS.CODIOART") +
                (tg_ ? QStringLiteral(" LEFT JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC") : QString()) +
                ", NIR N, NGEST G, IOART IO, NARTOBJ O LEFT JOIN NARTOBJSUBUNIT OS ON OS.CODOBIECT = "
                "O.CODOBIECT AND (OS.CODGEST IS NULL OR OS.CODGEST = 0)  AND OS.SUBUNITATE = " +
                N(subunitate_) + ", NART A LEFT JOIN NUM U1 ON U1.CODUM = A.UM1, NUM\r"
                " WHERE NS.CODOBIECT = " + obiect + " AND N.CODNIR = NS.CODNIR" + conditii +
                " AND NS.CODIOART = IO.CODIOART) A_PG\r"
                " GROUP BY DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0),  "
                "coalesce(D2, 0),  coalesce(D3, 0), coalesce(REZERVAT, 0), TIPNIR" + grupare +
                "\r ORDER BY DEN_GEST");
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName("DEN_GEST").IsNull()) continue;
            const double stoc = q.FieldByName("STOC").AsFloat() / paritate_;
            const double rezervat = q.FieldByName("REZERVAT").AsFloat() / paritate_;
            total += stoc;
            const bool transfer = q.FieldByName("TIPNIR").AsInteger() == 12;
            if (transfer) inTransfer += stoc;
            if (stoc == 0) continue;
            double um1Linie = 0;
            QString linie = PadLeftStr(Cantitate("#,##0.00", stoc), 15, QLatin1Char(' ')) + " " +
                            UnitateRand(q) + ParteLinie(q, false, um1Linie);
            um1 += um1Linie;
            stocUM1_ += um1Linie;
            if (transfer) linie += " (in curs de transfer)";
            linii_ << linie;
            if (rezervat != 0 && rezervatPeGest_) {
                linii_ << "\t\tRezervat \t" +
                              PadLeftStr(Cantitate("#,##0.00", rezervat), 15, QLatin1Char(' '));
                linii_ << "\t\tDisponibil \t" +
                              PadLeftStr(Cantitate("#,##0.00", stoc - rezervat), 15, QLatin1Char(' '));
            }
        }
    }
    if (q.RecordCount() > 0) {
        q.Last();
        if (a_.DenUMSec.isEmpty()) unitate = Field(q, "DEN_UM");
        unitateUM1 = Field(q, "DEN_UM1");
    }
    QString antet;
    if (total != 0 || !unitate.isEmpty()) {
        antet = "STOC NEOPERAT: \t" + PadLeftStr(Cantitate("#,##0.00", total), 15, QLatin1Char(' ')) +
                " " + unitate;
        if (!unitateUM1.isEmpty())
            antet += " / " + PadLeftStr(Cantitate("#,##0.00", um1), 15, QLatin1Char(' ')) + " " +
                     unitateUM1;
        if (sosit > 0) antet += " - Sosit ulterior " + Cantitate("0.####", sosit);
        if (inTransfer != 0)
            antet += " ( " + Cantitate("0.00##", inTransfer) + " " + unitate + " in curs de transfer)";
    } else if (a_.DoarGestiunea != 0) {
        antet = QStringLiteral("Stoc neoperat in gestiune Zero!");
    } else if (!doarGest_.isEmpty()) {
        antet = QStringLiteral("Stoc neoperat in gestiunile setate in constanta (InfoStocDoarGest) Zero");
    } else {
        antet = QStringLiteral("Stoc neoperat in firma zero !");
    }
    linii_.prepend(antet);
    if (k_.SetInfoObiectLuna(a_.CodObiect)) {
        data::MemTable& luna = k_.NArtObjLuna();
        const QString umAmb = luna.FieldByName("DEN_UMAMB").AsString();
        if (!QString(umAmb).remove(QLatin1Char('.')).isEmpty())
            linii_.prepend(" UM depozitare implicita : " + umAmb + "  paritate " +
                           rtl::FloatToStr(luna.FieldByName("PARITATEAMB").AsFloat()) + " " +
                           luna.FieldByName("DEN_UM1").AsString());
    }
    ScrieSectiune();
    stocTotal_ += total;
}

}  // namespace qox::tools
