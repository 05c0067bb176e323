#include "framework/tools/extensions/StructuraExtensii.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ProcTimeContor.h"
#include "framework/session/SessionTools.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/extensions/CampuriExtensie.h"

namespace qox::tools {
namespace {

// A text between single quotes; the built-in texts hold none, but one would end the literal.
QString Literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

}  // namespace

void checkStructExtensie(const QString& tabela, const QString& linkKey,
                         db::TQormSQLConnection* connection) {
    const QString pas = QStringLiteral("checkStructExtensie");
    session::StartProcTime(pas);
    ProcedureCall("PKG_CFGTABLES.CHECK_STRUCT_EXTENSIE", connection)
        .Text(0, tabela)
        .Text(1, linkKey)
        .Exec();
    session::EndProcTime(pas);
}

void checkStructOrEmptyExtensieIniForAll(db::TQormSQLConnection* connection, bool commit) {
    const QString pas = QStringLiteral("checkStructOrEmptyExtensieIniForAll");
    session::StartProcTime(pas);
    try {
        ProcedureCall("PKG_CFGTABLES.CHECK_STRUCT_INI_EXT_ALL", connection).Exec();
        if (commit) session::CommitIfOpen(*GetConnectionOrDefault(connection));
    } catch (...) {
        session::EndProcTime(pas);
        throw;
    }
    session::EndProcTime(pas);
}

void CheckStructExtensiiLista(const QStringList* tipuri, db::TQormSQLConnection* connection) {
    if (!tipuri) return;
    for (const TabelaExtensie& t : TabeleExtensie)
        if (tipuri->contains(QString::number(t.tip), Qt::CaseInsensitive))
            checkStructExtensie(QString::fromLatin1(t.numeTabela), QString::fromLatin1(t.linkKey),
                                connection);
}

void CheckStructExtensiiToate(db::TQormSQLConnection* connection) {
    for (const TabelaExtensie& t : TabeleExtensie)
        checkStructExtensie(QString::fromLatin1(t.numeTabela), QString::fromLatin1(t.linkKey),
                            connection);
}

QString IncarcaTmpExtCfgTableText(bool autonomous) {
    QString text;
    if (autonomous) text += QStringLiteral("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r");
    text += QStringLiteral(" BEGIN \r DELETE FROM tmp_extcfgtable;\r");
    int numar = 0;
    for (const TabelaExtensie& t : TabeleExtensie) {
        const QString descriere = QString::fromLatin1(t.descriere).remove(QLatin1Char('!'));
        text += QStringLiteral(" INSERT INTO tmp_extcfgtable ( \r"
                               " cod_extcfgtable, nume_tabela, descriere, master_table, link_key, "
                               "state, tip_doc) \r VALUES (") +
                QString::number(++numar) + QLatin1Char(',') + Literal(QString::fromLatin1(t.numeTabela)) +
                QLatin1Char(',') + Literal(descriere) + QLatin1Char(',') +
                Literal(QString::fromLatin1(t.masterTable)) + QLatin1Char(',') +
                Literal(QString::fromLatin1(t.linkKey)) + QLatin1Char(',') + QString::number(t.state) +
                QLatin1Char(',') + QString::number(t.tipDoc) + QStringLiteral("); \r");
    }
    if (autonomous) text += QStringLiteral("COMMIT;\r");
    return text + QStringLiteral("END;\r");
}

void IncarcaTmpExtCfgTable(db::TQormSQLConnection* connection) {
    // Oracle commits the refill on its own; on PostgreSQL the work table exists only in this
    // session, so the block runs here, in the caller's transaction when one is open.
    GetConnectionOrDefault(connection)->ExecuteDirect(IncarcaTmpExtCfgTableText(!db::IsPostgreSQL));
}

void InstalleazaCampuriExtensie() {
    session::SessionTools().IncarcaExtCfgTable = [](db::TQormSQLConnection* connection) {
        IncarcaTmpExtCfgTable(connection);
    };
}

}  // namespace qox::tools
