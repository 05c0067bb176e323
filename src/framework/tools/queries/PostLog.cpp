#include "framework/tools/queries/PostLog.h"

#include "framework/db/VariabileSesiune.h"
#include "framework/session/QoLogClass.h"
#include "framework/tools/PackageCall.h"

namespace qox::tools {
namespace {

db::TQormSQLConnection* ConexiuneLogin(db::TQormSQLConnection* connection) {
    if (connection) return connection;
    if (session::TQoLogClass* s = session::SesiuneCurenta()) return &s->Connection();
    return GetConnectionOrDefault(nullptr);
}

}  // namespace

bool ValidPostLog(const QString& codMonitor, db::TQormSQLConnection* connection) {
    try {
        PackageCall call(QStringLiteral("QORMADMIN.PKG_USERFIRME.VALIDPOSTLOG"), ConexiuneLogin(connection));
        call.Code(1, db::GetVS_UserID()).Text(2, codMonitor).Exec();
        return call.Integer(0) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

void PostLogCuCommit(const QString& tabela, const QString& user, const QString& operatie,
                     qint64 codRecord, const QString& firma, qint64 subunitate,
                     const QString& data, const QString& identificare, const QString& descriere,
                     const QString& versiune, db::TQormSQLConnection* connection) {
    try {
        ProcedureCall call(QStringLiteral("QORMADMIN.PKG_USERFIRME.POSTLOGCUCOMMIT"), ConexiuneLogin(connection));
        call.Text(0, tabela)
            .Text(1, user)
            .Text(2, operatie)
            .Code(3, codRecord)
            .Text(4, firma)
            .Code(5, subunitate)
            .Text(6, data)
            .Text(7, identificare)
            .Text(8, descriere)
            .Text(9, versiune)
            .Exec();
    } catch (const std::exception&) {
    }
}

}  // namespace qox::tools
