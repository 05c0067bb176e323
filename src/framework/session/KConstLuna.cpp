// The month tables of TKConst (the company's configuration of the work month, read from the
// session's TMP_ month tables and the month-versioned nomenclatures) and its accounts tables:
// the chart of accounts of the month, the account constants and the exchange rates of the
// reporting currency.
#include "framework/session/KConst.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionTools.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTimeFormat.h"

#include <cmath>

namespace qox::session {

namespace {

QString N(qint64 value) { return QString::number(value); }

// The month rule of the characteristic tables: the month record R of code C (column `key`) of
// table `table1` is the one whose start is the latest not after the work month; the bound is
// written as "year * 12 + month" so that the server computes it.
QString LunaRegula(const TAnLuna& m, const QString& alias, const QString& table1,
                   const QString& key) {
    return alias + ".ANSTART * 12 + " + alias + ".LUNASTART = (SELECT MAX(N2.ANSTART * 12 + " +
           "N2.LUNASTART) FROM <OWNER>." + table1 + " N2 WHERE N2." + key + " = " + alias + "." +
           key + " AND N2.ANSTART * 12 + N2.LUNASTART <= " + N(m.An) + " * 12 + " + N(m.Luna) +
           ")";
}

}  // namespace

db::TQormDBSQLTable& TKConst::Tabela(std::unique_ptr<db::TQormDBSQLTable>& field,
                                     const QString& sql, const QString& key,
                                     const QString& secondIndex, bool swallowErrors) {
    if (field) return *field;
    field = std::make_unique<db::TQormDBSQLTable>(&ConnectionOrApp(FConnection));
    try {
        field->SetSQL(sql);
        field->Open();
    } catch (const std::exception&) {
        if (!swallowErrors) {
            field.reset();
            throw;
        }
    }
    if (field->Active()) {
        field->AddIndex(key, key);
        if (!secondIndex.isEmpty()) field->AddIndex(secondIndex, secondIndex);
        field->SetIndexName(key);
    }
    return *field;
}

bool TKConst::PeCod(db::TQormDBSQLTable& table, qint64 cod) {
    if (!table.Active() || table.IsEmpty()) return false;
    if (table.Fields(0).AsLargeInt() == cod) return true;
    return table.FindKey({cod});
}

db::TQormDBSQLTable& TKConst::NTaxeLuna() {
    return Tabela(fNTaxeLuna, QStringLiteral("SELECT * FROM <OWNER>.TMP_NTAXE_Luna"),
                  QStringLiteral("CODTAXA"));
}

db::TQormDBSQLTable& TKConst::NTVALuna() {
    return Tabela(fNTVALuna, QStringLiteral("SELECT * FROM <OWNER>.TMP_NTVA_Luna"),
                  QStringLiteral("CODTVA"), QStringLiteral("Procent"));
}

db::TQormDBSQLTable& TKConst::NIOArtLuna() {
    return Tabela(fNIOArtLuna,
                  QStringLiteral("SELECT IL.*, I.CODVANZARE FROM <OWNER>.tmp_ioart_luna IL "
                                 "JOIN <OWNER>.IOART I ON I.CODIOART = IL.CODIOART"),
                  QStringLiteral("CODIOART"));
}

db::TQormDBSQLTable& TKConst::NIOPartLuna() {
    return Tabela(fNIOPartLuna, QStringLiteral("SELECT * FROM <OWNER>.TMP_IOPART_CFGLUNA"),
                  QStringLiteral("CODIOPART"));
}

db::TQormDBSQLTable& TKConst::NIOPersLuna() {
    return Tabela(fNIOPersLuna, QStringLiteral("SELECT * FROM <OWNER>.TMP_IOPers_CFGLUNA"),
                  QStringLiteral("CODIOPERS"));
}

db::TQormDBSQLTable& TKConst::NIOBankLuna() {
    return Tabela(fNIOBankLuna, QStringLiteral("SELECT * FROM <OWNER>.tmp_ioBank_luna"),
                  QStringLiteral("CODIOBANK"));
}

db::TQormDBSQLTable& TKConst::NIOFilialLuna() {
    return Tabela(fNIOFilialLuna, QStringLiteral("SELECT * FROM <OWNER>.tmp_ioFilial_luna"),
                  QStringLiteral("CODIOFILIAL"));
}

db::TQormDBSQLTable& TKConst::IoArt() {
    return Tabela(fIoArt, QStringLiteral(" SELECT CodIoArt, Den_IOArt FROM <OWNER>.IOART "),
                  QStringLiteral("CODIOART"));
}

db::TQormDBSQLTable& TKConst::NGest() {
    const QString m = N(LunaLucruK().Index());
    return Tabela(
        fNGest,
        "SELECT G.CODGEST, G.CODSUBUNIT, G.DEN_GEST, G.CODPOSTRETAIL, G.ORASTART, G.CODCONT, "
        "G1.CODGEST1, G1.CHELTUIELI, G1.CHELTUIELIAUX, G1.CHELTUIELIIND, G1.CHELTUIELIADMIN, "
        "G1.CHELTUIELIDESF, G1.VENITURI, G1.VENITURI_K VENITURIK, "
        "CASE WHEN G.CODGEST = 0 OR G.CODGEST IN (SELECT CODGEST FROM <OWNER>.TMP_GESTDEDICATE) "
        "THEN 1 ELSE 0 END ACCES "
        "FROM <OWNER>.NGEST G LEFT JOIN <OWNER>.NGEST1 G1 ON G1.CODGEST = G.CODGEST AND "
        "G1.ANSTART * 12 + G1.LUNASTART = (SELECT MAX(N2.ANSTART * 12 + N2.LUNASTART) FROM "
        "<OWNER>.NGEST1 N2 WHERE N2.CODGEST = G.CODGEST AND N2.ANSTART * 12 + N2.LUNASTART <= " +
            m + ")",
        QStringLiteral("CODGEST"));
}

db::TQormDBSQLTable& TKConst::NPartCaractLuna() {
    if (fNPartCaractLuna) return *fNPartCaractLuna;
    QString join;
    if (fNPartArray != QLatin1String("*")) {
        db::TQormSQLConnection& c = ConnectionOrApp(FConnection);
        ClearTempTable(QStringLiteral("TMP_MANEVRA"), &c);
        QStringList coduri;
        for (const QString& piece : fNPartArray.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 cod = piece.toLongLong(&ok);
            if (ok && !coduri.contains(N(cod))) coduri.append(N(cod));
        }
        if (!coduri.isEmpty())
            c.ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) SELECT DISTINCT v FROM (VALUES (" +
                            coduri.join(QStringLiteral("), (")) + ")) t(v)");
        join = QStringLiteral(" JOIN <OWNER>.TMP_MANEVRA MAN ON MAN.CODUNIC = N.CODPART");
    }
    return Tabela(fNPartCaractLuna,
                  "SELECT N.CODPART, N.DEN_PART, N.TIPBLOCAJ, N1.CODIOPART FROM <OWNER>.NPART N" +
                      join + " JOIN <OWNER>.NPART1 N1 ON N1.CODPART = N.CODPART AND " +
                      LunaRegula(LunaLucruK(), QStringLiteral("N1"), QStringLiteral("NPART1"),
                                 QStringLiteral("CODPART")),
                  QStringLiteral("CODPART"));
}

db::TQormDBSQLTable& TKConst::NPersCaractLuna() {
    return Tabela(fNPersCaractLuna,
                  "SELECT N.CODPERS, N.NUME, N.PRENUME, N.CODCENTRU, N1.CODIOPERS, "
                  "N1.CODFORMATIE FROM <OWNER>.NPERS N JOIN <OWNER>.NPERS1 N1 ON N1.CODPERS = "
                  "N.CODPERS AND " +
                      LunaRegula(LunaLucruK(), QStringLiteral("N1"), QStringLiteral("NPERS1"),
                                 QStringLiteral("CODPERS")),
                  QStringLiteral("CODPERS"));
}

db::TQormDBSQLTable& TKConst::NBankContCaractLuna() {
    return Tabela(fNBankContCaractLuna,
                  "SELECT N.CODBANKCONT, N.DEN_CONT, N1.CODIOBANCA FROM <OWNER>.NBANKCONT N "
                  "JOIN <OWNER>.NBANKCONT1 N1 ON N1.CODBANKCONT = N.CODBANKCONT AND " +
                      LunaRegula(LunaLucruK(), QStringLiteral("N1"), QStringLiteral("NBANKCONT1"),
                                 QStringLiteral("CODBANKCONT")),
                  QStringLiteral("CODBANKCONT"));
}

db::TQormDBSQLTable& TKConst::NSubunitCaractLuna() {
    return Tabela(fNSubunitCaractLuna,
                  "SELECT N.CODSUBUNIT, N.DEN_SUBUNIT, N1.CODIOFILIAL, N1.CODTVA, N1.ISFIRMA, "
                  "N1.TVALAINCASARE, N1.PRELCANTBCAR, N1.AUTOTAXARE, 0 FARACONTA "
                  "FROM <OWNER>.NSUBUNIT N JOIN <OWNER>.NSUBUNIT1 N1 ON N1.CODSUBUNIT = "
                  "N.CODSUBUNIT AND " +
                      LunaRegula(LunaLucruK(), QStringLiteral("N1"), QStringLiteral("NSUBUNIT1"),
                                 QStringLiteral("CODSUBUNIT")),
                  QStringLiteral("CODSUBUNIT"), {}, true);
}

void TKConst::SetNPartArray(const QString& value) {
    fNPartArray = value;
    fNPartCaractLuna.reset();
}

void TKConst::ResetNTaxeLuna() { if (!NTAXE_FLG) fNTaxeLuna.reset(); }
void TKConst::ResetNTVALuna() { if (!NTVA_FLG) fNTVALuna.reset(); }
void TKConst::ResetNIOArtLuna() { if (!IOART_FLG) fNIOArtLuna.reset(); }
void TKConst::ResetNIOPartLuna() { if (!IOPART_FLG) fNIOPartLuna.reset(); }
void TKConst::ResetNIOPersLuna() { if (!IOPERS_FLG) fNIOPersLuna.reset(); }
void TKConst::ResetNIOBankLuna() { if (!IOBANK_FLG) fNIOBankLuna.reset(); }
void TKConst::ResetNIOFilialLuna() { if (!IOFILIAL_FLG) fNIOFilialLuna.reset(); }
void TKConst::ResetIoArt() { if (!IOART_FLG) fIoArt.reset(); }
void TKConst::ResetNGEST() { if (!NGEST1_FLG) fNGest.reset(); }
void TKConst::ResetNPersCaractLuna() { if (!NPERS1_FLG) fNPersCaractLuna.reset(); }
void TKConst::ResetNBankContCaractLuna() { if (!NBANK1_FLG) fNBankContCaractLuna.reset(); }
void TKConst::ResetNSubunitCaractLuna() { if (!NSUBU1_FLG) fNSubunitCaractLuna.reset(); }

void TKConst::ResetLunaTables() {
    SetNPartArray(FFreezeConta ? QStringLiteral("*") : QString());
    ResetNBankContCaractLuna();
    ResetNPersCaractLuna();
    ResetNSubunitCaractLuna();
    ResetNGEST();
    ResetIoArt();
    ResetNIOArtLuna();
    ResetNIOPartLuna();
    ResetNIOPersLuna();
    ResetNIOBankLuna();
    ResetNIOFilialLuna();
    ResetNTaxeLuna();
    ResetNTVALuna();
    GetOreLuna();
}

qint64 TKConst::GetCodIOFilial(qint64 cod) {
    db::TQormDBSQLTable& t = NSubunitCaractLuna();
    return PeCod(t, cod) ? t.FieldByName(QStringLiteral("CODIOFILIAL")).AsLargeInt() : 0;
}

qint64 TKConst::GetCodTVAFilial(qint64 cod) {
    db::TQormDBSQLTable& t = NSubunitCaractLuna();
    return PeCod(t, cod) ? t.FieldByName(QStringLiteral("CODTVA")).AsLargeInt() : 0;
}

bool TKConst::Filiala_ISFirma(qint64 cod) {
    db::TQormDBSQLTable& t = NSubunitCaractLuna();
    return PeCod(t, cod) && t.FieldByName(QStringLiteral("ISFIRMA")).AsInteger() == 1;
}

int TKConst::Filiala_ISTVAIncasare(qint64 cod) { return Filiala_Camp(cod, "TVALAINCASARE"); }
int TKConst::Filiala_PrelCantBCAR(qint64 cod) { return Filiala_Camp(cod, "PRELCANTBCAR"); }

int TKConst::Filiala_Camp(qint64 cod, const QString& camp) {
    db::TQormDBSQLTable& t = NSubunitCaractLuna();
    return PeCod(t, cod) ? t.FieldByName(camp).AsInteger() : 0;
}

bool TKConst::ExistaConstrangeriTaxe() {
    if (FActExistaConstrangeriTaxe) {
        FExistaConstrangeriTaxe =
            QueryScalar(ConnectionOrApp(FConnection),
                        QStringLiteral("select Count(*) from <OWNER>.ntaxe ntx where "
                                       "coalesce(ntx.tippart,0) > 0 "))
                .toLongLong() > 0;
        FActExistaConstrangeriTaxe = false;
    }
    return FExistaConstrangeriTaxe;
}

// ---- accounts, account constants, exchange rates ----

db::TQormDBSQLTable& TKConst::NContLuna() {
    const QString m = N(LunaLucruK().Index());
    return Tabela(fNContLuna,
                  "SELECT N.CodCont, N.SIMBOL, N.TipCont, N.CopiiActivi, C1.CONTSECUNDARG, "
                  "C1.CONTSECUNDARGO, C1.CODCENTRU, C1.CODCENTRUS, C1.CODCENTRUSG, "
                  "C1.CODCENTRUSGO, C1.CODANALIZANOD FROM <OWNER>.V_NCONT_EXT N JOIN (SELECT * "
                  "FROM <OWNER>.NCONT1 X WHERE X.ANSTART * 12 + X.LUNASTART = (SELECT "
                  "MAX(Y.ANSTART * 12 + Y.LUNASTART) FROM <OWNER>.NCONT1 Y WHERE Y.CODCONT = "
                  "X.CODCONT AND Y.ANSTART * 12 + Y.LUNASTART <= " +
                      m + ")) C1 ON C1.CODCONT = N.CODCONT",
                  QStringLiteral("CODCONT"), QStringLiteral("SIMBOL"));
}

db::TQormDBSQLTable& TKConst::NEste() {
    static const char* const Constante[] = {
        "CMIFIX",          "CSTOPAJSURSA",      "COBINVENTAR",     "CMIFIXLEASING",
        "CIMBMIFIX",       "CCUSTODIE",         "CMATAMBALAJ",     "CPRODUSEANIMALE",
        "CMATERIALE",      "CCONTCHELTAVANS",   "ARTFARADISCMONETAR", "CSEMIFAB",
        "CLASEOBSCOMINT1", "SKIPORD",           "VALIDFACTINTR",   "ARTDISCACTER",
        "CLASAARTAUTO",    "EXCLUDIOARTINTERMED", "CSERVTVANEDED", "ARTIMPEFACT",
        "ARTDISCPRIMTER",  "CANTREADONLYBCAR",  "ARTVOUCHERCADOU"};
    QString tip = QStringLiteral("CASE UPPER(C1.SIMBOL)");
    QStringList simboluri;
    for (int i = 0; i < int(std::size(Constante)); ++i) {
        tip += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(Constante[i])).arg(i + 1);
        simboluri.append("'" + QLatin1String(Constante[i]) + "'");
    }
    tip += QStringLiteral(" END");
    const QString m = N(LunaLucruK().Index());
    const QString user = N(db::GetVS_UserID(FConnection));
    return Tabela(
        fNEste,
        "SELECT NC.SIMBOL, " + tip + " TIP, CV.VALOARE FROM <OWNER>.CONST1 C1 "
        "JOIN <OWNER>.CATEGCONST CC ON CC.CODCATEG = C1.CODCATEG "
        "JOIN <OWNER>.CONSTLUNA CL ON CL.CODCONST1 = C1.CODCONST1 AND CL.USERID = CASE WHEN "
        "CC.TIP = 'U' THEN " + user + " ELSE 0 END AND CL.ANSTART * 12 + CL.LUNASTART = (SELECT "
        "MAX(L2.ANSTART * 12 + L2.LUNASTART) FROM <OWNER>.CONSTLUNA L2 WHERE L2.CODCONST1 = "
        "CL.CODCONST1 AND L2.USERID = CL.USERID AND L2.ANSTART * 12 + L2.LUNASTART <= " + m +
        ") LEFT JOIN <OWNER>.CONSTVAL CV ON CV.CODCONSTLUNA = CL.CODCONSTLUNA "
        "LEFT JOIN <OWNER>.NCONT NC ON " + db::SqlToChar(QStringLiteral("NC.CODCONT")) +
        " = COALESCE(CV.VALOARE, '0') WHERE UPPER(C1.SIMBOL) IN (" + simboluri.join(", ") + ")",
        QStringLiteral("TIP"));
}

