#include "framework/session/LunaRecordsFlags.h"

#include "framework/db/DbNames.h"
#include "framework/session/ServerCall.h"
#include "platform/rtl/Exceptions.h"

namespace qox::session {

bool AreFlagConta(const QString& flag) {
    static const QStringList withCompanion = {
        QStringLiteral("NART_FLG"),   QStringLiteral("NARTOBJ_FLG"), QStringLiteral("IOART_FLG"),
        QStringLiteral("NTVA_FLG"),   QStringLiteral("NTAXE_FLG"),   QStringLiteral("IOPART_FLG"),
        QStringLiteral("IOPERS_FLG"), QStringLiteral("IOFILIAL_FLG"), QStringLiteral("IOBANK_FLG")};
    return withCompanion.contains(flag.toUpper());
}

QString ResetLunaRecordsFlagsText(const QString& flag) {
    QString text = QStringLiteral("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n");
    text += " UPDATE LUNA_RECORDS_FLAGS SET " + flag + " = 0; ";
    if (AreFlagConta(flag)) text += " UPDATE LUNA_RECORDS_FLAGS SET " + flag + "_CONTA = 0; ";
    return text + QStringLiteral("COMMIT;\nEND;\n");
}

void ResetLunaRecordsFlags(const QString& flag, db::TQormSQLConnection* connection) {
    // The name is pasted into the statement: a column name and nothing else.
    if (!db::IsSqlIdentifier(flag))
        throw Error(QStringLiteral("Nume de indicator invalid: %1").arg(flag));
    ConnectionOrApp(connection).ExecuteDirect(ResetLunaRecordsFlagsText(flag));
}

}  // namespace qox::session
