#include "framework/tools/queries/VederiObligatii.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/queries/Parteneri.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

// The lines of an output (kinds above 9) or of a reception, with the document's totals.
QString SqlLiniiDocument(int tipDoc, qint64 codDoc) {
    const bool iesire = tipDoc > 9;
    const QString antet = iesire ? QStringLiteral("IESIRI") : QStringLiteral("INTRARI");
    const QString cheie = iesire ? QStringLiteral("CODIES") : QStringLiteral("CODINTR");
    return "SELECT I1.INDEXLOCAL AS NR, O.DENUMIRE, I1.CANT, U.DEN_UM1, I1.PU, I1.CANT * I1.PU AS "
           "VALOARE, I1.TVA, I.VALDOC - I.TVADOC AS TOTVAL, I.VALDOC, I.TVADOC, G.DEN_GEST, " +
           (iesire ? QStringLiteral("I1.PROCDISC") : QStringLiteral("0 AS PROCDISC")) +
           ", I1.CODINTERN, I1.CODEXTERN, I1.OBS, C.SIMBOL FROM " + antet + "1 I1 INNER JOIN " +
           antet + " I ON I." + cheie + " = I1." + cheie +
           " INNER JOIN NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT"
           " INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL"
           " LEFT JOIN NUM1 U ON U.CODUM1 = I1.UMSEC"
           " LEFT JOIN NGEST G ON G.CODGEST = I1.GESTACT"
           " LEFT JOIN NCONT C ON C.CODCONT = A.CONTSERVICIU"
           " WHERE I1." + cheie + " = " + QString::number(codDoc) +
           " AND I1.TIPLINIE IN ('=', 'S', 'V') ORDER BY INDEXLOCAL";
}

}  // namespace

FerestreObligatii& FerestreObligatie() {
    static FerestreObligatii ferestre;
    return ferestre;
}

void ShowDocObligatie(qint64 codObligPif, bool doarLinii) {
    qint64 codDoc = 0;
    int tipDoc = 0;
    GetDocObligatie(codObligPif, codDoc, tipDoc);
    if (codDoc == 0) return;
    const FerestreObligatii& ferestre = FerestreObligatie();
    if (!doarLinii) {
        if (ferestre.ShowDocument) ferestre.ShowDocument(codDoc, tipDoc);
        return;
    }
    db::TQormDBSQLTable linii(GetConnectionOrDefault(nullptr));
    linii.SetSQL(SqlLiniiDocument(tipDoc, codDoc));
    linii.Open();
    linii.FieldByName(QStringLiteral("TVA")).SetDisplayFormat(QStringLiteral("#,##0.##"));
    linii.FieldByName(QStringLiteral("Valoare")).SetDisplayFormat(QStringLiteral("#,##0.##"));
    if (!linii.IsEmpty() && ferestre.InfoFact) ferestre.InfoFact(linii);
}

int ItemTipDocStingeri(int tipDoc) {
    if (tipDoc <= 18) return 0;
    if (tipDoc <= 28) return 1;
    if (tipDoc <= 33) return 2;
    return -1;
}

void ShowStingeriDoc(int tipDoc, qint64 codDoc, double valoare, QDate data) {
    const FerestreObligatii& ferestre = FerestreObligatie();
    if (!ferestre.StingeriDoc) return;
    const std::unique_ptr<TEStingeriDoc> fereastra = ferestre.StingeriDoc();
    if (!fereastra) return;
    fereastra->sTipDoc = QString::number(tipDoc);
    fereastra->sCodDoc = QString::number(codDoc);
    fereastra->TipDocEditat = tipDoc;
    fereastra->SkipSchimbareLuna = true;
    const int item = ItemTipDocStingeri(tipDoc);
    if (item >= 0) fereastra->RTipDocItemIndex = item;
    fereastra->BDocText = rtl::FloatToStr(valoare) + QLatin1Char('\\') + rtl::DateToStr(data);
    fereastra->BDocEnabled = false;
    fereastra->RTipDocEnabled = false;
    fereastra->DoSelecteazaFromDoc();
    if (fereastra->RanduriLista() > 0)
        fereastra->ShowModal();
    else
        MesajEroare(QStringLiteral("Nu exista documente care sting aceasta obligatie"));
}

}  // namespace qox::tools
