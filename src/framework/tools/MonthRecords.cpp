#include "framework/tools/MonthRecords.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

enum class Found { Rows, Positive, NotNull, Text };

bool Test(data::DataSet& d, Found test) {
    if (!d.Active() || d.RecordCount() == 0) return false;
    data::Field& first = d.Fields(0);
    switch (test) {
    case Found::Rows:
        return true;
    case Found::Positive:
        return first.AsLargeInt() >= 0;
    case Found::NotNull:
        return !first.IsNull() && first.AsLargeInt() >= 0;
    case Found::Text:
        return QString::compare(first.AsString(), QStringLiteral("-1"), Qt::CaseSensitive) > 0;
    }
    return false;
}

void MakeWritable(data::DataSet& d) {
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).SetReadOnly(false);
}

// Runs a composed query and copies its structure and rows into the target.
bool FromQuery(const QString& sql, data::MemTable& target, db::TQormSQLConnection* connection,
               Found test, bool writable = false) {
    db::TQormDBSQLTable query;
    query.SetSQLConnection(GetConnectionOrDefault(connection));
    query.SetSQL(sql);
    query.Open();
    target.Close();
    target.CopyDataSet(query);
    if (writable) MakeWritable(target);
    return Test(target, test);
}

// Oracle: the cursor of a package function, its arguments from position 1.
bool FromCursor(const QString& name, const QList<qint64>& args, data::MemTable& target,
                db::TQormSQLConnection* connection, Found test) {
    db::TQormDBStoredProc proc;
    proc.SetSqlConnection(GetConnectionOrDefault(connection));
    proc.SetProcName(name);
    for (int i = 0; i < args.size(); ++i)
        proc.GetParams()[i + 1].SetAsBcd(data::Bcd(args[i]));
    proc.Open();
    target.Close();
    target.CopyDataSet(proc);
    return Test(target, test);
}

using sqltext::N;

// Sub-unit of the default tables: the session's, head office (2) for the company (1).
qint64 SubunitateImplicite(db::TQormSQLConnection* connection) {
    const qint64 s = db::GetVS_Subunitate(connection);
    return s == 1 ? 2 : s;
}

}  // namespace

TAnLuna LunaDeLucru() {
    return session::LuniSesiune().LunaLucru;
}

QString SqlRecordNArt(qint64 codArticol, qint64 subunitate) {
    return "SELECT A.CODARTICOL, A.DEN_ARTICOL, A.TIPARTICOL, A.CLASA, A.UM, A.UM1, A.UM2, "
           "A.TIPSERIE, AI.CONTIMPLICIT, AI.GESTIMPLICITA, AI.LOCATIEIMPLICITA, A.CERTIFICAT, "
           "A.ARETG, A.EVOLUTIEPRET, A.CONTSERVICIU, A.INCREMENTSERIE, A.RELATIEUM1, "
           "A.RELATIEUM2, A.D1, A.D2, A.D3, A.CODCENTRU, CLA.DEN_CLASEA, A.ParitateD1, "
           "A.ParitateD2, A.ParitateD3, A.RiscFiscal, A.CLASASTATIST\r"
           "  FROM NART A\r"
           "  LEFT JOIN NCLASEA CLA ON CLA.CODCLASEA = A.CLASA\r"
           "  LEFT JOIN NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " +
           N(subunitate) + "\r WHERE A.CODARTICOL = " + N(codArticol);
}

QString SqlRecordLuna(const QString& table, const QString& key, qint64 code, int m) {
    return "SELECT * FROM " + table + " R WHERE R." + key + " = " + N(code) +
           " AND R.ANSTART * 12 + R.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM " +
           table + " X WHERE X." + key + " = " + N(code) +
           " AND X.ANSTART * 12 + X.LUNASTART <= " + N(m) + ")";
}

namespace {

// The item object's default of the sub-unit when set, else the item's.
QString ImplicitObiect(const QString& column) {
    return "CASE WHEN COALESCE(OI." + column + ", 0) <> 0 THEN OI." + column + " ELSE AI." + column +
           " END AS " + column;
}

}  // namespace

