#include "framework/tools/prices/PretOferte.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/prices/TarifeInchiriere.h"
#include "framework/tools/queries/Cautari.h"
#include "framework/tools/queries/PrimulRand.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/ListDlg.h"
#include "platform/rtl/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

const QString mlAlegePretulDinOfertecontracte = QStringLiteral("Alege pretul din oferte/contracte");

QString F(const QString& format, double v) {
    return rtl::FormatFloat(format, v);
}

// One row of the offers and contracts, in the columns of the two queries.
struct Rand {
    int Ord = 0;
    double Pret = 0;
    qint64 Partener = 0;
    double CantMin = 0, CantMinUM1 = 0;
    QString NrDoc, DataStart, DataEnd, Simbol;
    qint64 CodMoneda = 0;
    int aTipDoc = 0;
    double AdDim = 0, ProcDisc = 0;
    QString Obs;
    qint64 CodLinie = 0;
    int ZileL = 0, ZileC = 0;
    qint64 Agent = 0;
    QString ObsDoc;
};

void Citeste(db::TQormDBSQLTable& q, std::vector<Rand>& randuri) {
    for (q.First(); !q.Eof(); q.Next()) {
        Rand r;
        r.Ord = q.Fields(0).AsInteger();
        r.Pret = q.Fields(1).AsFloat();
        r.Partener = q.Fields(2).AsLargeInt();
        r.CantMin = q.Fields(3).AsFloat();
        r.CantMinUM1 = q.Fields(4).AsFloat();
        r.NrDoc = q.Fields(5).AsString();
        r.DataStart = q.Fields(6).AsDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        r.DataEnd = q.Fields(7).AsDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        r.Simbol = q.Fields(8).AsString();
        r.CodMoneda = q.Fields(9).AsLargeInt();
        r.aTipDoc = q.Fields(10).AsInteger();
        r.AdDim = q.Fields(11).AsFloat();
        r.ProcDisc = q.Fields(12).AsFloat();
        r.Obs = q.Fields(13).AsString();
        r.CodLinie = q.Fields(14).AsLargeInt();
        r.ZileL = q.Fields(15).AsInteger();
        r.ZileC = q.Fields(16).AsInteger();
        r.Agent = q.Fields(17).AsLargeInt();
        r.ObsDoc = q.Fields(18).AsString();
        randuri.push_back(r);
    }
}

// The client index "Ord;CantMin;CantMinUM1".
void Ordoneaza(std::vector<Rand>& randuri) {
    std::stable_sort(randuri.begin(), randuri.end(), [](const Rand& a, const Rand& b) {
        if (a.Ord != b.Ord) return a.Ord < b.Ord;
        if (a.CantMin != b.CantMin) return a.CantMin < b.CantMin;
        return a.CantMinUM1 < b.CantMinUM1;
    });
}

const char* kColoane = "ORD, PRET, PARTENER, CANTMIN, CANTMINUM1, NRDOC, DATASTART, DATAEND, SIMBOL, "
                       "CODMONEDA, aTIPDOC, ADDIM, PROCDISC, OBS, CODLINIE, ZILEL, ZILEC, AGENT, OBSDOC";

