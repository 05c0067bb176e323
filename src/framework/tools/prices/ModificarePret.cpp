#include "framework/tools/prices/ModificarePret.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

#include <QHash>
#include <QSet>

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

GeneratorModificarePret& Generator() {
    static GeneratorModificarePret generator;
    return generator;
}

const QString kBifat = QStringLiteral("[x] ");
const QString kNebifat = QStringLiteral("[ ] ");

// The option selection of the warehouses: every name starts ticked; a pick toggles it and
// closing the list takes the ticked ones.
QStringList AlegeGestiuni(QStringList nume) {
    nume.sort();
    std::vector<bool> bifat(nume.size(), true);
    TQormListDlg dlg;
    dlg.Caption = QStringLiteral("Selecteaza gestiunile");
    dlg.MultiSelect = true;
    auto umple = [&] {
        dlg.Items.clear();
        for (int i = 0; i < nume.size(); ++i) dlg.Add((bifat[i] ? kBifat : kNebifat) + nume[i], i);
    };
    umple();
    dlg.OnItemSelect = [&](int index) {
        bifat[index] = !bifat[index];
        umple();
    };
    dlg.Execute();
    QStringList alese;
    for (int i = 0; i < nume.size(); ++i)
        if (bifat[i]) alese << nume[i];
    return alese;
}

double Camp(db::TQormDBSQLTable& q, const char* nume) { return q.FieldByName(QLatin1String(nume)).AsFloat(); }
qint64 Cod(db::TQormDBSQLTable& q, const char* nume) { return q.FieldByName(QLatin1String(nume)).AsLargeInt(); }

QString SqlPretUnic(const QString& conditie) {
    return "SELECT O.CODOBIECT, O.DENUMIRE, NS.PRET\r"
           "  FROM NIRSTOC NS, NARTOBJ O, NIR N, TMP_IOART_LUNA IO\r"
           " WHERE NS.CODNIR = N.CODNIR\r"
           "   AND NS.CODOBIECT = O.CODOBIECT\r"
           "   AND NS.CODIOART = IO.CODIOART\r"
           "   AND IO.DIFPRET = 1\r" +
           conditie + "\r ORDER BY O.CODOBIECT";
}

QString SqlReevaluare(const QString& conditie, qint64 subunitate) {
    return "SELECT NSCURENT.CODOBIECT, NSCURENT.PRET AS PRETNOU, NS.PRET AS PRETVECHI, NS.CODNIRSTOC,\r"
           "       NS.REST, NS.RESTUM1, NS.RESTUM2, NS.TIPDOCACHIZ, NS.TIPSERIE, NS.UMSEC, NS.DATAACHIZ,\r"
           "       NS.FURN, NS.CODLOCATIE, NS.TVA AS TVANEEX, NS.PUMAXIMAL, O.DENUMIRE, N.GEST,\r"
           "       IO.CODIOART, IO.DIFERENTE, IO.PUSTANDARD, IO.DIFPRET, IO.MG, IO.ARETVANEEX,\r"
           "       NS.PRET - NS.ADAOS AS PRETACHIZ, TL.CODTVA, TL.PROCENT AS PROCTVA,\r"
           "       NSE.CODNIRSER, NSE.CODSERIE, NSE.CODCERTIF, NSE.STARE, NSE.DATAPROD, NSE.OBS,\r"
           "       coalesce(NSE.TG, NS.TG) TG, O.ROTUNJIRE\r"
           "  FROM NIRSTOC NS LEFT OUTER JOIN NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC,\r"
           "       NARTOBJ O, TMP_NART_LUNA AL, TMP_NTVA_LUNA TL, TMP_IOART_LUNA IO, NIR N, NGEST G,\r"
           "       (SELECT DISTINCT NS.CODOBIECT, NS.PRET, N.DATANIR\r"
           "          FROM NIRSTOC NS, NIR N, TMP_IOART_LUNA IO\r"
           "         WHERE NS.CODNIR = N.CODNIR\r"
           "           AND NS.CODIOART = IO.CODIOART\r"
           "           AND IO.DIFPRET = 1\r"
           "           AND IO.MG <> 5\r" +
           conditie +
           ") NSCURENT\r"
           " WHERE NS.REST > 0\r"
           "   AND NS.CODOBIECT = O.CODOBIECT\r"
           "   AND O.CODARTICOL = AL.CODARTICOL\r"
           "   AND AL.CODTVA = TL.CODTVA\r"
           "   AND NS.CODNIR = N.CODNIR\r"
           "   AND NS.CODIOART = IO.CODIOART\r"
           "   AND IO.DIFPRET = 1\r"
           "   AND IO.MG <> 5\r"
           "   AND NSCURENT.CODOBIECT = NS.CODOBIECT\r"
           "   AND NS.PRET <> NSCURENT.PRET\r"
           "   AND N.DATANIR <= NSCURENT.DATANIR\r"
           "   AND N.GEST = G.CODGEST\r"
           " AND N.GEST IN (SELECT CODUNIC FROM TMP_MANEVRA)\r"
           "   AND G.CODSUBUNIT = " + N(subunitate) + "\r"
           " ORDER BY NSCURENT.CODOBIECT";
}

