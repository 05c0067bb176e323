#include "framework/tools/validators/DeschidereFirma.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/Rotunjire.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/SessionTools.h"
#include "framework/session/TabeleComune.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <cmath>
#include <map>
#include <mutex>

namespace qox::tools {
namespace {

std::mutex mutexPlati;
std::map<int, QStringList>& Plati() {
    static std::map<int, QStringList> plati;
    return plati;
}

SalvareCampuriJob& Salvare() {
    static SalvareCampuriJob s;
    return s;
}

bool reconstruire = false;
double versiuneSesiune = 0;

}  // namespace

QString TextMacheta(int cod, const QString& prefix, const QString& numePresc, const QString& numeExt) {
    return " INSERT INTO TMP_MACHETE (CODMACHETA, PREFIX, NUMEPRESC, NUMEEXT) " +
           QStringLiteral(" VALUES ( ") + QString::number(cod) + ", '" + prefix + "','" + numePresc +
           "','" + numeExt + "')";
}

void FillTmpMachete(db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = *GetConnectionOrDefault(connection);
    session::IncarcaDescriereMachete();
    ClearTempTable(QStringLiteral("TMP_MACHETE"), &c);
    const bool pg = db::IsPostgreSQL;
    if (pg) c.StartTransaction();
    try {
        const auto& machete = session::Machete();
        QString text;
        for (int i = 0; i < int(machete.size()); ++i) {
            const session::TMacheta& m = machete[size_t(i)];
            // Texts go as they are, as the suite wrote them; a quote inside would break the
            // statement, so it is doubled.
            auto q = [](QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); };
            text += TextMacheta(i, q(m.prefix), q(m.numePresc), q(m.numeExt)) + ";";
        }
        c.data::PgConnection::ExecuteDirect(text);
    } catch (...) {
        if (pg) c.Commit();
        throw;
    }
    if (pg)
        c.Commit();
    else
        c.ExecuteDirect(QStringLiteral("COMMIT"));
}

QStringList& TipuriPlatiCasa(int tipCasa) {
    auto& plati = Plati();
    auto it = plati.find(tipCasa);
    if (it == plati.end()) {
        const auto& implicite = session::ListaModuriPlata();
        QStringList lista;
        if (tipCasa >= 0 && tipCasa < int(implicite.size())) lista = implicite[size_t(tipCasa)].second;
        it = plati.emplace(tipCasa, lista).first;
    }
    return it->second;
}

void RefreshTipuriPlati(int tipCasa) {
    std::lock_guard<std::mutex> lock(mutexPlati);
    QStringList& l = TipuriPlatiCasa(tipCasa);
    if (tipCasa == 10)
        while (l.size() > 1) l.removeLast();
    if (tipCasa == 0)
        while (l.size() > 4) l.removeLast();
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT * FROM TIPURIPLATI WHERE TIPCASA = " + QString::number(tipCasa) +
             " ORDER BY TIPPLATA");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int tip = q.FieldByName(QStringLiteral("TipPlata")).AsInteger();
        const QString den = q.FieldByName(QStringLiteral("DenPlata")).AsString();
        if (tipCasa == 0) {
            if (tip > 3) l << den;
        } else if (tipCasa == 10) {
            l << den;
        } else if (tip >= 0 && tip < l.size()) {
            l[tip] = den;
        }
    }
}

void RefreshTipuriPlatiCase() {
    for (int k : {0, 10, 9, 1, 15}) RefreshTipuriPlati(k);
}

double GetFirmaVersion() {
    try {
        PackageCall c(QStringLiteral("PKG_GLOBALS.GETFIRMAVERSION"));
        c.Number(1, 0);
        c.Exec();
        const double v = c.Float(0);
        if (c.Integer(1) != 1) ResetJobFields(0);
        return v;
    } catch (const std::exception&) {
        return 0;
    }
}

double VersiuneFirmaSesiune() { return versiuneSesiune; }

bool VerificaVersiuneFirma(TEticheta* e1, TEticheta* e2, const QString& buildProgram) {
    bool ok = true;
    const double v = GetFirmaVersion();
    versiuneSesiune = v;
    if (v == 0) {
        ok = false;
        MesajEroare(QStringLiteral("Firma pe care lucrezi nu are informatii privind versiunea"));
    } else {
        const double x = session::Rotunjire(v * 1000, 2);
        const int b = int(session::Rotunjire((x - std::trunc(x)) * 100, 0));
        int p = b;
        QString textBuild;
        if (b >= 1) {
            const QString versiune = buildProgram.isEmpty() ? session::BuildProgram : buildProgram;
            const int slash = versiune.indexOf(QLatin1Char('/'));
            const int blanc = versiune.indexOf(QLatin1Char(' '), slash + 1);
            bool numar = false;
            const int citit = slash < 0 ? 0
                                        : versiune.mid(slash + 1, blanc < 0 ? -1 : blanc - slash - 1).toInt(&numar);
            if (numar) {
                p = citit;
                textBuild = " /" + QString::number(b);
            }
        }
        if (session::Rotunjire(v, 3) != 26.112 || p != b) {
            ok = false;
            MesajAvertizare(
                QStringLiteral("Atentie ! # Ultima verificare de structuri s-a facut cu versiunea  %1")
                    .arg(rtl::FormatFloat(QStringLiteral("0.###"), v).replace(QLatin1Char(','), QLatin1Char('.')) +
                         textBuild));
        }
    }
    for (TEticheta* e : {e1, e2})
        if (e) e->Visible = e->Blinking = !ok;
    return ok;
}

void SetSalvareCampuriJob(SalvareCampuriJob salvare) { Salvare() = std::move(salvare); }
bool ReconstruireCampuriJob() { return reconstruire; }

void ResetJobFields(qint64 codJob1) {
    reconstruire = true;
    struct Final {
        ~Final() { reconstruire = false; }
    } final;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL(QStringLiteral("SELECT DISTINCT j1.LISTAID, j1.LISTAVER, j1.CodJob1 FROM JOBLISTE1 j1 "
                            "INNER JOIN jobliste j ON j.codjob = j1.codjob WHERE j.tipjob = 0") +
             (codJob1 != 0 ? " AND J1.CodJob1 = " + QString::number(codJob1) : QString()));
    q.Open();
    bool esuat = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 id = q.Fields(0).AsLargeInt(), ver = q.Fields(1).AsLargeInt();
        if (id >= 65536 || ver >= 65536) throw Error(QStringLiteral("Range check error"));
        try {
            if (!Salvare() || !Salvare()(int(id), int(ver), q.Fields(2).AsLargeInt())) esuat = true;
        } catch (const std::exception&) {
        }
    }
    if (!esuat) session::ExecSP(QStringLiteral("PKG_GLOBALS.ResetJobOk"));
}

void InstalleazaDeschidereFirma() {
    session::TSessionTools& h = session::SessionTools();
    h.IncarcaTmpMachete = [](db::TQormSQLConnection* c) { FillTmpMachete(c); };
    h.VerificaVersiuneBazaDate = [](QString*, QString*) { VerificaVersiuneFirma(nullptr, nullptr); };
    h.VersiuneBDFirma = [] { return VersiuneFirmaSesiune(); };
}

}  // namespace qox::tools