QString SqlOferte(bool peArticol, qint64 codObiect, qint64 codArticol, qint64 partener, qint64 codSediu,
                  int tipDoc, const QString& data, const QString& filtruMoneda, const QString& clasaPart,
                  qint64 subunitate) {
    const QString ord = peArticol ? QStringLiteral("CASE WHEN O.TIPBENEFICIAR = 1 THEN 0 ELSE 1 END")
                                  : QStringLiteral("CASE WHEN coalesce(O.PARTENER, 0) = 0 AND coalesce(O.CODCLASEP, 0) = 0 "
                                                   "THEN 0 WHEN O.TIPBENEFICIAR = 1 THEN 1 ELSE 2 END");
    const QString general = peArticol ? QStringLiteral("(coalesce(O.PARTENER, 0) = 0)")
                                      : QStringLiteral("(coalesce(O.PARTENER, 0) = 0 AND coalesce(O.CODCLASEP, 0) = 0)");
    const QString articol = peArticol ? "  AND coalesce(O1.CODARTICOL, 0) = " + N(codArticol)
                                      : "  AND O1.CODOBIECT = " + N(codObiect);
    return QStringLiteral("SELECT ") + kColoane + " FROM (\r"
           "SELECT " + ord + " ORD, O1.PRET, O.PARTENER, O1.CANTMIN, O1.CANTMINUM1, O.NRDOC, O.DATASTART, "
           "O.DATAEND, M.SIMBOL, M.CODMONEDA, 0 as aTIPDOC, O1.PROCADAOS as ADDIM, O1.PROCDISCOUNT as PROCDISC, "
           "O1.OBS, O1.CODOFERTA1 as CODLINIE, O1.ZILEL, O1.ZILEC, O.AGENT, O.OBS as OBSDOC,\r"
           "       DENSE_RANK() OVER (ORDER BY coalesce(O.PARTENER, 0) DESC, coalesce(O.CODLOCATIE, 0) DESC, "
           "coalesce(O.SUBUNITATEA, 0) DESC) NRCRT\r"
           "  FROM OFERTA O LEFT JOIN NCLASEP CLSP ON CLSP.CODCLASEP = O.CODCLASEP AND coalesce(O.TIPBENEFICIAR,0) = 1,\r"
           "       OFERTA1 O1, NMONEDE M\r"
           " WHERE O1.CODOFERTA = O.CODOFERTA\r"
           "   AND O.TIPDOC = " + N(tipDoc) + "\r"
           "   AND (coalesce(O.Ofertat,0) = 1 or (O.DataCerere is null))\r"
           "   AND coalesce(O.MONEDA, 0) = M.CODMONEDA\r"
           "   AND coalesce(O.OPERAT, 0) = 1 AND coalesce(O.ANULAT, 0) = 0\r"
           "   AND TO_DATE('" + data + "', 'DD.MM.YYYY') BETWEEN O.DATASTART AND O.DATAEND\r" +
           articol + "\r" + filtruMoneda + "\r"
           "   AND (" + general + "\r"
           "        OR (O.PARTENER = " + N(partener) + " AND coalesce(O.CODLOCATIE, 0) = 0)\r"
           "        OR (O.PARTENER = " + N(partener) + " AND O.CODLOCATIE = " + N(codSediu) + ")\r"
           "        OR (coalesce(O.TIPBENEFICIAR, 0) = 1 AND INSTRB('" + clasaPart + "',CLSP.CODIDENT)  = 1))\r"
           "   AND (coalesce(O.SUBUNITATEA, 0) = 0 OR coalesce(O.TOATESUBUNIT, 0) = 1 OR O.SUBUNITATEA = " +
           N(subunitate) + ")" + (peArticol ? QStringLiteral("\r ORDER BY NRCRT") : QString()) + ") X";
}

QString SqlContracte(qint64 codObiect, int clasa, qint64 partener, qint64 codSediu, int tipContract,
                     const QString& data, const QString& filtruMoneda, const QString& stari, bool contrCadru,
                     qint64 subunitate) {
    const QString coloane =
        "SELECT 0 ORD, CASE WHEN COALESCE(O1.SUMAFIXA, 0) < O1.PRET THEN O1.PRET - COALESCE(O1.SUMAFIXA, 0) "
        "ELSE O1.PRET END PRET, O.PARTENER, 0 CANTMIN, 0 CANTMINUM1, O.NRDOC, O.DATASTART, O.DATASTOP as DATAEND, "
        "M.SIMBOL, M.CODMONEDA, 1 as aTIPDOC, O1.ADDIM, O1.PROCDISC, O1.OBS, O1.CODCONTRACT1 as CODLINIE, "
        "0 ZILEL, 0 ZILEC, O.AGENT, O.OBS as OBSDOC\r";
    const QString comune =
        "   AND O1.CODCONTRACT = O.CODCONTRACT\r"
        "   AND COALESCE(O.ACTIV, 0) IN " + stari + "\r"
        "   AND O.TIPDOC = " + N(tipContract) + "\r"
        "   AND coalesce(O.MONEDA, 0) = M.CODMONEDA\r"
        "   AND TO_DATE('" + data + "', 'DD.MM.YYYY') BETWEEN COALESCE(O1.DATASTART,O.DATASTART) AND "
        "COALESCE(O1.DATASTOP,O.DATASTOP)\r"
        "   AND (O1.CODOBIECT = " + N(codObiect) + " OR (coalesce(O1.CODCLASA, 0) <> 0 AND O1.CODCLASA = " +
        N(clasa) + "))\r" + filtruMoneda + "\r" +
        (contrCadru ? QStringLiteral("   AND NOT EXISTS (SELECT CDR1.CODOBIECT FROM <OWNER>.CONTRACT1 CDR1 "
                                     "JOIN <OWNER>.CONTRACT CDR ON CDR.CODCONTRACT = CDR1.CODCONTRACT "
                                     "WHERE CDR.CODGENERIC = O.CODCONTRACT AND CDR1.CODOBIECT = O1.CODOBIECT)\r")
                    : QString());
    return coloane +
           "  FROM NPART P, CONTRACT O, CONTRACT1 O1, NMONEDE M\r"
           " WHERE P.CODPART = " + N(partener) + "\r"
           "   AND coalesce(P.CODCONTRACTCadru, 0) > 0\r"
           "   AND O.CODCONTRACT = P.CODCONTRACTCADRU\r" + comune +
           "UNION ALL\r" + coloane +
           "  FROM CONTRACT O, CONTRACT1 O1, NMONEDE M\r"
           " WHERE O.PARTENER = " + N(partener) + "\r"
           "   AND (coalesce(O.CODLOCATIE, 0) = 0 OR O.CODLOCATIE = " + N(codSediu) + ")\r"
           "   AND ((coalesce(O.ACTIV, 0) = 3)OR coalesce(O.SUBUNITATEA, 0) = " + N(subunitate) + ")\r" + comune;
}

