#include "framework/tools/SessionSetters.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "framework/session/LunaRecordsFlags.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/SessionTools.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SerialIntervals.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

void SetCod(const QString& procedure, qint64 value) {
    ProcedureCall(procedure).Code(0, value).Exec();
}

void SetInt(const QString& procedure, int value) {
    ProcedureCall(procedure).Int(0, value).Exec();
}

bool Acces(const QString& function, qint64 codGest) {
    if (codGest == 0) return true;
    PackageCall call(function);
    call.Code(1, codGest).Exec();
    return !call.IsNull() && call.Integer() == 1;
}

}  // namespace

void SetSubunitateDocSesiune(qint64 subunitate, data::DataSet* dataSet,
                             db::TQormSQLConnection* connection) {
    if (subunitate != session::SubunitateAleasa)
        session::ResetLunaRecordsFlags(QStringLiteral("PRETM_FLG"), connection);
    session::SubunitateAleasa = subunitate;
    session::ExecSPCod(subunitate, QStringLiteral("PKG_GLOBALS.SETSUBUNITATE_DOC"), connection);
    if (dataSet && dataSet->Active()) {
        dataSet->Close();
        dataSet->Open();
    }
}

void SetDataDocIesiri(const QDate& data) {
    ProcedureCall("PKG_IESIRI.SETDATADOC")
        .Int(0, data.day()).Int(1, data.month()).Int(2, data.year()).Exec();
}

void SetObiectAnalizat(qint64 codObiect) {
    SetCod("PKG_SELECTARTICOLE.SETOBIECTANALIZAT", codObiect);
}

void SetPartenerAvizIntrari(qint64 codPart) {
    SetCod("PKG_INTRARI.SETPARTENERAVIZ", codPart);
}

void SetPartenerAvizIesiri(qint64 codPart) {
    session::ExecSPCod(codPart, QStringLiteral("PKG_IESIRI.SETPARTENERAVIZ"));
}

void SetPartenerComanda(qint64 codPart) {
    session::ExecSPCod(codPart, QStringLiteral("PKG_COMANDA.SETPARTENERCOMANDA"));
}

void SetPartDocRosu(qint64 codPart) {
    PartDocRosu = codPart;
    SetCod("PKG_NOMPART.SET_PART_DOCROSU", codPart);
}

void SetTipDocImportat(qint64 tipDoc) {
    TipDocImportat = tipDoc;
    SetCod("PKG_GLOBALS.SET_TIPDOC_IMPORTAT", tipDoc);
}

void SetBancaCurenta(qint64 codBanca) {
    session::ExecSPCod(codBanca, QStringLiteral("PKG_CONTURIBANCI.SETBANCACURENTA"));
}

void SetContSursaVirament(qint64 cod) {
    session::ExecSPCod(cod, QStringLiteral("PKG_CONTURIBANCI.SETCONT_SURSA_VIRAMENT"));
}

void SetServerSeparator(QChar separator) {
    ProcedureCall("PKG_GLOBALS.SETSEPARATOR").Text(0, QString(separator)).Exec();
}

void SetInclusivLitigii(int flag) { SetInt("PKG_REGPART.SET_INCLUSIV_LITIGII", flag); }
void SetInclusivAvize(int flag) { SetInt("PKG_REGPART.SET_INCLUSIV_AVIZE", flag); }
void SetInclusivCecuri(int flag) { SetInt("PKG_REGPART.SET_INCLUSIV_CECURI", flag); }
void SetInclusivAvansFacturat(int flag) {
    SetInt("PKG_REGPART.SET_INCLUSIV_AVANS_FACTURAT", flag);
}
void SetInclusivGarantii(int flag) { SetInt("PKG_REGPART.SET_INCLUSIV_GARANTII", flag); }

void SetMarjaRegAvize(double marja) {
    ProcedureCall("PKG_REGPART.SET_MARJA_REGAVIZE").Number(0, marja).Exec();
}

int GetCodSetLista(qint64 listId, qint64 listVer, db::TQormSQLConnection* connection) {
    db::TQormDBSQLTable q;
    OpenQuery(q, QStringLiteral("select codset from qormadmin.lists where listID = ") +
                     QString::number(listId) + QStringLiteral(" and listver = ") +
                     QString::number(listVer),
              connection);
    return q.Eof() ? 0 : CheckedInt32(q.Fields(0).AsLargeInt());
}

qint64 GetSeqNextValGlobals(const QString& secventa) {
    PackageCall call("PKG_GLOBALS.GET_SEQ_NEXTVAL");
    call.Text(1, secventa).Exec();
    return call.IsNull() ? 0 : call.Large();
}

