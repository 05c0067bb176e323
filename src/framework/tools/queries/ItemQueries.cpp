#include "framework/tools/queries/ItemQueries.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/queries/PrimulRand.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/worktables/Constante.h"
#include "platform/rtl/NumberFormat.h"

#include <QMap>

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

qint64 Numar(const QString& sql) {
    Prima p(sql);
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

void UMSecDinRand(Prima& p, qint64& umSec, qint64& umCorelat) {
    umSec = p.F(0).AsLargeInt();
    umCorelat = p.F(1).AsLargeInt();
    if (umCorelat == 0) umCorelat = umSec;
}

}  // namespace

qint64 GetCodUM1Principala(qint64 codUM, db::TQormSQLConnection* connection) {
    Prima p(" SELECT CODUM1 FROM NUM1 WHERE CODUM = " + N(codUM) +
                " AND coalesce(Secundara, 0) = 0",
            connection);
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

qint64 GetUMSecDupaDen(qint64 codUM, const QString& denumire) {
    if (codUM == 0 || denumire.isEmpty()) return 0;
    ProcedureCall call(QStringLiteral("PKG_UMSEC.GETUMSECDUPADEN"));
    call.Code(0, codUM).Text(1, denumire).Exec();
    return call.P(2).IsNull() ? 0 : call.Integer(2);
}

void GetUMSecClient(qint64 codObiect, qint64 codPart, qint64& umSec, qint64& umCorelat) {
    umSec = umCorelat = 0;
    if (codObiect == 0 || codPart == 0) return;
    Prima proprie("SELECT UMSEC, UMCORELAT FROM NARTCLI WHERE CODOBIECT = " + N(codObiect) +
                  " AND CODPART = " + N(codPart));
    if (proprie.Gasit()) return UMSecDinRand(proprie, umSec, umCorelat);
    Prima clasa("SELECT CLI.UMSEC, CLI.UMCORELAT FROM NARTCLI CLI, NPART P WHERE P.CODPART = " +
                N(codPart) + " AND CLI.CODCLASEP = P.CODCLASA AND CLI.CODOBIECT = " +
                N(codObiect));
    if (clasa.Gasit()) UMSecDinRand(clasa, umSec, umCorelat);
}

void GetUMSecClasaClient(qint64 codObiect, qint64 clasa, qint64& umSec, qint64& umCorelat) {
    umSec = umCorelat = 0;
    Prima p("SELECT UMSEC, UMCORELAT FROM NARTCLI WHERE CODOBIECT = " + N(codObiect) +
            " AND CODCLASEP = " + N(clasa));
    if (p.Gasit()) UMSecDinRand(p, umSec, umCorelat);
}

void GetTipUMCoef(qint64 codUM, int& tip, double& coeficient) {
    tip = 0;
    coeficient = 0;
    // The two pieces of the statement are joined with a blank ("COEF" "FROM NUM " would run
    // together into one word).
    Prima p("SELECT TIPUM, COEF FROM NUM WHERE CODUM  = " + N(codUM));
    if (!p.Gasit()) return;
    tip = p.F(0).AsInteger();
    coeficient = p.F(1).AsFloat();
}

int GetRelatieUMArticol(qint64 codObiect, double& d1, double& d2, double& d3) {
    d1 = d2 = d3 = 0;
    Prima p("SELECT A.RELATIEUM1, A.D1, A.D2, A.D3 FROM   NARTOBJ O, NART A  WHERE "
            "A.CODARTICOL = O.CODARTICOL AND O.CODOBIECT = " + N(codObiect));
    if (!p.Gasit()) return 0;
    d1 = p.F(1).AsFloat();
    d2 = p.F(2).AsFloat();
    d3 = p.F(3).AsFloat();
    return p.F(0).AsInteger();
}

int GetTipSerie(qint64 codObiect) {
    session::TKConst& k = KConstOrGlobal();
    k.ActualizareNArturi(codObiect);
    data::MemTable& obiecte = k.NArtObj();
    if (k.SetRecordNartObj(codObiect))
        if (data::Field* f = obiecte.FindField(QStringLiteral("TipSerie"))) return f->AsInteger();
    return int(Numar(" SELECT TIPSERIE FROM NARTOBJ O, NART A WHERE A.CODARTICOL = "
                     "O.CODARTICOL AND O.CODOBIECT =" + N(codObiect)));
}

bool ArticolAreAtributeActive(qint64 codArticol) {
    return Numar("SELECT  COUNT(*) FROM NArtAtr WHERE Activ = 1 and CODARTICOL = " +
                 N(codArticol)) > 0;
}

bool ArticolAreMaiMulteObiecte(qint64 codArticol) {
    return Numar("SELECT  COUNT(*) FROM NARTOBJ WHERE CODARTICOL = " + N(codArticol)) > 1;
}

bool ObiectFaraValoriAtribute(qint64 codObiect) {
    return Numar("SELECT  COUNT(*) FROM NATROBJ WHERE CODOBIECT = " + N(codObiect)) == 0;
}

qint64 GetObiectGenericArticol(qint64 codObiect) {
    return Numar("SELECT OG.CODOBIECT FROM NARTOBJ O, NARTOBJ OG WHERE O.CODOBIECT = " +
                 N(codObiect) +
                 " AND OG.CODARTICOL = O.CODARTICOL AND (SELECT COUNT(*) FROM NATROBJ AO "
                 "WHERE AO.CODOBIECT = OG.CODOBIECT) = 0 " + db::SqlFirstRowAnd());
}

QString GetGrupaPretPrioritara(qint64 codObiect) {
    QString ordine = ConstText(QStringLiteral("OrdineGrupePret"));
    ordine.remove(QLatin1Char(' '));
    ordine = ordine.toUpper();
    QMap<QString, int> ranguri;
    for (const QString& pereche : ordine.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int egal = pereche.indexOf(QLatin1Char('='));
        if (egal < 0) continue;
        int rang = 0;
        rtl::TryStrToInt(pereche.mid(egal + 1), rang);
        ranguri.insert(pereche.left(egal), rang);
    }
    Prima p("SELECT O1.GRUPA FROM NATROBJ AO, NATRIB1 O1 WHERE AO.CODOBIECT = " + N(codObiect) +
            " AND O1.CODVALATR = AO.CODVALATR AND O1.GRUPA IS NOT NULL");
    QString best;
    int bestRang = 0;
    for (p.Q().First(); !p.Q().Eof(); p.Q().Next()) {
        const QString grupa = p.F(0).AsString();
        const int rang = ranguri.value(grupa.toUpper(), 0);
        if (rang > bestRang) {
            bestRang = rang;
            best = grupa;
        }
    }
    return best;
}

bool ObiectNefacturabil(qint64 codObiect) {
    return Numar("SELECT  NEFACTURABIL FROM NARTOBJ WHERE CODOBIECT = " + N(codObiect)) == 1;
}

bool LocatieInGestiune(qint64 codLocatie, qint64 codGest) {
    Prima p(" SELECT CODGEST FROM NLOCATII WHERE CODLOCATIE = " + N(codLocatie));
    return p.Gasit() && p.F(0).AsLargeInt() == codGest;
}

namespace {

void Ambalaj(const QString& constObiect, const QString& constMasa, int n, qint64& codObiect,
             QString& denumire, double& masa, int* returnabil) {
    masa = 0;
    codObiect = 0;
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    qint64 cod = 0;
    rtl::TryStrToInt64(
        GetValConstantaCategorie(constObiect + QString::number(n), lucru.An, lucru.Luna), cod);
    codObiect = cod;
    if (codObiect == 0) return;
    double m = 0;
    rtl::TryStrToFloat(
        GetValConstantaCategorie(constMasa + QString::number(n), lucru.An, lucru.Luna), m);
    masa = m;
    session::TKConst& k = KConstOrGlobal();
    if (!k.SetRecordNartObj(codObiect)) return;
    data::MemTable& t = k.NArtObj();
    denumire = t.FieldByName(QStringLiteral("Denumire")).AsString();
    if (returnabil) *returnabil = t.FieldByName(QStringLiteral("Returnabil")).AsInteger();
    if (masa == 0) masa = t.FieldByName(QStringLiteral("Masa")).AsFloat();
}

}  // namespace

void GetAmbalajCantar(int n, qint64& codObiect, QString& denumire, double& masa, int& returnabil) {
    Ambalaj(QStringLiteral("CantarArtAmb"), QStringLiteral("CantarMasaAmb"), n, codObiect,
            denumire, masa, &returnabil);
}

void GetTransportCantar(int n, qint64& codObiect, QString& denumire, double& masa) {
    Ambalaj(QStringLiteral("CantarArtTransp"), QStringLiteral("CantarMasaTransp"), n, codObiect,
            denumire, masa, nullptr);
}

}  // namespace qox::tools
