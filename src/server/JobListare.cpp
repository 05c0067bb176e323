// The line run of a job: generation of the line's list (the engine stores the result as the
// line's newest stored result), the reopened stored result, its view, printing, export to the
// line's file in CaleListeLocale and the mail with the file.
#include "framework/db/QormDBStoredProc.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionKinds.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"
#include "lists/jobs/Depozite.h"
#include "lists/jobs/JobListe.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/JobRun.h"
#include "server/RunnerMail.h"
#include "server/SendMail.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qox::server {

namespace {

using Col = int;
namespace C = lists::JobListe1Col;

qint64 Int(const TSyncDoJob::Run& run, Col position) {
    const data::Field& f = run.At(position);
    return f.IsNull() ? 0 : f.AsLargeInt();
}

QString Str(const TSyncDoJob::Run& run, Col position) {
    const data::Field& f = run.At(position);
    return f.IsNull() ? QString() : f.AsString();
}

qint64 Tag(const TSyncDoJob::Run& run) {
    return (qint64(run.listaVer) << 16) | run.listaId;
}

// The folder of exported lists: the setting as written there ("\" taken as "/"), a relative one
// inside the program folder; no trailing separator.
QString CaleListe(session::TKConst& kconst) {
    QString folder = kconst.AsString(QStringLiteral("CaleListeLocale"), true);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (folder.isEmpty() || folder.contains(QLatin1Char('?'))) return {};
    if (QDir::isRelativePath(folder)) folder = rtl::ProgramFilePath(folder);
    return folder;
}

// The stored procedure of a list id in the list catalogue of the administration schema.
QString ProceduraListei(db::TQormSQLConnection& connection, int listId) {
    const QVariant name = session::QueryScalar(
        connection, QStringLiteral("SELECT STOREDPROCNAME FROM QORMADMIN.LISTS WHERE LISTID = ") +
                        QString::number(listId) +
                        QStringLiteral(" AND COALESCE(STOREDPROCNAME, '') <> '' ORDER BY LISTVER"));
    return name.isValid() ? name.toString() : QString();
}

// The newest stored result's code of a job line (0: none).
qint64 UltimulCodDepozit(db::TQormSQLConnection& connection, qint64 codJob1) {
    const QVariant code = session::QueryScalar(
        connection, QStringLiteral("SELECT MAX(CODJOBLISTEFIN) FROM <OWNER>.JOBLISTEFIN WHERE "
                                   "CODJOB1 = ") +
                        QString::number(codJob1));
    return code.isValid() && !code.isNull() ? code.toLongLong() : 0;
}

}  // namespace

bool ListaNevida(const lists::TQormLista* lista) {
    if (!lista) return false;
    data::DataSet* rows = lista->ResultDataSet();
    if (!rows) return false;
    const int count = rows->RecordCount();
    if (count > 1) return true;
    if (count != 1) return false;
    rows->First();
    const data::Field* nrCrt = rows->FindField(QStringLiteral("NrCrt"));
    return nrCrt && !nrCrt->IsNull() && nrCrt->AsLargeInt() == 1;
}

QString TSyncDoJob::ParseNumeExport(const QString& path, const QString& sufixUnic,
                                    const QDate& today) {
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extensie = dot < 0 ? QString() : name.mid(dot);
    QString nou = name;
    const std::pair<const char*, QString> macros[] = {
        {"<AALLZZ>", today.toString(QStringLiteral("yyMMdd"))},
        {"<AALL>", today.toString(QStringLiteral("yyMM"))},
        {"<AA>", today.toString(QStringLiteral("yy"))}};
    for (const auto& [macro, value] : macros) nou.replace(QLatin1String(macro), value, Qt::CaseInsensitive);
    const bool unic = nou.contains(QStringLiteral("<UNIC>"), Qt::CaseInsensitive);
    nou.remove(QStringLiteral("<UNIC>"), Qt::CaseInsensitive);
    const qsizetype at = extensie.isEmpty() ? -1 : nou.indexOf(extensie);
    if (at < 0) return path;
    return folder + QLatin1Char('/') + nou.left(at) +
           (unic ? QLatin1Char('_') + sufixUnic : QString()) + extensie;
}

