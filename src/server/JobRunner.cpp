// The job run: the connection to the company, the job's line with its job, user and sub-unit,
// the database session set as the job's user would have it, then the line run (JobListare).
#include "framework/db/SqlDialect.h"
#include "framework/session/SessionTools.h"
#include "framework/session/Subunitati.h"
#include "lists/jobs/JobListe.h"
#include "platform/rtl/Exceptions.h"
#include "server/JobRun.h"
#include "server/ServerLog.h"

namespace qox::server {

TSyncDoJob::TSyncDoJob() = default;
TSyncDoJob::~TSyncDoJob() = default;

QStringList TSyncDoJob::SesiuneJobTexts(const QString& skema, qint64 userId, qint64 subunitate,
                                        int anInitial, int lunaInitiala, int anMaxim,
                                        int lunaMaxima) {
    const QString begin = QStringLiteral("begin <perform> ") + skema;
    const QStringList texts = {
        begin + QStringLiteral(".pkg_globals.SetUserid      (<NULL>") + QString::number(userId) +
            QStringLiteral("); end;"),
        begin + QStringLiteral(".PKG_GLOBALS.SetFirmaName   (<NULL>'") + skema +
            QStringLiteral("'); end;"),
        begin + QStringLiteral(".PKG_GLOBALS.SetSubunitate  (<NULL>") +
            QString::number(subunitate) + QStringLiteral("); end;"),
        begin + QStringLiteral(".PKG_SETLUNI.SetLunaInitiala(<NULL>") +
            QString::number(anInitial) + QLatin1Char(',') + QString::number(lunaInitiala) +
            QStringLiteral("); end;"),
        begin + QStringLiteral(".PKG_GLOBALS.SetLunaLucru   (<NULL>") + QString::number(anMaxim) +
            QLatin1Char(',') + QString::number(lunaMaxima) + QStringLiteral(",1); end;")};
    if (db::IsPostgreSQL) return texts;
    QStringList oracle;
    for (int i = 0; i < texts.size(); ++i) {
        oracle << texts[i];
        if (i + 1 < texts.size()) oracle << QStringLiteral("COMMIT");
    }
    return oracle;
}

QString TSyncDoJob::ReplayBlock(const QStringList& statements) {
    if (statements.isEmpty()) return {};
    QString block = QStringLiteral("BEGIN \r");
    for (const QString& statement : statements) {
        QString upper = statement;
        for (QChar& c : upper)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
        if (upper.contains(QStringLiteral("INSERT")))
            block += statement + QStringLiteral(";\r");
        else
            block += QStringLiteral("<PERFORM> ") + statement + QStringLiteral(";\r");
    }
    return block + QStringLiteral(" END;");
}

void TSyncDoJob::DoSynchronize() {
    Run run;
    struct Release {
        Run& run;
        ~Release() {
            run.job.reset();
            run.kconst.reset();
            run.connection.reset();
            LogPas(QStringLiteral("]  End DoSyncronize"));
        }
    } release{run};
    run.connection = std::make_unique<db::TQormSQLConnection>();
    LogPas(QStringLiteral("]  Start DoSyncronize"));
    db::TQormSQLConnection& c = *run.connection;
    QString error;
    const TSyncDatabase database{_SyncDataBaseType, _SyncServerIP, _SyncServerPort, _SyncDBName,
                                 _SyncSkema};
    if (!DeschideConexiuneFirma(c, database, QStringLiteral("postgres"), error)) {
        LogPas(QStringLiteral("]  ") + error);
        ListaErori << QStringLiteral("Nu ma pot conecta la firma ") + _SyncSkema;
        return;
    }
    const QString skema = c.Admin();
    if (db::IsPostgreSQL) {
        c.ExecuteDirect(QStringLiteral("SET SEARCH_PATH TO PUBLIC, ") + skema, true);
        c.ExecuteDirect(QStringLiteral("CALL ") + skema + QStringLiteral(".CREATE_QO_TEMPS()"),
                        true);
    } else {
        c.ExecuteDirect(QStringLiteral("alter session set current_schema=") + skema, true);
    }
    bool ok = false;
    run.codJob1 = _SyncCodJob1.trimmed().toLongLong(&ok);
    if (!ok) throw Error(QStringLiteral("Codul liniei de job \"%1\" nu este un numar").arg(_SyncCodJob1));
    run.job = std::make_unique<db::TQormDBSQLTable>(&c);
    run.job->SetSQL(lists::JobLineSQL(skema));
    run.job->ParamByName(QStringLiteral("COD")).SetAsLargeInt(run.codJob1);
    run.job->Open();
    LogPas(QStringLiteral("]  JobListe1.RecordCount = ") + QString::number(run.job->RecordCount()));
    if (run.job->IsEmpty()) return;

    if (const auto& refill = session::SessionTools().IncarcaTmpMachete) refill(&c);
    try {
        SetVariabilePeServer(run);
    } catch (const std::exception& e) {
        LogPas(QStringLiteral("]  Eroare SetVariabilePeServer \r\r") + MessageOf(e));
    }
    const qint64 id = run.Number("LISTAID"), ver = run.Number("LISTAVER");
    if (id < 0 || id > 65535 || ver < 0 || ver > 65535)
        throw Error(QStringLiteral("Range check error"));
    run.listaId = int(id);
    run.listaVer = int(ver);
    run.denumire = run.Text("DENUMIRE");
    // The lists run with the rights of the job's user.
    const DrepturiRulare drepturi(c.VS.g_UserID, c);
    lists::ListareAutomata = true;
    run.kconst = std::make_unique<session::TKConst>(nullptr, &c);
    run.kconst->MultiThreading_MODE = false;
    struct AfterLine {
        Run& run;
        ~AfterLine() {
            LogPas(QStringLiteral("]  End GoListare "));
            run.kconst.reset();
            lists::ListareAutomata = false;
        }
    };
    LogPas(QStringLiteral("]  Start GoListare "));
    AfterLine after{run};
    GoListare(run);
}

void TSyncDoJob::SetVariabilePeServer(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    auto step = [](const char* start, const char* end, const std::function<void()>& work) {
        LogPas(QLatin1String(start));
        work();
        LogPas(QLatin1String(end));
    };
    step("] start getvariabilesesiune ", "] end getvariabilesesiune ",
         [&] { GetVariabileSesiune(run); });
    // The dedicated lists are those of the job's user.
    c.VS.g_UserID = run.Number("USERID");
    step("] start GetSubunitatiDedicate", "] end GetSubunitatiDedicate",
         [&] { session::IncarcaSubunitatiDedicate(c); });
    step("] start GetGestiuniDedicate", "] end GetGestiuniDedicate",
         [&] { session::IncarcaGestiuniDedicate(c); });
    step("] start GetClaseDedicate", "] end GetClaseDedicate",
         [&] { session::IncarcaClaseDedicate(c); });
    step("] start GetConturiDedicate", "] end GetConturiDedicate",
         [&] { session::IncarcaConturiDedicate(c); });
    step("] start SetVariabileSesiune", "] end SetVariabileSesiune",
         [&] { SetVariabileSesiune(run); });
}

void TSyncDoJob::GetVariabileSesiune(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    db::TQormDBSQLTable luni(&c);
    luni.SetSQL(QStringLiteral("SELECT ANMAXIM, LUNAMAXIMA, ANINITIAL, LUNAINITIALA FROM ") +
                c.Admin() + QStringLiteral(".FIRMALUNI"));
    luni.Open();
    if (!luni.IsEmpty()) {
        run.anMaxim = luni.Fields(0).AsInteger();
        run.lunaMaxima = luni.Fields(1).AsInteger();
        run.anInitial = luni.Fields(2).AsInteger();
        run.lunaInitiala = luni.Fields(3).AsInteger();
    }
    c.InitVariabileSesiune();
}

void TSyncDoJob::SetVariabileSesiune(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    const QString skema = c.Admin();
    run.denSubunitate = run.Text("DEN_SUBUNIT");
    c.VS.g_Subunitate = run.Number("SUBUNITATEA");
    c.VS.g_denSubunitate = run.denSubunitate;
    c.VS.g_UserID = run.Number("USERID");
    if (c.VS.g_Subunitate == 0) {
        c.VS.g_Subunitate = 1;
        c.VS.g_denSubunitate = QStringLiteral("CUMULAT FIRMA");
    }
    for (const QString& text :
         SesiuneJobTexts(skema, c.VS.g_UserID, c.VS.g_Subunitate, run.anInitial,
                         run.lunaInitiala, run.anMaxim, run.lunaMaxima))
        c.ExecuteDirect(text);
    if (db::IsPostgreSQL) {
        c.ExecuteDirect(QStringLiteral("DELETE FROM TMP_MACHETE"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO TMP_MACHETE SELECT * FROM ") + skema +
                        QStringLiteral(".MACHETE"));
    } else {
        c.ExecuteDirect(QStringLiteral("DELETE FROM ") + skema + QStringLiteral(".TMP_MACHETE"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO ") + skema +
                        QStringLiteral(".TMP_MACHETE SELECT * FROM ") + skema +
                        QStringLiteral(".MACHETE"));
    }
    c.VS.AnLucru = run.anMaxim;
    c.VS.LunaLucru = run.lunaMaxima;
    c.VS.AnInitial = run.anInitial;
    c.VS.LunaInitiala = run.lunaInitiala;
    c.VS.g_sUser = run.Text("USERNAME");

    db::TQormDBSQLTable stored(&c);
    stored.SetSQL(lists::StatementsSQL(skema));
    stored.ParamByName(QStringLiteral("COD")).SetAsLargeInt(run.codJob1);
    stored.Open();
    QStringList statements;
    for (stored.First(); !stored.Eof(); stored.Next()) statements << stored.Fields(0).AsString();
    const QString block = ReplayBlock(statements);
    if (!block.isEmpty()) c.ExecuteDirect(block);
}

}  // namespace qox::server