QString SqlInfoObiectLuna(qint64 codObiect, qint64 subunitate) {
    const QString s = N(subunitate);
    return "SELECT COALESCE(A.TIPARTICOL, '0') AS TIPARTICOL, NTVA.PROCENT, NUM1.CODUM1 AS UMSEC, "
           "NUM1.DEN_UM1, NTVA.CODTVA, " +
           ImplicitObiect("CONTIMPLICIT") + ", " + ImplicitObiect("GESTIMPLICITA") + ", " +
           ImplicitObiect("LOCATIEIMPLICITA") +
           ", O.DENUMIRE, A.ARETG, A.TIPSERIE, A.CONTSERVICIU, O.CODOBIECT, O.UMAMBALARE, "
           "UMA.DEN_UM1 AS DEN_UMAMB, UMA.PARITATE AS PARITATEAMB, O.PROMOTIE, A.UM, "
           "O.ROTUNJIRE\r"
           "  FROM NARTOBJ O\r"
           "  LEFT JOIN NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " + s + "\r"
           "  LEFT JOIN NUM1 UMA ON O.UMAMBALARE = UMA.CODUM1\r"
           "  JOIN NART A ON A.CODARTICOL = O.CODARTICOL\r"
           "  LEFT JOIN NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " + s +
           "\r"
           "  LEFT JOIN TMP_NART_LUNA NAL ON NAL.CODARTICOL = A.CODARTICOL\r"
           "  LEFT JOIN TMP_NTVA_LUNA NTVA ON NTVA.CODTVA = NAL.CODTVA\r"
           "  LEFT JOIN NUM1 ON NUM1.CODUM = A.UM AND NUM1.SECUNDARA = 0\r"
           " WHERE O.CODOBIECT = " + N(codObiect);
}

QString SqlRecordNArtObj(qint64 codObiect, qint64 subunitate) {
    const QString s = N(subunitate);
    return "SELECT O.*, A.UM, A.TIPARTICOL, A.ARETG, A.RELATIEUM1, A.RELATIEUM2, A.TIPSERIE, "
           "A.UM1, A.UM2, COALESCE(OI.CODSUBUNIT, AI.CODSUBUNIT) AS CODSUBUNIT, " +
           ImplicitObiect("CONTIMPLICIT") + ", " + ImplicitObiect("GESTIMPLICITA") + ", " +
           ImplicitObiect("LOCATIEIMPLICITA") +
           ", AI.NEVANDABIL, OI.DURMAXAPROV, O1.TIPPRETMAX, O1.PRETMAXIMAL, O1.PRETREFERINTA, "
           "NPRT.DEN_PART AS PRODUCATOR, NCLS.DEN_CLASEA AS ClasaArticol, U.DEN_UM AS DUM\r"
           "  FROM NARTOBJ O\r"
           "  LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL\r"
           "  LEFT JOIN NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND AI.CODSUBUNIT = " + s +
           "\r"
           "  LEFT JOIN NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " + s + "\r"
           "  LEFT JOIN TMP_NARTOBJ_LUNA O1 ON O1.CODOBIECT = O.CODOBIECT\r"
           "  LEFT JOIN NPART NPRT ON O.CODPRODUCATOR = NPRT.CODPART\r"
           "  LEFT JOIN NCLASEA NCLS ON NCLS.CODCLASEA = A.CLASA\r"
           "  LEFT JOIN NUM U ON U.CODUM = A.UM\r"
           " WHERE O.CODOBIECT = " + N(codObiect);
}

QString SqlRecordIoArtLuna(qint64 codIoArt, int m) {
    return "SELECT I1.*, IO.CODVANZARE FROM IOART1 I1 LEFT JOIN IOART IO ON IO.CODIOART = "
           "I1.CODIOART\r WHERE I1.CODIOART = " + N(codIoArt) +
           " AND I1.ANSTART * 12 + I1.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM "
           "IOART1 X WHERE X.CODIOART = " + N(codIoArt) +
           " AND X.ANSTART * 12 + X.LUNASTART <= " + N(m) + ")";
}

