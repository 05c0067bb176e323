#include "lists/ListWorkTables.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"

namespace qox::lists {

QString ClearManevraListeText(bool truncate, bool autonomous) {
    if (autonomous && !db::IsPostgreSQL)
        return QStringLiteral(
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\nDELETE FROM  TMP_MANEVRA_LISTE;\n"
            "COMMIT;\nEND;\n");
    if (truncate && !autonomous) return QStringLiteral("TRUNCATE TABLE  TMP_MANEVRA_LISTE");
    return QStringLiteral("DELETE FROM  TMP_MANEVRA_LISTE");
}

void ClearManevraListe(db::TQormSQLConnection& connection, bool truncate, bool autonomous) {
    connection.ExecuteDirect(ClearManevraListeText(truncate, autonomous));
}

void InsertManevraListe(db::TQormSQLConnection& connection, const QString& filtru,
                        const QString& valoare, const QString& valoare1, const QString& filtru1,
                        const QString& valoare2, const QString& filtru2,
                        const QString& valoare3, const QString& filtru3, bool autonomous) {
    const QString insert = QStringLiteral(
        "INSERT INTO TMP_MANEVRA_LISTE(FILTRU,VALOARE,FILTRU1,VALOARE1,FILTRU2,VALOARE2,FILTRU3,"
        "VALOARE3) VALUES (:F0,:V0,:F1,:V1,:F2,:V2,:F3,:V3)");
    db::TQormDBSQLTable q(&connection);
    if (db::IsPostgreSQL)
        q.SetSQL(insert);
    else if (autonomous)
        q.SetSQL("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n" + insert + ";\nCOMMIT;\nEND;");
    else
        q.SetSQL("BEGIN " + insert + "; COMMIT;END;");
    const QString values[] = {filtru, valoare, filtru1, valoare1, filtru2, valoare2, filtru3,
                              valoare3};
    for (int i = 0; i < 8; ++i)
        q.ParamByName(QString(i % 2 ? "V%1" : "F%1").arg(i / 2)).SetAsString(values[i]);
    q.ExecSQL();
}

QString GetListStoredProc(db::TQormSQLConnection& connection, int listId, QString& name) {
    db::TQormDBSQLTable q(&connection);
    q.SetSQL("SELECT STOREDPROCNAME, NAME FROM QORMADMIN.LISTS WHERE LISTID = :ID AND "
             "COALESCE(STOREDPROCNAME, '?') <> '?' " +
             db::SqlFirstRowAnd());
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(listId);
    q.Open();
    name.clear();
    if (q.Eof()) return {};
    name = q.Fields(1).AsString();
    return q.Fields(0).AsString();
}

}  // namespace qox::lists
