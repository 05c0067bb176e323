#include "framework/tools/queries/Cautari.h"

#include "framework/db/DbNames.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/queries/PrimulRand.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

QString ToDate(const QDate& d) {
    return "To_Date('" + d.toString(QStringLiteral("dd.MM.yyyy")) + "', 'DD.MM.YYYY')";
}

// A table or column name written into a statement: a plain identifier or an error.
const QString& Identificator(const QString& nume) {
    if (!db::IsSqlIdentifier(nume)) throw Error("Nume de tabela sau coloana invalid: " + nume);
    return nume;
}

}  // namespace

bool ExistaExceptieValAtr(qint64 codArticol, qint64 codValAtr) {
    if (ConstInt(QStringLiteral("GenObInterdAtrib")) != 1) return false;
    Prima p("SELECT COUNT(*) AS NR FROM VALATREXCEPTII WHERE CODARTICOL = " + N(codArticol) +
            " AND CODVALATR = " + N(codValAtr));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool AreAnalitice(const QString& tabela, const QString& cheie, qint64 valoare) {
    Prima p("SELECT NRANALITICE FROM " + Identificator(tabela) + " WHERE " + Identificator(cheie) +
            "  = " + N(valoare));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool EsteBlocat(const QString& tabela, const QString& cheie, qint64 valoare) {
    Prima p("SELECT BLOCAT FROM " + Identificator(tabela) + " WHERE " + Identificator(cheie) +
            " = " + N(valoare));
    return p.Gasit() && p.F(0).AsInteger() == 1;
}

bool VerificaPartenerBlocat(qint64 codPart) {
    Prima p("SELECT BLOCAT, INFOBLOCAT FROM NPART WHERE CODPART = " + N(codPart));
    if (!p.Gasit() || p.F(0).AsInteger() != 1) return false;
    MesajInformare(QStringLiteral("Acest partener figureaza ca \"BLOCAT\" !") + "\n\n" +
                   p.F(1).AsString());
    return true;
}

double GetProcCursTransf(qint64 codPart, db::TQormSQLConnection* connection) {
    Prima p("SELECT PROCCURSTRANSF FROM NPART WHERE CODPART = " + N(codPart), connection);
    return p.Gasit() ? p.F(0).AsFloat() : 0;
}

QString GetDenClasaArticol(qint64 codObiect) {
    Prima p("SELECT C.DEN_CLASEA FROM NARTOBJ O, NART A, NCLASEA C WHERE O.CODOBIECT = " +
            N(codObiect) + " AND A.CODARTICOL = O.CODARTICOL AND C.CODCLASEA = A.CLASA");
    return p.Gasit() ? p.F(0).AsString() : QString();
}

bool GetTipAnalizaPret(qint64 codPart) {
    Prima p("SELECT TIPANALIZAPRET FROM NPART WHERE CODPART = " + N(codPart));
    return p.Gasit() && p.F(0).AsInteger() == 1;
}

int GetSplitTVA(qint64 codPart) {
    bool ok = false;
    const int v = GetStrFromTable(codPart, QStringLiteral("CODPART"), QStringLiteral("SPLITTVA"),
                                  QStringLiteral("NPART"))
                      .trimmed()
                      .toInt(&ok);
    return ok ? v : 0;
}

qint64 GetAgentUserCurent() {
    Prima p("SELECT CODPERS FROM NPERS WHERE coalesce(AGENT, 0) = 1 AND coalesce(logonname, 0) = " +
            N(db::GetVS_UserID()));
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

bool EsteGestiuneInSubunitate(qint64 codGest) {
    session::TKConst* k = session::GlobalKConst();
    if (!k) return false;
    db::TQormDBSQLTable& g = k->NGest();
    if (!g.Active()) g.Open();
    if (!g.Locate(QStringLiteral("CODGEST"), codGest)) return false;
    return g.FieldByName(QStringLiteral("CODSUBUNIT")).AsLargeInt() == db::GetVS_Subunitate();
}

int GetUltimulModPlata(qint64 codPart, const QDate& data, db::TQormSQLConnection* connection) {
    if (codPart < 1) return 0;
    const QString conditie =
        " WHERE CODPART = " + N(codPart) + " AND DATASTART <= " + ToDate(data);
    const QString sql =
        db::IsPostgreSQL
            ? "SELECT DISTINCT LAST_VALUE(MODPLATA) OVER (PARTITION BY CODPART ORDER BY DATASTART "
              "ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS MODPLATA FROM NPART1CRM" +
                  conditie
            : "SELECT MAX(MODPLATA) KEEP (Dense_Rank LAST ORDER BY DATASTART) AS MODPLATA FROM "
              "NPART1CRM" + conditie + " GROUP BY CODPART";
    Prima p(sql, connection);
    return p.Gasit() ? p.F(0).AsInteger() : 0;
}

bool ExistaOfertaArticol(const QDate& data, qint64 codObiect) {
    Prima p("SELECT COUNT(*) FROM OFERTA1 O1 JOIN OFERTA O ON O.CODOFERTA = O1.CODOFERTA WHERE "
            "O.TIPDOC = 51 AND O.OFERTAT = 1 AND O.DATASTART <= " + ToDate(data) +
            " AND O.DATAEND >= " + ToDate(data) + " AND O1.CODOBIECT = " + N(codObiect));
    return p.Gasit() && p.F(0).AsInteger() > 0;
}

bool IsTVALaIncasare() {
    const bool implicit = ConstInt(QStringLiteral("IsTVAIncasare")) == 1;
    qint64 subunitate = db::GetVS_Subunitate();
    if (subunitate == 1) subunitate = 2;
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    Prima p("SELECT N1.CODSUBUNIT, N1.TVALAINCASARE FROM NSUBUNIT1 N1 WHERE N1.CODSUBUNIT = " +
            N(subunitate) + " AND N1.AnStart * 12 + N1.LunaStart = (SELECT MAX(X.AnStart * 12 + "
            "X.LunaStart) FROM NSUBUNIT1 X WHERE X.CODSUBUNIT = " + N(subunitate) +
            " AND X.AnStart * 12 + X.LunaStart <= " + N(l.An * 12 + l.Luna) + ")");
    const int v = p.Gasit() ? p.F(1).AsInteger() : 0;
    if (v <= 0) return implicit;
    return v == 2;
}

void VerificaVechimeAchizitie(const QDate& data, int zile, data::DataSet* dataSet, qint64 codObiect) {
    if (dataSet)
        if (data::Field* f = dataSet->FindField(QStringLiteral("CodObiect"))) codObiect = f->AsLargeInt();
    const QString subunit = ConstInt(QStringLiteral("ZileAchizAllSubunit")) == 1
                                ? QString()
                                : "   AND G.CODSUBUNIT = " + N(db::GetVS_Subunitate());
    Prima p("SELECT MIN(N.DataNIR) AS DATAACHIZ FROM NIRSTOC NS JOIN NIR N ON N.CODNIR = NS.CODNIR "
            "JOIN NGEST G ON G.CODGEST = N.GEST WHERE NS.REST > 0" + subunit +
            " AND NS.CODOBIECT = " + N(codObiect));
    if (!p.Gasit() || p.F(0).IsNull()) return;
    const QDate achizitie = p.F(0).AsDateTime().date();
    if (achizitie.daysTo(data) > zile)
        MesajAvertizare("``Exista receptii la acest articol mai vehi de " + QString::number(zile) +
                        " zile");
}

void MemoModifPretRetail(qint64 codObiect, qint64 subunitate) {
    ProcedureCall(QStringLiteral("PKG_POSTRETAIL.MEMO_MODIF_PRET_RETAIL"))
        .Code(0, codObiect)
        .Code(1, subunitate)
        .Exec();
}

void MemoModifPromoRetail(qint64 codPromo, qint64 cod2) {
    ProcedureCall(QStringLiteral("PKG_POSTRETAIL.MEMO_MODIF_PROMO_RETAIL"))
        .Code(0, codPromo)
        .Code(1, cod2)
        .Exec();
}

void UpdateCodAlt(qint64 codObiect, const QString& cod) {
    ProcedureCall(QStringLiteral("PKG_NOM_ARTICOL.UPDATECODALT")).Code(0, codObiect).Text(1, cod).Exec();
}

}  // namespace qox::tools
