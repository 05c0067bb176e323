#include "framework/tools/DocumentPrices.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace qox::tools {

const char* const SurselePretului[9] = {
    "Minim din stoc",            "Mediu din stoc", "Maxim din stoc",
    "Minim din oferte furnizor", "Mediu din oferte furnizor", "Maxim din oferte furnizor",
    "Prestabilit",               "Din categorie de pret", "Ultimul pret de achizitie"};

namespace {

using sqltext::N;

QString F(const char* format, double value) {
    return rtl::FormatFloat(QLatin1String(format), value);
}

void Open(db::TQormDBSQLTable& q, const QString& sql) {
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
}

void Warn(const QString& text, ui::DialogKind kind) {
    ui::MultiLangMsgDlg(text, QString(), kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

}  // namespace

QString GetTextPromotiiArticol(qint64 codObiect, const QString& um) {
    const QString sub = N(db::GetVS_Subunitate());
    db::TQormDBSQLTable q;
    Open(q, "SELECT P.CODPROMO, P.TIPPROMOTIE, P.TIPCONDITIE, COALESCE(PG.CANTMIN, P1.CANT) AS "
            "CANT, P1.PRETAMANUNT, COALESCE(PG.PROCDISC, P1.PROCDISC) AS PROCDISC\r"
            "  FROM PROMO1 P1 JOIN PROMO P ON P.CODPROMO = P1.CODPROMO\r"
            "  LEFT JOIN PROMOPRAG PG ON PG.CODPROMO = P.CODPROMO\r"
            " WHERE P1.CODOBIECT = " + N(codObiect) + " AND " + db::SqlCurrentDate() +
            " >= P.DATASTART AND " + db::SqlCurrentDate() + " <= P.DATAEND\r"
            "   AND (P.SUBUNITATEA = " + sub +
            " OR NOT EXISTS (SELECT 1 FROM PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO)\r"
            "        OR EXISTS (SELECT 1 FROM PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND "
            "PS.SUBUNITATE = " + sub + "))\r"
            " ORDER BY P.CODPROMO, 4");
    QString text;
    for (q.First(); !q.Eof(); q.Next()) {
        text += " la " + F("0.##", q.FieldByName("CANT").AsFloat()) + " " + um + "-";
        if (q.FieldByName("TIPPROMOTIE").AsInteger() == 1)
            text += " Pret " + F("0.##", q.FieldByName("PRETAMANUNT").AsFloat());
        else
            text += " Disc " + F("0.##", std::abs(q.FieldByName("PROCDISC").AsFloat())) + "%";
        text += ";";
    }
    return text;
}

int SelecteazaSursaPret(bool extins) {
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("Pret");
    const int count = extins ? 9 : 3;
    for (int i = 0; i < count; ++i) request.options << QLatin1String(SurselePretului[i]);
    request.offered = count - 1;
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    return chosen < 0 ? -1 : chosen;
}

void GetPreturiAchizObiect(qint64 codObiect, double& maxim, double& minim, double& mediu,
                           session::TKConst* kconst) {
    maxim = minim = mediu = 0;
    db::TQormDBSQLTable q;
    Open(q, "SELECT COALESCE(NS.PRET, 0) - COALESCE(NS.ADAOS, 0) AS PRETACHIZ, NS.CANTNIR, "
            "N.DATANIR FROM NIRSTOC NS, NIR N, NGEST G\r"
            " WHERE NS.CODNIR = N.CODNIR AND N.OPERAT = 1 AND G.CODGEST = N.GEST AND G.TIP <> 4 "
            "AND NS.CODOBIECT = " + N(codObiect));
    if (q.RecordCount() == 0) return;
    q.AddIndex(QStringLiteral("DATA"), QStringLiteral("DATANIR"), data::IndexDescending);
    q.SetIndexName(QStringLiteral("DATA"));
    int limita = int(session::GetKConst(kconst).AsInteger(QStringLiteral("NrPretIntr")));
    if (limita == 0) limita = 10;
    q.First();
    maxim = minim = q.FieldByName("PRETACHIZ").AsFloat();
    double cantitate = 0, valoare = 0;
    for (int i = 0; i < limita && !q.Eof(); ++i, q.Next()) {
        const double pret = q.FieldByName("PRETACHIZ").AsFloat();
        const double cant = q.FieldByName("CANTNIR").AsFloat();
        minim = std::min(minim, pret);
        maxim = std::max(maxim, pret);
        cantitate += cant;
        valoare += cant * pret;
    }
    mediu = cantitate == 0 ? 0 : valoare / cantitate;
}

double CalculAdaosDinMarja(double valoare, double marja) {
    if (marja == 100) return 0;
    return session::Rotunjire(valoare * (1 / (1 - marja / 100) - 1), 2);
}

bool VerificaPretComandaLaReceptie(int tipReceptie, int subTip, double curs, data::DataSet& linii,
                                   data::DataSet& legaturi) {
    const bool dinAviz = tipReceptie == 9 || subTip == 10;
    if (curs == 0) curs = 1;
    ClearTempTable(QStringLiteral("TMP_MANEVRA"));
    FillTmpManevra(legaturi, dinAviz ? QStringLiteral("CODLINIEAVIZ")
                                     : QStringLiteral("CODLINIECOMANDA"),
                   true, true);
    const QString coloane =
        " C1.CODCOMANDA1, C1.PU, COALESCE(C1.FARANIVELAPROB, 0) AS FARANIVELAPROBARE, "
        "O.DENUMIRE, CASE WHEN COALESCE(C.CURS, 0) = 0 THEN 1 ELSE C.CURS END AS CURSCMD\r";
    db::TQormDBSQLTable comenzi;
    if (dinAviz)
        Open(comenzi, "SELECT IL.CODINTR1 AS CODLINIEAVIZ," + coloane +
                          "  FROM INTRLINK IL JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = "
                          "IL.CODLINIECOMANDA\r"
                          "  JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA\r"
                          "  LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT\r"
                          " WHERE IL.CODINTR1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    else
        Open(comenzi, "SELECT" + coloane +
                          "  FROM COMANDA1 C1 JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA\r"
                          "  LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT\r"
                          " WHERE C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    auto receptie = data::MemTable::CloneOf(linii, false);
    for (legaturi.First(); !legaturi.Eof(); legaturi.Next()) {
        if (!receptie->Locate(QStringLiteral("CodIntr1"), legaturi.Fields(0).Value())) continue;
        const bool gasit =
            dinAviz ? comenzi.Locate(QStringLiteral("CodLinieAviz"), legaturi.Fields(2).Value())
                    : comenzi.Locate(QStringLiteral("CodComanda1"), legaturi.Fields(1).Value());
        if (!gasit || comenzi.FieldByName("FARANIVELAPROBARE").AsInteger() != 0) continue;
        const double pret = receptie->Fields(11).AsFloat() * receptie->Fields(63).AsFloat() / curs;
        if (std::abs(pret - comenzi.FieldByName("PU").AsFloat()) > 0.1) {
            Warn(QStringLiteral("Nu este permisa modificarea pretului de pe comanda## %1")
                     .arg(comenzi.FieldByName("DENUMIRE").AsString()),
                 ui::DialogKind::Error);
            return false;
        }
    }
    return true;
}

bool VerificaMultipluAmbalaj(qint64 codObiect, qint64 umLinie, double cant, double paritateLinie) {
    db::TQormDBSQLTable q;
    Open(q, "SELECT AMB.UMSEC, U1.DEN_UM1, U1.PARITATE, O.DENUMIRE, U2.DEN_UM1 AS DEN_UM2\r"
            "  FROM NARTAMB AMB JOIN NUM1 U1 ON U1.CODUM1 = AMB.UMSEC\r"
            "  JOIN NARTOBJ O ON O.CODOBIECT = AMB.CODOBIECT\r"
            "  LEFT JOIN NUM1 U2 ON U2.CODUM1 = " + N(umLinie) + "\r"
            " WHERE AMB.CODOBIECT = " + N(codObiect));
    bool intreg = true;
    for (q.First(); !q.Eof(); q.Next()) {
        const double paritate = q.FieldByName("PARITATE").AsFloat();
        if (q.FieldByName("UMSEC").AsLargeInt() == umLinie || paritate == 0) continue;
        const double pachete = session::Rotunjire(cant * paritateLinie / paritate, 2);
        const QString text = F("0.####", cant) + " " + q.FieldByName("DEN_UM2").AsString() +
                             " = " + F("0.####", pachete) + " " +
                             q.FieldByName("DEN_UM1").AsString();
        if (pachete - std::trunc(pachete) > 0.01) {
            Warn(QStringLiteral("Atentie, cantitatea facturata nu se imparte exact la UM de "
                                "depozitare ## %1 ##%2")
                     .arg(q.FieldByName("DENUMIRE").AsString(), text),
                 ui::DialogKind::Warning);
            intreg = false;
        }
    }
    return intreg;
}

bool ArticolUrmatDeTaxe(data::DataSet& linii) {
    auto clona = data::MemTable::CloneOf(linii, false);
    if (!linii.IndexName().isEmpty()) clona->SetIndexName(linii.IndexName());
    else if (!linii.IndexFieldNames().isEmpty()) clona->SetIndexFieldNames(linii.IndexFieldNames());
    if (linii.IsEmpty()) return false;
    clona->GotoBookmark(linii.GetBookmark());
    clona->Next();
    if (clona->Eof() || clona->FieldByName(QStringLiteral("Taxa")).AsFloat() <= 0) return false;
    Warn(QStringLiteral("``Articol urmat de taxe. Nu poti sa-l inlocuiesti ci doar sa-l stergi. "),
         ui::DialogKind::Warning);
    return true;
}

bool EditabilCursFacturaAvans(double numar, session::TKConst* kconst) {
    return session::GetKConst(kconst).AsInteger(QStringLiteral("ContabCursLinie")) == 1 &&
           numar < 0;
}

}  // namespace qox::tools