void TSyncDoJob::GoListare(Run& run) {
    struct After {
        ~After() { lists::JobConfigMode = false; }
    } after;
    LogPas(QStringLiteral("]  Test LISTAINIT "));
    if (!ListaInit(run)) return;
    const qint64 exportVal = Int(run, C::EXPORT), printVal = Int(run, C::PRINTARE);
    const bool exporta = exportVal == 1, printeaza = printVal == 1;
    LogPas(QStringLiteral("]  fJOBLISTE1_Export = ") + QString::number(exportVal));
    LogPas(QStringLiteral("]  fJOBLISTE1_Printare = ") + QString::number(printVal));
    if (!exporta && !printeaza) return;
    LogPas(QStringLiteral("]  Start BVizualizClick "));
    std::unique_ptr<lists::TQormLista> lista;
    const bool reopened = IncarcaUltimulDepozit(run, lista);
    if (!reopened || !lista || !ListaNevida(lista.get())) {
        LogPas(QStringLiteral("]  Nu sunt indeplinite conditiile de FaExport si FaPrint "));
        if (!lista) LogPas(QStringLiteral("]  UltimaLista este NIL !!! "));
        if (!ListaNevida(lista.get())) LogPas(QStringLiteral("]  Lista este vida !!! "));
        return;
    }
    LogPas(QStringLiteral("]  start CREATE_VIEW_4_LAST_JOB "));
    CreateView4LastJob(run);
    LogPas(QStringLiteral("]  End CREATE_VIEW_4_LAST_JOB "));
    if (printeaza) {
        LogPas(QStringLiteral("]  Fa Print "));
        try {
            lists::ListEnvironment().Printer->PrintQuiet(*lista);
        } catch (const std::exception& e) {
            LogPas(QStringLiteral("]  Print: ") + MessageOf(e));
        }
    }
    db::TQormSQLConnection& c = *run.connection;
    const QString cale = CaleListe(*run.kconst);
    LogPas(QStringLiteral("]  cale : ") + c.VS.caleSalvareLocala);
    LogPas(QStringLiteral("]  cale : ") + cale);
    LogPas(QStringLiteral("]  Extt salvare : ") + c.VS.ExtSalvareLocala);
    const bool exista = !cale.isEmpty() && QFileInfo(cale).isDir();
    LogPas((exista ? QStringLiteral("]  EXISTA DIRECTORUL : ")
                   : QStringLiteral("]  NU EXISTA DIRECTORUL : ")) +
           cale);
    if (exporta && !c.VS.caleSalvareLocala.isEmpty() && exista && !c.VS.ExtSalvareLocala.isEmpty())
        Exporta(run, *lista);
}

bool TSyncDoJob::ListaInit(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    const bool debug = ListeDebugMode;
    if (debug) session::SetDebugMode(true, &c);
    struct DebugOff {
        bool on;
        db::TQormSQLConnection& c;
        ~DebugOff() {
            if (!on) return;
            try {
                session::SetDebugMode(false, &c);
            } catch (const std::exception&) {
            }
        }
    } debugOff{debug, c};
    lists::JobConfigMode = false;
    try {
        const qint64 inainte = UltimulCodDepozit(c, run.codJob1);
        auto lista = std::make_unique<lists::TQormLista>(run.listaId, Tag(run), true, false, false,
                                                         &c, true, false, run.kconst.get());
        lists::TQormLista& l = *lista;
        l.ListareJob = true;
        l.PrintareQuiet = Int(run, C::PRINTARE) == 1;
        l.ExportQuiet = Int(run, C::EXPORT) == 1;
        const QString numeExport = Str(run, C::FISIER_EXPORT);
        l.JOB_NumeExport = numeExport;
        if (l.ExportQuiet) {
            // Only the name of the export file: the file stays inside CaleListeLocale.
            const QString nume =
                QFileInfo(QString(numeExport).replace(QLatin1Char('\\'), QLatin1Char('/')))
                    .fileName();
            c.VS.caleSalvareLocala = CaleListe(*run.kconst) + QLatin1Char('/') + nume;
            const qsizetype dot = nume.indexOf(QLatin1Char('.'));
            c.VS.ExtSalvareLocala = dot < 0 ? nume : nume.mid(dot);
            run.email = Str(run, C::EMAIL);
        }
        l.CodJob1 = Int(run, C::CODJOB1);
        l.NumeDepozitQuiet.clear();
        l.SubunitateCurentaLista = c.VS.g_Subunitate;
        const QString procedura = ProceduraListei(c, run.listaId);
        const bool generata = l.Init(&c, QStringLiteral("TMP_LST"), procedura);
        const QString mesaje = l.ErrMessages;
        lista.reset();
        // A line whose list did not run keeps no new result: an older one is never sent as new.
        if (!generata || UltimulCodDepozit(c, run.codJob1) <= inainte) {
            ListaErori << QStringLiteral("Err executie lista:") +
                              (mesaje.isEmpty()
                                   ? QStringLiteral("lista %1 nu a fost generata").arg(run.listaId)
                                   : mesaje);
            return false;
        }
        if (!mesaje.isEmpty()) ListaErori << QStringLiteral("Err executie lista:") + mesaje;
        return true;
    } catch (const std::exception& e) {
        ListaErori << MessageOf(e);
        return false;
    }
}

