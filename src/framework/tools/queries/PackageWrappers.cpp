#include "framework/tools/queries/PackageWrappers.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/SessionKinds.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/Constante.h"

namespace qox::tools {
namespace {

std::function<void(qint64)>& ClasaPartHook() {
    static std::function<void(qint64)> hook;
    return hook;
}
std::function<void(qint64)>& ClasaOpHook() {
    static std::function<void(qint64)> hook;
    return hook;
}

bool ApelFunctieCod(const QString& functie, qint64 cod) {
    const int valoare = CheckedInt32(cod);
    PackageCall call(functie);
    call.Code(1, valoare).Exec();
    return call.Large(0) > 0;
}

QString NextCod(const QString& functie, db::TQormSQLConnection* connection) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(connection));
    q.SetSQL(SqlNextCod(functie));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

}  // namespace

void SetFiltrareStocVal(int comutator) {
    ProcedureCall(QStringLiteral("PKG_GLOBALS.SET_FILTRARE_STOC_VAL")).Int(0, comutator).Exec();
}

void SetValoriFiltruStocVal(qint64 gest, qint64 codIoArt, double tva, const QString& data) {
    ProcedureCall(QStringLiteral("PKG_GLOBALS.SET_VALORI_FILTRU_STOC_VAL"))
        .Code(0, gest).Code(1, codIoArt).Number(2, tva).Text(3, data).Exec();
}

void SetClasaPartHook(std::function<void(qint64)> hook) { ClasaPartHook() = std::move(hook); }
void SetClasaOpHook(std::function<void(qint64)> hook) { ClasaOpHook() = std::move(hook); }

void SetClasaPart(qint64 clasa) {
    session::ExecSPCod(clasa, QStringLiteral("PKG_NOMPART.SETCLASAPART"));
    if (ClasaPartHook()) ClasaPartHook()(clasa);
}

void SetClasaOp(qint64 clasa) {
    session::ExecSPCod(clasa, QStringLiteral("PKG_OPERATII.SETCLASAOP"));
    if (ClasaOpHook()) ClasaOpHook()(clasa);
}

void SetInterfaceFilter(const QString& filtru) {
    ProcedureCall(QStringLiteral("PKG_STOC_GENERARE_FACTURI.SET_INTERFACE_FILTER"))
        .Text(0, filtru)
        .Exec();
}

void SetMachetaCurenta(qint64 macheta) {
    session::ExecSPCod(macheta, QStringLiteral("PKG_CARNETEDOC.SETMACHETACURENTA"));
}

void SetCodArtSelectie(qint64 codArticol) {
    ProcedureCall(QStringLiteral("PKG_SELECTARTICOLE.SETCODART")).Code(0, codArticol).Exec();
}

void ClearManGenNP() { ProcedureCall(QStringLiteral("PKG_GENNP.CLEARMAN")).Exec(); }

void ActualizeazaCmd1GenNP(double v0, double v1, double v2, double v3, double v4, double v5,
                           double v6, double v7, const QString& text, double v9, double v11) {
    ProcedureCall call(QStringLiteral("PKG_GENNP.ACTUALIZEAZACMD1"));
    const double numere[] = {v0, v1, v2, v3, v4, v5, v6, v7};
    for (int i = 0; i < 8; ++i) call.Number(i, numere[i]);
    call.Text(8, text).Number(9, v9).Number(11, v11).Exec();
}

bool ClasaObiectValidaPeLocatie(qint64 codLocatie, qint64 clasa, qint64 codObiect) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.CLASA_OBIECT_VALID_PE_LOCATIE"));
    call.Code(1, codLocatie).Code(2, clasa).Code(3, codObiect).Exec();
    return call.Large(0) > 0;
}

bool ObiectImplicatInTranzactii(qint64 codObiect) {
    return ApelFunctieCod(QStringLiteral("PKG_SELECTARTICOLE.OBIECT_IMPLICAT_IN_TRANZACTII"),
                          codObiect);
}

bool AutoImplicatInTranzactii(qint64 codAuto) {
    return ApelFunctieCod(QStringLiteral("PKG_NOM_PARCAUT.AUTO_IMPLICAT_IN_TRANZACTII"), codAuto);
}

void MakeRulajeSelectiv(db::TQormSQLConnection* connection, bool extins, int an, int luna,
                        qint64 subunitate, double al4lea) {
    ProcedureCall call(extins ? QStringLiteral("PKG_JURNAL.MAKE_RULAJE_SELECTIV_EXT")
                              : QStringLiteral("PKG_JURNAL.MAKE_RULAJE_SELECTIV"),
                       connection);
    call.Int(0, an).Int(1, luna).Code(2, subunitate);
    if (!extins) call.Number(3, al4lea);
    call.Exec();
}

void MakeRulajePanaLaData(db::TQormSQLConnection* connection, const QString& data, double numar) {
    ProcedureCall(QStringLiteral("PKG_JURNAL.MAKE_RULAJE_PANA_LA_DATA"), connection)
        .Text(0, data)
        .Number(1, numar)
        .Exec();
}

