#include "server/AlertRunner.h"

#include "framework/db/CutToken.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ServerCall.h"
#include "lists/ListEnvironment.h"
#include "platform/rtl/Exceptions.h"
#include "server/AlertRun.h"
#include "server/ServerHelpers.h"
#include "server/ServerLog.h"

#include <QDate>
#include <QVariantMap>

namespace qox::server {

namespace {

// The number of a request member that must be one; anything else stops the run.
qint64 CodNumeric(const QString& text, const char* what) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok) throw Error(QStringLiteral("%1 \"%2\" nu este un numar").arg(QLatin1String(what), text));
    return code;
}

// One aggregated text of ALERTE0: its only row, when there is exactly one and it is not empty.
bool CitesteAgregat(db::TQormSQLConnection& c, const QString& sql, qint64 codAlerta,
                    QString& text) {
    db::TQormDBSQLTable q(&c);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("COD")).SetAsLargeInt(codAlerta);
    q.Open();
    text = q.RecordCount() == 1 && !q.Fields(0).IsNull() ? q.Fields(0).AsString() : QString();
    return !text.isEmpty();
}

}  // namespace

TSyncDoAlerta::TSyncDoAlerta() = default;
TSyncDoAlerta::~TSyncDoAlerta() = default;

QString TSyncDoAlerta::CurataNumeFisier(const QString& text) {
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('|') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            name += QLatin1Char('_');
        else if (c == QLatin1Char('*'))
            name += QLatin1Char('x');
        else if (c.unicode() >= 32 && c.unicode() != 127)  // no control character in a name
            name += c;
    }
    return name;
}

QString TSyncDoAlerta::ValoriColoane(const QString& textIn, const db::TQormDBSQLTable* rezultat,
                                     bool html) {
    QString text = textIn;
    QString copy = text;
    for (QString name = db::CutToken(copy, QStringLiteral("<&"), QStringLiteral(">"));
         !name.isEmpty(); name = db::CutToken(copy, QStringLiteral("<&"), QStringLiteral(">"))) {
        const data::Field* field =
            rezultat && rezultat->Active() ? rezultat->FindField(QStringLiteral("A_") + name)
                                           : nullptr;
        QString value = field ? (field->IsNull() ? QString() : field->AsString()) : name;
        if (html) value = value.toHtmlEscaped();
        text.replace(QStringLiteral("<&") + name + QLatin1Char('>'), value, Qt::CaseInsensitive);
    }
    return text;
}

