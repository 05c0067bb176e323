// The mail step of a list alert: the alert's SQL generated as a custom list of the list engine,
// one mail with the whole result to the fixed recipients, one mail per distinct address of the
// result's A_MAILTO column with only that address's rows, a pause after each group of mails.
#include "framework/db/VariabileSesiune.h"
#include "lists/ListTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/AlertRun.h"
#include "server/RunnerMail.h"
#include "server/SendMail.h"
#include "server/ServerHelpers.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qox::server {

namespace {

const QString kUnic = QStringLiteral("<UNIC>");

// The name part of a path (after the last separator of either kind).
QString NumeFisier(const QString& text) {
    return QFileInfo(QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

// The recipient without its first part in braces ("{Nume} a@b.ro" is "a@b.ro").
QString FaraAcolade(const QString& recipient) {
    const qsizetype open = recipient.indexOf(QLatin1Char('{'));
    const qsizetype close = open < 0 ? -1 : recipient.indexOf(QLatin1Char('}'), open);
    if (close < 0) return recipient;
    return QString(recipient).remove(open, close - open + 1).trimmed();
}

// The data rows of a list's result: NrCrt between -200 and 999999999 (group headers, group
// totals and the grand total are not counted).
int RanduriDate(data::DataSet* rows) {
    if (!rows) return 0;
    const data::Field* nrCrt = rows->FindField(QStringLiteral("NrCrt"));
    if (!nrCrt) return rows->RecordCount();
    int count = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const qint64 n = nrCrt->IsNull() ? 0 : nrCrt->AsLargeInt();
        if (n > -200 && n < 999999999) ++count;
    }
    rows->First();
    return count;
}

QString LiniiHtml(const QString& text) {
    QString html;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        html += line + QStringLiteral("<br>");
    return html;
}

}  // namespace

bool TSyncDoAlerta::MailAlert(Run& run) {
    struct Cleanup {
        TSyncDoAlerta& self;
        Run& run;
        ~Cleanup() { self.CurataAlerta(run); }
    } cleanup{*this, run};
    if (!run.areDestinatari && !run.Text("SQL").toUpper().contains(QStringLiteral("MAILTO"))) {
        LogPas(QStringLiteral("]  MailAlert: fara destinatari de mail"));
        return true;
    }
    LogPas(QStringLiteral("]  start InitLista"));
    bool faraRezultate = false;
    if (!InitLista(run, faraRezultate)) {
        if (faraRezultate) {
            ListaErori << QStringLiteral("NoResults...");
            return true;
        }
        ListaErori << QStringLiteral("Err initializare lista...");
        return false;
    }
    LogPas(QStringLiteral("]  InitLista a reusit"));
    db::TQormSQLConnection& c = *run.connection;
    const QString tabla = run.lista->FTmpTable();
    run.rezultat = std::make_unique<db::TQormDBSQLTable>(&c);
    run.rezultat->SetSQL(QStringLiteral("Select * from ") + tabla);
    run.rezultat->Open();
    const bool areMailTo = run.rezultat->FindField(QStringLiteral("A_MAILTO")) != nullptr;
    if (areMailTo) {
        run.rezultat->AddIndex(QStringLiteral("MAILTO"), QStringLiteral("A_MAILTO"));
        run.rezultat->SetIndexName(QStringLiteral("MAILTO"));
        run.rezultat->First();
    }
    run.resultCount = run.rezultat->RecordCount();
    int adrese = 0;
    if (areMailTo) {
        run.adrese = std::make_unique<db::TQormDBSQLTable>(&c);
        run.adrese->SetSQL(QStringLiteral("SELECT DISTINCT A_MailTo from ") + tabla +
                           QStringLiteral(" a_pg where coalesce(A_MailTo, '?') <> '?'"));
        run.adrese->Open();
        adrese = run.adrese->RecordCount();
    }
    LogPas(QStringLiteral("]  MailAlert: destinatar comun = ") +
           (run.areDestinatari ? QStringLiteral("True") : QStringLiteral("False")) +
           QStringLiteral(", adrese MAILTO = ") + QString::number(adrese));
    if (!run.areDestinatari && adrese == 0) {
        LogPas(QStringLiteral("]  MailAlert: nicio adresa de mail in rezultat"));
        return true;
    }
    QStringList erori;
    if (!GetCredentialeMail(c, erori, run.credentiale)) {
        ListaErori << erori;
        ListaErori << QStringLiteral("Err initializare credentiale...");
        return false;
    }
    run.numeExpeditor = c.VS.SysNumeFirma;
    if (DebugModeServer) {
        LogServer(run.credentiale.gServerMail);
        LogServer(QString::number(run.credentiale.gPort));
        LogServer(run.credentiale.gFromAddress);
        LogServer(run.numeExpeditor);
        LogServer(run.credentiale.gUserName);
        LogServer(QStringLiteral("***"));
        LogServer(QStringLiteral("Auth ") + QString::number(run.credentiale.gAuthType));
        LogServer(QStringLiteral("TLS  ") + QString::number(run.credentiale.gUseTLS));
    }
    bool ok = true;
    if (run.areDestinatari) {
        run.lista->FiltruAlerta.clear();
        QString nume = NumeFisier(CurataNumeFisier(run.Text("OBS")));
        if (nume.contains(kUnic, Qt::CaseInsensitive)) {
            nume.remove(kUnic, Qt::CaseInsensitive);
            nume += QLatin1Char('_') + QString::number(run.Number("IDX_RULARE"));
        }
        run.numeFisier = nume;
        if (!TrimiteMailAlerta(run, run.destinatari, nume, QString(), run.lista->NoGrid))
            ok = false;
    }
    // A negative pause counts as none.
    const int pauza = qMax(0, _DelaySendMail);
    int contor = 0, pozitie = 0;
    if (run.adrese) run.adrese->First();
    for (; run.adrese && !run.adrese->Eof(); run.adrese->Next()) {
        const QString adresa = run.adrese->Fields(0).AsString();
        const QString p = QString::number(++pozitie);
        ++contor;
        LogServer(QString());
        LogPas(QStringLiteral("]  Start procesare mail : ") + p);
        // Equality: a pattern would mail one address's rows to another ("_" and "%").
        run.lista->FiltruAlerta =
            QStringLiteral("A_MailTo = '") + QString(adresa).replace(QLatin1Char('\''),
                                                                     QStringLiteral("''")) +
            QLatin1Char('\'');
        LogPas(QStringLiteral("]  Start RefacereListaWebServer : ") + p);
        run.lista->RefacereListaWebServer();
        LogPas(QStringLiteral("]  End RefacereListaWebServer : ") + p);
        LogPas(QStringLiteral("]  Filter : ") + p + QStringLiteral(" = ") +
               run.lista->FiltruAlerta);
        LogPas(QStringLiteral("]  Start Filter = true ") + p);
        run.rezultat->SetRange({adresa}, {adresa});
        run.rezultat->First();
        LogPas(QStringLiteral("]  End Filter = true ") + p);
        LogPas(QStringLiteral("]  Start ParseFileName ") + p);
        run.numeFisier = ParseFileName(run);
        LogPas(QStringLiteral("]  End ParseFileName ") + p);
        LogPas(QStringLiteral("]  End procesare mail : ") + p);
        if (!TrimiteMailAlerta(run, adresa, QString(), run.Text("DENUMIRE"), run.lista->NoGrid))
            ok = false;
        if (contor == _MaxNumarMail && pauza != 0) {
            contor = 0;
            PauzaTrimitere(pauza);
        }
    }
    if (run.rezultat->HasRange()) run.rezultat->CancelRange();
    return ok;
}

bool TSyncDoAlerta::InitLista(Run& run, bool& faraRezultate) {
    db::TQormSQLConnection& c = *run.connection;
    faraRezultate = false;
    run.kconst = std::make_unique<session::TKConst>(nullptr, &c);
    run.kconst->MultiThreading_MODE = false;
    LogPas(QStringLiteral("]  start TQormLista.Create"));
    run.lista = std::make_unique<lists::TQormLista>(-1, -1, true, false, false, &c, false, false,
                                                    run.kconst.get());
    LogPas(QStringLiteral("]  end TQormLista.Create"));
    lists::TQormLista& l = *run.lista;
    l.FID = -c.VS.g_FirmaCurenta;
    l.FVer = run.Number("CODALERTA");
    l.FOldVer = l.FVer;
    l.AddField(QStringLiteral("CUST_LISTID"), QStringLiteral("Id Lst"), data::FieldType::Bcd, 0,
               lists::TQormListColumnTypes::FromBits(128), 0, QString());
    l.ClearParams();
    l.FIsDocument = 1;
    LogPas(QStringLiteral("]  start Lst.Init"));
    bool ok = false;
    try {
        ok = l.Init(&c, QStringLiteral("TMP_ALERT"), QStringLiteral("PKG_LIST_BASE_CUSTOM.PROCESSLIST"),
                    QString(), true);
    } catch (const std::exception& e) {
        l.ErrMessages += (l.ErrMessages.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                         MessageOf(e);
    }
    if (ok) {
        LogPas(QStringLiteral("]  end Lst.Init"));
        if (RanduriDate(l.ResultDataSet()) == 0) {
            faraRezultate = true;
            ok = false;
        }
    }
    if (!l.ErrMessages.isEmpty())
        ListaErori << QStringLiteral("Err executie lista:") + l.ErrMessages;
    if (!ok) {
        // The list goes with its work tables.
        try {
            l.DropTmptable();
        } catch (const std::exception&) {
        }
        run.lista.reset();
    }
    return ok;
}

bool TSyncDoAlerta::TrimiteMailAlerta(Run& run, const QString& destinatar,
                                      const QString& numeFisier, const QString& denumire,
                                      bool noGrid) {
    struct Log {
        Log() { LogPas(QStringLiteral("] Start DoSendMail ")); }
        ~Log() { LogPas(QStringLiteral("] End DoSendMail ")); }
    } log;
    const QString exportMarker = QStringLiteral("EXPORT:");
    if (destinatar.toUpper().contains(exportMarker)) {
        // Saved under the name, in the alert's folder; nothing is mailed.
        run.numeFisier = NumeFisier(CurataNumeFisier(destinatar.toUpper().remove(exportMarker)));
        return AtasareRezultat(run, true, nullptr, denumire);
    }
    const QDateTime now = QDateTime::currentDateTime();
    TSendMail sender;
    CompleteazaExpeditor(sender, run.credentiale, run.numeExpeditor);
    sender.SM_ToAddress = FaraAcolade(destinatar);
    const db::TQormDBSQLTable* row = run.rezultat.get();
    sender.SM_Subject = !numeFisier.isEmpty()
                            ? numeFisier + QLatin1Char('/') + run.Text("CUSTOMSUBJECT")
                            : InlocuireMarcaje(run.Text("CUSTOMSUBJECT"), row, now, false);
    if (DebugModeServer) LogPas(QStringLiteral("]  DoAtachTable  "));
    if (!noGrid) AtasareRezultat(run, false, &sender, denumire);
    sender.SM_Message = LiniiHtml(InlocuireMarcaje(run.Text("CUSTOMMESSAGE"), row, now, true)) +
                        run.corpHtml +
                        LiniiHtml(InlocuireMarcaje(run.Text("CUSTOMFOOTER"), row, now, true));
    bool sent = false;
    try {
        sent = sender.DoSendMail(run.connection.get());
    } catch (const std::exception& e) {
        sender._ErrorMail = MessageOf(e);
    }
    if (!sent) {
        ListaErori << QStringLiteral("***EROARE TRANSMITERE eMail: ") + sender.SM_ToAddress;
        ListaErori << QStringLiteral("Nu s-a transmis: ") + sender.SM_Subject;
        ListaErori << sender._ErrorMail;
    }
    return sent;
}

bool TSyncDoAlerta::AtasareRezultat(Run& run, bool doarExport, TSendMail* sender,
                                    const QString& denumire) {
    static const char* const extensii[] = {"XLSX", "HTM", "CSV", "PDF"};
    const qint64 tip = run.Number("TIPEXPORT");
    if (tip < 1 || tip > 4) return false;
    const QString extensie = QLatin1String(extensii[tip - 1]);
    LogPas(QStringLiteral("]  DoAttacchTable "));
    run.caleAtasamente = rtl::ProgramFolder() + QStringLiteral("/Attachments/");
    if (doarExport) {
        // The alert's name is a folder name: no separator and no ".." leaves Attachments.
        QString folder = NumeFisier(CurataNumeFisier(QStringLiteral("Alert_") + denumire));
        run.caleAtasamente += folder + QLatin1Char('/');
    }
    QDir().mkpath(run.caleAtasamente);
    if (run.numeFisier.isEmpty())
        run.numeFisier = StripGuidChars(QUuid::createUuid().toString());
    const QString fisier = run.numeFisier + QLatin1Char('.') + extensie;
    const QString path = run.caleAtasamente + fisier;
    LogPas(QStringLiteral("]  start SaveListaWebServer "));
    try {
        run.lista->SaveListaWebServer(fisier, run.caleAtasamente);
    } catch (const std::exception& e) {
        LogServer(QStringLiteral("***Eroare la salvare fisier! (") + path + QLatin1Char(')'));
        LogServer(MessageOf(e));
    }
    LogPas(QStringLiteral("]  end  SaveListaWebServer "));
    const bool saved = QFileInfo::exists(path);
    if (doarExport || !sender) return saved;
    if (!saved) {
        LogServer(QStringLiteral("***nu gasesc atasament(") + path + QLatin1Char(')'));
        return false;
    }
    if (extensie != QLatin1String("HTM")) {
        sender->SM_AttachMents += QLatin1Char(';') + path;
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) run.corpHtml = QString::fromUtf8(file.readAll());
    }
    return true;
}

QString TSyncDoAlerta::ParseFileName(Run& run) {
    QString titlu = run.Text("TITLUXLS");
    const bool unic = titlu.contains(kUnic, Qt::CaseInsensitive);
    titlu.remove(kUnic, Qt::CaseInsensitive);
    titlu = ValoriColoane(titlu, run.rezultat.get(), false);
    QString nume = NumeFisier(CurataNumeFisier(titlu));
    if (unic) nume += QLatin1Char('_') + QString::number(run.Number("IDX_RULARE"));
    return nume;
}

void TSyncDoAlerta::CurataAlerta(Run& run) {
    if (run.lista) {
        try {
            run.lista->DropTmptable();
        } catch (const std::exception& e) {
            LogPas(QStringLiteral("]  DropTmptable: ") + MessageOf(e));
        }
        run.lista.reset();
    }
    run.kconst.reset();
    run.rezultat.reset();
    run.adrese.reset();
}

}  // namespace qox::server
