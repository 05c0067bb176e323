#include "lists/jobs/Depozite.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ServerCall.h"
#include "framework/tools/TextHelpers.h"

#include <QStringList>

namespace qox::lists {

namespace {

// The session's dedicated sub-units: a temporary table on PostgreSQL, a table of the company
// schema on Oracle.
QString SubunitatiDedicate() {
    return db::IsPostgreSQL ? QStringLiteral("TMP_SUBUNITDEDICATE")
                            : QStringLiteral("<OWNER>.TMP_SUBUNITDEDICATE");
}

QDateTime DateOf(data::DataSet& row, const char* name) {
    const data::Field& f = row.FieldByName(QLatin1String(name));
    return f.IsNull() ? QDateTime() : f.AsDateTime();
}

TDepozit Citeste(db::TQormSQLConnection* connection, const QString& sql) {
    TDepozit d;
    db::TQormDBSQLTable q(&session::ConnectionOrApp(connection));
    q.SetSQL(sql);
    q.Open();
    if (q.IsEmpty()) return d;
    d.Tabla = q.FieldByName("TABLA").AsString();
    RegulaPerioada(DateOf(q, "DATAINI"), DateOf(q, "DATAFIN"), DateOf(q, "DATAGEN"), d.DataIni,
                   d.DataFin);
    d.FaraTotal = q.FieldByName("FARATOTAL").AsString();
    d.CeAmSelectat = q.FieldByName("CEAMSELECTAT").AsString();
    if (const data::Field* f = q.FindField("CODJOBLISTEFIN"); f && !f->IsNull())
        d.CodJobListeFin = f->AsLargeInt();
    if (const data::Field* f = q.FindField("CODJOB1"); f && !f->IsNull())
        d.JCL = QStringLiteral("JCL") + f->AsString();
    return d;
}

void Executa(db::TQormSQLConnection* connection, const QString& member, qint64 code = -1) {
    session::TServerCall call(connection, QStringLiteral("PKG_ORA_LISTS.") + member,
                              session::TServerCall::Procedure);
    if (code >= 0) call.Bcd(0, code);
    call.Exec();
}

}  // namespace

void RegulaPerioada(const QDateTime& dataIni, const QDateTime& dataFin, const QDateTime& dataGen,
                    QDateTime& start, QDateTime& end) {
    start = dataIni.isValid() ? dataIni : dataGen;
    end = dataFin.isValid() ? dataFin : dataGen;
    if (start.isValid() && end.isValid() && start > end) start = end;
}

QString UltimulDepozitJobSQL(qint64 subunitate, qint64 codJob1) {
    const QString code = QString::number(codJob1);
    const QString condition = subunitate >= 2
                                  ? QStringLiteral("=") + QString::number(subunitate)
                                  : QStringLiteral("<2 or SUBUNITATEA IN (SELECT CODSUBUNIT from ") +
                                        SubunitatiDedicate() + QStringLiteral(")");
    return QStringLiteral("SELECT TABLA, DATAINI, DATAFIN, DATAGEN, FARATOTAL, CEAMSELECTAT, "
                          "CODJOBLISTEFIN, CODJOB1 FROM <OWNER>.JOBLISTEFIN where CODJOB1 = ") +
           code + QStringLiteral(" AND CODJOBLISTEFIN = ") +
           QStringLiteral(" (SELECT MAX(CODJOBLISTEFIN) FROM <OWNER>.JOBLISTEFIN WHERE "
                          "COALESCE(TABLA, '?') <> '?' AND CODJOB1 = ") +
           code + QStringLiteral("\n AND (SUBUNITATEA") + condition + QStringLiteral("))");
}

TDepozit GetUltimulDepozitJob(qint64 subunitate, qint64 codJob1,
                              db::TQormSQLConnection* connection) {
    return Citeste(connection, UltimulDepozitJobSQL(subunitate, codJob1));
}

TDepozit GetUltimulDepozitLista(qint64 listId, qint64 listVer,
                                db::TQormSQLConnection* connection) {
    const QString sql =
        QStringLiteral("SELECT TABLA, DATAINI, DATAFIN, DATAGEN, FARATOTAL, CEAMSELECTAT, "
                       "CODJOBLISTEFIN, CODJOB1 FROM <OWNER>.JOBLISTEFIN WHERE CODJOBLISTEFIN = "
                       "(SELECT MAX(CODJOBLISTEFIN) FROM <OWNER>.JOBLISTEFIN WHERE "
                       "COALESCE(TABLA, '?') <> '?' AND LISTID = ") +
        QString::number(listId) + QStringLiteral(" AND LISTVER = ") + QString::number(listVer) +
        QStringLiteral(" AND (SUBUNITATEA < 2 OR SUBUNITATEA IN (SELECT CODSUBUNIT FROM ") +
        SubunitatiDedicate() + QStringLiteral(")))");
    return Citeste(connection, sql);
}

void DropDepozit(qint64 codJobListeFin, db::TQormSQLConnection* connection) {
    Executa(connection, QStringLiteral("DropCompleteJobListeFin"), codJobListeFin);
}

void StergeDepoziteIncoerente(db::TQormSQLConnection* connection) {
    Executa(connection, QStringLiteral("DelJobListeFin_TablaInexist"));
}

void PastreazaUltimulDepozit(db::TQormSQLConnection* connection) {
    Executa(connection, QStringLiteral("KeepLastResult"));
}

QString GetSufixUnic(const QString& tabla) {
    QStringList pieces;
    tools::SplitToStrings(tabla, QLatin1Char('_'), pieces);
    return pieces.isEmpty() ? QString() : pieces.last();
}

}  // namespace qox::lists
