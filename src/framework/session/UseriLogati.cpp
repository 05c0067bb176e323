#include "framework/session/UseriLogati.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/ServerCall.h"
#include "framework/db/QormDBSQLTable.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::session {

namespace {

bool taskPollBusy = false;
bool messagePollBusy = false;

int Poll(bool& busy, db::TQormSQLConnection* connection, const std::function<int()>& call,
         const QString& failure) {
    if (busy || !connection || !connection->Connected()) return -1;
    busy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    try {
        return call();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(failure, {}, ui::DialogKind::Error, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        if (OpresteTimerPreluare) OpresteTimerPreluare();
        return 0;
    }
}

}  // namespace

int PreluareTaskuriNoi(const QString& userName) {
    db::TQormSQLConnection* c = ConexiuneTertiara.load();
    return Poll(
        taskPollBusy, c,
        [&] {
            TServerCall call(c, GetKConst().SkemaTaskuri(false) + "PKG_SETTASK.TASKURI_NOI",
                             TServerCall::Function);
            call.Text(1, userName).Exec();
            return call.P(0).AsInteger();
        },
        QStringLiteral("Probleme la preluare taskuri.#Preluare suspendata temporar#``"));
}

int PreluareMesajeNoi(const QString& userName) {
    db::TQormSQLConnection* c = ConexiuneSecundara.load();
    return Poll(
        messagePollBusy, c,
        [&] {
            TServerCall call(c, QStringLiteral("QORMADMIN.PKG_MESAJE.GET_MESAJE_NOI"),
                             TServerCall::Function);
            call.Text(1, userName).Text(2, db::GetVS_DenFirmaPresc().toUpper()).Exec();
            return call.P(0).AsInteger();
        },
        QStringLiteral("Probleme la preluare mesaje.#Preluare suspendata temporar#``"));
}

QString GetCurrentUserMail(db::TQormSQLConnection& connection) {
    if (db::IsPostgreSQL) return {};
    try {
        TServerCall call(&connection, QStringLiteral("PKG_MAIL_UTILS.GETCURRENTUSERMAIL"),
                         TServerCall::Function);
        call.Exec();
        return call.P(0).AsString();
    } catch (const std::exception&) {
        return QStringLiteral("?");
    }
}

void GetHostNameServer(db::TQormSQLConnection& connection) {
    if (db::IsPostgreSQL || !HostNameServer.isEmpty()) return;
    try {
        HostNameServer = QueryScalar(connection, QStringLiteral("SELECT HOST_NAME FROM V$INSTANCE"))
                             .toString();
    } catch (const std::exception&) {
        HostNameServer = QStringLiteral("...");
    }
}

}  // namespace qox::session

