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

// The document's paper, number and "(dd.mm.yyyy)" as one text; the pieces are made non-null so
// that PostgreSQL joins them as Oracle does.
QString Origine(const QString& doc, const QString& numar, const QString& data) {
    return "COALESCE(" + doc + ", '') || COALESCE(" + numar + ", '') || '(' || COALESCE(TO_CHAR(" +
           data + ", 'DD.MM.YYYY'), '') || ')'";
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

QString GetDocOriginOblig(qint64 codObligPif) {
    // Outputs and receptions keep their numbers as text.
    Prima p("SELECT CASE"
            " WHEN G.TIPDOC IN (29, 30, 31, 33) THEN (SELECT " +
            Origine("T1.DOC", db::SqlIntToText("T1.NRDOC"), "T1.DATADOC") +
            " FROM TREZOR1 T1 WHERE T1.CODTREZOR1 = G.CODDOC)"
            " WHEN G.TIPDOC BETWEEN 19 AND 26 THEN (SELECT " +
            Origine("I.PREFIXDOC", "TRIM(I.NRDOC)", "I.DATADOC") +
            " FROM IESIRI I WHERE I.CODIES = G.CODDOC)"
            " WHEN G.TIPDOC BETWEEN 1 AND 9 THEN (SELECT " +
            Origine("I.PREFIXDOC", "TRIM(I.NRDOC)", "I.DATADOC") +
            " FROM INTRARI I WHERE I.CODINTR = G.CODDOC)"
            " WHEN G.TIPDOC = 28 THEN (SELECT " +
            Origine("'PV'", db::SqlIntToText("C.NRDOC"), "C.DATADOC") +
            " FROM COMPENS C WHERE C.CODCOMPENS = G.CODDOC)"
            " WHEN G.TIPDOC = 35 THEN (SELECT " +
            Origine("'NC'", db::SqlIntToText("N.NRDOC"), "N.DATADOC") +
            " FROM NC1 N1, NC N WHERE N1.CODNC1 = G.CODDOC AND N.CODNC = N1.CODNC)"
            " ELSE '' END AS INFO FROM OBLIGPIF O, GENERAL G WHERE  G.CODGENERAL = O.CODGENERAL AND"
            " O.CODOBLIGPIF = " + N(codObligPif));
    return p.Gasit() ? p.F(0).AsString() : QString();
}

}  // namespace qox::tools
