#include "framework/tools/DocumentMarks.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qox::tools {
namespace {

struct DocTable {
    const char* table;
    const char* key;
};

// The document table of a kind for the marks; table null for kinds without one.
DocTable TableOf(int tipDoc) {
    switch (tipDoc) {
    case 12: case 13:
        return {"TRANSF", "CODTRANSF"};
    case 14: case 15: case 16: case 19: case 20: case 23: case 24: case 26:
        return {"IESIRI", "CODIES"};
    case 18: case 43: case 44: case 53: case 57: case 60:
        return {"COMANDA", "CODCOMANDA"};
    case 29: case 30: case 31: case 33:
        return {"TREZOR", "CODTREZOR"};
    default:
        return {nullptr, nullptr};
    }
}

// Everything up to and including the last separator of a stored path.
QString FolderOf(const QString& path) {
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? QString() : path.left(at + 1);
}

QString MonthTag(int an, int luna) {
    return QString::number(an) + "_" + QString::number(luna).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

void SetFlagDoc(int tipDoc, qint64 codDoc, const QString& column, quint8 value) {
    const DocTable doc = TableOf(tipDoc);
    if (!doc.table) return;
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    const QString table = QLatin1String(doc.table);
    const QString condition = " WHERE " + QLatin1String(doc.key) + " = " + QString::number(codDoc);
    if (table == QLatin1String("COMANDA")) {
        const QString bits = db::SqlPkgFunction(
            "PKG_GLOBALS.BITOR", "coalesce(" + column + ", 0), " + QString::number(value));
        app.ExecuteDirect("UPDATE COMANDA SET " + column + " = " + bits + condition);
        app.ExecuteDirect("UPDATE TMP_COMANDA SET " + column + " = " + bits);
    } else {
        const QString set = " SET " + column + " = " + QString::number(value);
        app.ExecuteDirect("UPDATE " + table + set + condition);
        app.ExecuteDirect("UPDATE TMP_" + table + set + condition);
    }
    app.ExecuteDirect(QStringLiteral("COMMIT"));
}

bool EsteDocListat(int tipDoc, qint64 codDoc) {
    QString sql;
    const QString cod = QString::number(codDoc);
    switch (tipDoc) {
    case 12: case 13:
        sql = "SELECT coalesce(LISTAT, 0) FROM TRANSF WHERE CodTransf = " + cod;
        break;
    case 14: case 15: case 16: case 19: case 20: case 23: case 24:
        sql = "SELECT coalesce(LISTAT, 0) FROM IESIRI WHERE CodIes = " + cod;
        break;
    case 53:
        sql = "SELECT coalesce(LISTAT, 0) FROM COMANDA WHERE CodComanda = " + cod;
        break;
    default:
        sql = "SELECT 0 " + db::SqlFromDual();
    }
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    return q.RecordCount() > 0 && q.Fields(0).AsInteger() == 1;
}

void MutaFolder(const QString& from, const QString& to) {
    const QString source = QDir::cleanPath(QDir(from).absolutePath());
    const QString target = QDir::cleanPath(QDir(to).absolutePath());
    if (source == target || target.startsWith(source + "/") || source.startsWith(target + "/"))
        throw Error("Nu pot muta folderul " + from + " in " + to);
    if (!QDir().mkpath(target)) throw Error("Nu pot crea folderul " + to);
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString copy = target + "/" + QDir(source).relativeFilePath(path);
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(copy)) throw Error("Nu pot crea folderul " + copy);
        } else if (QFileInfo::exists(copy) || !QFile::copy(path, copy)) {
            throw Error("Nu pot copia fisierul " + path + " in " + copy);
        }
    }
    if (!QDir(source).removeRecursively()) throw Error("Nu pot sterge folderul " + from);
}

void MutaDocInLunaUrmatoare(int tipDoc, qint64 codIntr, data::DataSet& master,
                            const std::function<void()>& apasaIesire) {
    if (ui::MultiLangMsgDlg(QStringLiteral("``Muti documentul in luna urmatoare ?"), QString(),
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::Yes) != ui::ModalResult::Yes)
        return;
    const TAnLuna lucru = LunaDeLucru();
    int an = 0, luna = 0;
    GetAnLunaUrmatoare(lucru.An, lucru.Luna, an, luna);
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    const QString cod = QString::number(codIntr);
    app.ExecuteDirect("UPDATE INTRARI SET AN = " + QString::number(an) + ", LUNA = " +
                      QString::number(luna) + "\rWHERE CODINTR = " + cod);
    app.ExecuteDirect("UPDATE NIR SET DATANIR = " + db::SqlToTimestamp() + "('01." +
                      QString::number(luna) + "." + QString::number(an) +
                      "','DD.MM.YYYY')\rWHERE CODINTR = " + cod);
    app.ExecuteDirect(QStringLiteral("COMMIT"));

    const QString statusCondition =
        " WHERE TIPDOC = " + QString::number(tipDoc + 100) + " AND CODDOC = " + cod;
    db::TQormDBSQLTable status;
    status.SetSQLConnection(&app);
    status.SetSQL("SELECT FILENAME FROM STATUSDECL" + statusCondition);
    status.Open();
    const QString fileName = status.RecordCount() > 0 ? status.Fields(0).AsString() : QString();
    const QString folder = FolderOf(fileName);
    const QString oldTag = MonthTag(lucru.An, lucru.Luna);
    // Without the work month's tag in its folder the declaration stays where it is: the new
    // folder would be the old one.
    if (!fileName.isEmpty() && !folder.isEmpty() && QDir(folder).exists() &&
        folder.contains(oldTag)) {
        const QString newTag = MonthTag(an, luna);
        QString newFolder = folder;
        newFolder.replace(folder.indexOf(oldTag), oldTag.size(), newTag);
        QString newName = fileName;
        newName.replace(fileName.indexOf(oldTag), oldTag.size(), newTag);
        MutaFolder(folder, newFolder);
        db::TQormDBSQLTable update;
        update.SetSQLConnection(&app);
        update.SetSQL("UPDATE STATUSDECL SET FILENAME = :F" + statusCondition);
        update.ParamByName(QStringLiteral("F")).SetAsString(newName);
        update.ExecSQL();
        app.ExecuteDirect(QStringLiteral("COMMIT"));
    }
    ui::MultiLangMsgDlg(QStringLiteral("``Verificati daca documentul este vizibil in luna urmatoare"),
                        QString(), ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
    master.Close();
    master.Open();
    if (apasaIesire) apasaIesire();
}

}  // namespace qox::tools
