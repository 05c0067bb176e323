#include "framework/tools/queries/InterogariDocumente.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/QoLogClass.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/queries/PrimulRand.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

void MasaVolum(const QString& sql, double& masa, double& volum) {
    masa = volum = 0;
    Prima p(sql);
    if (!p.Gasit()) return;
    masa = p.F(0).AsFloat();
    volum = p.F(1).AsFloat();
}

}  // namespace

bool GetComenziDinIesire(int tipDoc, qint64 codIes, db::TQormDBSQLTable& query) {
    query.SetSQLConnection(GetConnectionOrDefault(nullptr));
    QStringList sql{QStringLiteral("SELECT DISTINCT c.codcomanda, c.prefixdoc, c.nrdoc, c.datadoc, c.nri"),
                    QStringLiteral("FROM iesiri i"),
                    QStringLiteral("  INNER JOIN iesiri1 i1 ON i1.codies = i.codies")};
    if (tipDoc == 26)
        sql << QStringLiteral("  INNER JOIN ieslink ila ON ila.codies1 = i1.codies1")
            << QStringLiteral("  INNER JOIN ieslink ilc ON ilc.codies1 = ila.codlinieaviz");
    else
        sql << QStringLiteral("  INNER JOIN ieslink ilc ON ilc.codies1 = i1.codies1");
    sql << QStringLiteral("  INNER JOIN comanda1 c1 ON c1.codcomanda1 = ilc.codliniecomanda")
        << QStringLiteral("  INNER JOIN comanda c ON c.codcomanda = c1.codcomanda")
        << "WHERE i.codies = " + N(codIes) << QStringLiteral("ORDER BY c.datadoc, c.nrdoc");
    query.SetSQL(sql.join(QLatin1Char('\n')));
    query.Open();
    return !query.IsEmpty();
}

void GetMasaVolumIesire(qint64 codIes, double& masa, double& volum) {
    MasaVolum("SELECT SUM(O.MASA * I1.CANT) AS MASA, SUM(O.VOLUM* I1.CANT) AS VOLUM FROM IESIRI1 "
              "I1, NARTOBJ O WHERE I1.CODIES = " + N(codIes) +
                  " AND I1.TIPLINIE = '=' AND O.CODOBIECT = I1.CODOBIECT",
              masa, volum);
}

void GetMasaVolumComanda(qint64 codComanda, double& masa, double& volum) {
    MasaVolum("SELECT SUM(coalesce(O.MASA,0) * C1.CANTACCEPTAT) MASA, SUM(coalesce(O.VOLUM,0)* "
              "C1.CANTACCEPTAT) VOLUM FROM COMANDA1 C1 JOIN NARTOBJ O ON O.CODOBIECT = "
              "C1.CODOBIECT WHERE C1.CODCOMANDA = " + N(codComanda),
              masa, volum);
}

bool ExistaStocBlocat(data::DataSet& tabela) {
    ClearTempTable(QStringLiteral("TMP_MANEVRA"));
    FillTmpManevra(tabela, QStringLiteral("CODNIRSTOC"), true, false);
    Prima p(" SELECT COUNT(*) AS NR FROM STOCLOCK SL WHERE EXISTS (SELECT CODUNIC FROM TMP_MANEVRA "
            "WHERE CODUNIC > 0 AND CODUNIC = SL.CODNIRSTOC) AND USERID <> " + N(db::GetVS_UserID()));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool GetPachetDocument(int tipDoc, qint64 codDoc, QString& nrDoc, QString& serie, int tipLivrare) {
    Prima p(" SELECT PACHETE.CodPachete, PACHETE.NRDOC, DOCCARNETE.SERIE, PACHETE.GESTIUNE, "
            "NGEST.DEN_GEST, NGEST.CODGESTIONAR, (NPERS.NUME||' '||NPERS.PRENUME)" + db::SqlVarchar() +
            " AS DENGESTIONAR, NPERS.LOGONNAME FROM PACHETE JOIN PACHETE1 ON PACHETE1.CodPachete = "
            "PACHETE.CodPachete JOIN DOCCARNETE ON PACHETE.CarnetDoc = DOCCARNETE.CodCarnet JOIN "
            "NGEST ON NGEST.CODGEST = PACHETE.GESTIUNE LEFT JOIN NPERS ON NPERS.CODPERS = "
            "NGEST.CODGESTIONAR WHERE PACHETE1.TipDoc = " + N(tipDoc) + " AND PACHETE1.CodDoc = " +
            N(codDoc) + " AND PACHETE.TipLivrare = " + N(tipLivrare));
    if (!p.Gasit()) return false;
    nrDoc = p.F(1).AsString();
    serie = p.F(2).AsString();
    return true;
}

bool ExistaLansareLinieComanda(qint64 codCmd1) {
    Prima p("select count(*) from lansare l where l.codcmd1 = " + N(codCmd1));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool FormatieInGestiune(qint64 codFormatie, qint64 codGest) {
    if (codFormatie == 0) return true;
    Prima p("SELECT COUNT(*) FROM FORMATII F WHERE F.CODGEST = " + N(codGest) +
            " AND F.CODFORMATIE = " + N(codFormatie));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool ExistaListaInSet(const QString& nume) {
    Prima p(QStringLiteral("SELECT L.CodLists FROM QORMADMIN.lists L WHERE L.Name = :NUME AND "
                           "L.CodSet = :CODSET"),
            nullptr, {{QStringLiteral("NUME"), nume.trimmed()}, {QStringLiteral("CODSET"), session::CodSetListe}});
    return p.Gasit();
}

}  // namespace qox::tools
