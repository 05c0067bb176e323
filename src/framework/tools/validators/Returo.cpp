#include "framework/tools/validators/Returo.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

namespace qox::tools {

int GetReturoDoc(qint64 codDoc, qint64 tipDoc, db::TQormSQLConnection* connection) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(connection));
    q.SetSQL("SELECT rt.codreturo, rt.is_used FROM returo rt WHERE rt.tipdoc IS NOT NULL AND "
             "rt.coddoc IS NOT NULL AND rt.tipdoc = " + QString::number(tipDoc) +
             " AND rt.coddoc = " + QString::number(codDoc));
    q.Open();
    if (q.IsEmpty()) return -1;
    return q.Fields(1).AsInteger() > 0 ? 1 : 0;
}

QString NewReturoVoucherCode() {
    const int aleator = int(QRandomGenerator::global()->bounded(100, 999));
    // Milliseconds since 13.09.1910 (the date serial 3909), without the first two digits.
    const QDateTime start(QDate(1910, 9, 13), QTime(0, 0));
    const qint64 ms = start.msecsTo(QDateTime::currentDateTime());
    return QString::number(aleator) + QString::number(ms).mid(2);
}

QString TextVoucherReturo(qint64 codDoc, qint64 tipDoc, int refund, const QString& cod,
                          const QString& sesiune) {
    const QString numeric = db::SqlNumericType();
    const QString conditie = " rt.tipdoc IS NOT NULL AND rt.coddoc IS NOT NULL AND rt.tipdoc = " +
                             QString::number(tipDoc) + " AND rt.coddoc = " + QString::number(codDoc);
    const QString insert =
        "INSERT INTO returo (CODRETURO, SESSIONID, STARTEDAT, REFUND, VOUCHERBARCODE, "
        "LOCATION_NAME, CODDOC, TIPDOC) VALUES (" + db::SqlNextVal(QStringLiteral("SEQ_RETURO_CODRETURO"), {}) +
        ", '" + sesiune + "', " + db::SqlCurrentTimestamp() + ", " + QString::number(refund) + ", '" +
        cod + "', 'Qox', " + QString::number(codDoc) + ", " + QString::number(tipDoc) + ");";
    const QString corp =
        " BEGIN\n"
        "   BEGIN\n"
        "     SELECT rt.codreturo, coalesce(rt.is_used, 0) INTO " + db::SqlStrict() +
        " codExistent, isUsed FROM returo rt WHERE" + conditie + ";\n"
        "   EXCEPTION WHEN OTHERS THEN codExistent := 0; isUsed := 0;\n"
        "   END;\n"
        "   IF isUsed = 0 THEN\n"
        "     IF codExistent <> 0 THEN DELETE FROM returo WHERE codreturo = codExistent; END IF;\n"
        "     " + insert + "\n"
        "   END IF;\n";
    if (db::IsPostgreSQL)
        return "declare codExistent " + numeric + "; isUsed " + numeric + ";\n" + corp + " END";
    return "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; codExistent " + numeric + "; isUsed " + numeric +
           ";\n" + corp + "   COMMIT;\n END;";
}

QString GenerareVoucherReturo(qint64 codDoc, qint64 tipDoc, int refund,
                              db::TQormSQLConnection* connection) {
    db::TQormSQLConnection& c = *GetConnectionOrDefault(connection);
    if (GetReturoDoc(codDoc, tipDoc, &c) == 1) return {};
    const QString cod = NewReturoVoucherCode();
    const QString sesiune = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    c.ExecuteDirect(TextVoucherReturo(codDoc, tipDoc, refund, cod, sesiune));
    return cod;
}

}  // namespace qox::tools