bool TSyncDoJob::IncarcaUltimulDepozit(Run& run, std::unique_ptr<lists::TQormLista>& lista) {
    db::TQormSQLConnection& c = *run.connection;
    try {
        const lists::TDepozit d = lists::GetUltimulDepozitJob(c.VS.g_Subunitate, run.codJob1, &c);
        if (d.Tabla == QLatin1String("?")) return true;
        run.sufixUnic = lists::GetSufixUnic(d.Tabla);
        lista = std::make_unique<lists::TQormLista>(run.listaId, Tag(run), true, false, true, &c,
                                                    false, false, run.kconst.get());
        lists::TQormLista& l = *lista;
        struct Finally {
            lists::TQormLista& l;
            ~Finally() {
                l.CodJob1 = 0;
                l.JCL_CodJob1 = QStringLiteral("JCL");
            }
        } finally{l};
        l.CodJob1 = 0;
        l.JCL_CodJob1 = QStringLiteral("JCL") + QString::number(run.codJob1);
        l.JOB_DataIni = d.DataIni;
        l.JOB_DataFin = d.DataFin;
        l.SubunitateCurentaLista = c.VS.g_Subunitate;
        l.DenSubunitateCurentaLista = run.denSubunitate;
        l.NumeDepozitOracle = d.Tabla;
        l.FConnection = &c;
        l.FObsListaJob = Str(run, C::OBS);
        l.Job_CeAmSelectat = d.CeAmSelectat;
        l.Job_FaraTotal = d.FaraTotal;
        l.FInvisibleMode = true;
        const qint64 id = l.FID;
        const bool userList = id >= 40000 && id <= 43999;
        const bool expertList = (id >= 20000 && id <= 34999) || (id >= 45000 && id <= 49999);
        l.Init(&c, d.Tabla, QStringLiteral("x"), d.FaraTotal, false, QString(), userList,
               QString(), expertList, QString());
        l.FInvisibleMode = false;
        return true;
    } catch (const std::exception& e) {
        lista.reset();
        ListaErori << MessageOf(e);
        LogPas(QStringLiteral("]  Eroare BVizualizClick ") + MessageOf(e));
        return false;
    }
}

void TSyncDoJob::CreateView4LastJob(Run& run) {
    LogPas(QStringLiteral("] start CREATE_VIEW_4_LAST_JOB "));
    try {
        session::TServerCall call(run.connection.get(),
                                  QStringLiteral("PKG_ORA_LISTS.CREATE_VIEW_4_LAST_JOB"),
                                  session::TServerCall::Procedure);
        call.Bcd(0, run.codJob1).Exec();
    } catch (const std::exception& e) {
        LogServer(QStringLiteral("Eroare CreateView  :") + MessageOf(e));
    }
}

void TSyncDoJob::Exporta(Run& run, lists::TQormLista& lista) {
    db::TQormSQLConnection& c = *run.connection;
    try {
        LogPas(QStringLiteral("]  Set inclusiv "));
        run.fisierExport =
            ParseNumeExport(c.VS.caleSalvareLocala, run.sufixUnic, QDate::currentDate());
        lista.InclusivHeader = true;
        lista.InclusivFooter = true;
        LogPas(QStringLiteral("]  Set separator "));
        QString separator = run.kconst->AsString(QStringLiteral("SeparatorExportListe"), true);
        if (separator.isEmpty()) separator = QStringLiteral(",");
        LogPas(QStringLiteral("]  DoExport "));
        QString kind = c.VS.ExtSalvareLocala;
        for (QChar& ch : kind)
            if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
        lista.DoExport(run.fisierExport, kind, separator);
        LogPas(QStringLiteral("]  End DoExport "));
        if (!Str(run, C::EMAIL).isEmpty()) {
            LogPas(QStringLiteral("]  TransmisieMail "));
            TransmisieMail(run);
            LogPas(QStringLiteral("]  End TransmisieMail "));
        }
    } catch (const std::exception& e) {
        ListaErori << QStringLiteral("Err export:") + MessageOf(e);
    }
}

void TSyncDoJob::TransmisieMail(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    crm::TRecMail credentiale;
    if (!GetCredentialeMail(c, ListaErori, credentiale)) return;
    TSendMail sender;
    CompleteazaExpeditor(sender, credentiale, c.VS.SysNumeFirma);
    sender.SM_ToAddress = Str(run, C::EMAIL);
    sender.SM_Subject = run.denumire;
    const QFileInfo file(run.fisierExport);
    if (file.exists()) {
        if ((QLatin1Char('.') + file.suffix().toUpper()).startsWith(QLatin1String(".HTM"))) {
            QFile text(run.fisierExport);
            if (text.open(QIODevice::ReadOnly)) sender.SM_Message = QString::fromUtf8(text.readAll());
        } else {
            sender.SM_AttachMents = file.absoluteFilePath();
        }
    }
    if (!sender.DoSendMail(&c)) ListaErori << sender._ErrorMail;
}

}  // namespace qox::server