// The lots of the query grouped as the document takes them: one transfer line per item (in the
// order items first appear), one reception note per warehouse.
void AdaugaLot(DocModificarePret& doc, db::TQormDBSQLTable& q) {
    const qint64 obiect = Cod(q, "CODOBIECT");
    int linie = 0;
    while (linie < int(doc.linii.size()) && doc.linii[linie].codObiect != obiect) ++linie;
    if (linie == int(doc.linii.size())) {
        LinieModificarePret l;
        l.codObiect = obiect;
        l.umSec = q.FieldByName(QStringLiteral("UMSEC")).AsInteger();
        l.pretNou = Camp(q, "PRETNOU");
        l.procTVA = Camp(q, "PROCTVA");
        l.codTVA = Cod(q, "CODTVA");
        l.puMaximal = Camp(q, "PUMAXIMAL");
        doc.linii.push_back(l);
    }
    LinieModificarePret& l = doc.linii[linie];
    const double inainte = l.valoare;
    l.cant += Camp(q, "REST");
    l.valoare = l.cant * l.pretNou;
    doc.total += l.valoare - inainte;

    LotModificarePret lot;
    lot.linie = linie;
    lot.gest = Cod(q, "GEST");
    auto nota = std::find(doc.gestiuni.begin(), doc.gestiuni.end(), lot.gest);
    lot.nota = int(nota - doc.gestiuni.begin());
    if (nota == doc.gestiuni.end()) doc.gestiuni.push_back(lot.gest);
    lot.codNirStoc = Cod(q, "CODNIRSTOC");
    lot.codIoArt = Cod(q, "CODIOART");
    lot.rest = Camp(q, "REST");
    lot.restUM1 = Camp(q, "RESTUM1");
    lot.restUM2 = Camp(q, "RESTUM2");
    lot.pretVechi = Camp(q, "PRETVECHI");
    lot.pretAchiz = Camp(q, "PRETACHIZ");
    lot.pretNou = l.pretNou;
    lot.adaosNou = lot.pretNou - lot.pretAchiz;
    lot.tvaNeex = Camp(q, "TVANEEX");
    lot.tipSerie = q.FieldByName(QStringLiteral("TIPSERIE")).AsInteger();
    lot.tipDocAchiz = q.FieldByName(QStringLiteral("TIPDOCACHIZ")).AsInteger();
    lot.difPret = q.FieldByName(QStringLiteral("DIFPRET")).AsInteger();
    lot.mg = q.FieldByName(QStringLiteral("MG")).AsInteger();
    lot.areTVANeex = q.FieldByName(QStringLiteral("ARETVANEEX")).AsInteger();
    lot.puStandard = q.FieldByName(QStringLiteral("PUSTANDARD")).AsInteger();
    lot.codLocatie = Cod(q, "CODLOCATIE");
    lot.furn = Cod(q, "FURN");
    lot.dataAchiz = q.FieldByName(QStringLiteral("DATAACHIZ")).AsDateTime();
    lot.codNirSer = Cod(q, "CODNIRSER");
    lot.codSerie = Cod(q, "CODSERIE");
    lot.codCertif = Cod(q, "CODCERTIF");
    lot.stare = q.FieldByName(QStringLiteral("STARE")).AsInteger();
    lot.dataProd = q.FieldByName(QStringLiteral("DATAPROD")).AsDateTime();
    lot.obs = q.FieldByName(QStringLiteral("OBS")).AsString();
    lot.tg = q.FieldByName(QStringLiteral("TG")).AsString();
    doc.loturi.push_back(lot);
}

}  // namespace

void SetGeneratorModificarePret(GeneratorModificarePret generator) { Generator() = std::move(generator); }