QString SqlCaractLuna(const QString& family, qint64 code, int m) {
    // family: the month table, its key, its link column, the characteristics table and its codes.
    struct Shape {
        const char* luna;
        const char* cheie;
        const char* legatura;
        const char* caract;
        const char* codFamilie;
        const char* codRand;
    };
    const Shape part{"NPART1", "CODPART", "CODIOPART", "IOPART1", "CODIOPART", "CODIOPART1"};
    const Shape pers{"NPERS1", "CODPERS", "CODIOPERS", "IOPERS1", "CODIOPERS", "CODIOPERS1"};
    const Shape bank{"NBANKCONT1", "CODBANKCONT", "CODIOBANCA", "IOBANK1", "CODIOBANK",
                     "CODIOBANK1"};
    const Shape& f = family == QLatin1String("PERS") ? pers
                     : family == QLatin1String("BANK") ? bank
                                                        : part;
    const QString window = " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING";
    return QString("SELECT DISTINCT IOP.* FROM %4 IOP,\r"
                   " (SELECT DISTINCT ON (X.%5) X.%5, LAST_VALUE(X.%6) OVER (PARTITION BY X.%5"
                   " ORDER BY X.ANSTART * 12 + X.LUNASTART%8) AS %6\r"
                   "    FROM %4 X,\r"
                   "     (SELECT DISTINCT LAST_VALUE(P.%3) OVER (PARTITION BY P.%2 ORDER BY "
                   "P.ANSTART * 12 + P.LUNASTART%8) AS %3\r"
                   "        FROM %1 P WHERE P.%2 = %7 AND P.ANSTART * 12 + P.LUNASTART <= %9) L\r"
                   "   WHERE X.%5 = L.%3 AND X.ANSTART * 12 + X.LUNASTART <= %9) R\r"
                   " WHERE IOP.%6 = R.%6")
        .arg(f.luna, f.cheie, f.legatura, f.caract, f.codFamilie, f.codRand, N(code), window,
             N(m));
}

QString SqlCursorTVAuriLuna(int m) {
    return "SELECT N.DEN_TVA, N1.* FROM NTVA N\r"
           "  LEFT OUTER JOIN (SELECT R.* FROM NTVA1 R WHERE R.ANSTART * 12 + R.LUNASTART = "
           "(SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM NTVA1 X WHERE X.CODTVA = R.CODTVA AND "
           "X.ANSTART * 12 + X.LUNASTART <= " + N(m) + ")) N1 ON N1.CODTVA = N.CODTVA\r"
           " WHERE COALESCE(N.CODTVA, 0) <> 0";
}

bool GetRecordNArt(qint64 codArticol, data::MemTable& target, db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GET_RECORD_NART", {codArticol}, target, connection,
                          Found::Positive);
    return FromQuery(SqlRecordNArt(codArticol, db::GetVS_Subunitate()), target, connection,
                     Found::Rows, true);
}

bool GetRecordNArt1Luna(qint64 codArticol, int an, int luna, data::MemTable& target) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GET_RECORD_NART1", {codArticol, an, luna}, target,
                          nullptr, Found::Positive);
    return FromQuery(SqlRecordLuna("NART1", "CODARTICOL", codArticol, an * 12 + luna), target,
                     nullptr, Found::Positive);
}

bool GetInfoObiectLuna(qint64 codObiect, data::MemTable& target,
                       db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GET_INFO_OBIECT_LUNA", {codObiect}, target,
                          connection, Found::NotNull);
    return FromQuery(SqlInfoObiectLuna(codObiect, SubunitateImplicite(nullptr)), target,
                     connection, Found::Rows);
}

bool GetRecordNArtObj1Luna(qint64 codObiect, int an, int luna, data::MemTable& target,
                           db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GET_RECORD_NARTOBJ1", {codObiect, an, luna}, target,
                          connection, Found::Positive);
    return FromQuery(SqlRecordLuna("NARTOBJ1", "CODOBIECT", codObiect, an * 12 + luna), target,
                     connection, Found::Rows);
}

bool GetRecordNArtObj(qint64 codObiect, data::MemTable& target,
                      db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GET_RECORD_NARTOBJ", {codObiect}, target,
                          connection, Found::Positive);
    return FromQuery(SqlRecordNArtObj(codObiect, db::GetVS_Subunitate()), target, connection,
                     Found::Rows, true);
}

bool GetRecordIoArtLuna(qint64 codIoArt, data::MemTable& target, int an, int luna,
                        db::TQormSQLConnection* connection, session::TKConst* kconst) {
    target.Close();
    db::TQormDBSQLTable& luni = session::GetKConst(kconst).NIOArtLuna();
    if (luni.FindKey({codIoArt})) {
        target.GetFieldDefs().clear();
        for (int i = 0; i < luni.FieldCount(); ++i)
            target.GetFieldDefs().push_back(luni.Fields(i).Def());
        target.CreateDataSet();
        target.Append();
        for (int i = 0; i < luni.FieldCount(); ++i) {
            target.Fields(i).SetReadOnly(false);
            target.Fields(i).SetValue(luni.Fields(i).Value());
        }
        target.Post();
        return true;
    }
    const TAnLuna lucru = LunaDeLucru();
    if (an == 0) an = lucru.An;
    if (luna == 0) luna = lucru.Luna;
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_SELECTARTICOLE.GETRECORDIOART", {codIoArt, an, luna}, target,
                          connection, Found::Text);
    return FromQuery(SqlRecordIoArtLuna(codIoArt, an * 12 + luna), target, connection,
                     Found::Text);
}