namespace qox::session {

namespace {

const char* const Luni[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",
                            "Mai",      "Iunie",     "Iulie",      "August",
                            "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

}  // namespace

QString NumeLuna(int luna) {
    return luna >= 1 && luna <= 12 ? QLatin1String(Luni[luna - 1]) : QStringLiteral("??");
}

std::unique_ptr<data::MemTable> GetUseriLogati() {
    auto table = std::make_unique<data::MemTable>();
    try {
        db::TQormDBSQLTable q(&ConnectionOrApp(nullptr));
        q.SetSQL(QStringLiteral(
                     "SELECT U.USERNAME, U.NUME, U.COMPNAME, U.COMPIP, U.ANLUCRU, U.LUNALUCRU, "
                     "COALESCE(U.BLOCAJMASTER, 0) BLOCAJMASTER, COALESCE(U.ESTEMASTER, 0) "
                     "ESTEMASTER, COALESCE(U.FORCELUNA, 0) FORCELUNA, G.DENGRUPUSER GRUP FROM "
                     "UTILIZATOR U LEFT JOIN GRUPUSER G ON G.CODGRUPUSER = U.CODGRUPUTILIZATOR "
                     "WHERE U.FIRMAACTIVA = %1")
                     .arg(db::GetVS_FirmaCurenta()));
        q.Open();
        table->CopyDataSet(q);
        EsteMaster = false;
        for (table->First(); !table->Eof(); table->Next())
            if (table->FieldByName(QStringLiteral("USERNAME")).AsString() == db::GetVS_sUser() &&
                table->FieldByName(QStringLiteral("ESTEMASTER")).AsInteger() == 1)
                EsteMaster = true;
        ui::TraceMsg(QStringLiteral("GetUseriLogati: IsMaster="),
                     EsteMaster ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const std::exception&) {
        EsteMaster = false;
        ui::MultiLangMsgDlg(QStringLiteral("ORACLE Connection Lost..."), QStringLiteral("SERVER ERROR"),
                            ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
        ui::TraceMsgHist(8, QStringLiteral("ORACLE connection lost..."),
                         QStringLiteral("(Err useri logati)"));
        table->Close();
    }
    return table;
}

IndicatorUseri AfiseazaUseriActivi(bool usersOn, bool numeInLocDeUser) {
    IndicatorUseri indicator;
    std::unique_ptr<data::MemTable> useri = GetUseriLogati();
    if (!usersOn) {
        indicator.buton = QStringLiteral("?");
        indicator.etichetaVizibila = false;
        return indicator;
    }
    if (!useri->Active()) {
        indicator.eticheta = QStringLiteral("Error......");
        return indicator;
    }
    const int n = useri->RecordCount();
    indicator.buton = QString::number(n);
    if (n == 0) {
        indicator.eticheta = QStringLiteral("Nimeni!?!");
        return indicator;
    }
    QString text = QString::number(n) + "_=_Utilizatori_activi:\n";
    const bool grup = useri->FindField(QStringLiteral("GRUP")) != nullptr;
    for (useri->First(); !useri->Eof(); useri->Next()) {
        const QString user = useri->FieldByName(numeInLocDeUser ? "NUME" : "USERNAME").AsString();
        text += user + "__/_" + useri->FieldByName("COMPNAME").AsString() + "_(" +
                NumeLuna(useri->FieldByName("LUNALUCRU").AsInteger()) + "_" +
                useri->FieldByName("ANLUCRU").AsString() + ")";
        if (grup) text += "_/_" + useri->FieldByName("GRUP").AsString().replace(' ', '_');
        text += "\n";
        if (useri->FieldByName("USERNAME").AsString() == db::GetVS_sUser())
            NumeCalculatorSesiune = useri->FieldByName("COMPNAME").AsString();
    }
    indicator.eticheta = text;
    return indicator;
}

void IncarcaServereMail(db::TQormSQLConnection& connection) {
    TabelaServereMail = std::make_unique<data::MemTable>();
    db::TQormDBSQLTable q(&connection);
    q.SetSQL(QStringLiteral(
        "SELECT S.CODSERVMAIL, S.DENUMIRE, S.SERVERMAIL, S.PORTMAIL, S.DOMENIUMAIL, CASE WHEN "
        "S.CODSERVMAIL = F.CODSERVER THEN 1 ELSE 0 END IMPLICIT, (SELECT QOX_RESULT FROM "
        "QORMADMIN.pkg_userfirme_GetID1(NULL, 0, S.CODSERVMAIL, :USERNAME)) ID FROM "
        "QORMADMIN.FIRMA F, QORMADMIN.SERVMAIL S WHERE F.CODFIRMA = :FIRMA ORDER BY "
        "S.CODSERVMAIL"));
    q.ParamByName(QStringLiteral("USERNAME")).SetAsString(connection.VS.g_sUser);
    q.ParamByName(QStringLiteral("FIRMA")).SetAsInteger(connection.VS.g_FirmaCurenta);
    q.Open();
    TabelaServereMail->CopyDataSet(q);
}

int AlegeServerMail(db::TQormSQLConnection& connection) {
    try {
        IncarcaServereMail(connection);
    } catch (const std::exception&) {
        TabelaServereMail.reset();
        return 0;
    }
    ui::ChoiceRequest request;
    QList<int> coduri;
    for (TabelaServereMail->First(); !TabelaServereMail->Eof(); TabelaServereMail->Next()) {
        request.options.append(TabelaServereMail->FieldByName("DENUMIRE").AsString());
        coduri.append(TabelaServereMail->FieldByName("CODSERVMAIL").AsInteger());
    }
    TabelaServereMail.reset();
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    return chosen >= 0 && chosen < coduri.size() ? coduri[chosen] : 0;
}

QString InfoAgendaSQL(qint64 a, qint64 p, qint64 k, qint64 g, qint64 s, qint64 w) {
    const QString v = db::SqlVarchar();
    const QString N = QString::number(0);
    auto n = [](qint64 x) { return QString::number(x); };
    return "select distinct Implicit, Nume, eMail, Telefon from(" 
           "SELECT CASE WHEN nag.CodAgenda = " + n(a) + " THEN 1 WHEN " + n(a) +
           " > 0 THEN 2 ELSE 1 END Implicit, 'Part: '" + v + " || np.DEN_PART Nume, nag.email "
           "eMail, nag.telefon Telefon FROM <owner>.nagenda nag JOIN <owner>.NPart np ON "
           "np.CodPart = nag.CodPart WHERE nag.CodAgenda = " + n(a) + " OR nag.codpart = " + n(p) +
           " union all SELECT 2 Implicit, 'Contact: '" + v + " || pc.Nume || ' ' || pc.Prenume "
           "Nume, pc.email eMail, pc.telefon Telefon FROM <owner>.nperscontact pc JOIN "
           "<owner>.NPart np ON np.CodPart = pc.CodPart WHERE pc.codpart = " + n(p) +
           " union all SELECT CASE WHEN " + n(a + p) + " <> 0 THEN 2 ELSE 1 END Implicit, "
           "'Contact: '" + v + " || pc.Nume || ' ' || pc.Prenume Nume, pc.email eMail, "
           "pc.telefon Telefon FROM <owner>.nperscontact pc WHERE pc.codpersc = " + n(k) +
           " union all SELECT 2 Implicit, 'Subunit: '" + v + " || ns.DEN_SUBUNIT Nume, nag.email "
           "eMail, nag.telefon Telefon FROM <owner>.nagenda nag JOIN <owner>.NSubunit ns ON "
           "ns.CodSubunit = nag.CodSubunit WHERE nag.codSubunit = " + n(s) +
           " union all SELECT 3 Implicit, 'Gest: '" + v + " || ng.DEN_GEST Nume, nag.email eMail, "
           "nag.telefon Telefon FROM <owner>.nagenda nag JOIN <owner>.NGest ng ON ng.CodGest = "
           "nag.CodGest WHERE nag.codGest = " + n(w) +
           " union all SELECT 3 Implicit, 'Agent: '" + v + " || pe.Nume || ' ' || pe.Prenume "
           "Nume, nag.email eMail, nag.telefon Telefon FROM <owner>.npers pe JOIN "
           "<owner>.nagenda nag ON pe.agenda = nag.codagenda WHERE pe.CodPers = " + n(g) +
           ") a_pg where Coalesce(email,'?') <> '?' or (Coalesce(Telefon,'?') <> '?') order by "
           "Implicit";
}

void ClearInfoAgenda() {
    ListaInfoAgenda.clear();
    InfoAgendaCurenta = -1;
}

void LoadInfoAgenda(qint64 adresa, qint64 partener, qint64 contact, qint64 agent,
                    qint64 subunitate, qint64 gestiune, const QString& sql,
                    db::TQormSQLConnection* connection) {
    ClearInfoAgenda();
    db::TQormDBSQLTable q(&ConnectionOrApp(connection));
    q.SetSQL(sql.isEmpty() ? InfoAgendaSQL(adresa, partener, contact, agent, subunitate, gestiune)
                           : sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        tInfoAgenda info;
        info.implicit = q.FieldByName(QStringLiteral("Implicit")).AsLargeInt();
        info.Nume = q.FieldByName(QStringLiteral("Nume")).AsString().trimmed().left(200);
        info.email = q.FieldByName(QStringLiteral("eMail")).AsString();
        info.email.replace(QLatin1String("\r\n"), QLatin1String(";"));
        info.email.replace(QLatin1Char(','), QLatin1Char(';'));
        info.email.replace(QLatin1Char('\n'), QLatin1Char(';'));
        info.email.replace(QLatin1Char('\r'), QLatin1Char(';'));
        info.Telefon = q.FieldByName(QStringLiteral("Telefon")).AsString();
        info.Telefon.replace(QLatin1Char(','), QLatin1Char(';'));
        info.Telefon = info.Telefon.left(50);
        bool merged = false;
        for (tInfoAgenda& known : ListaInfoAgenda)
            if (known.Nume == info.Nume && known.Telefon == info.Telefon &&
                known.email.contains(info.email)) {
                known.implicit = std::min(known.implicit, info.implicit);
                merged = true;
                break;
            }
        if (!merged) {
            ListaInfoAgenda.push_back(info);
            InfoAgendaCurenta = int(ListaInfoAgenda.size()) - 1;
        }
    }
}

QString EmailuriAgenda() {
    QString result;
    for (const tInfoAgenda& info : ListaInfoAgenda) {
        QString mail = info.email;
        mail.replace(QLatin1String("\r\n"), QLatin1String(";"));
        mail.replace(QLatin1Char('\n'), QLatin1Char(';'));
        if (mail.isEmpty()) continue;
        if (!result.isEmpty() && !result.endsWith(QLatin1Char(';'))) result += ';';
        result += mail;
        if (!result.endsWith(QLatin1Char(';'))) result += ';';
    }
    return result;
}

void AdaugaParametriIntocmit(qint64 userId,
                             const std::function<void(const QString&, const QString&)>& addParam) {
    db::TQormDBSQLTable q(&ConnectionOrApp(nullptr));
    q.SetSQL("SELECT n.nume,n.prenume,n.cnp FROM npers n WHERE n.Logonname = " +
             QString::number(userId));
    q.Open();
    const bool gasit = !q.IsEmpty();
    auto value = [&](int i) {
        return gasit ? q.Fields(i).AsString() : QStringLiteral("...nedefinit...");
    };
    addParam(QStringLiteral("Intocmit nume "), value(0));
    addParam(QStringLiteral("Intocmit prenume"), value(1));
    addParam(QStringLiteral("Intocmit CNP"), value(2));
}

TConexiuniRetail::TConexiuniRetail(const QList<qint64>* posturi,
                                   db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = ConnectionOrApp(connection);
    db::TQormDBSQLTable q(&c);
    if (posturi) {
        c.ExecuteDirect(QStringLiteral("DELETE FROM TMP_POSTRETAIL"));
        for (qint64 cod : *posturi)
            c.ExecSQL(QStringLiteral("INSERT INTO TMP_POSTRETAIL (COD) VALUES (:COD)"),
                      QVariantList{cod});
        q.SetSQL(QStringLiteral(
            "SELECT P.* FROM <OWNER>.POSTRETAIL P INNER JOIN TMP_POSTRETAIL T ON T.COD = P.COD"));
        q.Open();
    } else {
        const int m = LuniSesiune().LunaLucru.Index();
        auto sql = [&](const QString& simbol, bool perUser) {
            return QStringLiteral(
                       "SELECT P.* FROM <OWNER>.POSTRETAIL P WHERE P.COD IN (SELECT %1 FROM "
                       "<OWNER>.CONSTVAL CV JOIN (SELECT DISTINCT last_VALUE(CL.CODCONSTLUNA) "
                       "over ( partition by C1.CODCONST1 ORDER BY ANSTART, LUNASTART ROWS "
                       "BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) CODCONSTLUNA FROM "
                       "<OWNER>.CONST1 C1 JOIN <OWNER>.CATEGCONST CC ON CC.CODCATEG = "
                       "C1.CODCATEG JOIN <OWNER>.CONSTLUNA CL ON CL.CODCONST1 = C1.CODCONST1 "
                       "WHERE UPPER(C1.SIMBOL) = '%2' AND CL.ANSTART * 12 + CL.LUNASTART <= %3%4) "
                       "V ON V.CODCONSTLUNA = CV.CODCONSTLUNA)")
                .arg(db::SqlToNumber(QStringLiteral("Coalesce(CV.VALOARE, '0')")), simbol)
                .arg(m)
                .arg(perUser ? " AND CL.USERID = " + QString::number(db::GetVS_UserID(&c))
                             : QString());
        };
        q.SetSQL(sql(QStringLiteral("POSTRETINFOSOCUSR"), true));
        q.Open();
        if (q.IsEmpty()) {
            q.Close();
            q.SetSQL(sql(QStringLiteral("POSTRETINFOSOC"), false));
            q.Open();
        }
    }
    for (q.First(); !q.Eof(); q.Next())
        lista_.push_back({"QoxRETAIL_" + q.FieldByName(QStringLiteral("ID")).AsString(),
                          q.FieldByName(QStringLiteral("NumeFirma")).AsString()});
}

}  // namespace qox::session