bool GenereazaModificarePret(int tipDoc, qint64 codDoc) {
    const QString conditie = (tipDoc == 12 ? QStringLiteral("  N.CODTRANSF = ") : QStringLiteral("  N.CODINTR = ")) +
                             N(codDoc);
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT DISTINCT G.CODGEST, G.DEN_GEST, 0 AS SEL\r"
             "  FROM TMP_GESTDEDICATE GD, NGEST G, NIR N, NIRSTOC NS,\r"
             "       (SELECT DISTINCT NS.CODOBIECT FROM NIRSTOC NS JOIN NIR N ON N.CODNIR = NS.CODNIR\r"
             "         WHERE" + conditie + ") O\r"
             " WHERE GD.CODGEST = N.GEST\r"
             "   AND N.CODNIR = NS.CODNIR\r"
             "   AND NS.CODOBIECT = O.CODOBIECT\r"
             "   AND NS.REST > 0\r"
             "   AND G.CODGEST = GD.CODGEST\r"
             "   AND G.CODSUBUNIT = " + N(db::GetVS_Subunitate()));
    q.Open();
    if (q.IsEmpty()) {
        MesajInformare(QStringLiteral("``Articolele de pe acest NIR nu se afla si in alte gestiuni"));
        return false;
    }
    QStringList nume;
    QHash<QString, qint64> coduri;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString den = q.FieldByName(QStringLiteral("DEN_GEST")).AsString();
        nume << den;
        coduri.insert(den, q.FieldByName(QStringLiteral("CODGEST")).AsLargeInt());
    }
    const QStringList alese = AlegeGestiuni(nume);
    if (alese.isEmpty()) return false;
    data::MemTable gestiuni;
    gestiuni.GetFieldDefs() = {{"CodGest", data::FieldType::LargeInt}};
    gestiuni.CreateDataSet();
    for (const QString& den : alese) gestiuni.AppendRecord({coduri.value(den)});
    FillTmpManevra(gestiuni, QStringLiteral("CodGest"), true, false);
    return true;
}

void PregatesteModificarePret(qint64 codDoc, const QDateTime& dataDoc, data::DataSet& nirStoc,
                              data::DataSet& nir, int /*tip*/, TLotModificarePret* lot) {
    const bool esteTransfer = nir.Fields(2).AsLargeInt() != 0;
    const QString conditie = (esteTransfer ? QStringLiteral("     AND N.CODTRANSF = ")
                                           : QStringLiteral("     AND N.CODINTR = ")) + N(codDoc);
    TLotPreturi* preturi = lot ? &lot->preturi : nullptr;
    {
        db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
        q.SetSQL(SqlPretUnic(conditie));
        q.Open();
        QHash<qint64, QString> pret;
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 obiect = q.Fields(0).AsLargeInt();
            const QString text = rtl::FormatFloat(QStringLiteral("0.00####"), q.Fields(2).AsFloat());
            if (!pret.contains(obiect)) {
                pret.insert(obiect, text);
            } else if (pret.value(obiect) != text) {
                if (!lot)
                    MesajEroare(QStringLiteral("Nu pot genera modificari de pret daca un articol are pe NIR "
                                               "preturi diferite #%s")
                                    .replace(QLatin1String("%s"), q.Fields(1).AsString()));
                return;
            }
        }
    }

    DocModificarePret doc;
    doc.data = dataDoc;
    doc.subunitate = session::SolveSubunitate(-1, true);
    {
        db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
        q.SetSQL(SqlReevaluare(conditie, doc.subunitate));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) AdaugaLot(doc, q);
    }

    if (doc.loturi.empty()) {
        const QString intrebare =
            esteTransfer ? QStringLiteral("Vrei sa setezi noile preturi in nomenclator ?")
                         : QStringLiteral("Nu exista in stoc articole la preturi diferite de cele ale documentului "
                                          "curent\r\n\r\nVrei totusi sa setezi noile preturi in nomenclator ?");
        if (lot ? lot->seteazaPreturi : IntrebareDaNu(intrebare, {}, false))
            SeteazaPreturiNomenclator(nirStoc, nir, preturi);
        return;
    }

    const bool generat = Generator() && Generator()(doc);
    if (!generat) {
        MesajEroare(QStringLiteral("Eroare la generare modificare de pret"));
        return;
    }
    if (lot)
        ++lot->documente;
    else if (esteTransfer)
        MesajAvertizare("``A fost generata modificarea de pret " + doc.serie + " " + doc.numar);
    if (lot ? lot->seteazaPreturi
            : IntrebareDaNu(QStringLiteral("Setez noile preturi in nomenclatorul de articole ?"), {}, true))
        SeteazaPreturiNomenclator(nirStoc, nir, preturi);
}

}  // namespace qox::tools