int GetTipCatPret(qint64 codCatPret) {
    PackageCall call("PKG_PRETURI.GETTIPCATPRET");
    call.Int(1, CheckedInt32(codCatPret)).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

int GetContContabilOblig(int tip, int pozitie, qint64 cod) {
    PackageCall call("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG");
    call.Int(1, tip).Int(2, pozitie).Code(3, cod).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

bool AccesLaGestiunea(qint64 codGest) {
    return Acces(QStringLiteral("PKG_GLOBALS.ACCES_LA_GESTIUNEA"), codGest);
}

bool AccesLaGestiuneaExt(qint64 codGest) {
    return Acces(QStringLiteral("PKG_GLOBALS.ACCES_LA_GESTIUNEA_EXT"), codGest);
}

bool GetInfoParitati(qint64 cod, double& valoare1, double& valoare2, QString& text1,
                     QString& text2) {
    ProcedureCall call("PKG_GRECHIV.GET_INFO_PARITATI");
    call.Code(0, cod).Exec();
    const double first = call.Float(1);
    valoare1 = first;
    if (first == -1) return false;
    valoare2 = call.Float(2);
    text1 = call.Str(3);
    text2 = call.Str(4);
    return true;
}

void ActualizeazaRestLansat(qint64 codComanda1, qint64 codObiect, double cantitate, bool commit) {
    QString cant = rtl::FormatFloat(QStringLiteral("#0.#"), cantitate);
    cant.replace(rtl::CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    app.ExecuteDirect("UPDATE COMANDA1 SET   RESTLANSAT = RESTLANSAT + " + cant + " WHERE   "
                      "CODCOMANDA1 = " + QString::number(codComanda1) +
                      " AND CODOBIECT = " + QString::number(codObiect));
    if (commit) app.ExecuteDirect(QStringLiteral("COMMIT"));
}

bool GestApartinePostRetail(qint64 codGest, session::TKConst* kconst) {
    const qint64 post = CodPostRetailSesiune;
    if (post == 0) return true;
    db::TQormDBSQLTable& gestiuni = session::GetKConst(kconst).NGest();
    if (!gestiuni.FindKey({codGest})) return true;
    return gestiuni.FieldByName(QStringLiteral("CodPostRetail")).AsLargeInt() == post;
}

void InstalleazaInstrumenteSesiune() {
    session::TSessionTools& hooks = session::SessionTools();
    hooks.GetRecordNart = [](qint64 cod, int, int, data::MemTable& target,
                             db::TQormSQLConnection* connection) {
        return GetRecordNArt(cod, target, connection);
    };
    hooks.GetRecordNart1 = [](qint64 cod, int an, int luna, data::MemTable& target,
                              db::TQormSQLConnection*) {
        return GetRecordNArt1Luna(cod, an, luna, target);
    };
    hooks.GetRecordNartObj = [](qint64 cod, int, int, data::MemTable& target,
                                db::TQormSQLConnection* connection) {
        return GetRecordNArtObj(cod, target, connection);
    };
    hooks.GetRecordNartObj1 = [](qint64 cod, int an, int luna, data::MemTable& target,
                                 db::TQormSQLConnection* connection) {
        return GetRecordNArtObj1Luna(cod, an, luna, target, connection);
    };
    hooks.GetInfoObiectLuna = [](qint64 cod, int, int, data::MemTable& target,
                                 db::TQormSQLConnection* connection) {
        return GetInfoObiectLuna(cod, target, connection);
    };
    hooks.GetCodArticolObiect = [](qint64 codObiect) { return GetCodArticolObiect(codObiect); };
    hooks.GetClasaObiect = [](qint64 codObiect) { return qint64(GetClasaObiect(codObiect)); };
    hooks.GetDateContBancar = [](qint64 codBankCont, QString& cont, QString& denBanca,
                                 QString& banca, QString& swift,
                                 db::TQormSQLConnection* connection) {
        DateContBancar date;
        if (!GetDateContBancar(codBankCont, date, connection)) return false;
        cont = date.NrCont;
        denBanca = date.DenumireBanca;
        banca = date.SimbolBanca;
        swift = date.CodSwift;
        return true;
    };
    hooks.ClearTempTable = [](const QString& table, db::TQormSQLConnection* connection) {
        ClearTempTable(table, connection);
    };
    hooks.ElibereazaBlocarileUtilizatorului = [] { ElibereazaBlocarileUtilizatorului(); };
    hooks.SetSubunitateDocSesiune = [](qint64 subunitate, db::TQormSQLConnection* connection) {
        SetSubunitateDocSesiune(subunitate, nullptr, connection);
    };
    hooks.GetDenSubunit = [](qint64 subunitate) { return GetDenSubunit(subunitate); };
}

}  // namespace qox::tools
