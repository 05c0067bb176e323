#include "framework/tools/SmallHelpers.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace qox::tools {

QString CoalesceText(const QString& first, const QString& second) {
    return first.isEmpty() ? second : first;
}

void RenameToBackup(const QString& fileName) {
    QFile::rename(fileName, fileName + QLatin1Char('~'));
}

void StergeFisiereDinFolder(const QString& folder, const QString& mask, bool withFolders) {
    if (mask.isEmpty() || mask.contains(QLatin1Char('/')) || mask.contains(QLatin1Char('\\')) ||
        mask.contains(QLatin1String("..")))
        throw Error("Masca de fisiere invalida: " + mask);
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) throw Error("Folderul nu exista: " + folder);
    // "*.*" of the shell also matches names without a point.
    const QString pattern = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (withFolders) filters |= QDir::Dirs;
    for (const QFileInfo& entry : dir.entryInfoList({pattern}, filters)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

QString GetSufixDualOracle() {
    return db::IsPostgreSQL ? QString() : db::SqlFromDual();
}

int GetPlatformaWindows() {
    return 2;
}

void SumeAgregate(data::DataSet& dataSet, const QStringList& names, QList<double>& numbers) {
    while (numbers.size() < names.size()) numbers << 0;
    for (int i = 0; i < names.size(); ++i) {
        const QVariant sum = dataSet.Aggregate("sum(" + names[i] + ")");
        numbers[i] = sum.isNull() ? 0 : sum.toDouble();
    }
}

void IncarcaListaConstanta(const QString& simbol, std::unique_ptr<QStringList>& list,
                           session::TKConst* kconst) {
    if (!list) list = std::make_unique<QStringList>();
    const QString text = session::GetKConst(kconst).GetConstObj(simbol)->AsString();
    if (!text.isEmpty()) SplitToStrings(text, QLatin1Char(','), *list);
}

QString GetTextLocatiiLivrare(data::DataSet& linie, data::DataSet& loturi) {
    QString text = QStringLiteral("Locatii : ");
    auto clona = std::make_unique<data::MemTable>();
    clona->CloneCursor(loturi, false, true);
    clona->SetCachedUpdates(false);
    clona->SetFiltered(false);
    clona->SetFilter("CODLIVRTOT = " + linie.Fields(0).AsString());
    struct Total {
        QString cod;
        double cant = 0;
    };
    std::vector<Total> totaluri;
    db::TQormDBSQLTable locatie;
    locatie.SetSQLConnection(GetConnectionOrDefault(nullptr));
    for (bool gasit = clona->FindFirst(); gasit; gasit = clona->FindNext()) {
        locatie.Close();
        locatie.SetSQL("SELECT COALESCE(L.CODEXTERN, 'nedefinita') FROM NLOCATII L WHERE "
                       "L.CODLOCATIE = COALESCE((SELECT NS.CODLOCATIE FROM NIRSTOC NS WHERE "
                       "NS.CODNIRSTOC = " + clona->Fields(5).AsString() + "), 0)");
        locatie.Open();
        const QString cod = locatie.RecordCount() > 0 ? locatie.Fields(0).AsString() : QString();
        auto it = std::find_if(totaluri.begin(), totaluri.end(), [&](const Total& t) {
            return t.cod.compare(cod, Qt::CaseInsensitive) == 0;
        });
        if (it == totaluri.end()) it = totaluri.insert(totaluri.end(), {cod, 0});
        it->cant += clona->Fields(6).AsFloat();
    }
    clona->SetFilter(QString());
    for (const Total& t : totaluri)
        text += t.cod + " = " + rtl::FormatFloat(QStringLiteral("0.##"), t.cant) + "; ";
    return text;
}

}  // namespace qox::tools
