#include "framework/tools/records/RecordFlags.h"

#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "platform/rtl/Exceptions.h"

namespace qox::tools {
namespace {

QString CheckedName(const QString& name) {
    if (!db::IsSqlIdentifier(name))
        throw Error(QStringLiteral("Nume de tabela sau coloana invalid: %1").arg(name));
    return name;
}

}  // namespace

bool FlagCuPerecheContabila(const QString& flag) {
    static const char* const flags[] = {"NART_FLG",   "NARTOBJ_FLG", "IOART_FLG",
                                        "NTVA_FLG",   "NTAXE_FLG",   "IOPART_FLG",
                                        "IOPERS_FLG", "IOFILIAL_FLG", "IOBANK_FLG"};
    for (const char* f : flags)
        if (flag.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ResetLunaRecordsFlagsText(const QString& flag) {
    QString text = QStringLiteral("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n");
    text += " UPDATE LUNA_RECORDS_FLAGS SET " + flag + " = 0; ";
    if (FlagCuPerecheContabila(flag))
        text += " UPDATE LUNA_RECORDS_FLAGS SET " + flag + "_CONTA = 0; ";
    text += QStringLiteral("COMMIT;\nEND;\n");
    return text;
}

void ResetLunaRecordsFlags(const QString& flag, db::TQormSQLConnection* connection) {
    db::TQormSQLConnection* c = GetConnectionOrDefault(connection);
    c->ExecuteDirect(ResetLunaRecordsFlagsText(CheckedName(flag)));
}

std::unique_ptr<db::TQormDBSQLTable> DeschideTabelaGoala(const QString& tableName) {
    const QString table = CheckedName(tableName);
    db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
    if (db::IsPostgreSQL && table.startsWith(QLatin1String("TMP_"), Qt::CaseInsensitive))
        app->ExecuteDirect(" DELETE FROM " + table);
    else
        app->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n DELETE FROM " + table +
                           ";\n COMMIT;\nEND;\n");
    auto query = std::make_unique<db::TQormDBSQLTable>(app);
    query->SetSQL("SELECT * FROM " + table);
    query->Open();
    return query;
}

}  // namespace qox::tools
