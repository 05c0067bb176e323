#include "lists/catalogue/ColumnHelpers.h"

#include "framework/session/ConstGlobals.h"
#include "framework/session/ServerCall.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

// The value of a company constant in the connection's work month.
QString ValConstantaLuna(db::TQormSQLConnection& connection, const QString& simbol) {
    const session::TAnLuna luna = session::GetAnLunaLucruConexiune(&connection);
    session::TServerCall call(&connection, QStringLiteral("PKG_CATEGCONST.GETVALCONSTANTA"),
                              session::TServerCall::Function);
    call.Text(1, simbol).Bcd(2, luna.An).Bcd(3, luna.Luna).Exec();
    return call.P(0).AsString();
}

}  // namespace

void AddPackagingUnitColumns(TQormLista& list, const QString& prefix) {
    if (db::IsInteractive) {
        db::TQormSQLConnection* c = list.Connection();
        if (!c || ValConstantaLuna(*c, QStringLiteral("ListareUMAmbRapVanz")).trimmed().toInt() != 1)
            return;
    }
    const TQormListColumnTypes standard = DeclaredKinds(kStandard);
    for (int i = 1; i <= 3; ++i)
        list.AddField(QStringLiteral("DUMA%1").arg(i), QStringLiteral("UM ambalare %1").arg(i),
                      ftString, 50, standard, 0, QString());
    for (int i = 1; i <= 3; ++i)
        list.AddField(QStringLiteral("CUMA%1").arg(i),
                      prefix + QStringLiteral("UM ambalare %1").arg(i), ftBCD, 0, standard, 0,
                      QString());
    list.AddField(QStringLiteral("CUMAC"), prefix + QStringLiteral("CUTII"), ftBCD, 0, standard,
                  0, QString());
    list.AddField(QStringLiteral("CUMAP"), prefix + QStringLiteral("PALETI"), ftBCD, 0, standard,
                  0, QString());
    list.ClearParams();
}

int MaxNivelClaseArticole(db::TQormSQLConnection& connection) {
    const QVariant level =
        session::QueryScalar(connection, QStringLiteral("select max(nivel) from <owner>.nclasea"));
    return level.isValid() ? level.toInt() : 0;
}

}  // namespace qox::lists::catalogue
