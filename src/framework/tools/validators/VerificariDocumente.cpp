#include "framework/tools/validators/VerificariDocumente.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/LinkedChecks.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/DataSet.h"

#include <cmath>

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

qint64 Numara(db::TQormSQLConnection* c, const QString& sql) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(c));
    q.SetSQL(sql);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsLargeInt();
}

struct Pozitie {
    int coloana, pozitie, tip;
};

bool Cauta(data::DataSet& ioPart, qint64 codCont, std::initializer_list<Pozitie> ordine, int& pozitie,
           int& tip) {
    for (const Pozitie& p : ordine)
        if (ioPart.Fields(p.coloana).AsLargeInt() == codCont) {
            pozitie = p.pozitie;
            tip = p.tip;
            return true;
        }
    pozitie = -1;
    return false;
}

}  // namespace

bool IsTipLinieSpeciala(const QString& t) {
    return t == QLatin1String("G") || t == QLatin1String("T") || t == QLatin1String("X") ||
           t == QLatin1String("A") || t == QLatin1String("C");
}

bool GetDataInregGeneral(int tipDoc, qint64 codDoc, const QString& info) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT G.CODGENERAL, REG.DATA FROM GENERAL G LEFT OUTER JOIN GENERAL_REG REG ON "
             "REG.CODGENERAL = G.CODGENERAL WHERE G.TIPDOC = " + N(tipDoc) + " AND G.CODDOC = " +
             N(codDoc));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString data = q.FieldByName(QStringLiteral("Data")).AsString();
        if (data.isEmpty()) continue;
        MesajInformare(QStringLiteral("Document regularizat la data %1 ## %2").arg(data, info));
        return true;
    }
    return false;
}

bool DocInPlatiMT103(int tipDoc, qint64 codDoc, db::TQormSQLConnection* c) {
    if (tipDoc > 9) return false;
    return Numara(c, "SELECT COUNT(*) FROM OBLIGPIF O, GENERAL G, PLATI1 P1 WHERE G.CODGENERAL = "
                     "O.CODGENERAL AND G.TIPDOC = " + N(tipDoc) + " AND G.CODDOC = " + N(codDoc) +
                     " AND P1.CODOBLIGPIF = O.CODOBLIGPIF") > 0;
}

bool DocInSertarCecBo(int tipDoc, qint64 codDoc, db::TQormSQLConnection* c) {
    if (tipDoc == 35)
        return Numara(c, "SELECT COUNT(*) FROM OBLIGPIF O, GENERAL G, NSERTAR1 S1, NC1 NC1 WHERE "
                         "G.CODGENERAL = O.CODGENERAL AND G.TIPDOC = 35 AND NC1.CODNC = " + N(codDoc) +
                         " AND G.CODDOC = NC1.CODNC1 AND S1.CODOBLIGPIF = O.CODOBLIGPIF") > 0;
    return Numara(c, "SELECT COUNT(*) FROM OBLIGPIF O, GENERAL G, NSERTAR1 S1 WHERE G.CODGENERAL = "
                     "O.CODGENERAL AND G.TIPDOC = " + N(tipDoc) + " AND G.CODDOC = " + N(codDoc) +
                     " AND S1.CODOBLIGPIF = O.CODOBLIGPIF") > 0;
}

double SumaSertarObligatie(qint64 codObligPif) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT SUM(VALOARE) FROM NSERTAR1 WHERE CODOBLIGPIF = " + N(codObligPif));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

bool CheckDocInPlatiMT103(int tipDoc, qint64 codDoc, const QString& mesaj,
                          db::TQormSQLConnection* c, bool quiet) {
    QString text = mesaj;
    bool implicat =
        Numara(c, "SELECT COUNT(*) FROM STINGERE S INNER JOIN OBLIGPIF O ON S.CODSTINSPIF = "
                  "O.CODOBLIGPIF LEFT JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL WHERE "
                  "G.TIPDOC = " + N(tipDoc) + " AND G.CODDOC = " + N(codDoc)) != 0;
    if (!implicat) implicat = DocInSertarCecBo(tipDoc, codDoc, c);
    if (!implicat && DocInPlatiMT103(tipDoc, codDoc, c)) {
        implicat = true;
        text = QStringLiteral("``Document implicat in PLATI MT103");
    }
    if (implicat && !quiet) {
        if (text.isEmpty())
            text = QStringLiteral(
                "Document implicat in tranzactii Casa / Banca ori stornari AVANSURI/GARANTII##Nu-l "
                "poti sterge, anula sau seta ca \"NEOPERAT\" !!");
        MesajInformare(text);
    }
    return implicat;
}

bool VerificaSumeStingeri(data::DataSet& o, bool& dinCareTvaDepasit) {
    dinCareTvaDepasit = false;
    for (o.First(); !o.Eof(); o.Next()) {
        const qint64 cod = o.Fields(0).AsLargeInt();
        const double valoare = std::fabs(o.Fields(3).AsFloat());
        const double s = std::fabs(TotalStinsObligatie(cod));
        if (s > valoare && session::Rotunjire(s - valoare, 2) > 0.01) return false;
        const double v = std::fabs(TotalTvaStinsObligatie(cod));
        if (v > std::fabs(o.Fields(25).AsFloat())) {
            dinCareTvaDepasit = true;
            return false;
        }
        if (std::fabs(SumaSertarObligatie(cod)) > valoare) return false;
    }
    return true;
}

bool GetPozContServiciu(data::DataSet& ioPart, qint64 codCont, int& pozitie, int& tip) {
    return Cauta(ioPart, codCont,
                 {{20, 19, 2}, {5, 4, 2}, {13, 12, 2}, {14, 13, 8}, {15, 14, 8}, {6, 5, 3}, {21, 20, 3}},
                 pozitie, tip);
}

bool GetPozContServiciuExt(data::DataSet& ioPart, qint64 codCont, int& pozitie, int& tip) {
    return Cauta(ioPart, codCont, {{22, 21, 2}, {23, 22, 2}, {24, 23, 3}, {25, 24, 3}}, pozitie, tip);
}

}  // namespace qox::tools