bool GetRecordPartCaractLuna(qint64 codPart, int an, int luna, data::MemTable& target,
                             db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL) {
        const bool rows = FromCursor("PKG_NOMPART.GET_RECORD_PART_CARACT_LUNA",
                                     {codPart, an, luna}, target, connection, Found::Rows);
        return rows && Test(target, Found::Positive);
    }
    return FromQuery(SqlCaractLuna("PART", codPart, an * 12 + luna), target, connection,
                     Found::Rows);
}

bool GetRecordPersCaractLuna(qint64 codPers, int an, int luna, data::MemTable& target,
                             db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_NOMPERS.GET_RECORD_PERS_CARACT_LUNA", {codPers, an, luna}, target,
                          connection, Found::Positive);
    return FromQuery(SqlCaractLuna("PERS", codPers, an * 12 + luna), target, connection,
                     Found::Rows);
}

bool GetRecordContBancaCaractLuna(qint64 codBankCont, int an, int luna, data::MemTable& target,
                                  db::TQormSQLConnection* connection) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_CONTURIBANCI.GET_RECORD_COD_CARACT_LUNA", {codBankCont, an, luna},
                          target, connection, Found::Positive);
    return FromQuery(SqlCaractLuna("BANK", codBankCont, an * 12 + luna), target, connection,
                     Found::Positive);
}

bool GetCursorTVAuriLuna(int an, int luna, data::MemTable& target) {
    if (!db::IsPostgreSQL)
        return FromCursor("PKG_NOMTVA.GETCURSORTVAURILUNA", {an, luna}, target, nullptr,
                          Found::Text);
    return FromQuery(SqlCursorTVAuriLuna(an * 12 + luna), target, nullptr, Found::Text);
}

QString SqlValConstantaInCursor(const QString& simbol, int m, qint64 userId) {
    QString text = simbol.toUpper();
    text.replace(QLatin1String("'"), QLatin1String("''"));
    return "SELECT CV.VALOARE FROM\r"
           " (SELECT DISTINCT LAST_VALUE(L.CODCONSTLUNA) OVER (ORDER BY L.ANSTART, L.LUNASTART "
           "ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS CODCONSTLUNA\r"
           "    FROM CONSTLUNA L\r"
           "    JOIN CONST1 C ON C.CODCONST1 = L.CODCONST1\r"
           "    JOIN CATEGCONST G ON G.CODCATEG = C.CODCATEG\r"
           "   WHERE UPPER(C.SIMBOL) = '" + text + "'\r"
           "     AND ((G.TIP = 'G' AND L.USERID = 0) OR (G.TIP = 'U' AND L.USERID = " +
           N(userId) + "))\r"
           "     AND L.ANSTART * 12 + L.LUNASTART <= " + N(m) + ") X\r"
           "  LEFT OUTER JOIN CONSTVAL CV ON CV.CODCONSTLUNA = X.CODCONSTLUNA\r"
           " ORDER BY CV.CODCONSTVAL";
}

void GetValConstantaInCursor(const QString& simbol, int an, int luna, data::MemTable& target) {
    if (!db::IsPostgreSQL) {
        db::TQormDBStoredProc proc;
        proc.SetSqlConnection(GetConnectionOrDefault(nullptr));
        proc.SetProcName(QStringLiteral("PKG_CATEGCONST.GETVALCONSTANTAINCURSOR"));
        proc.GetParams()[1].SetAsString(simbol);
        proc.GetParams()[2].SetAsBcd(data::Bcd(qint64(an)));
        proc.GetParams()[3].SetAsBcd(data::Bcd(qint64(luna)));
        proc.Open();
        target.Close();
        target.CopyDataSet(proc);
        if (!target.Active()) target.Open();
        return;
    }
    const int m = std::max(an * 12 + luna, session::LuniSesiune().LunaInitiala.Index());
    FromQuery(SqlValConstantaInCursor(simbol, m, db::GetVS_UserID()), target, nullptr, Found::Rows);
}

