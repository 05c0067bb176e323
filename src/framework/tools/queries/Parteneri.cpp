#include "framework/tools/queries/Parteneri.h"

#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/queries/PrimulRand.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

qint64 Adresa(qint64 codPart, int bit, db::TQormSQLConnection* connection) {
    Prima p(" SELECT CODAGENDA FROM NAGENDA A WHERE TIP = 0 AND CODPART = " + N(codPart) +
                " AND coalesce(a.Inactiv,0) = 0 AND " +
                db::SqlBitAnd(QStringLiteral("A.SEDIUSOCIAL"), N(bit)) + " <> 0",
            connection);
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

bool Avans(qint64 codPart, const char* semnificatii) {
    Prima p("SELECT SUM(REST) AS SUMA FROM OBLIGPIF WHERE CODPART = " + N(codPart) +
            " AND SEMNIFICATIE IN (" + QLatin1String(semnificatii) + ") ");
    return p.Gasit() && p.F(0).AsFloat() > 1;
}

}  // namespace

qint64 GetAgendaAdresaLivrare(qint64 codPart, db::TQormSQLConnection* connection) {
    return Adresa(codPart, 1, connection);
}

qint64 GetAgendaAdresaSediu(qint64 codPart, db::TQormSQLConnection* connection) {
    return Adresa(codPart, 4, connection);
}

bool ExistaAgenda(qint64 codAgenda) {
    Prima p("SELECT A.codagenda FROM NAGENDA A LEFT JOIN NTIPSEDII1 TS1 ON TS1.CODTIPSEDIU = "
            "A.CODTIPSEDIU WHERE A.CODAGENDA = " + N(codAgenda));
    return p.Gasit();
}

bool AgendaContrOnly(qint64 codAgenda) {
    Prima p("SELECT t.contronly FROM nagenda a, ntipsedii t WHERE t.codtipsediu = a.codtipsediu "
            "and a.codagenda = " + N(codAgenda));
    return p.Gasit() && p.F(0).AsInteger() == 1;
}

bool ModPromoFactComPartener(qint64 codPart) {
    Prima p("SELECT coalesce(MODPROMOFACTCOM,0) FROM NPART WHERE CODPART = " + N(codPart));
    return p.Gasit() && p.F(0).AsInteger() == 1;
}

QString GetCodFiscalPrincipalText(qint64 codPart, db::TQormSQLConnection* connection) {
    Prima p("SELECT CODFISCAL FROM NPARTCODFISC WHERE CODPART = " + N(codPart) + " AND PRINCIPAL = 1",
            connection);
    return p.Gasit() ? p.F(0).AsString() : QString();
}

qint64 GetCodFiscalPrincipal(qint64 codPart, db::TQormSQLConnection* connection) {
    Prima p("SELECT COD_CODFISCAL FROM NPARTCODFISC WHERE CODPART = " + N(codPart) +
                " AND PRINCIPAL = 1",
            connection);
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

int GetScadentaPartener(qint64 codPart) {
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    const QString p = N(codPart);
    Prima r("SELECT  COALESCE(NPART_LUNA.SCADENTAV, P.SCADENTAV) AS SCADENTAV FROM NPART P LEFT "
            "JOIN (SELECT N1.CODPART, N1.SCADENTAV FROM NPART1 N1 WHERE N1.CODPART = " + p +
            " AND N1.ANSTART * 12 + N1.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM "
            "NPART1 X WHERE X.CODPART = " + p + " AND X.ANSTART * 12 + X.LUNASTART <= " +
            N(l.An * 12 + l.Luna) + ")) NPART_LUNA ON NPART_LUNA.CODPART = P.CODPART WHERE "
            "P.CODPART = " + p);
    return r.Gasit() ? r.F(0).AsInteger() : 0;
}

bool ExistaAvansClient(qint64 codPart) { return Avans(codPart, "210, 410"); }

bool ExistaAvansFurnizor(qint64 codPart) { return Avans(codPart, "110, 310"); }

qint64 GetBancaContBancar(qint64 codBankCont) {
    Prima p(" SELECT CODBANK FROM NBANKCONT WHERE CODBANKCONT = " + N(codBankCont));
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

void GetDocObligatie(qint64 codObligPif, qint64& codDoc, int& tipDoc) {
    codDoc = 0;
    tipDoc = 0;
    Prima p("SELECT  G.TIPDOC, G.CODDOC FROM OBLIGPIF O, GENERAL G WHERE O.CODOBLIGPIF = " +
            N(codObligPif) + " AND G.CODGENERAL = O.CODGENERAL");
    if (!p.Gasit()) return;
    tipDoc = p.F(0).AsInteger();
    if ((tipDoc >= 1 && tipDoc <= 9) || (tipDoc >= 19 && tipDoc <= 26)) codDoc = p.F(1).AsLargeInt();
}

}  // namespace qox::tools
