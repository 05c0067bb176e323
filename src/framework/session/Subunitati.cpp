#include "framework/session/Subunitati.h"

#include "framework/db/QormDBStoredProc.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/Rotunjire.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/SessionTools.h"
#include "framework/session/UseriLogati.h"
#include "framework/session/QoUtils.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::session {

namespace {

void Informatie(const QString& text) {
    ui::MultiLangMsgDlg(text, {}, ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

// Reloads one dedicated list; the PostgreSQL path swallows its failure (the list stays).
void IncarcaListaDedicata(db::TQormSQLConnection& c, const QString& functie,
                          const QString& tabela, QStringList& lista) {
    const qint64 user = c.VS.g_UserID;
    const qint64 firma = c.VS.g_FirmaCurenta;
    std::unique_ptr<TServerCall> call;
    db::TQormDBSQLTable rows(&c);
    data::DataSet* source = nullptr;
    if (db::IsPostgreSQL) {
        try {
            c.StartTransaction();
            TServerCall fill(&c, "QORMADMIN.PKG_USERFIRME_" + functie, TServerCall::Procedure);
            fill.Bcd(0, user).Bcd(1, firma).Exec();
            c.Commit();
            rows.SetSQL("SELECT * FROM " + tabela);
            rows.Open();
        } catch (const std::exception&) {
            c.RollbackQuietly();
            return;
        }
        source = &rows;
    } else {
        call = std::make_unique<TServerCall>(&c, "QORMADMIN.PKG_USERFIRME." + functie,
                                             TServerCall::Function);
        call->Bcd(1, user).Bcd(2, firma);
        call->Proc().Open();
        source = &call->Proc();
    }
    lista.clear();
    for (source->First(); !source->Eof(); source->Next()) {
        const QString value = source->Fields(0).AsString();
        if (value != QLatin1String("0") && !value.isEmpty()) lista.append(value);
    }
}

}  // namespace

void IncarcaSubunitatiDedicate(db::TQormSQLConnection& connection) {
    connection.VS.Old_g_Subunitate = 0;
    IncarcaListaDedicata(connection, QStringLiteral("GETSUBUNITATI"),
                         QStringLiteral("TMP_SUBUNITDEDICATE"), ListaSubunitatiDedicate);
    ui::TraceMsg(QStringLiteral("ListaSubunitati.Clear"));
    ui::TraceMsg(QStringLiteral("ListaSubunitati.Count=") +
                 QString::number(ListaSubunitatiDedicate.size()));
}

void IncarcaGestiuniDedicate(db::TQormSQLConnection& connection) {
    IncarcaListaDedicata(connection, QStringLiteral("GETGESTIUNI"),
                         QStringLiteral("TMP_GESTDEDICATE"), ListaGestiuniDedicate);
}

void IncarcaConturiDedicate(db::TQormSQLConnection& connection) {
    IncarcaListaDedicata(connection, QStringLiteral("GETCONTURI"),
                         QStringLiteral("TMP_CONTURIDEDICATE"), ListaConturiDedicate);
}

void IncarcaClaseDedicate(db::TQormSQLConnection& connection) {
    TServerCall call(&connection, QStringLiteral("QORMADMIN.PKG_USERFIRME.GETCLASE"),
                     TServerCall::Procedure);
    call.Bcd(0, connection.VS.g_UserID).Bcd(1, connection.VS.g_FirmaCurenta).Exec();
}

void IncarcaSubunitateImplicita(db::TQormSQLConnection& connection) {
    TServerCall call(&connection, QStringLiteral("QORMADMIN.PKG_USERFIRME.GETDEFAULTSUBUNIT"),
                     TServerCall::Function);
    call.Bcd(1, db::GetVS_UserID()).Bcd(2, connection.VS.g_FirmaCurenta).Exec();
    SubunitateImplicita = std::max<qint64>(call.P(0).AsLargeInt(), 2);
    DenSubunitateImplicita = GetDenSubunit(SubunitateImplicita);
}

qint64 SolveSubunitate(qint64 subunit, bool quiet) {
    if (subunit >= 2) return subunit;
    qint64 result = db::GetVS_Subunitate();
    if (result < 2) {
        if (!quiet && AlegeSubunitate(false, nullptr, nullptr, true)) {
            result = SubunitateAleasa;
        } else {
            result = SubunitateImplicita;
            if (!quiet)
                ui::MultiLangMsgDlg(
                    QStringLiteral("Nu poti adauga inregistrari pe ##%1## Inregistrarile "
                                   "adaugate vor fi pentru subunitatea: ##%2## ATENTIE !")
                        .arg(db::GetVS_DenSubunitate(), DenSubunitateImplicita),
                    {}, ui::DialogKind::Warning, ui::TextAlignment::Center,
                    ui::DialogButton::Ok, ui::DialogButton::Ok);
        }
    }
    SetSubunitateDocSesiune(result);
    return result;
}

std::vector<SubunitateItem> ItemeAlegeSubunitate(bool forDocuments) {
    std::vector<SubunitateItem> items;
    ui::TraceMsg(QStringLiteral("ListaSubunitati.Count=") +
                 QString::number(ListaSubunitatiDedicate.size()));
    for (const QString& line : ListaSubunitatiDedicate) {
        const qint64 cod = line.toLongLong();
        if (forDocuments && cod == 1) {
            ui::TraceMsg(QStringLiteral("Cumulat="), QStringLiteral("Jump"));
            continue;
        }
        SubunitateItem item;
        item.Display = GetDenSubunit(cod);
        item.Cod = cod;
        if (cod == SubunitateImplicita) {
            item.BkColor = 0xFFFFFF;
            item.FntColor = 0x008000;
            item.Permis = true;
        } else {
            item.BkColor = 0xEFEFEF;
            item.FntColor = 0x000000;
        }
        if (cod == 1) {
            item.BkColor = 0xFFFFFF;
            item.FntColor = 0xFF0000;
        }
        items.push_back(item);
    }
    return items;
}

bool AlegeSubunitate(bool skipWhenTwo, TQoLogClass* session, QString* anchorText,
                     bool forDocuments) {
    if (ListaSubunitatiDedicate.size() < 2) {
        if (forDocuments)
            SubunitateAleasa = db::GetVS_Subunitate();
        else
            Informatie(QStringLiteral("Nu poti schimba subunitatea! ## Subunitatea curenta "
                                      "ramane:##%1")
                           .arg(db::GetVS_DenSubunitate()));
        return false;
    }
    if (skipWhenTwo && ListaSubunitatiDedicate.size() == 2 &&
        ListaSubunitatiDedicate.contains(QStringLiteral("1")))
        return false;
    const std::vector<SubunitateItem> items = ItemeAlegeSubunitate(forDocuments);
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("SUBUNITATE");
    request.offered = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        request.options.append(items[i].Display);
        if (items[i].Cod == db::GetVS_Subunitate()) request.offered = int(i);
    }
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    if (chosen < 0 || chosen >= int(items.size())) return false;
    const SubunitateItem& item = items[size_t(chosen)];
    if (forDocuments) {
        SetSubunitateDocSesiune(item.Cod);
        SubunitateAleasa = item.Cod;
        return true;
    }
    db::TQormSQLConnection& app = ConnectionOrApp(nullptr);
    app.VS.g_denSubunitate = item.Display;
    app.VS.g_Subunitate = item.Cod;
    if (anchorText) *anchorText = db::GetVS_DenSubunitate();
    if (session) session->SetSubunitOnServer(false, nullptr);
    if (TKConst* k = GlobalKConst(); k && k->K_Holding->AsInteger() == 1)
        app.GetDateSubunitH(item.Cod, true, k->K_LogareDateFirma->AsInteger() == 1);
    return true;
}

QString InfoSubunitatiSQL() {
    const bool pg = db::IsPostgreSQL;
    QString sql =
        QStringLiteral("SELECT nsub.codsubunit,nsub.den_subunit,nsub.cif,nloc.den_localit , \n");
    sql += pg ? QStringLiteral(
                    "( SELECT QOX_RESULT FROM getadresa(NULL, nag.sector,nag.strada,nag.nr1,"
                    "nag.nr2,nag.bloc,nag.scara,nag.etaj,nag.apart,nag.apart)) adresa, \n")
              : QStringLiteral(
                    "getadresa(nag.sector,nag.strada,nag.nr1,nag.nr2,nag.bloc,nag.scara,"
                    "nag.etaj,nag.apart,nag.apart) adresa, \n");
    sql += QStringLiteral(
        "njud.den_judet, nsub.regcom, BK.denumire banca,BK.simbol simbolbanca, BC.nrcont "
        "contbanca, nag.telefon, nag.email\n, nsub.CAPITAL_SOCIAL\n"
        "FROM nsubunit nsub  LEFT JOIN nagenda nag ON nsub.codsubunit = nag.codsubunit \n"
        "LEFT JOIN nlocalit nloc ON nloc.codlocalit = nag.codlocalit \n"
        "LEFT JOIN njudet njud ON njud.codjudet = nloc.codjudet \n"
        "LEFT JOIN nbankcont BC ON nsub.codbankcont = BC.codbankcont \n"
        "LEFT JOIN nbank BK ON BC.codbank = BK.codbank \n");
    const qint64 subunit = db::GetVS_Subunitate();
    if (subunit >= 2)
        sql += " WHERE nsub.CODSUBUNIT = " + QString::number(subunit);
    else if (pg)
        sql += QStringLiteral(
            "WHERE nsub.CODSUBUNIT IN (SELECT CODSUBUNIT FROM  TMP_SUBUNITDEDICATE) ");
    else
        sql += QStringLiteral(" WHERE nsub.CODSUBUNIT IN (SELECT CODSUBUNIT FROM ") +
               QStringLiteral("TMP_SUBUNITDEDICATE)");
    return sql;
}

void IncarcaInfoSubunitati() {
    db::TQormDBSQLTable* data = SubunitatiInfo;
    if (!data) return;
    if (db::IsPostgreSQL) data->KeepOracleSyntax = true;
    if (data->Active()) data->Close();
    data->SetSQL(InfoSubunitatiSQL());
    data->SetSQLConnection(&ConnectionOrApp(nullptr));
    data->Open();
}

bool EsteFirmaRetail(qint64 codFirma) {
    try {
        TServerCall call(nullptr, QStringLiteral("QORMADMIN.PKG_USERFIRME.GET_FIRMA_ISQORETAIL"),
                         TServerCall::Function);
        call.Bcd(1, codFirma).Exec();
        return call.P(0).AsInteger() == 1;
    } catch (...) {
        return false;
    }
}

QString GetSkemaFirma(qint64 codFirma) {
    db::TQormSQLConnection* third = ConexiuneTertiara.load();
    return QueryScalar(third ? *third : ConnectionOrApp(nullptr),
                       "SELECT skemaFirma from qormadmin.Firma where CODFIRMA = " +
                           QString::number(codFirma))
        .toString();
}

bool VerificaFirmaBlocata(qint64 codFirma) {
    TServerCall call(nullptr, QStringLiteral("QORMADMIN.PKG_USERFIRME.GET_FIRMA_BLOCAT"),
                     TServerCall::Function);
    call.Bcd(1, codFirma).Exec();
    const int blocat = call.P(0).AsInteger();
    if (blocat == 1) {
        Informatie(QStringLiteral("Firma blocata ! # Nu poti lucra momentan !"));
        ConnectionOrApp(nullptr).VS.g_DenFirmaPresc = GetSkemaFirma(codFirma);
        if (PreluareMesajeNoi(db::GetVS_sUser()) != 0 &&
            SessionTools().AfiseazaMesajeAdministrator)
            SessionTools().AfiseazaMesajeAdministrator();
        return false;
    }
    if (blocat == 2) {
        Informatie(QStringLiteral("Firma incompleta ! # Nu poti lucra momentan !"));
        return false;
    }
    if ((TipProgram == 1 || TipProgram == 4) && EsteFirmaRetail(codFirma)) {
        Informatie(QStringLiteral("Nu poti rula Qorvalis pe o firma de tip retail"));
        return false;
    }
    if (TipProgram == 2 && !EsteFirmaRetail(codFirma)) {
        Informatie(
            QStringLiteral("Nu poti rula modulul QoRetail pe o firma care nu este de tip retail"));
        return false;
    }
    return true;
}

bool PregatireSesiuneFirma(db::TQormSQLConnection& connection, QString* labelSubunitate,
                           QString* labelVersiune1, QString* labelVersiune2) {
    const TLuniSesiune& luni = LuniSesiune();
    for (const TAnLuna* m : {&luni.LunaLucru, &luni.LunaCurenta, &luni.LunaInitiala})
        if (m->An == 0 || m->Luna == 0) return false;
    if (connection.Admin().isEmpty()) return false;
    TSessionTools& tools = SessionTools();
    if (tools.IncarcaExtCfgTable) tools.IncarcaExtCfgTable(&connection);
    if (tools.IncarcaTmpMachete) tools.IncarcaTmpMachete(&connection);
    if (tools.VerificaVersiuneBazaDate) tools.VerificaVersiuneBazaDate(labelVersiune1, labelVersiune2);
    const double versiune = Rotunjire(GetServiceVersion(), 3);
    if (tools.PasiDeschidereFirma) tools.PasiDeschidereFirma();
    UnlockUserRecords();
    if (Rotunjire(26.11, 3) > versiune)
        Informatie(QStringLiteral("Atentie! ## Baza de date SERVICE are ver.%1 ## Versiunea "
                                  "corecta pentru aplicatie este:## %2 ## Actualizati "
                                  "structurile din QormService ! ##")
                       .arg(rtl::FormatFloat(QStringLiteral("0.000"), versiune,
                                             rtl::InvariantFormatSettings()),
                            rtl::FormatFloat(QStringLiteral("0.000"), 26.11,
                                             rtl::InvariantFormatSettings())));
    CheckConstanteUser();
    db::TQormSQLConnection& app = ConnectionOrApp(nullptr);
    app.VS.g_denSubunitate = GetDenSubunit(db::GetVS_Subunitate());
    if (labelSubunitate) *labelSubunitate = db::GetVS_DenSubunitate();
    IncarcaSubunitateImplicita(connection);
    return true;
}

}  // namespace qox::session
