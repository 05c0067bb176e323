#include "framework/tools/queries/ServiciiVecine.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/KConst.h"
#include "framework/session/SessionTools.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/worktables/Constante.h"

namespace qox::tools {
namespace {

// The first row of a query with the code written in as a number.
struct Rand {
    explicit Rand(const QString& sql, db::TQormSQLConnection* connection = nullptr)
        : q(GetConnectionOrDefault(connection)) {
        q.SetSQL(sql);
        q.Open();
    }
    bool Gasit() const { return !q.IsEmpty(); }
    data::Field& operator[](int i) const { return q.Fields(i); }
    mutable db::TQormDBSQLTable q;
};

QString N(qint64 v) { return QString::number(v); }

}  // namespace

QString GetDenUM(qint64 codUM) {
    Rand r("SELECT DEN_UM FROM NUM WHERE CODUM = " + N(codUM));
    return r.Gasit() ? r[0].AsString() : QString();
}

qint64 GetCodUMPrincipala(qint64 codUM1, db::TQormSQLConnection* connection) {
    Rand r("SELECT CODUM FROM NUM1 WHERE CODUM1 = " + N(codUM1), connection);
    return r.Gasit() ? r[0].AsLargeInt() : 0;
}

bool GetInfoUMImplicita(qint64 codUM, qint64& codUM1, QString& denumire) {
    codUM1 = 0;
    denumire.clear();
    Rand r(" SELECT CODUM1, DEN_UM1 FROM NUM1 WHERE CODUM = " + N(codUM) +
           " AND coalesce(Secundara, 0) = 0 ORDER BY CODUM1");
    if (!r.Gasit()) return false;
    codUM1 = r[0].AsLargeInt();
    denumire = r[1].AsString();
    return true;
}

qint64 GetCodUM1Primar(qint64 codUM) {
    qint64 cod = 0;
    QString den;
    GetInfoUMImplicita(codUM, cod, den);
    return cod;
}

void GetInfoUMSec(qint64 codUM1, QString& denumire, double& coeficient) {
    denumire.clear();
    coeficient = 1;
    Rand r("SELECT DEN_UM1, PARITATE FROM NUM1 WHERE CODUM1 = " + N(codUM1));
    if (!r.Gasit()) return;
    denumire = r[0].AsString();
    if (!r[1].IsNull() && r[1].AsFloat() != 0) coeficient = r[1].AsFloat();
}

bool EsteUMPrincipala(qint64 codUM1, QString& denumire) {
    session::TKConst& k = KConstOrGlobal();
    db::TQormDBSQLTable& num1 = k.NUM1();
    if (!num1.Active()) k.ResetNUM1();
    if (num1.IndexName() != QLatin1String("CODUM1")) num1.SetIndexName(QStringLiteral("CODUM1"));
    if (!num1.FindKey({codUM1})) return false;
    denumire = num1.FieldByName(QStringLiteral("DEN_UM1")).AsString();
    return num1.FieldByName(QStringLiteral("SECUNDARA")).AsInteger() == 0;
}

QString GetDenUMDinUM1(qint64 codUM1) {
    if (codUM1 == 0) return {};
    Rand r("SELECT U.DEN_UM FROM NUM1 U1, NUM U WHERE U.CODUM = U1.CODUM AND U1.CODUM1 = " +
           N(codUM1));
    return r.Gasit() ? r[0].AsString() : QString();
}

QString GetSimbolContLuna(qint64 codCont) {
    if (session::SessionTools().GetSimbolContLuna)
        return session::SessionTools().GetSimbolContLuna(codCont);
    db::TQormDBSQLTable& conturi = KConstOrGlobal().NContLuna();
    conturi.SetIndexName(QStringLiteral("CODCONT"));
    return conturi.FindKey({codCont}) ? conturi.FieldByName(QStringLiteral("SIMBOL")).AsString()
                                      : QString();
}

qint64 GetCodContFromSimbol(const QString& simbol) {
    if (session::SessionTools().GetCodContFromSimbol)
        return session::SessionTools().GetCodContFromSimbol(simbol);
    db::TQormDBSQLTable& conturi = KConstOrGlobal().NContLuna();
    conturi.SetIndexName(QStringLiteral("SIMBOL"));
    return conturi.FindKey({simbol}) ? conturi.FieldByName(QStringLiteral("CODCONT")).AsLargeInt()
                                     : -1;
}

QString GetValConstantaCategorie(const QString& simbol, int an, int luna,
                                 db::TQormSQLConnection* connection) {
    PackageCall call(QStringLiteral("PKG_CATEGCONST.GETVALCONSTANTA"), connection);
    call.Text(1, simbol).Int(2, an).Int(3, luna).Exec();
    return call.Str(0);
}

QString GetCodIdentClasaPartener(qint64 codPart, db::TQormSQLConnection* connection) {
    if (codPart == 0) return {};
    Rand r("SELECT C.CODIDENT FROM NPART P, NCLASEP C WHERE C.CODCLASEP = P.CODCLASA AND "
           "P.CODPART = " + N(codPart),
           connection);
    return r.Gasit() ? r[0].AsString() : QString();
}

int CheckPartenerSediu(qint64 codPart, qint64 codCodFiscal, qint64 codAgenda, bool& apartineCF,
                       bool& apartineSediu, db::TQormSQLConnection* connection) {
    apartineCF = apartineSediu = false;
    Rand r("SELECT coalesce(P.PERSOANAFIZICA, 0), CF.CODPART, A.CODPART FROM NPART P "
           "LEFT JOIN NPARTCODFISC CF ON CF.CODCODFISC = " + N(codCodFiscal) +
           " LEFT JOIN NAGENDA A ON A.CODAGENDA = " + N(codAgenda) + " WHERE P.CODPART = " +
           N(codPart),
           connection);
    if (!r.Gasit()) return 0;
    const int fizica = r[0].AsInteger();
    apartineCF = fizica != 0 || r[1].AsLargeInt() == codPart;
    apartineSediu = r[2].AsLargeInt() == codPart;
    return fizica;
}

}  // namespace qox::tools