QString RestContract(qint64 codLinie, int tipDoc, db::TQormSQLConnection* c,
                     const std::function<void(db::TQormDBSQLTable&)>& onRest) {
    const QString preluat =
        tipDoc == 51
            ? "coalesce((SELECT sum(C1.RESTACCEPTAT) FROM COMANDA1 C1 WHERE C1.CODCONTRACT1 = CON1.CODCONTRACT1), 0)"
              " + coalesce((SELECT sum(I1.CANT) FROM INTRARI1 I1 JOIN INTRARI I ON I.CODINTR = I1.CODINTR "
              "WHERE I1.CODCONTRACT1 = CON1.CODCONTRACT1 AND coalesce(I.OPERAT, 0) = 1 AND coalesce(I.ANULAT, 0) = 0 "
              "AND I.TIPDOC IN (1, 2, 3)), 0)"
            : "coalesce((SELECT sum(C1.RESTACCEPTAT) FROM COMANDA1 C1 JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
              "WHERE C1.CODCONTRACT1 = CON1.CODCONTRACT1 AND coalesce(C.OPERAT, 0) = 1 AND coalesce(C.ANULAT, 0) = 0 "
              "AND coalesce(C.INCHISA, 0) = 0), 0)"
              " + coalesce((SELECT sum(I1.CANT) FROM IESIRI1 I1 JOIN IESIRI I ON I.CODIES = I1.CODIES "
              "WHERE I1.CODCONTRACT1 = CON1.CODCONTRACT1 AND coalesce(I.OPERAT, 0) = 1 AND coalesce(I.ANULAT, 0) = 0 "
              "AND I.TIPDOC IN (19, 20, 21)), 0)";
    Prima p("SELECT CON1.CANT, " + preluat + " PRELUAT FROM CONTRACT1 CON1 WHERE CON1.CODCONTRACT1 = " +
                N(codLinie), c);
    if (onRest) onRest(p.Q());
    const double rest = p.Gasit() ? p.F(0).AsFloat() - p.F(1).AsFloat() : 0;
    return " ... Rest : " + F(QStringLiteral("0.####"), rest);
}

}  // namespace

