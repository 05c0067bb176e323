#include "framework/tools/NameLookups.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/session/KConst.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/SessionKinds.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace qox::tools {
namespace {

using sqltext::N;

QString TextOf(const QString& function, qint64 code) {
    PackageCall call(function);
    call.Code(1, code).Exec();
    return call.Str();
}

// The first field of the first row on the application connection, null without rows.
QVariant First(const QString& sql) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    return q.RecordCount() > 0 ? q.Fields(0).Value() : QVariant();
}

bool OpenFound(db::TQormDBSQLTable& query, const QString& sql) {
    query.Close();
    query.SetSQL(sql);
    query.Open();
    return query.RecordCount() > 0 && query.Fields(0).AsLargeInt() >= 0;
}

}  // namespace

QString GetDenObiectExt(qint64 codObiect) {
    return TextOf(QStringLiteral("PKG_SELECTARTICOLE.GETDENOBIECTEXT"), codObiect);
}

QString GetDenSubunit(qint64 codSubunit) {
    // The stand-in package answers NULL where the original fails: both mean no such sub-unit.
    try {
        PackageCall call(QStringLiteral("PKG_NOMSUBUNIT.GETDENSUBUNIT"));
        call.Code(1, codSubunit).Exec();
        if (!call.IsNull()) return call.Str();
    } catch (const std::exception&) {
    }
    ui::MultiLangMsgDlg(QStringLiteral("Nu exista subunitatea cu codul %1 setez pe server "
                                       "subunitatea Sediu Central")
                            .arg(codSubunit),
                        QString(), ui::DialogKind::Warning, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    app.VS.g_Subunitate = 2;
    if (session::TQoLogClass* login = session::SesiuneCurenta())
        login->SetSubunitOnServer(false, nullptr);
    else
        session::ExecSPCod(2, QStringLiteral("PKG_GLOBALS.SETSUBUNITATE"), &app);
    return QStringLiteral("Sediu Central");
}

QString GetDenLocatie(qint64 codLocatie) {
    return TextOf(QStringLiteral("PKG_NOMGEST.GET_DEN_LOCATIE"), codLocatie);
}

namespace {

QString DinTabela(db::TQormDBSQLTable& tabela, qint64 cod, const QString& camp) {
    if (!tabela.Active() || !tabela.FindKey({cod})) return {};
    return tabela.FieldByName(camp).AsString();
}

}  // namespace

QString GetDenGest(qint64 codGest, session::TKConst* kconst) {
    return DinTabela(session::GetKConst(kconst).NGest(), codGest, QStringLiteral("Den_Gest"));
}

QString GetDenIoArt(qint64 codIoArt, session::TKConst* kconst) {
    return DinTabela(session::GetKConst(kconst).IoArt(), codIoArt, QStringLiteral("Den_IoArt"));
}

QString GetNumeUtilizator(qint64 userId) {
    return TextOf(QStringLiteral("QORMADMIN.PKG_USERFIRME.GetUserName"), userId);
}

QString GetDenUtilaj(qint64 codUtilaj) {
    if (codUtilaj == 0) return {};
    return First("SELECT O.DENUMIRE||';'||U.MODEL||';'||U.SERIEF FROM UTILAJE U, NARTOBJ O WHERE "
                 "U.CODUTILAJ = " + N(codUtilaj) + " AND U.CODOBIECT = O.CODOBIECT")
        .toString();
}

double GetKmAgenda(qint64 codAgenda) {
    return First("SELECT KM FROM   NAGENDA  WHERE CODAGENDA = " + N(codAgenda)).toDouble();
}

qint64 GetPersGestiune(qint64 codGest) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT * FROM NGEST WHERE CODGEST = " + N(codGest));
    q.Open();
    return q.RecordCount() > 0 && q.FieldCount() > 7 ? q.Fields(7).AsLargeInt() : 0;
}