bool EvaluareExpresieSitFin(const QString& expresie, double& valoare) {
    valoare = -1;
    QString text = expresie;
    text.replace(QLatin1String("--"), QLatin1String("+"));
    PackageCall call(QStringLiteral("PKG_SITFIN.EVALUATE"));
    call.Text(1, text).Number(2, -1).Exec();
    const bool ok = call.P(0).AsBoolean();
    valoare = ok ? call.Float(2) : -1;
    return ok;
}

QString SqlNextCod(const QString& functie) {
    const QString user = QString::number(db::GetVS_UserID());
    return "SELECT " + db::SqlPkgFunction(functie, user) + db::SqlFromDual();
}

QString GetNextCodInternPart(db::TQormSQLConnection* connection) {
    return NextCod(QStringLiteral("PKG_GENERARE_CODURI.GET_NEXT_CODINTERN_PART"), connection);
}
QString GetNextCodExternPart(db::TQormSQLConnection* connection) {
    return NextCod(QStringLiteral("PKG_GENERARE_CODURI.GET_NEXT_CODEXTERN_PART"), connection);
}
QString GetNextIdSediu() {
    return NextCod(QStringLiteral("PKG_GENERARE_CODURI.GET_NEXT_IDSEDIU"), nullptr);
}
QString GetNextCodExternArt() {
    return NextCod(QStringLiteral("PKG_GENERARE_CODURI.GET_NEXT_CODEXTERN_ART"), nullptr);
}
QString GetNextCodInternArt() {
    return NextCod(QStringLiteral("PKG_GENERARE_CODURI.GET_NEXT_CODINTERN_ART"), nullptr);
}

double GetPMPObiect(int mod, const std::array<qint64, 3>& coduri, qint64 codObiect,
                    qint64 subunitate, double& pmpValuta, db::TQormSQLConnection* connection,
                    session::TKConst* kconst) {
    PackageCall call(mod != 0 ? QStringLiteral("PKG_PMP.GET_PMP_OBIECT_DOC")
                              : QStringLiteral("PKG_PMP.GET_PMP_OBIECT"),
                     connection);
    session::TKConst& k = KConstOrGlobal(kconst);
    const qint64 sub = k.K_TipPMP && k.K_TipPMP->AsInteger() == 2 ? subunitate : 1;
    call.Code(1, codObiect).Code(2, sub);
    if (mod == 0)
        call.Code(3, 0).Code(4, 0);
    else
        call.Code(3, coduri[0]).Code(4, coduri[1]).Code(5, coduri[2]);
    call.Exec();
    pmpValuta = call.Float(mod == 0 ? 3 : 6);
    return call.Float(0);
}

QString BlocheazaDocumentText(int tipDoc, qint64 codDoc) {
    QString lucru, tabela, cheie;
    if (tipDoc >= 1 && tipDoc <= 5) {
        lucru = "TMP_INTRARI", tabela = "INTRARI", cheie = "CODINTR";
    } else if (tipDoc == 8 || tipDoc == 18 || tipDoc == 43 || tipDoc == 44 || tipDoc == 53 ||
               tipDoc == 57 || tipDoc == 60 || tipDoc == 65 || tipDoc == 66 || tipDoc == 92) {
        lucru = "TMP_COMANDA", tabela = "COMANDA", cheie = "CODCOMANDA";
    } else if (tipDoc == 12 || tipDoc == 13) {
        lucru = "TMP_TRANSF", tabela = "TRANSF", cheie = "CODIES";
    } else if (tipDoc == 14 || tipDoc == 15 || tipDoc == 16 || tipDoc == 19 || tipDoc == 20 ||
               tipDoc == 23 || tipDoc == 24 || tipDoc == 26) {
        lucru = "TMP_IESIRI", tabela = "IESIRI", cheie = "CODIES";
    } else {
        return {};
    }
    const QString cond = " WHERE " + cheie + " = " + QString::number(codDoc) +
                         " AND TIPDOC = " + QString::number(tipDoc) + ";";
    return "BEGIN   UPDATE " + lucru + " SET BLOCAT = 1" + cond + "  UPDATE " + tabela +
           " SET BLOCAT = 1" + cond + "  COMMIT;END;";
}

void BlocheazaDocument(int tipDoc, qint64 codDoc) {
    const QString text = BlocheazaDocumentText(tipDoc, codDoc);
    if (!text.isEmpty()) GetConnectionOrDefault(nullptr)->ExecuteDirect(text);
}

void StergeComandaGenerata(qint64 codComanda) {
    ExecProcBoolParam(QStringLiteral("PKG_COMANDA.SET_DO_COMMIT"), false);
    db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
    // The order and its tasks go together or not at all.
    const bool own = !app->InTransaction();
    if (own) app->StartTransaction();
    try {
        // The order generator's deletion: the order package's SP_DELETERECORD.
        ProcedureCall(QStringLiteral("PKG_COMANDA.SP_DELETERECORD")).Code(0, codComanda).Exec();
        app->ExecuteDirect("Delete from SetTask where CodComanda=" + QString::number(codComanda));
        if (app->InTransaction()) app->Commit();
    } catch (const std::exception&) {
        if (app->InTransaction()) app->RollbackQuietly();
    }
    ExecProcBoolParam(QStringLiteral("PKG_COMANDA.SET_DO_COMMIT"), true);
}

}  // namespace qox::tools