double GetPretDinOferteContracte(double Cant, qint64 CodObiect, qint64 Partener, qint64 CodSediu,
                                 qint64 Moneda, QDateTime DataDoc, TControlPret* Control, int TipDoc,
                                 double& ProcDisc, double& AdDim, QString& Obs, double Curs,
                                 qint64 CodGest, qint64 CodSubunitate, double& Durata, bool Multiplica,
                                 QDateTime DataTarif, double& CantUM1, double& PretUnitar,
                                 double& Garantie, RecOferta* Oferta, db::TQormSQLConnection* connection,
                                 const std::function<void(db::TQormDBSQLTable&)>& OnRestContract,
                                 session::TKConst* kconst) {
    db::TQormSQLConnection* c = GetConnectionOrDefault(connection);
    kconst = GetKConstOrDefault(kconst);
    auto constInt = [kconst](const char* simbol) { return ConstInt(QLatin1String(simbol), true, kconst); };
    const bool inchiriere = TipDoc == 50 && Durata > 0;
    int abonament = 0;
    if (inchiriere) {
        abonament = Curs == 6 ? 1 : 0;
        Curs = -1;
    }
    QString filtruMoneda = "  AND coalesce(O.MONEDA, 0) = " + N(Moneda);
    qint64 monedaFact = 0, bancaCurs = 0;
    const bool ofertaInValuta = constInt("OfertaInValuta") == 1;
    if (Moneda == 0 && ofertaInValuta) {
        monedaFact = constInt("MonedaFactInValuta");
        bancaCurs = constInt("BancaCursPUV");
        if (monedaFact != 0)
            filtruMoneda = "  AND ( coalesce(O.MONEDA, 0) = " + N(monedaFact) + " OR  coalesce(O.MONEDA, 0) = 0) ";
    }
    double rezultat = 0;
    ProcDisc = 0;
    AdDim = 0;
    Garantie = 0;
    Obs.clear();
    const QString fmt = QStringLiteral("dd.MM.yyyy hh:mm");
    if (Partener == 0 || CodObiect == 0) return 0;

    if (inchiriere) {
        const int broker = int(constInt("BonusBroker")), partener = int(constInt("BonusPartener"));
        bool esteBroker = false;
        if (broker + partener >= 1) {
            bool cf = false, sediu = false;
            esteBroker = CheckPartenerSediu(Partener, 0, CodSediu, cf, sediu, c) == 2;
        }
        Durata = ZileFacturate(Durata, broker, partener, esteBroker);
        const QString ts = db::SqlToTimestamp();
        auto data = [&](const QDateTime& d) { return ts + "('" + d.toString(fmt) + "', 'DD.MM.YYYY hh24:mi')"; };
        db::TQormDBSQLTable q(c);
        q.SetSQL(
            "SELECT * FROM (\r"
            "SELECT P.I1, P.I2, P.I3, P.I4, P.I5, P.I6, P1.P1, P1.P2, P1.P3, P1.P4, P1.P5, P1.P6, P.Liniar,\r"
            "       P.Obs ||' din '||C.Obs Obs, P.Tip, C.DataStart, C.DataStop, P1.Fix, P1.Garantie,\r"
            "       C.CODPARTENER, C.CODSEDIU,\r"
            "       DENSE_RANK() OVER (ORDER BY coalesce(C.CODPARTENER, 0) DESC, coalesce(C.CODSEDIU, 0) DESC, "
            "coalesce(C.CODGEST, 0) DESC, coalesce(C.CodSubunitate, 0) DESC, C.CODRAC_CATP DESC) NRCRT\r"
            "  FROM (SELECT R.Obs, coalesce(R.Abonament,0) Abonament, R.CODRAC_CATP, R.CODPARTENER, R.CODSEDIU,\r"
            "               R.DATASTART, R.DATASTOP, coalesce(G.CODGEST, 0) CODGEST, "
            "coalesce(G.CODSUBUNITATE, 0) CodSubunitate\r"
            "          FROM Rac_CatP R JOIN Rac_CatP2 G ON G.CODRAC_CATP = R.CODRAC_CATP) C\r"
            "  JOIN Rac_CatP1 C1 ON C1.CODRAC_CATP = C.CODRAC_CATP\r"
            "  JOIN Rac_P P ON P.CODRAC_P = C1.CODRAC_P\r"
            "  JOIN Rac_P0 P0 ON P0.CODRAC_P = P.CODRAC_P\r"
            "  JOIN Rac_P1 P1 ON P1.CODRAC_P0 = P0.CODRAC_P0\r"
            "  JOIN NECHIV E ON E.CodObiect = " + N(CodObiect) + " AND P1.Codgrupa = E.Codgrupa\r"
            " WHERE C.Abonament = " + N(abonament) + "\r"
            "   AND coalesce(P.MONEDA, 0) = " + N(Moneda) + "\r"
            "   AND " + data(DataDoc) + " BETWEEN C.DATASTART AND C.DATASTOP\r"
            "   AND (coalesce(C.CODPARTENER, 0) = 0 OR (C.CODPARTENER = " + N(Partener) +
            " AND coalesce(C.CODSEDIU, 0) = 0) OR (C.CODPARTENER = " + N(Partener) + " AND C.CODSEDIU = " +
            N(CodSediu) + "))\r"
            "   AND (C.CODGEST = 0 OR C.CODGEST = " + N(CodGest) + ")\r"
            "   AND (C.CodSubunitate = 0 OR C.CodSubunitate = " + N(CodSubunitate) + ")\r"
            "   AND P0.DataStart = (SELECT max(X.DataStart) FROM Rac_P0 X WHERE X.CODRAC_P = P.CODRAC_P "
            "AND X.DataStart <= " + data(DataTarif) + ")) T\r"
            " WHERE NRCRT=1");
        q.Open();
        PretUnitar = 0;
        if (q.IsEmpty()) return 0;
        int rand = 0;
        const int randuri = q.RecordCount();
        if (randuri > 1 && Control) {
            TQormListDlg dlg;
            dlg.Caption = mlAlegePretulDinOfertecontracte;
            int i = 0;
            for (q.First(); !q.Eof(); q.Next(), ++i)
                dlg.Add((q.FieldByName(QStringLiteral("CODPARTENER")).AsLargeInt() == 0 ? QStringLiteral("General nr: ")
                                                                                        : QStringLiteral("Prioritate: ")) +
                            q.FieldByName(QStringLiteral("NRCRT")).AsString() + "-" +
                            q.FieldByName(QStringLiteral("Obs")).AsString() + "/(" +
                            q.FieldByName(QStringLiteral("DataStart")).AsString() + " - " +
                            q.FieldByName(QStringLiteral("DataStop")).AsString() + ") ",
                        i);
            rand = dlg.Execute();
            if (rand < 0) return 0;
        }
        q.First();
        for (int i = 0; i < rand; ++i) q.Next();
        Obs = q.FieldByName(QStringLiteral("Obs")).AsString();
        TarifInchiriere t;
        for (int i = 0; i < 6; ++i) {
            t.I[i] = q.Fields(i).AsFloat();
            t.P[i] = q.Fields(6 + i).AsFloat();
        }
        t.liniar = q.FieldByName(QStringLiteral("Liniar")).AsInteger();
        t.tip = q.FieldByName(QStringLiteral("Tip")).AsInteger();
        const double d = ContorTarif(t.tip, Durata, Cant, CantUM1, Multiplica);
        const double pret = PretTarif(t, d);
        if (t.tip == 0 || t.tip == 3 || Multiplica) {
            PretUnitar = pret;
            rezultat = Multiplica ? pret * d : pret;
            CantUM1 = d;
            Garantie = q.FieldByName(QStringLiteral("Garantie")).AsFloat();
        } else {
            rezultat = pret;
        }
        rezultat += q.FieldByName(QStringLiteral("Fix")).AsFloat();
        if (rezultat > 0) return rezultat;
    }

    const QString data = DataDoc.toString(QStringLiteral("dd.MM.yyyy"));
    const int tipContract = TipDoc == 50 ? 27 : 10;
    QString um;
    {
        Prima p("SELECT U.DEN_UM FROM NARTOBJ O JOIN NART A ON A.CODARTICOL = O.CODARTICOL JOIN NUM U ON "
                "U.CODUM = A.UM WHERE O.CODOBIECT = " + N(CodObiect), c);
        if (p.Gasit()) um = p.F(0).AsString();
    }
    const qint64 subunitate = db::GetVS_Subunitate(c);
    const QString clasaPart = GetCodIdentClasaPartener(Partener, c).replace(QLatin1Char('\''), QLatin1String("''"));
    std::vector<Rand> oferte, randuri;
    {
        db::TQormDBSQLTable q(c);
        q.SetSQL(SqlOferte(false, CodObiect, 0, Partener, CodSediu, TipDoc, data, filtruMoneda, clasaPart, subunitate));
        q.Open();
        Citeste(q, oferte);
        if (oferte.empty()) {
            q.Close();
            q.SetSQL(SqlOferte(true, CodObiect, GetCodArticolObiect(CodObiect, kconst), Partener, CodSediu, TipDoc,
                               data, filtruMoneda, clasaPart, subunitate));
            q.Open();
            Citeste(q, oferte);
        }
        q.Close();
        const QString stari = Control && Control->Tag == 18 ? QStringLiteral("(1, 2, 3)") : QStringLiteral("(1, 3)");
        q.SetSQL(SqlContracte(CodObiect, GetClasaObiect(CodObiect, c), Partener, CodSediu, tipContract, data,
                              filtruMoneda, stari, constInt("ContrCadru") == 1, subunitate));
        q.Open();
        Citeste(q, randuri);
    }
    randuri.insert(randuri.end(), oferte.begin(), oferte.end());
    Ordoneaza(randuri);
    if (randuri.empty()) return 0;

    const bool restContract = constInt(TipDoc == 51 ? "RestContractF" : "RestContractC") == 1;
    double cursValuta = -1;
    auto factor = [&](const Rand& r) {
        if (Curs != -1) return Curs;
        if (r.CodMoneda != 0 && Moneda == 0 && ofertaInValuta) {
            if (cursValuta < 0)
                cursValuta = GetCursMoneda(monedaFact, bancaCurs, data, c) * (1 + GetProcCursTransf(Partener, c) / 100);
            return cursValuta;
        }
        return 1.0;
    };
    TQormListDlg dlg;
    dlg.Caption = mlAlegePretulDinOfertecontracte;
    std::vector<RecOferta> recs;
    for (const Rand& r : randuri) {
        const bool contract = r.aTipDoc == 1;
        if (r.Pret == 0) continue;
        if (!contract && !(Cant <= 0 || r.CantMin < 0 || (Cant >= r.CantMin && (!Multiplica || CantUM1 >= r.CantMinUM1))))
            continue;
        const double f = factor(r);
        const bool convertit = r.CodMoneda != 0 && Moneda == 0 && ofertaInValuta && Curs == -1;
        QString text = "Pret " + F(QStringLiteral("0.00##"), f * r.Pret);
        if (!um.isEmpty()) text += "\\" + um;
        text += " " + (convertit ? QStringLiteral("Lei") : r.Simbol);
        if (convertit) text += " (" + F(QStringLiteral("0.00##"), r.Pret) + " " + r.Simbol + ") ";
        text += contract ? QStringLiteral(" Contr.") : QStringLiteral(" Of.");
        if (r.Partener == 0) text += QStringLiteral("STANDARD ");
        text += r.NrDoc + "/(" + r.DataStart + " - " + r.DataEnd + ")";
        if (contract) {
            if (restContract) text += RestContract(r.CodLinie, TipDoc, c, OnRestContract);
        } else {
            text += " Cant.min: " + F(QStringLiteral("0.00##"), r.CantMin);
            if (Multiplica) text += "/UM1: " + F(QStringLiteral("0.00##"), r.CantMinUM1);
        }
        if (!r.Obs.isEmpty()) text += "/" + r.Obs;
        if (!r.ObsDoc.isEmpty()) text += "/" + r.ObsDoc;
        RecOferta rec;
        rec.CantMin = r.CantMin;
        rec.Pret = f * r.Pret;
        rec.ProcDisc = r.ProcDisc;
        rec.AdDim = r.AdDim;
        rec.CodLinie = qint32(contract ? -r.CodLinie : r.CodLinie);
        rec.ZileL = r.ZileL;
        rec.ZileC = r.ZileC;
        rec.Agent = qint32(r.Agent);
        dlg.Add(text, int(recs.size()));
        recs.push_back(rec);
    }

    const qint64 faraDlg = constInt("PUOfertaFaraDlgUsr");
    if (!Control || faraDlg == 1 || (faraDlg == 0 && constInt("PretOfertaFaraDialog") == 1)) {
        for (auto it = randuri.rbegin(); it != randuri.rend(); ++it) {
            if (it->CantMin <= Cant) {
                rezultat = factor(*it) * it->Pret;
                ProcDisc = it->ProcDisc;
                AdDim = it->AdDim;
                break;
            }
        }
        return rezultat;
    }
    if (recs.empty()) return rezultat;
    dlg.SelectedIndex = 0;
    for (int i = 0; i < int(recs.size()); ++i)
        if (recs[i].CantMin <= Cant) dlg.SelectedIndex = i;
    const int ales = dlg.Execute();
    if (ales < 0) return rezultat;
    const RecOferta& rec = recs[ales];
    rezultat = rec.Pret;
    ProcDisc = rec.ProcDisc;
    AdDim = rec.AdDim;
    Obs = rec.Obs;
    if (Oferta) *Oferta = rec;
    Control->Tag = rec.CodLinie;
    return rezultat;
}

double GetPretInchiriere(double Cant, qint64 CodObiect, qint64 Partener, qint64 CodSediu, qint64 Moneda,
                         QDateTime DataDoc, TControlPret* Control, int TipDoc, double& ProcDisc,
                         double& AdDim, QString& Obs, double Curs, QDateTime DataTarif, double& CantUM1,
                         double& PretUnitar, double& Garantie, RecOferta* Oferta) {
    double durata = 0;
    return GetPretDinOferteContracte(Cant, CodObiect, Partener, CodSediu, Moneda, DataDoc, Control, TipDoc,
                                     ProcDisc, AdDim, Obs, Curs, 0, 0, durata, false, DataTarif, CantUM1,
                                     PretUnitar, Garantie, Oferta);
}

}  // namespace qox::tools