db::TQormDBSQLTable& TKConst::NCurs() {
    const qint64 bound = ((qint64(LunaLucruK().An) - 1900) * 12 - 2) * 30;
    return Tabela(fNCurs,
                  "SELECT * FROM (SELECT (C.DATA - to_date('30.12.1899', 'dd.mm.yyyy')) ZILE, "
                  "C.VALOARE, M.SIMBOL FROM <OWNER>.NMONEDE1 C JOIN <OWNER>.NMONEDE M ON "
                  "M.CODMONEDA = C.CODMONEDA WHERE C.CODMONEDA = " +
                      N(MonedaV) + " AND C.CODBANCA = " + N(BancaV) + ") R WHERE R.ZILE > " +
                      N(bound) + " ORDER BY R.ZILE",
                  QStringLiteral("ZILE"));
}

double TKConst::GetCurs(double aData) {
    if (!SitV) return 1;
    db::TQormDBSQLTable& curs = NCurs();
    curs.SetFilter("Zile <= " + N(qint64(std::nearbyint(aData))));
    curs.SetFiltered(true);
    if (!curs.IsEmpty()) {
        curs.Last();
        return curs.FieldByName(QStringLiteral("VALOARE")).AsFloat();
    }
    curs.SetFiltered(false);
    if (curs.IsEmpty()) return 1;
    curs.First();
    return curs.FieldByName(QStringLiteral("VALOARE")).AsFloat();
}