bool GetDateContBancar(qint64 codBankCont, DateContBancar& date,
                       db::TQormSQLConnection* connection) {
    date.CodBanca = 0;
    date.CodMoneda = 0;
    date.SimbolBanca = date.DenumireBanca = QStringLiteral("???");
    if (codBankCont == 0) return false;
    try {
        db::TQormDBSQLTable q;
        q.SetSQLConnection(GetConnectionOrDefault(connection));
        q.SetSQL("SELECT BC.CODBANK, BC.NRCONT, BC.CODMONEDA, M.SIMBOL AS SIMBMONEDA, "
                 "BC.SUBUNITATEA, B.Simbol, B.Denumire,B.CodSwift FROM NBANKCONT BC LEFT JOIN "
                 "NBANK B ON B.CODBANK = BC.CODBANK LEFT JOIN NMONEDE M ON M.CODMONEDA = "
                 "BC.CODMONEDA WHERE BC.CODBANKCONT = " + N(codBankCont));
        q.Open();
        if (q.RecordCount() != 1) return false;
        auto field = [&](const char* name) -> data::Field& {
            return q.FieldByName(QLatin1String(name));
        };
        date.CodBanca = field("CodBank").AsLargeInt();
        date.NrCont = field("NrCont").AsString();
        date.CodMoneda = field("CodMoneda").AsLargeInt();
        date.SimbolMoneda = field("SimbMoneda").AsString();
        date.SimbolBanca = field("SIMBOL").AsString();
        date.DenumireBanca = field("DENUMIRE").AsString();
        date.CodSwift = field("CodSwift").AsString();
        date.Subunitate = field("Subunitatea").AsLargeInt();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

qint64 GetLocatieImplicita(qint64 codObiect, qint64 codGest, qint64 codSubunit) {
    const QString gest = N(codGest);
    const QString sub = N(codSubunit);
    return First("select case when ol.codlocatie > 0 then ol.codlocatie else al.codlocatie end\r"
                 "  from nartobj o\r"
                 "  left join nartobjimp oimp on oimp.codobiect = o.codobiect and oimp.codsubunit = " +
                 sub +
                 "\r  left join nlocatii ol on ol.codlocatie = oimp.locatieimplicita and (ol.codgest = " +
                 gest + " or coalesce(ol.codgest,0) = 0)\r"
                 "  left join nartimplicite aimp on aimp.codarticol = o.codarticol and "
                 "aimp.codsubunit = " + sub +
                 "\r  left join nlocatii al on al.codlocatie = aimp.locatieimplicita and (al.codgest = " +
                 gest + " or coalesce(al.codgest,0) = 0)\r"
                 " where o.codobiect = " + N(codObiect))
        .toLongLong();
}

bool GetRecordArtClient(qint64 codObiect, qint64 codPart, db::TQormDBSQLTable& query) {
    return GetRecordArtClientClasa(codObiect, codPart, query, false);
}

bool GetRecordArtClientClasa(qint64 codObiect, qint64 cod, db::TQormDBSQLTable& query,
                             bool peClasa) {
    try {
        query.SetSQLConnection(GetConnectionOrDefault(nullptr));
        const QString base = "SELECT * FROM NARTCLI WHERE CodObiect = " + N(codObiect);
        if (OpenFound(query, base + (peClasa ? " AND CodClaseP = " : " AND CodPart = ") + N(cod)))
            return true;
        if (peClasa) return false;
        query.Close();
        return OpenFound(query, base + " AND CodClaseP = (SELECT CodClasa FROM Npart WHERE CodPart =" +
                                    N(cod) + ")");
    } catch (const std::exception&) {
        return false;
    }
}

bool IsSubclasOf(qint64 codClasa, qint64 codParinte) {
    return First("SELECT " + db::SqlPkgFunction("PKG_GLOBALS.IS_SUBCLAS_OF",
                                                N(codClasa) + "," + N(codParinte)) +
                 db::SqlFromDual())
               .toInt() > 0;
}

bool EsteGenCmdFConturi(qint64 codObiect) {
    const QString sub = N(db::GetVS_Subunitate());
    return First("SELECT O.codobiect from NARTOBJ O\r"
                 "  JOIN nart art ON art.codarticol = o.codarticol\r"
                 "  JOIN NARTIMPLICITE AI ON AI.codarticol = o.codarticol AND AI.codsubunit = " +
                 sub + "\r"
                 "  JOIN TMP_IOART_LUNA IOLUNA ON IOLUNA.codioart = AI.CONTIMPLICIT\r"
                 "  JOIN CONSTVAL CV ON TRIM(CV.VALOARE) = TRIM(" + db::SqlToChar("IOLUNA.CONT") +
                 ")\r"
                 "  JOIN CONSTLUNA CL ON CL.codconstluna = CV.codconstluna\r"
                 "  JOIN CONST1 C1 ON C1.codconst1 = CL.codconst1\r"
                 "where coalesce(o.produspropriu,0) = 0 AND coalesce(art.tiparticol,'0') = '0' "
                 "AND UPPER(C1.simbol) = 'GENCMDFCONTURI' AND O.codobiect = " + N(codObiect))
        .isValid();
}

bool EsteZiNelucratoare(const QDate& data) {
    return First("select count(*) from zineluc1 where data = to_date('" +
                 data.toString(QStringLiteral("dd.MM.yyyy")) + "', 'DD.MM.YYYY')")
               .toInt() == 1;
}

bool ArticolPromotional(qint64 codObiect, double& discount) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.ARTICOLPROMOTIONAL"));
    call.Code(1, codObiect).Exec();
    discount = -std::abs(call.Float(2));
    return !call.IsNull() && call.Integer() == 1;
}

bool ArticolPromotionalRetail(qint64 codObiect, qint64 codRetail, double& discount) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.ARTICOLPROMOTIONALRETAIL"));
    call.Code(1, codObiect).Code(2, codRetail).Exec();
    discount = -std::abs(call.Float(3));
    return !call.IsNull() && call.Integer() == 1;
}

}  // namespace qox::tools