QString TSyncDoAlerta::InlocuireMarcaje(const QString& textIn, const db::TQormDBSQLTable* rezultat,
                                        const QDateTime& now, bool html) {
    QString text = textIn;
    text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    text = ValoriColoane(text, rezultat, html);
    static const char* const luni[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",
                                       "Mai",      "Iunie",     "Iulie",      "August",
                                       "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    const QDate day = now.date();
    const QTime time = now.time();
    const std::pair<const char*, QString> clock[] = {
        {"%SYSDATE%", day.toString(QStringLiteral("dd.MM.yyyy"))},
        {"%ANUL%", QString::number(day.year())},
        {"%LUNA%", QLatin1String(luni[day.month() - 1])},
        {"%ZIUA%", QString::number(day.day())},
        {"%ORA%", time.toString(QStringLiteral("hh"))},
        {"%MIN%", time.toString(QStringLiteral("mm"))},
        {"%ORA:MIN%", time.toString(QStringLiteral("hh:mm"))}};
    for (const auto& [marker, value] : clock)
        text.replace(QLatin1String(marker), value, Qt::CaseInsensitive);
    return text;
}

QString TSyncDoAlerta::BlocActiune(const QString& sql, const QString& declaratii,
                                   const QString& corp) {
    const QString vars = TrimBlanks(declaratii);
    const QString body = TrimBlanks(corp);
    if (body.isEmpty()) return sql;
    QString block;
    if (!vars.isEmpty()) block += QStringLiteral("Declare\r") + vars + QLatin1Char('\r');
    QString replaced = body;
    replaced.replace(QStringLiteral("%SQL%"), sql);
    block += QStringLiteral("Begin\r") + replaced + QStringLiteral("\rEnd;");
    return block;
}

void TSyncDoAlerta::DoSynchronize() {
    Run run;
    struct Release {
        Run& run;
        ~Release() {
            LogPas(QStringLiteral("]  End Synchronize"));
            // Whatever left the run: the list's work tables go, then the connection.
            try {
                if (run.lista) run.lista->DropTmptable();
            } catch (const std::exception&) {
            }
            run.lista.reset();
            run.rezultat.reset();
            run.adrese.reset();
            run.kconst.reset();
            run.alerta.reset();
            run.connection.reset();
        }
    } release{run};
    LogPas(QStringLiteral("]  Start Synchronize"));
    run.connection = std::make_unique<db::TQormSQLConnection>();
    db::TQormSQLConnection& c = *run.connection;
    QString error;
    const TSyncDatabase database{_SyncDataBaseType, _SyncServerIP, _SyncServerPort, _SyncDBName,
                                 _SyncSkema};
    if (!DeschideConexiuneFirma(c, database, QString(), error)) {
        ListaErori << QStringLiteral("Eroare deschidere conexiune la baza de date  : ") + error;
        ListaErori << QStringLiteral("Nu ma pot conecta la firma ") + _SyncSkema;
        return;
    }
    const QString skema = c.Admin();
    if (db::IsPostgreSQL) {
        c.ExecuteDirect(QStringLiteral("SET SEARCH_PATH TO PUBLIC, ") + skema +
                            QStringLiteral(", QORMADMIN"),
                        true);
        c.ExecuteDirect(QStringLiteral("CALL ") + skema + QStringLiteral(".CREATE_QO_TEMPS()"),
                        true);
    } else {
        c.ExecuteDirect(QStringLiteral("alter session set current_schema=") + skema, true);
        c.ExecuteDirect(QStringLiteral("begin PKG_GLOBALS.SETSEPARATOR(';'); end; "), true);
    }
    run.resultCount = 0;
    LogPas(QStringLiteral("]  Deschid tabele"));

    const qint64 codAlerta = CodNumeric(_SyncCodAlerta, "Codul alertei");
    run.alerta = std::make_unique<db::TQormDBSQLTable>(&c);
    run.alerta->SetSQL(QStringLiteral("SELECT A.*, U.USERNAME, ") +
                       db::SqlNextVal(QStringLiteral("seq_alerta_info_rulare"), QString()) +
                       QStringLiteral(" IDX_RULARE FROM ALERTE A LEFT JOIN QORMADMIN.UTILIZATOR U "
                                      "ON U.CODUTILIZATOR = A.USERID WHERE A.CODALERTA = :COD"));
    run.alerta->ParamByName(QStringLiteral("COD")).SetAsLargeInt(codAlerta);
    run.alerta->Open();
    const int alerte = run.alerta->RecordCount();
    const qint64 tip = run.Number("TIPALERTA");
    if (tip != 0) {
        if (tip == 1 && alerte == 1) ActiuneAlerta(run);
        return;
    }
    // Recipients that are empty or "?" are none.
    run.areDestinatari = CitesteAgregat(
        c,
        QStringLiteral("SELECT ") + db::SqlStringAgg(QStringLiteral("RECIPIENT"), QLatin1Char(';')) +
            QStringLiteral(" FROM ALERTE0 WHERE CODALERTA = :COD AND "
                           "COALESCE(NULLIF(TRIM(RECIPIENT), ''), '?') <> '?' AND EMAIL = 1 "
                           "GROUP BY EMAIL"),
        codAlerta, run.destinatari);
    run.areTelefoane = CitesteAgregat(
        c,
        QStringLiteral("SELECT ") + db::SqlStringAgg(QStringLiteral("TEL"), QLatin1Char(';')) +
            QStringLiteral(" FROM ALERTE0 WHERE CODALERTA = :COD AND "
                           "COALESCE(NULLIF(TRIM(TEL), ''), '?') <> '?' AND SMS = 1 "
                           "GROUP BY CODALERTA"),
        codAlerta, run.telefoane);
    LogPas(QStringLiteral("]  End deschidere tabele"));
    if (alerte != 1 || run.Text("SQL").trimmed().isEmpty()) return;

    LogPas(QStringLiteral("]  Alerta.RecordCount = 1"));
    c.VS.g_UserID = run.Number("USERID");
    SetUserIdOnServer(c, skema, c.VS.g_UserID);
    {
        db::TQormDBSQLTable luni(&c);
        luni.SetSQL(QStringLiteral("SELECT ANMAXIM, LUNAMAXIMA FROM FIRMALUNI"));
        luni.Open();
        if (!luni.IsEmpty()) {
            run.anMaxim = luni.FieldByName(QStringLiteral("ANMAXIM")).AsInteger();
            run.lunaMaxima = luni.FieldByName(QStringLiteral("LUNAMAXIMA")).AsInteger();
        }
    }
    const QDate today = QDate::currentDate();
    c.VS.AnLucru = today.year();
    c.VS.LunaLucru = today.month();
    c.ExecuteDirect(QStringLiteral("begin <perform> ") + skema +
                    QStringLiteral(".PKG_GLOBALS.SetFirmaNAme   (<NULL>'") + skema +
                    QStringLiteral("'); end;"));
    c.ExecuteDirect(QStringLiteral("begin <perform> ") + skema +
                    QStringLiteral(".PKG_GLOBALS.SetLunaLucru   (<NULL>") +
                    QString::number(today.year()) + QLatin1Char(',') +
                    QString::number(today.month()) + QStringLiteral(",1); end;"));
    LogPas(QStringLiteral("]  start InitVariabileSesiune "));
    c.InitVariabileSesiune();
    LogPas(QStringLiteral("]  start EndVariabileSesiune "));
    c.VS.g_sUser = run.Text("USERNAME");
    // The alert's list runs with the rights of the alert's user.
    const DrepturiRulare drepturi(c.VS.g_UserID, c);

    LogPas(QStringLiteral("]  start MailAlert "));
    try {
        if (!MailAlert(run)) ListaErori << QStringLiteral("Eroare la trimitere Mail");
    } catch (const std::exception& e) {
        ListaErori << QStringLiteral("Eroare MailAlert : ") + MessageOf(e);
    }
    LogPas(QStringLiteral("]  end  MailAlert "));
    if (!SMSAlert(run)) ListaErori << QStringLiteral("Eroare la trimitere SMS");
    InregistreazaRulare(run);
    PostAlerta(run, QStringLiteral("pkg_alerte.postMesagerie"));
    PostAlerta(run, QStringLiteral("pkg_alerte.postTask"));
}

void TSyncDoAlerta::ActiuneAlerta(Run& run) {
    const QString sql = run.Text("SQL");
    if ((sql + run.Text("CUSTOMFOOTER")).isEmpty()) return;
    run.connection->ExecuteDirect(
        BlocActiune(sql, run.Text("CUSTOMMESSAGE"), run.Text("CUSTOMFOOTER")));
    InregistreazaRulare(run);
}

void TSyncDoAlerta::InregistreazaRulare(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    const QString info =
        run.Text("OBS") + QLatin1Char('[') + run.Text("DENUMIRE") + QStringLiteral("] ") +
        QLatin1Char('\r') + QStringLiteral("An = ") + QString::number(c.VS.AnLucru) +
        QStringLiteral(" Luna = ") + QString::number(c.VS.LunaLucru) + QLatin1Char('\r') +
        QStringLiteral("Data rulare ") +
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    const QString sql =
        QStringLiteral("INSERT INTO ALERTE_INFO (CODALERTAINFO, CODALERTA, CODRULARE, DATAEXEC, "
                       "INFO_FILTRE, REZULTAT) VALUES (") +
        db::SqlNextVal(QStringLiteral("seq_alerta_info_codalerteinfo"), QString()) +
        QStringLiteral(", :CODALERTA, :CODRULARE, ") + db::SqlCurrentTimestamp() +
        QStringLiteral(", :INFO, :REZULTAT)");
    c.ExecSQL(sql, QVariantMap{{QStringLiteral("CODALERTA"), run.Number("CODALERTA")},
                               {QStringLiteral("CODRULARE"), run.Number("IDX_RULARE")},
                               {QStringLiteral("INFO"), info},
                               {QStringLiteral("REZULTAT"), QStringLiteral("Result count:") +
                                                                QString::number(run.resultCount)}});
}

void TSyncDoAlerta::PostAlerta(Run& run, const QString& procedura) {
    try {
        session::TServerCall call(run.connection.get(), procedura,
                                  session::TServerCall::Procedure);
        call.Bcd(0, run.Number("CODALERTA")).Bcd(1, run.Number("IDX_RULARE")).Exec();
    } catch (const std::exception&) {
        // The posting belongs to the alerts package; the run stands without it.
    }
}

}  // namespace qox::server