void TKConst::ResetNContLuna() {
    fNContLuna.reset();
    GlobalContColl.Empty();
}

void TKConst::ResetNEste() { fNEste.reset(); }
void TKConst::ResetNCurs() { fNCurs.reset(); }

void TKConst::ResetCONTA() {
    ResetNCurs();
    SimbolMonedaNationala =
        QueryScalar(ConnectionOrApp(FConnection),
                    QStringLiteral("SELECT SIMBOL FROM <OWNER>.NMONEDE WHERE CODMONEDA = 0"))
            .toString();
    NotMusaiGMaster = GetConstObj(QStringLiteral("ExclusivGMaster"), true)->AsInteger() != 1;
    MonedaV = K_ctMonedaSitV->AsInteger();
    BancaV = K_ctBancaSitV->AsInteger();
    SitV = true;
    db::TQormDBSQLTable& curs = NCurs();
    if (curs.IsEmpty()) {
        SimbolMonedaSitV = QStringLiteral("RON");
    } else {
        curs.First();
        SimbolMonedaSitV = curs.FieldByName(QStringLiteral("SIMBOL")).AsString();
    }
    SitV = K_ctSitV->AsBoolean();
    if (!SitV) {
        MonedaV = 0;
        BancaV = 0;
    }
    ResetNContLuna();
    ResetNEste();
    if (FlaguriSchimbate())
        for (TSearchColl* coll : {&GlobalDestValColl, &GlobalNestColl, &GlobalMifixColl,
                                  &GlobalObInvColl, &GlobalStopajColl, &GlobalNededCheltColl,
                                  &GlobalMatColl, &GlobalProdColl, &GlobalSemifColl})
            coll->Empty();
}

void TKConst::SetFreezeConta(bool value) {
    FFreezeConta = value;
    if (!value) return;
    SetNPartArray(QStringLiteral("*"));
    ResetCONTA();
}

}  // namespace qox::session