namespace {

qint64 MonthCode(const QString& function, qint64 code, int an, int luna) {
    PackageCall call(function);
    call.Code(1, code).Code(2, an).Code(3, luna).Exec();
    return call.IsNull() ? 0 : call.Large();
}

bool CaractCod(const QString& function, qint64 code, int an, int luna, qint64& cod) {
    const qint64 result = MonthCode(function, code, an, luna);
    cod = result > 0 ? result : -1;
    return result > 0;
}

template <typename Reader>
bool FirstTwoCodes(Reader reader, qint64& cod1, qint64& cod2, bool alwaysSet) {
    data::MemTable table;
    const bool found = reader(table);
    if (found || alwaysSet) {
        const bool row = table.Active() && table.RecordCount() > 0;
        cod1 = row ? table.Fields(0).AsLargeInt() : 0;
        cod2 = row ? table.Fields(1).AsLargeInt() : 0;
    }
    return found;
}

}  // namespace

void GetCodNPart1(qint64 codPart, int an, int luna, qint64& cod) {
    cod = MonthCode("PKG_NOMPART.GET_COD_NPART1", codPart, an, luna);
}

void GetCodNSubunit1(qint64 codSubunit, int an, int luna, qint64& cod) {
    cod = MonthCode("PKG_NOMSUBUNIT.GET_COD_NSUBUNIT1", codSubunit, an, luna);
}

void GetCodNPers1(qint64 codPers, int an, int luna, qint64& cod) {
    cod = MonthCode("PKG_NOMPERS.GET_COD_NPERS1", codPers, an, luna);
}

void GetCodNBankCont1(qint64 codBankCont, int an, int luna, qint64& cod) {
    cod = MonthCode("PKG_CONTURIBANCI.GET_COD_NBANKCONT1", codBankCont, an, luna);
}

bool GetContCodCaractLuna(qint64 codCont, int an, int luna, qint64& cod) {
    return CaractCod("PKG_PLANCONTURI.GET_CONT_COD_CARACT_LUNA", codCont, an, luna, cod);
}

bool GetContSecCodCaractLuna(qint64 codCont, int an, int luna, qint64& cod) {
    return CaractCod("PKG_PLANCONTSEC.GET_CONT_COD_CARACT_LUNA", codCont, an, luna, cod);
}

bool GetSubunitCodCaractLuna(qint64 codSubunit, int an, int luna, qint64& cod1, qint64& cod2) {
    PackageCall call("PKG_NOMSUBUNIT.GET_SUBUNIT_COD_CARACT_LUNA");
    call.Code(1, codSubunit).Code(2, an).Code(3, luna).Exec();
    const qint64 result = call.IsNull() ? 0 : call.Large();
    if (result > 0) {
        cod1 = result;
        cod2 = call.IsNull(4) ? 0 : call.Large(4);
        return true;
    }
    cod1 = cod2 = -1;
    return false;
}

bool GetPartCaractCoduri(qint64 codPart, int an, int luna, qint64& cod1, qint64& cod2) {
    CheckedInt32(codPart);
    cod1 = cod2 = -1;
    return FirstTwoCodes(
        [&](data::MemTable& t) { return GetRecordPartCaractLuna(codPart, an, luna, t); }, cod1,
        cod2, true);
}

bool GetPersCaractCoduri(qint64 codPers, int an, int luna, qint64& cod1, qint64& cod2) {
    cod1 = cod2 = -1;
    return FirstTwoCodes(
        [&](data::MemTable& t) { return GetRecordPersCaractLuna(codPers, an, luna, t); }, cod1,
        cod2, false);
}

bool GetContBancaCaractLuna(qint64 codBankCont, int an, int luna, qint64& cod1, qint64& cod2,
                            db::TQormSQLConnection* connection) {
    return FirstTwoCodes(
        [&](data::MemTable& t) {
            return GetRecordContBancaCaractLuna(codBankCont, an, luna, t, connection);
        },
        cod1, cod2, false);
}

bool ValidContBancarLuna(data::DataSet& dataSet) {
    const qint64 cont = dataSet.Fields(0).AsLargeInt();
    if (cont == 0) return true;
    const TAnLuna lucru = LunaDeLucru();
    auto refuse = [](const QString& text) {
        ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Information,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        return false;
    };
    qint64 cod = 0;
    GetCodNBankCont1(cont, lucru.An, lucru.Luna, cod);
    if (cod == -1)
        return refuse(
            QStringLiteral("Acest cont bancar nu are detaliu la nivelul lunii de lucru !"));
    qint64 cod1 = 0, cod2 = 0;
    if (!GetContBancaCaractLuna(cont, lucru.An, lucru.Luna, cod1, cod2))
        return refuse(QStringLiteral(
            "Acest cont bancar nu are caracterizare contabila la nivelul lunii de lucru !"));
    return true;
}

}  // namespace qox::tools
